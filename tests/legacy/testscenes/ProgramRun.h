// Runs the desktop program on a developer scene, headless, and reads back what it wrote (see
// tests/support/ProgramRun.h). Screenshots stay in the build tree (LQT_LEGACY_SCREENS/<out>) for a
// person to look at; each run writes into a folder of its own first.
#pragma once

#include <memory>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/RunFolder.h"

namespace legacytest {

using testkit::ProgramRun;
using testkit::readShot;

// A run whose folder of its own replaces LQT_LEGACY_SCREENS/<out> when the run goes.
struct LegacyRun : ProgramRun {
    std::unique_ptr<testkit::RunFolder> folder;
};

// `arguments` follow "--headless --out DIR".
inline LegacyRun runProgram(const std::string& out, const std::string& arguments) {
    LegacyRun run;
    run.folder = std::make_unique<testkit::RunFolder>(std::string(LQT_LEGACY_SCREENS) + "/" + out);
    static_cast<ProgramRun&>(run) = testkit::runProgram(run.folder->path(), arguments);
    return run;
}

} // namespace legacytest
