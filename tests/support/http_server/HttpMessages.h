// What the loopback test server receives and what it is told to answer.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One request as it arrived, recorded in arrival order.
struct HttpRequestRecord {
    std::string method;
    std::string target;  // path and query as sent
    std::string path;    // target without the query
    std::string query;   // text after '?', empty when none
    HttpHeaders headers; // names as sent
    std::string body;

    // The first header of that name (case-insensitive), or "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// A scripted answer. Content-Length is written from `body` (unless the reply is unsized), so a
// cut reply promises more bytes than it delivers.
struct HttpReply {
    int status = 200;
    HttpHeaders headers;
    std::string body;
    std::chrono::milliseconds delay{0};     // wait this long after the request before answering
    std::size_t cutAfter = std::string::npos; // send only this many body bytes, then close
    bool dropConnection = false;            // close without a single byte of answer
    bool sized = true;                      // false: no Content-Length, the body ends at close

    static HttpReply text(int status, std::string body, std::string contentType = "text/plain");
    static HttpReply redirect(std::string location, int status = 302);
    static HttpReply delayed(std::chrono::milliseconds delay, std::string body = "late");
    static HttpReply cut(std::string body, std::size_t sentBytes);
    static HttpReply dropped();
    static HttpReply unsized(std::string body);
};

// The reason phrase of a status code ("OK", "Not Found", ...); "Status" for unknown ones.
const char* reasonPhrase(int status);

// Case-insensitive ASCII comparison for header names.
bool equalsIgnoreCase(const std::string& a, const std::string& b);

} // namespace testkit
