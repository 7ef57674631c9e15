#include "tests/support/http_server/StaticDirectory.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace testkit {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool safeRelativePath(const std::string& path) {
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    std::istringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/'))
        if (segment == "..") return false;
    return true;
}

std::string contentTypeOf(const std::string& path) {
    auto endsWith = [&](const char* suffix) {
        std::string s(suffix);
        return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
    };
    if (endsWith(".json")) return "application/json";
    if (endsWith(".png")) return "image/png";
    if (endsWith(".jpg") || endsWith(".jpeg")) return "image/jpeg";
    if (endsWith(".txt")) return "text/plain";
    return "application/octet-stream";
}

} // namespace

StaticDirectory::StaticDirectory(std::string urlPrefix, std::string directory)
    : prefix_(std::move(urlPrefix)), directory_(std::move(directory)) {
    if (prefix_.empty() || prefix_.back() != '/') prefix_ += '/';
    if (!directory_.empty() && directory_.back() == '/') directory_.pop_back();
}

std::optional<std::string> StaticDirectory::percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexValue(text[i + 1]);
        int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<HttpReply> StaticDirectory::serve(const HttpRequestRecord& request) const {
    if (request.method != "GET" && request.method != "HEAD") return std::nullopt;
    if (request.path.compare(0, prefix_.size(), prefix_) != 0) return std::nullopt;
    std::optional<std::string> relative = percentDecode(request.path.substr(prefix_.size()));
    if (!relative || !safeRelativePath(*relative)) return HttpReply::text(403, "forbidden");

    std::string full = directory_ + "/" + *relative;
    struct stat info {};
    if (stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return HttpReply::text(404, "not found");
    std::ifstream in(full, std::ios::binary);
    if (!in) return HttpReply::text(404, "not found");
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return HttpReply::text(200, std::move(body), contentTypeOf(full));
}

} // namespace testkit
