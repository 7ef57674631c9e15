// The client of the remote configuration and the cross-promotion list.
//
// A refresh fetches the version file and the list together; a version that differs from the
// stored one brings the configuration, whose success brings the list of its own version. The
// last good documents are kept verbatim in the key-value store ("kAppConfigVersionCache",
// "kAppConfigCache", "kCustomCBCache"); without them the resources' fallback files serve, then
// the record's defaults. Refreshes start at most once per 90 s of wall-clock time; a failed
// version request is tried again 45 s later, three attempts in all.
//
// Java threads read through the natives while the game thread refreshes: every operation runs
// under AppConfigLock and hands results out as copies. Responses and the retry timer run on the
// game thread; refreshConfig() is called there too.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/AppConfigData.h"
#include "services/CustomCBData.h"
#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace engine

class AppConfigAux : public engine::Ref {
public:
    using VersionCompletion = std::function<void(const std::string& version)>;
    using ConfigCompletion = std::function<void(const AppConfigData& data, const std::string& raw)>;
    using CustomCBCompletion = std::function<void(const std::vector<CustomCBData>& list, const std::string& raw)>;

    static constexpr int kRefreshInterval = 90;   // seconds that must pass, plus one
    static constexpr float kRetryDelay = 45;      // seconds after a failed version response
    static constexpr int kMaxTries = 3;           // attempts per refreshConfig()
    static constexpr const char* kRetryKey = "AppConfigAux::doRefreshConfig";

    // The one client, made on first use and kept for the life of the process.
    static AppConfigAux* getInstance();

    ~AppConfigAux() override;
    virtual std::string getAppVersion() const;
    virtual void setAppVersion(const std::string& version);
    // Loaded from the store when not known yet.
    virtual std::string getLocalAppConfigVersion() const;
    virtual void setLocalAppConfigVersion(const std::string& version);
    // Loaded (store, then fallback file, then defaults) while no valid record is held.
    virtual AppConfigData getLocalAppConfigData() const;
    virtual void setLocalAppConfigData(const AppConfigData& data, const std::string& raw);
    // Loaded (store, then fallback file) while the list is empty.
    virtual std::vector<CustomCBData> getLocalCustomCBDatas() const;
    // Installs the list, shuffles it and stores its document.
    virtual void setLocalCustomCBDatas(const std::vector<CustomCBData>& list, const std::string& raw);

    void refreshConfig();
    void doRefreshConfig(float);

    std::string getAppConfigVersionURL() const;
    std::string getAppConfigURL() const;
    // "" for a version that may not stand in an address.
    std::string getCustomCBConfigURL(const std::string& ccbVersion) const;

    void requestWebAppConfigVersion(VersionCompletion completion);
    void requestWebAppConfig(ConfigCompletion completion);
    // Refused with a log line when the version may not stand in an address.
    void requestWebCustomCBConfig(const std::string& ccbVersion, CustomCBCompletion completion);

    void webAppConfigVersionCallback(engine::HttpClient* client, engine::HttpResponse* response);
    void webAppConfigCallback(engine::HttpClient* client, engine::HttpResponse* response);
    void webCustomCBConfigCallback(engine::HttpClient* client, engine::HttpResponse* response);

    // The body of a usable response (transfer complete, status 200), else "".
    std::string getResponseResult(engine::HttpClient* client, engine::HttpResponse* response) const;
    bool parseAppConfig(const std::string& text, AppConfigData& data) const;
    bool parseCustomCBConfig(const std::string& text, std::vector<CustomCBData>& out) const;
    // A hook for load failures; nothing to do.
    void handleError(const std::string& error) const;

    // Weights become a permutation of 0..n-1, one draw per entry; clears the shown map.
    void randomCustomCBWeight() const;
    // The entry to show: the available one of greatest weight (then smallest id); a reshuffle
    // when none is, and the empty entry when still none.
    CustomCBData getShowingCustomCBData();
    // Marks the entry to show as shown.
    void setCurrentCustomCBShowed();

    // Requests whose completion still waits for an answer.
    std::size_t getPendingRequestCount() const;

    // Drops everything held in memory, as a new process starts: the records, the pending
    // requests and retry, the tries, the shown map, the installed-app test and the started
    // downloads. The store and the files stay. Tests play restarts with it.
    void forgetState();

private:
    // Where the configuration in use came from, for the one line that says the server is out
    // of reach.
    enum class Source { Defaults, Store, FallbackFile, Server };

    AppConfigAux() = default;

    void onServerVersion(const std::string& serverVersion);
    void installCustomCBDatas(const std::vector<CustomCBData>& list, const std::string& raw, bool prefetch);
    void scheduleRetry();
    // One line, once, saying which configuration the game runs on: the server named is out of
    // reach, or (null) no server is set at all.
    void noteRunningOffline(const char* unreachableHost);
    void loadLocalCustomCBDatas() const;
    engine::HttpRequest* newRequest(const std::string& url,
                                    void (AppConfigAux::*handler)(engine::HttpClient*, engine::HttpResponse*));

    std::string m_appVersion;
    mutable std::string m_localAppConfigVersion;
    mutable AppConfigData m_localAppConfigData;
    mutable std::vector<CustomCBData> m_localCustomCBDatas;
    std::map<engine::HttpRequest*, VersionCompletion> m_versionCallbacks;
    std::map<engine::HttpRequest*, ConfigCompletion> m_configCallbacks;
    std::map<engine::HttpRequest*, CustomCBCompletion> m_customCBCallbacks;
    int64_t m_lastRefreshTime = 0; // wall-clock seconds at which the last attempt began
    int m_refreshTries = 0;        // attempts since the last refreshConfig()
    mutable Source m_source = Source::Defaults;
    mutable std::string m_brokenFallbackFile; // full path of a fallback file that did not parse
    bool m_unreachableNoted = false;
};
