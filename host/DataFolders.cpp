#include "host/DataFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace host {

namespace fs = std::filesystem;

bool DataFolders::prepareWritable(const std::string& dir, std::string& reason) {
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status) && !fs::is_directory(status)) {
        reason = dir + " is not a folder";
        return false;
    }
    if (!fs::exists(status) && !fs::create_directories(dir, ec) && ec) {
        reason = dir + " cannot be made: " + ec.message();
        return false;
    }
    // Creating a file is the one true test (permissions, read-only mounts, a full quota).
    std::string probe = dir + "/.write-check-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        reason = dir + " is not writable: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool DataFolders::prepareFresh(const std::string& dir, std::string& reason) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(dir, ec);
    if (fs::exists(status)) {
        const bool ours = fs::is_directory(status) && fs::is_regular_file(fs::symlink_status(dir + "/" + kMark, ec));
        if (!ours) {
            reason = dir + " was not made by a headless run (no " + kMark +
                     " in it), so it is left alone: choose another --out, or a --data folder";
            return false;
        }
        fs::remove_all(dir, ec);
        if (ec) {
            reason = dir + " cannot be emptied: " + ec.message();
            return false;
        }
    }
    if (!prepareWritable(dir, reason)) return false;
    errno = 0;
    std::ofstream mark(dir + "/" + kMark);
    mark << "Made by game_desktop --headless; the next headless run with the same --out empties this folder.\n";
    if (!mark.flush()) {
        reason = dir + " cannot be marked: " + (errno ? std::strerror(errno) : "the write failed");
        return false;
    }
    return true;
}

} // namespace host
