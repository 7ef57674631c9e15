#include "engine/spine/SpineFiles.h"

#include "engine/platform/FileUtils.h"

namespace engine::spine {

bool readResourceText(const std::string& file, std::string& text, std::string& fullPath) {
    if (file.empty()) return false;
    FileUtils* files = FileUtils::getInstance();
    fullPath = files->fullPathForFilename(file);
    if (fullPath.empty()) return false;
    text = files->getStringFromFile(fullPath);
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || (!name.empty() && name[0] == '/')) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace engine::spine
