// Whole-file replacement that a crash cannot tear: the bytes go to a temporary file beside
// the target, are synced to disk, and the temporary file is renamed over the target (then
// the folder is synced so the rename itself survives a power cut).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class AtomicFile {
public:
    enum class Stage {
        TempWritten,  // the new content is synced in the temporary file; target untouched
        Renamed,      // the target now holds the new content
    };
    // Called at each stage; returning false stops the write there, as a crash would
    // (the temporary file is left behind). Tests use it; production passes nothing.
    using Hook = std::function<bool(Stage)>;

    // False when any step fails or the hook stops it. The reason goes to `reason` when one is
    // given (the caller logs it), else to the log.
    static bool write(const std::string& path, const void* data, size_t size,
                      const Hook& hook = nullptr, std::string* reason = nullptr);

    // Prefix of the temporary files made for `path`; left-overs start with it.
    static std::string tempPrefix(const std::string& path);
};

} // namespace engine
