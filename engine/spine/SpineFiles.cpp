#include "engine/spine/SpineFiles.h"

#include <fstream>
#include <sstream>

namespace engine::spine {
namespace {

bool readWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = buffer.str();
    return true;
}

} // namespace

bool readResourceText(const std::string& file, std::string& text, std::string& fullPath) {
    if (file.empty()) return false;
    if (readWhole(file, text)) {
        fullPath = file;
        return true;
    }
#ifdef LQT_RESOURCE_ROOT
    if (file[0] != '/') {
        std::string candidate = joinPath(LQT_RESOURCE_ROOT, file);
        if (readWhole(candidate, text)) {
            fullPath = candidate;
            return true;
        }
    }
#endif
    return false;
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
