// Paths and file tests for the SDK's writable directory. getInstance() gives the platform's one
// implementation (FileManagerAndroid).
#pragma once

#include <map>
#include <string>

namespace quorbit {

class FileManager {
public:
    static FileManager* getInstance();

    virtual ~FileManager() = default;

    // The SDK's writable directory, ending in "/"; empty when the platform has none.
    virtual std::string getWritablePath() = 0;
    // An absolute path to an existing regular file.
    virtual bool isFileExist(const std::string& path);
    virtual bool isAbsolutePath(const std::string& path);
    // The text after the last "/" (the whole path when it holds none).
    virtual std::string getFileNameOfPath(const std::string& path);
    virtual std::string getNewFilename(const std::string& name);
    virtual bool isFileExistInternal(const std::string& path) = 0;

    // A file of the writable directory; empty when there is no writable directory, so that no
    // caller falls back to a path relative to the current directory.
    std::string getWritableFilePath(const std::string& fileName);

protected:
    FileManager() = default;

private:
    std::map<std::string, std::string> _fileNames; // nothing fills it
};

} // namespace quorbit
