// Runs the desktop program on a developer scene, headless, and reads back what it wrote (see
// tests/support/ProgramRun.h). Screenshots stay in the build tree (LQT_LEGACY_SCREENS/<out>) for a
// person to look at.
#pragma once

#include <string>

#include "tests/support/ProgramRun.h"

namespace legacytest {

using testkit::ProgramRun;
using testkit::readShot;

// `arguments` follow "--headless --out DIR".
inline ProgramRun runProgram(const std::string& out, const std::string& arguments) {
    return testkit::runProgram(std::string(LQT_LEGACY_SCREENS) + "/" + out, arguments);
}

} // namespace legacytest
