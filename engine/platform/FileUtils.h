// Files as the engine and the game see them: read-only resources found through a resource
// root and search paths, and one writable directory for everything the program saves.
//
// Every call is safe from any thread (the settings sit behind one lock); the writable
// directory in particular is set from a Java thread while the game thread reads it.
// Lookups never invent a path: a resource that is not there gives the empty string.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder relative search paths hang from. Default: LQT_RESOURCE_ROOT when the build
    // defines it, else the working directory. Stored with a trailing "/".
    void setResourceRoot(const std::string& path);
    std::string getResourceRoot() const;

    // A relative search path is taken under the resource root, an absolute one as it is.
    // Lookups try the search paths in order and the resource root last, unless it is listed.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    // Each entry as a full folder path ending in "/".
    std::vector<std::string> getSearchPaths() const;

    // The full path of an existing regular file: an absolute name is checked as it is, a
    // relative one is looked up through the search paths. Empty when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    // A resource name or an absolute path of a regular file.
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    static bool isAbsolutePath(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& dirPath);
    bool removeFile(const std::string& fullPath);

    // Whole file by resource name or absolute path; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // Always ends in "/". Default: $XDG_DATA_HOME (or ~/.local/share) + "sleepover_party/".
    std::string getWritablePath() const;
    // A path without the trailing "/" gets one; the empty path restores the default.
    void setWritablePath(const std::string& path);

    // Replaces the whole file atomically (temporary file beside it, fsync, rename), so a
    // reader or a crash sees the old content or the new one, never a mix. False on failure.
    bool writeStringToFile(const std::string& text, const std::string& fullPath);
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath);

    // XML property lists. A missing or broken file gives an empty container and one log line.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    // The same from plist text already in memory.
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    ValueVector getValueVectorFromData(const char* data, size_t size) const;

private:
    FileUtils();
    std::string findInSearchPaths(const std::string& filename, bool directory) const;
    bool readWhole(const std::string& filename, std::string& out) const;

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

} // namespace engine
