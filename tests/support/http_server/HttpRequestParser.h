// Incremental HTTP/1.1 request parser for one connection: request line, headers, and a body
// of Content-Length bytes. Chunked request bodies are refused (the clients under test send sizes).
#pragma once

#include <cstddef>
#include <string>

#include "tests/support/http_server/HttpMessages.h"

namespace testkit {

class HttpRequestParser {
public:
    enum class Status { NeedMore, Complete, Bad };

    // Consumes one complete request from the front of `buffer` into `out` when it is there.
    Status parse(std::string& buffer, HttpRequestRecord& out);

    // True once when the headers asked for "100-continue" and the body has not arrived yet.
    bool takeContinueRequest();

    static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;

private:
    bool parseHead(const std::string& head);
    void reset();

    bool headParsed_ = false;
    std::size_t headLength_ = 0;
    std::size_t contentLength_ = 0;
    bool continueAsked_ = false;
    bool continueTaken_ = false;
    HttpRequestRecord pending_;
};

} // namespace testkit
