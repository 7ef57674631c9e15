#include "tests/support/http_server/HttpRequestParser.h"

#include <cstdlib>
#include <sstream>

namespace testkit {
namespace {

std::string trim(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

} // namespace

void HttpRequestParser::reset() {
    headParsed_ = false;
    headLength_ = 0;
    contentLength_ = 0;
    continueAsked_ = false;
    continueTaken_ = false;
    pending_ = HttpRequestRecord{};
}

bool HttpRequestParser::parseHead(const std::string& head) {
    std::istringstream lines(head);
    std::string line;
    if (!std::getline(lines, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream requestLine(line);
    std::string version;
    if (!(requestLine >> pending_.method >> pending_.target >> version)) return false;
    if (version.rfind("HTTP/1.", 0) != 0) return false;
    std::size_t question = pending_.target.find('?');
    pending_.path = pending_.target.substr(0, question);
    pending_.query = question == std::string::npos ? std::string() : pending_.target.substr(question + 1);

    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) return false;
        pending_.headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
    }
    if (!pending_.header("Transfer-Encoding").empty()) return false;
    std::string length = pending_.header("Content-Length");
    if (!length.empty()) {
        char* end = nullptr;
        unsigned long long value = std::strtoull(length.c_str(), &end, 10);
        if (*end != '\0' || value > kMaxBodyBytes) return false;
        contentLength_ = static_cast<std::size_t>(value);
    }
    continueAsked_ = equalsIgnoreCase(pending_.header("Expect"), "100-continue");
    return true;
}

HttpRequestParser::Status HttpRequestParser::parse(std::string& buffer, HttpRequestRecord& out) {
    if (!headParsed_) {
        std::size_t end = buffer.find("\r\n\r\n");
        if (end == std::string::npos)
            return buffer.size() > kMaxHeaderBytes ? Status::Bad : Status::NeedMore;
        if (!parseHead(buffer.substr(0, end + 2))) return Status::Bad;
        headParsed_ = true;
        headLength_ = end + 4;
    }
    if (buffer.size() < headLength_ + contentLength_) return Status::NeedMore;
    pending_.body = buffer.substr(headLength_, contentLength_);
    buffer.erase(0, headLength_ + contentLength_);
    out = std::move(pending_);
    reset();
    return Status::Complete;
}

bool HttpRequestParser::takeContinueRequest() {
    if (!headParsed_ || !continueAsked_ || continueTaken_) return false;
    continueTaken_ = true;
    return true;
}

} // namespace testkit
