#include "quorbit/Base/Defines/LocalImagePath.h"

#include <algorithm>

#include "quorbit/Platform/FileManager.h"

namespace quorbit {
namespace {

// The package and the URL's name come from the server: the name they make must stay one file of
// the writable directory, so a separator, a NUL or a control character refuses the name.
bool isPlainNamePart(const std::string& part) {
    return std::none_of(part.begin(), part.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
    });
}

} // namespace

std::string LocalImagePath::fileNameOf(const std::string& package, const std::string& pictureURL) {
    std::string urlName = FileManager::getInstance()->getFileNameOfPath(pictureURL);
    if (urlName.empty() || package.empty()) return std::string();
    if (!isPlainNamePart(package) || !isPlainNamePart(urlName)) return std::string();
    std::string name = package;
    std::replace(name.begin(), name.end(), '.', '_');
    return name + "_" + urlName;
}

std::string LocalImagePath::pathOf(const std::string& package, const std::string& pictureURL) {
    std::string name = fileNameOf(package, pictureURL);
    std::string directory = FileManager::getInstance()->getWritablePath();
    // Without a name (or a directory) there is no picture file: never the directory itself, nor a
    // path relative to the current directory.
    if (name.empty() || directory.empty()) return std::string();
    return directory + name;
}

std::string LocalImagePath::downloadedPathOf(const std::string& package, const std::string& pictureURL) {
    std::string path = pathOf(package, pictureURL);
    return !path.empty() && FileManager::getInstance()->isFileExist(path) ? path : std::string();
}

} // namespace quorbit
