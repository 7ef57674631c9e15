#include "engine/platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::atomic<unsigned> tempCounter{0};

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void syncFolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string AtomicFile::tempPrefix(const std::string& path) { return path + ".tmp."; }

bool AtomicFile::write(const std::string& path, const void* data, size_t size, const Hook& hook,
                       std::string* reason) {
    auto fail = [reason](std::string what) {
        if (reason) *reason = std::move(what);
        else log("AtomicFile: %s", what.c_str());
        return false;
    };
    if (path.empty() || path.back() == '/') return fail("not a file path \"" + path + "\"");
    // Unique per process and call, so two writers of one target never share a temporary file.
    std::string temp = tempPrefix(path) + std::to_string(::getpid()) + "." +
                       std::to_string(tempCounter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create \"" + temp + "\": " + std::strerror(errno));
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return fail("cannot write \"" + temp + "\": " + std::strerror(savedErrno));
    }
    if (hook && !hook(Stage::TempWritten)) return fail("stopped before replacing \"" + path + "\"");
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return fail("cannot replace \"" + path + "\": " + std::strerror(renameErrno));
    }
    syncFolderOf(path);
    if (hook && !hook(Stage::Renamed)) return fail("stopped after replacing \"" + path + "\"");
    return true;
}

} // namespace engine
