// Where a promoted app's prefetched picture lies: the SDK's writable path, then the app's package
// with every "." turned into "_", then "_", then the file name of the picture's URL. The item
// records and the picture prefetcher both build the path here, so they always agree.
#pragma once

#include <string>

namespace quorbit {

class LocalImagePath {
public:
    // "com.abc.game" and ".../pics/s1.png" give "com_abc_game_s1.png"; empty when the package is
    // empty, the URL has no file name (it ends in "/"), or either holds a path separator ("/",
    // "\\"), a NUL or another control character: a name from the server never makes a path.
    static std::string fileNameOf(const std::string& package, const std::string& pictureURL);
    // The writable path followed by fileNameOf; empty when either is empty.
    static std::string pathOf(const std::string& package, const std::string& pictureURL);
    // pathOf when that file exists, else the empty string.
    static std::string downloadedPathOf(const std::string& package, const std::string& pictureURL);
};

} // namespace quorbit
