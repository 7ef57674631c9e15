#include "quorbit/Platform/FileManager.h"

#include "quorbit/Platform/jni/FileManagerAndroid.h"

namespace quorbit {

FileManager* FileManager::getInstance() {
    static FileManagerAndroid instance;
    return &instance;
}

bool FileManager::isFileExist(const std::string& path) { return isAbsolutePath(path) && isFileExistInternal(path); }

bool FileManager::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string FileManager::getFileNameOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileManager::getNewFilename(const std::string& name) {
    auto it = _fileNames.find(name);
    return it == _fileNames.end() ? name : it->second;
}

std::string FileManager::getWritableFilePath(const std::string& fileName) {
    std::string directory = getWritablePath();
    return directory.empty() ? std::string() : directory + fileName;
}

} // namespace quorbit
