// The picture cache of the cross-promotion list: each entry's picture is fetched once into the
// writable directory, named after the last segment of its address. A download that failed is not
// tried again while the process lives. Every operation runs under AppConfigLock.
#pragma once

#include <set>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

class CustomCBImageDownload : public engine::Ref {
public:
    // The longest picture name taken from an address.
    static constexpr std::size_t kMaxImageNameLength = 128;

    static CustomCBImageDownload* getInstance();

    // The part of the address after its last "/" (query kept), when it is a plain file name:
    // no separator or control character, not "." or "..", no leading dot, at most
    // kMaxImageNameLength bytes, and not a file the game itself keeps there ("screen.png").
    // "" otherwise, so the name can never reach another file.
    static std::string getImageNameOfUrl(const std::string& url);

    // Starts one download of url unless one was started already.
    void downloadImage(const std::string& url);
    // Writes a downloaded picture: only a 200 response whose body decodes as a picture, through
    // a temporary file renamed into place, so a partial or foreign file never stands under the
    // name.
    void imageDownloadCallback(engine::HttpClient* client, engine::HttpResponse* response);

    // Forgets the started downloads, as a new process would (tests).
    void forgetState();

private:
    CustomCBImageDownload() = default;

    // Started and not yet written; a failed one stays, so it is not asked for again.
    std::set<std::string> m_downloadingUrls;
};
