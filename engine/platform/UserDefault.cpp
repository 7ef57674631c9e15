#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaultFile.h"

namespace engine {

namespace {

constexpr const char* kStoreFolder = ".store/";
constexpr const char* kStoreFile = "UserDefault.xml";

bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

enum class ReadResult { Absent, Read, Failed };

// Reads the whole store file. Anything but a regular file is refused before it is opened; an
// error of the system (no descriptor left, an I/O error) is a failure, never an empty store.
ReadResult readStoreFile(const std::string& path, std::string& bytes, std::string& reason) {
    bytes.clear();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Absent;
        reason = std::strerror(errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return ReadResult::Failed;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = errno == ENOENT ? "it vanished while being opened" : std::strerror(errno);
        return errno == ENOENT ? ReadResult::Absent : ReadResult::Failed;
    }
    // The file checked above may have been replaced before the open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "it is not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            ::close(fd);
            bytes.clear();
            return ReadResult::Failed;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

// Moves a store that was read whole but does not parse out of the way, without overwriting
// an earlier one.
void keepAside(const std::string& path) {
    std::string aside = path + ".corrupt";
    for (int n = 1; pathExists(aside); ++n) aside = path + ".corrupt." + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) == 0)
        log("UserDefault: store \"%s\" is damaged; kept as \"%s\"", path.c_str(), aside.c_str());
    else
        log("UserDefault: store \"%s\" is damaged and could not be moved aside", path.c_str());
}

// A crash between writing and renaming leaves a temporary file; it never holds the only copy
// of a flushed value, so it is dropped.
void removeLeftovers(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string folder = path.substr(0, slash + 1);
    std::string prefix = AtomicFile::tempPrefix(path).substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* item = ::readdir(dir)) {
        if (std::strncmp(item->d_name, prefix.c_str(), prefix.size()) == 0)
            ::unlink((folder + item->d_name).c_str());
    }
    ::closedir(dir);
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getStoreFilePath() {
    return FileUtils::getInstance()->getWritablePath() + kStoreFolder + kStoreFile;
}

bool UserDefault::ensureLoaded() {
    if (loaded_) return true;
    if (filePath_.empty()) filePath_ = getStoreFilePath();
    load();
    return loaded_;
}

void UserDefault::load() {
    removeLeftovers(filePath_);
    std::string bytes, reason;
    ReadResult read = readStoreFile(filePath_, bytes, reason);
    if (read == ReadResult::Failed) {
        // Logged once until the reason changes; every later use tries again.
        if (reason != readFailure_)
            log("UserDefault: cannot read the store \"%s\": %s; it is left as it is, nothing is "
                "written over it, and it is read again at the next use",
                filePath_.c_str(), reason.c_str());
        readFailure_ = reason;
        return;
    }
    if (!readFailure_.empty()) log("UserDefault: the store \"%s\" can be read again", filePath_.c_str());
    readFailure_.clear();

    ValueMap stored;
    if (read == ReadResult::Read) {
        // Keep what could be read; a file that is not wholly understood goes aside so nothing
        // in it is lost.
        if (UserDefaultFile::parse(bytes, stored) != UserDefaultFile::Parse::Whole) keepAside(filePath_);
    }
    // Changes made while the file could not be read go over what it holds.
    const bool pending = !values_.empty() || !deleted_.empty();
    for (auto& [key, value] : values_) stored[key] = std::move(value);
    for (const std::string& key : deleted_) stored.erase(key);
    values_ = std::move(stored);
    deleted_.clear();
    loaded_ = true;
    if (pending) writeLocked();
}

void UserDefault::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = false;
    values_.clear();
    deleted_.clear();
    readFailure_.clear();
    saveFailureLogged_ = false;
    filePath_ = getStoreFilePath();
    load();
}

void UserDefault::setWriteHook(AtomicFile::Hook hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    hook_ = std::move(hook);
}

void UserDefault::noteSaveFailure(const std::string& reason) {
    if (saveFailureLogged_) return;
    saveFailureLogged_ = true;
    log("UserDefault: cannot save the store \"%s\": %s; changes stay in memory until a save works",
        filePath_.c_str(), reason.c_str());
}

bool UserDefault::writeLocked() {
    if (!loaded_) {
        noteSaveFailure("it could not be read, so it is not written over");
        return false;
    }
    size_t slash = filePath_.find_last_of('/');
    if (!FileUtils::getInstance()->createDirectory(filePath_.substr(0, slash + 1))) {
        noteSaveFailure("its folder cannot be made");
        return false;
    }
    std::string text = UserDefaultFile::serialize(values_);
    std::string reason;
    if (!AtomicFile::write(filePath_, text.data(), text.size(), hook_, &reason)) {
        noteSaveFailure(reason);
        return false;
    }
    if (saveFailureLogged_) log("UserDefault: the store \"%s\" is saved again", filePath_.c_str());
    saveFailureLogged_ = false;
    return true;
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    return writeLocked();
}

const Value* UserDefault::find(const char* key) {
    if (!key) return nullptr;
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const char* key, Value value) {
    if (!key) {
        log("UserDefault: set with a null key ignored");
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    values_[key] = std::move(value);
    deleted_.erase(key);
    writeLocked();
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = find(key);
    return v ? v->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = find(key);
    return v ? v->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = find(key);
    return v ? v->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = find(key);
    return v ? v->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = find(key);
    return v ? v->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const char* key, int value) { set(key, Value(value)); }
void UserDefault::setFloatForKey(const char* key, float value) { set(key, Value(value)); }
void UserDefault::setDoubleForKey(const char* key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { set(key, Value(value)); }

bool UserDefault::hasKey(const char* key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return find(key) != nullptr;
}

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const bool loaded = ensureLoaded();
    const bool erased = values_.erase(key) > 0;
    if (!loaded) {
        // The key may be in the file that could not be read: the delete waits for it.
        deleted_.insert(key);
        writeLocked();
    } else if (erased) {
        writeLocked();
    }
}

} // namespace engine
