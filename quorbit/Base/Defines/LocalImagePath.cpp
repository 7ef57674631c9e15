#include "quorbit/Base/Defines/LocalImagePath.h"

#include <algorithm>

#include "quorbit/Platform/FileManager.h"

namespace quorbit {

std::string LocalImagePath::fileNameOf(const std::string& package, const std::string& pictureURL) {
    std::string urlName = FileManager::getInstance()->getFileNameOfPath(pictureURL);
    if (urlName.empty() || package.empty()) return std::string();
    std::string name = package;
    std::replace(name.begin(), name.end(), '.', '_');
    return name + "_" + urlName;
}

std::string LocalImagePath::pathOf(const std::string& package, const std::string& pictureURL) {
    return FileManager::getInstance()->getWritablePath() + fileNameOf(package, pictureURL);
}

std::string LocalImagePath::downloadedPathOf(const std::string& package, const std::string& pictureURL) {
    std::string path = pathOf(package, pictureURL);
    return FileManager::getInstance()->isFileExist(path) ? path : std::string();
}

} // namespace quorbit
