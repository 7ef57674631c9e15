#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlistParser.h"

namespace engine {

namespace {

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string defaultResourceRoot() {
#ifdef LQT_RESOURCE_ROOT
    return withSlash(LQT_RESOURCE_ROOT);
#else
    return "./";
#endif
}

std::string defaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return withSlash(xdg) + "sleepover_party/";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return withSlash(home) + ".local/share/sleepover_party/";
    return "/tmp/sleepover_party/";
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : resourceRoot_(defaultResourceRoot()), writablePath_(defaultWritablePath()) {}

void FileUtils::setResourceRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = path.empty() ? defaultResourceRoot() : withSlash(path);
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Kept as given; resolved against the root at lookup time so a later root change applies.
    std::string entry = withSlash(path);
    if (front) searchPaths_.insert(searchPaths_.begin(), entry);
    else searchPaths_.push_back(entry);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const std::string& p : paths) searchPaths_.push_back(withSlash(p));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    bool rootListed = false;
    for (const std::string& p : searchPaths_) {
        std::string full = isAbsolutePath(p) ? p : resourceRoot_ + p;
        if (full == resourceRoot_) rootListed = true;
        out.push_back(full);
    }
    if (!rootListed) out.push_back(resourceRoot_);
    return out;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string FileUtils::findInSearchPaths(const std::string& filename, bool directory) const {
    if (filename.empty()) return {};
    auto exists = [directory](const std::string& p) { return directory ? isFolder(p) : isRegularFile(p); };
    if (isAbsolutePath(filename)) return exists(filename) ? filename : std::string();
    for (const std::string& folder : getSearchPaths()) {
        std::string candidate = folder + filename;
        if (exists(candidate)) return candidate;
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    return findInSearchPaths(filename, false);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !findInSearchPaths(filename, false).empty();
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    std::string path = dirPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return !findInSearchPaths(path, true).empty();
}

bool FileUtils::createDirectory(const std::string& dirPath) {
    if (dirPath.empty()) return false;
    std::string path = withSlash(dirPath);
    // Make each missing level in turn; an existing one is fine, a file in the way is not.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string level = path.substr(0, slash);
        if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) {
            log("FileUtils: cannot create folder \"%s\": %s", level.c_str(), std::strerror(errno));
            return false;
        }
    }
    return isFolder(path);
}

bool FileUtils::removeFile(const std::string& fullPath) {
    return ::unlink(fullPath.c_str()) == 0;
}

bool FileUtils::readWhole(const std::string& filename, std::string& out) const {
    out.clear();
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(out.data(), size)) {
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    readWhole(filename, text);
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string bytes;
    if (!readWhole(filename, bytes)) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::string value = path.empty() ? defaultWritablePath() : withSlash(path);
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = std::move(value);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) {
    return AtomicFile::write(fullPath, text.data(), text.size());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) {
    return AtomicFile::write(fullPath, data.data(), data.size());
}

namespace {

bool loadPlist(const FileUtils& files, const std::string& filename, Value& root) {
    std::string path = files.fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: property list \"%s\" not found", filename.c_str());
        return false;
    }
    std::string text = files.getStringFromFile(path);
    std::string error;
    if (!PlistParser::parse(text.data(), text.size(), root, error)) {
        log("FileUtils: property list \"%s\" is broken: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

ValueMap mapOrEmpty(const Value& root, const std::string& what) {
    if (root.getType() == Value::Type::MAP) return root.asValueMap();
    log("FileUtils: property list %s is not a dictionary", what.c_str());
    return {};
}

ValueVector vectorOrEmpty(const Value& root, const std::string& what) {
    if (root.getType() == Value::Type::VECTOR) return root.asValueVector();
    log("FileUtils: property list %s is not an array", what.c_str());
    return {};
}

} // namespace

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    Value root;
    if (!loadPlist(*this, filename, root)) return {};
    return mapOrEmpty(root, "\"" + filename + "\"");
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    Value root;
    if (!loadPlist(*this, filename, root)) return {};
    return vectorOrEmpty(root, "\"" + filename + "\"");
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    Value root;
    std::string error;
    if (!PlistParser::parse(data, size, root, error)) {
        log("FileUtils: property list data is broken: %s", error.c_str());
        return {};
    }
    return mapOrEmpty(root, "data");
}

ValueVector FileUtils::getValueVectorFromData(const char* data, size_t size) const {
    Value root;
    std::string error;
    if (!PlistParser::parse(data, size, root, error)) {
        log("FileUtils: property list data is broken: %s", error.c_str());
        return {};
    }
    return vectorOrEmpty(root, "data");
}

} // namespace engine
