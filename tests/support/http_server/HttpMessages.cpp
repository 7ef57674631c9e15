#include "tests/support/http_server/HttpMessages.h"

#include <cctype>

namespace testkit {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string HttpRequestRecord::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (equalsIgnoreCase(key, name)) return value;
    return {};
}

bool HttpRequestRecord::hasHeader(const std::string& name) const {
    for (const auto& entry : headers)
        if (equalsIgnoreCase(entry.first, name)) return true;
    return false;
}

HttpReply HttpReply::text(int status, std::string body, std::string contentType) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers.emplace_back("Content-Type", std::move(contentType));
    return reply;
}

HttpReply HttpReply::redirect(std::string location, int status) {
    HttpReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

HttpReply HttpReply::delayed(std::chrono::milliseconds delay, std::string body) {
    HttpReply reply = text(200, std::move(body));
    reply.delay = delay;
    return reply;
}

HttpReply HttpReply::cut(std::string body, std::size_t sentBytes) {
    HttpReply reply = text(200, std::move(body), "application/octet-stream");
    reply.cutAfter = sentBytes;
    return reply;
}

HttpReply HttpReply::dropped() {
    HttpReply reply;
    reply.dropConnection = true;
    return reply;
}

HttpReply HttpReply::unsized(std::string body) {
    HttpReply reply = text(200, std::move(body), "application/octet-stream");
    reply.sized = false;
    return reply;
}

const char* reasonPhrase(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace testkit
