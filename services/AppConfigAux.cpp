#include "services/AppConfigAux.h"

#include <set>

#include "services/AppConfigLock.h"
#include "services/AppConfigParser.h"
#include "services/AppConfigServer.h"
#include "services/CustomCBImageDownload.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr const char* kVersionCacheKey = "kAppConfigVersionCache";
constexpr const char* kConfigCacheKey = "kAppConfigCache";
constexpr const char* kCustomCBCacheKey = "kCustomCBCache";
constexpr const char* kConfigFallbackFile = "Configs/JSON/appconfig.json";
constexpr const char* kCustomCBFallbackFile = "Configs/JSON/ccbconfig.json";

// The completion registered for a response's request, taken out of its map whatever the
// response holds: a request's address may be reused by a later request, which must never meet
// an old completion.
template <typename Completion>
Completion take(std::map<engine::HttpRequest*, Completion>& pending, engine::HttpResponse* response) {
    if (!response) return {};
    auto it = pending.find(response->getHttpRequest());
    if (it == pending.end()) return {};
    Completion completion = std::move(it->second);
    pending.erase(it);
    return completion;
}

// Remote text in a log line: printable and short.
std::string printable(const std::string& text) {
    constexpr std::size_t kLimit = 64;
    std::string out;
    for (unsigned char c : text.substr(0, kLimit)) out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    if (text.size() > kLimit) out += "...";
    return out;
}

int64_t nowSeconds() { return engine::Clock::instance().nowSeconds(); }

} // namespace

AppConfigAux* AppConfigAux::getInstance() {
    static auto* instance = new AppConfigAux();
    return instance;
}

AppConfigAux::~AppConfigAux() = default;

// --- stored state -------------------------------------------------------------------------

std::string AppConfigAux::getAppVersion() const {
    AppConfigLock lock;
    return m_appVersion;
}

void AppConfigAux::setAppVersion(const std::string& version) {
    AppConfigLock lock;
    m_appVersion = version;
}

std::string AppConfigAux::getLocalAppConfigVersion() const {
    AppConfigLock lock;
    if (m_localAppConfigVersion.empty())
        m_localAppConfigVersion = engine::UserDefault::getInstance()->getStringForKey(kVersionCacheKey, "");
    return m_localAppConfigVersion;
}

void AppConfigAux::setLocalAppConfigVersion(const std::string& version) {
    AppConfigLock lock;
    m_localAppConfigVersion = version;
    engine::UserDefault::getInstance()->setStringForKey(kVersionCacheKey, version);
    engine::UserDefault::getInstance()->flush();
}

AppConfigData AppConfigAux::getLocalAppConfigData() const {
    AppConfigLock lock;
    if (!m_localAppConfigData.valid) {
        // The store wins whenever it holds any text; the fallback file only when it is empty.
        std::string text = engine::UserDefault::getInstance()->getStringForKey(kConfigCacheKey, "");
        Source source = Source::Store;
        if (text.empty()) {
            text = engine::FileUtils::getInstance()->getStringFromFile(kConfigFallbackFile);
            source = Source::FallbackFile;
        }
        if (text.empty()) handleError("getLocalAppConfigDataError");
        const bool parsed = parseAppConfig(text, m_localAppConfigData);
        m_source = parsed ? source : Source::Defaults;
        // Named in the offline notice: a shipped file that does not parse is a fault to find.
        m_brokenFallbackFile = !parsed && source == Source::FallbackFile && !text.empty()
                                   ? engine::FileUtils::getInstance()->fullPathForFilename(kConfigFallbackFile)
                                   : std::string();
    }
    return m_localAppConfigData;
}

void AppConfigAux::setLocalAppConfigData(const AppConfigData& data, const std::string& raw) {
    AppConfigLock lock;
    m_localAppConfigData = data;
    m_source = Source::Server;
    engine::UserDefault::getInstance()->setStringForKey(kConfigCacheKey, raw);
    engine::UserDefault::getInstance()->flush();
}

std::vector<CustomCBData> AppConfigAux::getLocalCustomCBDatas() const {
    AppConfigLock lock;
    if (m_localCustomCBDatas.empty()) loadLocalCustomCBDatas();
    return m_localCustomCBDatas;
}

void AppConfigAux::loadLocalCustomCBDatas() const {
    std::string text = engine::UserDefault::getInstance()->getStringForKey(kCustomCBCacheKey, "");
    if (text.empty()) text = engine::FileUtils::getInstance()->getStringFromFile(kCustomCBFallbackFile);
    if (text.empty()) handleError("getLocalCustomCBDatasError");
    parseCustomCBConfig(text, m_localCustomCBDatas);
    randomCustomCBWeight();
}

void AppConfigAux::setLocalCustomCBDatas(const std::vector<CustomCBData>& list, const std::string& raw) {
    AppConfigLock lock;
    m_localCustomCBDatas = list;
    randomCustomCBWeight();
    engine::UserDefault::getInstance()->setStringForKey(kCustomCBCacheKey, raw);
    engine::UserDefault::getInstance()->flush();
}

// --- the refresh ----------------------------------------------------------------------------

void AppConfigAux::refreshConfig() {
    AppConfigLock lock;
    const int64_t now = nowSeconds();
    m_refreshTries = 0;
    if (now - m_lastRefreshTime <= kRefreshInterval) return;
    engine::Director::getInstance()->getScheduler()->unschedule(kRetryKey, this);
    doRefreshConfig(0);
}

void AppConfigAux::doRefreshConfig(float) {
    AppConfigLock lock;
    if (AppConfigServer::isOff()) {
        noteRunningOffline(nullptr);
        return;
    }
    if (m_refreshTries >= kMaxTries) return;
    ++m_refreshTries;
    m_lastRefreshTime = nowSeconds();
    requestWebAppConfigVersion([this](const std::string& version) { onServerVersion(version); });
    requestWebCustomCBConfig(getLocalAppConfigData().ccbVersion,
                             [this](const std::vector<CustomCBData>& list, const std::string& raw) {
                                 installCustomCBDatas(list, raw, true);
                             });
}

void AppConfigAux::onServerVersion(const std::string& serverVersion) {
    const std::string localVersion = getLocalAppConfigVersion();
    engine::log("线上配置版本: %s, 本地配置版本: %s", serverVersion.c_str(), localVersion.c_str());
    if (serverVersion == localVersion) return;
    requestWebAppConfig([this, serverVersion](const AppConfigData& data, const std::string& raw) {
        // The version is stored only together with its configuration, so a version whose
        // configuration failed is asked for again at the next refresh.
        setLocalAppConfigVersion(serverVersion);
        setLocalAppConfigData(data, raw);
        requestWebCustomCBConfig(data.ccbVersion, [this](const std::vector<CustomCBData>& list, const std::string& body) {
            installCustomCBDatas(list, body, false);
        });
    });
}

void AppConfigAux::installCustomCBDatas(const std::vector<CustomCBData>& list, const std::string& raw, bool prefetch) {
    // Asking each entry for its picture starts the downloads of the missing ones.
    if (prefetch)
        for (const CustomCBData& entry : list) entry.getLocalImagePath();
    setLocalCustomCBDatas(list, raw);
}

void AppConfigAux::scheduleRetry() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (scheduler->isScheduled(kRetryKey, this)) return;
    scheduler->schedule([this](float dt) { doRefreshConfig(dt); }, this, 0, 0, kRetryDelay, false, kRetryKey);
}

void AppConfigAux::noteRunningOffline(const char* unreachableHost) {
    if (m_unreachableNoted) return;
    m_unreachableNoted = true;
    getLocalAppConfigData(); // loads the record, which tells where it came from
    const Source source = m_source;
    const char* what = source == Source::Server         ? "the configuration it sent earlier"
                       : source == Source::Store        ? "the stored configuration"
                       : source == Source::FallbackFile ? "the fallback files"
                                                        : "the built-in defaults";
    const std::string broken = source == Source::Defaults && !m_brokenFallbackFile.empty()
                                   ? "; the fallback file \"" + m_brokenFallbackFile + "\" does not parse"
                                   : std::string();
    if (unreachableHost)
        engine::log("AppConfig: the configuration server %s cannot be reached; running offline on %s%s", unreachableHost,
                    what, broken.c_str());
    else
        engine::log("AppConfig: no configuration server is set; running offline on %s%s", what, broken.c_str());
}

// --- addresses and requests -----------------------------------------------------------------

std::string AppConfigAux::getAppConfigVersionURL() const {
    AppConfigLock lock;
    return engine::format("%s/%s/config/%s.ver.json", AppConfigServer::getConfigBase().c_str(),
                          AppConfigServer::kPlatform, m_appVersion.c_str());
}

std::string AppConfigAux::getAppConfigURL() const {
    AppConfigLock lock;
    return engine::format("%s/%s/config/%s.json", AppConfigServer::getConfigBase().c_str(), AppConfigServer::kPlatform,
                          m_appVersion.c_str());
}

std::string AppConfigAux::getCustomCBConfigURL(const std::string& ccbVersion) const {
    if (!AppConfigServer::isSafeListVersion(ccbVersion)) return "";
    return engine::format("%s/%s/%s.json", AppConfigServer::getListBase().c_str(), AppConfigServer::kPlatform,
                          ccbVersion.c_str());
}

engine::HttpRequest* AppConfigAux::newRequest(const std::string& url,
                                              void (AppConfigAux::*handler)(engine::HttpClient*, engine::HttpResponse*)) {
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setResponseCallback(
        [this, handler](engine::HttpClient* client, engine::HttpResponse* response) { (this->*handler)(client, response); });
    return request;
}

// Each completion is registered before the send, replacing whatever an earlier request at the
// same address left; the response handlers take the same lock, so none can run in between.
void AppConfigAux::requestWebAppConfigVersion(VersionCompletion completion) {
    AppConfigLock lock;
    engine::HttpRequest* request = newRequest(getAppConfigVersionURL(), &AppConfigAux::webAppConfigVersionCallback);
    m_versionCallbacks[request] = std::move(completion);
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void AppConfigAux::requestWebAppConfig(ConfigCompletion completion) {
    AppConfigLock lock;
    engine::HttpRequest* request = newRequest(getAppConfigURL(), &AppConfigAux::webAppConfigCallback);
    m_configCallbacks[request] = std::move(completion);
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void AppConfigAux::requestWebCustomCBConfig(const std::string& ccbVersion, CustomCBCompletion completion) {
    AppConfigLock lock;
    const std::string url = getCustomCBConfigURL(ccbVersion);
    if (url.empty()) {
        engine::log("AppConfig: list version \"%s\" refused: only letters, digits, '.', '_' and '-' may name it",
                    printable(ccbVersion).c_str());
        return;
    }
    engine::HttpRequest* request = newRequest(url, &AppConfigAux::webCustomCBConfigCallback);
    m_customCBCallbacks[request] = std::move(completion);
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

// --- responses ------------------------------------------------------------------------------

std::string AppConfigAux::getResponseResult(engine::HttpClient*, engine::HttpResponse* response) const {
    if (!response) return "";
    const engine::HttpRequest* request = response->getHttpRequest();
    engine::log("HTTP Status Code: %ld, tag = %s", response->getResponseCode(),
                request ? request->getTag().c_str() : "");
    if (!response->isSucceed() || response->getResponseCode() != 200) {
        engine::log("network data read fail!");
        engine::log("error buffer: %s", response->getErrorBuffer());
        return "";
    }
    return response->getResponseDataString();
}

void AppConfigAux::webAppConfigVersionCallback(engine::HttpClient* client, engine::HttpResponse* response) {
    AppConfigLock lock;
    VersionCompletion completion = take(m_versionCallbacks, response);
    std::string version;
    switch (AppConfigParser::parseVersion(getResponseResult(client, response), version)) {
    case AppConfigParser::VersionResult::Failed:
        noteRunningOffline(AppConfigServer::getHost().c_str());
        scheduleRetry();
        break;
    case AppConfigParser::VersionResult::NoVersion:
        break;
    case AppConfigParser::VersionResult::Version:
        if (completion) completion(version);
        break;
    }
}

void AppConfigAux::webAppConfigCallback(engine::HttpClient* client, engine::HttpResponse* response) {
    AppConfigLock lock;
    ConfigCompletion completion = take(m_configCallbacks, response);
    const std::string body = getResponseResult(client, response);
    AppConfigData data;
    if (parseAppConfig(body, data) && completion) completion(data, body);
}

void AppConfigAux::webCustomCBConfigCallback(engine::HttpClient* client, engine::HttpResponse* response) {
    AppConfigLock lock;
    CustomCBCompletion completion = take(m_customCBCallbacks, response);
    const std::string body = getResponseResult(client, response);
    std::vector<CustomCBData> list;
    if (parseCustomCBConfig(body, list) && completion) completion(list, body);
}

bool AppConfigAux::parseAppConfig(const std::string& text, AppConfigData& data) const {
    return AppConfigParser::parseAppConfig(text, data);
}

bool AppConfigAux::parseCustomCBConfig(const std::string& text, std::vector<CustomCBData>& out) const {
    return AppConfigParser::parseCustomCBConfig(text, out);
}

void AppConfigAux::handleError(const std::string&) const {}

// --- the choice -----------------------------------------------------------------------------

void AppConfigAux::randomCustomCBWeight() const {
    AppConfigLock lock;
    CustomCBData::clearShowed();
    std::vector<int> pool;
    for (int i = 0; i < static_cast<int>(m_localCustomCBDatas.size()); ++i) pool.push_back(i);
    // The C library's 48-bit generator, seeded with the second before every draw (draws within
    // one second share a value), from a state of its own: the game's draws, of any family, go
    // on as if the order had never been drawn.
    engine::Random48 generator;
    for (CustomCBData& entry : m_localCustomCBDatas) {
        generator.seed(static_cast<long>(nowSeconds()));
        const unsigned long value = generator.next31();
        const std::size_t k = value % pool.size();
        entry.weight = pool[k];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

CustomCBData AppConfigAux::getShowingCustomCBData() {
    AppConfigLock lock;
    if (m_localCustomCBDatas.empty()) loadLocalCustomCBDatas();
    auto collect = [this] {
        std::set<CustomCBData> available;
        for (const CustomCBData& entry : m_localCustomCBDatas)
            if (entry.isAvailable()) available.insert(entry);
        return available;
    };
    std::set<CustomCBData> available = collect();
    if (available.empty()) {
        // Every available entry was shown (or none is): a new order, with the shown map cleared.
        randomCustomCBWeight();
        available = collect();
    }
    return available.empty() ? CustomCBData::empty() : *available.begin();
}

void AppConfigAux::setCurrentCustomCBShowed() {
    AppConfigLock lock;
    const CustomCBData entry = getShowingCustomCBData();
    if (entry.isAvailable()) CustomCBData::setShowed(entry.bundleId);
}

std::size_t AppConfigAux::getPendingRequestCount() const {
    AppConfigLock lock;
    return m_versionCallbacks.size() + m_configCallbacks.size() + m_customCBCallbacks.size();
}

void AppConfigAux::forgetState() {
    AppConfigLock lock;
    engine::Director::getInstance()->getScheduler()->unschedule(kRetryKey, this);
    m_appVersion.clear();
    m_localAppConfigVersion.clear();
    m_localAppConfigData = AppConfigData();
    m_localCustomCBDatas.clear();
    m_versionCallbacks.clear();
    m_configCallbacks.clear();
    m_customCBCallbacks.clear();
    m_lastRefreshTime = 0;
    m_refreshTries = 0;
    m_source = Source::Defaults;
    m_brokenFallbackFile.clear();
    m_unreachableNoted = false;
    CustomCBData::clearShowed();
    CustomCBData::setInstalledChecker(nullptr);
    CustomCBImageDownload::getInstance()->forgetState();
}
