// Files on Android: the writable directory comes from the Java class QBHelper (asked anew on
// every call); only absolute paths can be tested, as assets are not reachable from here.
#pragma once

#include "quorbit/Platform/FileManager.h"

namespace quorbit {

class FileManagerAndroid : public FileManager {
public:
    // The Java path with "/" appended; empty when Java has no answer.
    std::string getWritablePath() override;
    // True for an absolute path to a regular file that can be opened for reading; a directory
    // is not a file.
    bool isFileExistInternal(const std::string& path) override;
};

} // namespace quorbit
