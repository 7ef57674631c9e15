#include "quorbit/Platform/jni/FileManagerAndroid.h"

#include <cstdio>
#include <sys/stat.h>

#include "quorbit/Base/Defines/Console.h"
#include "quorbit/Platform/jni/DeviceInfoManagerAndroid.h"
#include "quorbit/Platform/jni/JniStaticCall.h"

namespace quorbit {

std::string FileManagerAndroid::getWritablePath() {
    JniStaticCall call(DeviceInfoManagerAndroid::kJavaClass, "getWritablePath", "()Ljava/lang/String;");
    std::string path = call.callString(std::string());
    if (!path.empty()) path += "/";
    return path;
}

bool FileManagerAndroid::isFileExistInternal(const std::string& path) {
    if (path.empty()) return false;
    if (path[0] != '/') {
        Console::log("Can't check file in assets.");
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Opening a directory for reading succeeds on Linux: only a regular file counts.
    struct stat info {};
    const bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    std::fclose(file);
    return regular;
}

} // namespace quorbit
