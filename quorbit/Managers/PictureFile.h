// The two file steps of the picture prefetcher: the address a picture is fetched from, and the
// writing of a fetched body so that a picture file is either whole or absent.
#pragma once

#include <string>
#include <vector>

namespace quorbit {

class PictureFile {
public:
    // A URL of at most one character gives the empty string; "//host/..." gets "http:" in front;
    // anything else is used as it is.
    static std::string requestURLOf(const std::string& pictureURL);

    // Writes `body` to a temporary file beside `path` and renames it over `path` once every byte
    // is written and the file is closed; false (and no file left behind, an earlier picture kept)
    // when any step fails. A picture file therefore never holds part of a body.
    static bool writeWhole(const std::string& path, const std::vector<char>& body);
};

} // namespace quorbit
