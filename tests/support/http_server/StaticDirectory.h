// Serves the files of one directory under a URL prefix, the way a plain static-file server does.
// Paths are percent-decoded; any ".." segment, NUL or backslash is refused so nothing outside the
// directory can be read.
#pragma once

#include <optional>
#include <string>

#include "tests/support/http_server/HttpMessages.h"

namespace testkit {

class StaticDirectory {
public:
    StaticDirectory(std::string urlPrefix, std::string directory);

    // The answer for a GET or HEAD under the prefix (200 with the file, 403 for an unsafe path,
    // 404 when missing); nothing when the path is not under the prefix.
    std::optional<HttpReply> serve(const HttpRequestRecord& request) const;

    // "%20" and friends decoded; nothing when an escape is malformed.
    static std::optional<std::string> percentDecode(const std::string& text);

private:
    std::string prefix_;
    std::string directory_;
};

} // namespace testkit
