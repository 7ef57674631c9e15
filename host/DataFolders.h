// The folders the desktop program is pointed at, checked before it plays: each call says false
// with a one-line reason (for the command line's error message) instead of letting every later
// save fail in the log only.
#pragma once

#include <string>

namespace host {

class DataFolders {
public:
    // The file a headless run leaves in a data folder it made itself; only such a folder is
    // ever cleared.
    static constexpr const char* kMark = ".made-by-game_desktop";

    // `dir` is, or is made into, a folder a file can be created in.
    static bool prepareWritable(const std::string& dir, std::string& reason);
    // A headless run's own data folder (OUT/data): made, or emptied when an earlier run made it,
    // and marked. Anything else already at that path is left alone and refused.
    static bool prepareFresh(const std::string& dir, std::string& reason);
};

} // namespace host
