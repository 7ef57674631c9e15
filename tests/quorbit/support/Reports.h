// The error reports among the SDK's log lines ("Quorbit Error(<domain>):(<event>)<reason>"),
// without their closing newline.
#pragma once

#include <string>
#include <vector>

#include "tests/quorbit/support/LogCapture.h"

namespace quorbit::testing {

inline std::vector<std::string> errorReports(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& text : log.texts()) {
        if (text.rfind("Quorbit Error(", 0) != 0) continue;
        out.push_back(!text.empty() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text);
    }
    return out;
}

} // namespace quorbit::testing
