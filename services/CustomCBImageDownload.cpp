/*
 * Fetches pictures over HTTP and stores them in the writable directory under a name taken from
 * their URL. downloadImage() records the URL and sends a request; the response arrives in
 * imageDownloadCallback(), which checks it, writes the file and only then removes the record. That
 * set of URLs, guarded by AppConfigLock, prevents repeated requests and decides which responses
 * are still wanted.
 */
#include "services/CustomCBImageDownload.h"

#include <algorithm>

#include "services/AppConfigLock.h"
#include "services/AppConfigServer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/render/Image.h"

namespace {

// Files of the game's own in the writable directory that a picture must not replace.
constexpr const char* kReservedNames[] = {"screen.png"};

bool isPlainFileName(const std::string& name) {
    // The empty test has to come first, because front() on an empty string is undefined. A URL
    // ending in "/" produces such a name.
    if (name.empty() || name.size() > CustomCBImageDownload::kMaxImageNameLength) return false;
    if (name.front() == '.') return false; // ".", "..", and hidden files such as the store's folder
    // Read as unsigned char, so bytes from 0x80 up do not turn negative and fall below 0x20; UTF-8
    // names are accepted.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return std::none_of(std::begin(kReservedNames), std::end(kReservedNames),
                        [&](const char* reserved) { return name == reserved; });
}

// Decoding serves only as a test: the picture is discarded, and the bytes as received are what
// gets stored.
bool decodesAsPicture(const std::vector<char>& body) {
    engine::Image image;
    return image.initWithImageData(reinterpret_cast<const uint8_t*>(body.data()), body.size());
}

} // namespace

CustomCBImageDownload* CustomCBImageDownload::getInstance() {
    static auto* instance = new CustomCBImageDownload();
    return instance;
}

std::string CustomCBImageDownload::getImageNameOfUrl(const std::string& url) {
    const std::size_t slash = url.find_last_of('/');
    // A URL ending in "/pics/a.png?v=2" gives "a.png?v=2"; one without any slash is taken whole.
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    return isPlainFileName(name) ? name : std::string();
}

void CustomCBImageDownload::downloadImage(const std::string& url) {
    AppConfigLock lock;
    // The pictures belong to the server's list: with no server set, nothing is fetched.
    if (AppConfigServer::isOff() || m_downloadingUrls.count(url)) return;
    // Recorded before sending, because the callback drops a response whose URL is not in the set.
    m_downloadingUrls.insert(url);
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(url);
    // Capturing this is sound because the single instance is never deleted, however late the
    // response comes.
    request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        imageDownloadCallback(client, response);
    });
    engine::HttpClient::getInstance()->send(request);
    // Gives up the reference that came with new; the request must not be used here after this.
    request->release();
}

void CustomCBImageDownload::imageDownloadCallback(engine::HttpClient*, engine::HttpResponse* response) {
    AppConfigLock lock;
    if (!response || !response->isSucceed() || response->getResponseCode() != 200) return;
    const std::string url = response->getHttpRequest()->getUrl();
    // After forgetState() a late response ends here and writes nothing.
    if (!m_downloadingUrls.count(url)) return;
    const std::vector<char>& body = *response->getResponseData();
    const std::string name = getImageNameOfUrl(url);
    // Decoding is the costly test, so it runs last, after the cheap ones have passed.
    if (body.empty() || name.empty() || !decodesAsPicture(body)) return;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    if (!engine::FileUtils::getInstance()->writeDataToFile(std::vector<uint8_t>(body.begin(), body.end()), path))
        return;
    // Reached only once the file is written. Every earlier return keeps the URL in the set, which
    // is what blocks another attempt.
    m_downloadingUrls.erase(url);
}

void CustomCBImageDownload::forgetState() {
    AppConfigLock lock;
    m_downloadingUrls.clear();
}
