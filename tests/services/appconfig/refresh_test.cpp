// The refresh against a real static-file server on the loopback: what is asked for on a first
// and a second launch, the retries of a failing server, the 90 s throttle, what is cached, and
// the documents that must change nothing.
#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/AppConfig.h"
#include "tests/services/appconfig/AppConfigFixture.h"

namespace {

const std::string kServerConfig =
    R"({"ads":{"stickee":true,"friendGame":true,"friendGameRate":0.25,"moreGame":true,"showCBRateMiniGame":0.125,)"
    R"("showCBRateGame":0.5,"HBannerShowTime":4,"ccbVersion":"2.0"}})";

} // namespace

class AppConfigRefresh : public AppConfigFixture {
protected:
    // A server holding a version, its configuration and both lists, with pictures.
    void publishSite() {
        publish(kVersionPath, R"({"ver":"7"})");
        publish(kConfigPath, kServerConfig);
        listA_ = listJson({{1, "com.a", server_.url("/taldores/img/a.png")}, {2, "com.b", server_.url("/taldores/img/b.png")}});
        listB_ = listJson({{3, "com.c", server_.url("/taldores/img/c.png")}});
        publish(listPath("1.0.0"), listA_);
        publish(listPath("2.0"), listB_);
        for (const char* name : {"a", "b", "c"}) publish(std::string("/taldores/img/") + name + ".png", pngBytes());
    }

    // Steps game time in half seconds up to `until`, answering what was sent after each step,
    // and gives the game time at which each version request was seen.
    std::vector<double> versionRequestTimes(double until, const std::function<void(double)>& each = nullptr) {
        std::vector<double> times;
        settle();
        for (std::size_t seen = 0;; h().stepSeconds(0.5f)) {
            if (each) each(h().gameTime());
            settle();
            for (; seen < requestsFor(kVersionPath); ++seen) times.push_back(h().gameTime());
            if (h().gameTime() >= until) return times;
        }
    }

    // A retry comes 45 s after the failed answer, which arrives within the half second the
    // request went out in.
    static void expectRetryGaps(const std::vector<double>& times) {
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], 45 - 1e-3) << "attempt " << i;
            EXPECT_LE(times[i] - times[i - 1], 45.5 + 1e-3) << "attempt " << i;
        }
    }

    std::string listA_;
    std::string listB_;
};

TEST_F(AppConfigRefresh, FirstLaunchFetchesCachesAndDownloads) {
    publishSite();
    AppConfig::getInstance()->doGetConfig("1.2");
    settle();

    // The version and the list of the fallback file's version go out together; the new version
    // brings the configuration, and that the list of its own version.
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{kVersionPath, listPath("1.0.0"), kConfigPath,
                                                          "/taldores/img/a.png", "/taldores/img/b.png", listPath("2.0")}));
    EXPECT_EQ(stored("kAppConfigVersionCache"), "7");
    EXPECT_EQ(stored("kAppConfigCache"), kServerConfig);
    EXPECT_EQ(stored("kCustomCBCache"), listB_);
    EXPECT_EQ(aux()->getLocalAppConfigVersion(), "7");
    EXPECT_TRUE(h().logContains("线上配置版本: 7, 本地配置版本: "));

    // The first list's pictures were prefetched into the writable directory.
    for (const char* name : {"a.png", "b.png"}) {
        std::ifstream in(writable(name), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), pngBytes()) << name;
    }

    AppConfig* config = AppConfig::getInstance();
    EXPECT_TRUE(config->getIsStickee());
    EXPECT_TRUE(config->getIsFriendGame());
    EXPECT_TRUE(config->getIsMoreGame());
    EXPECT_FALSE(config->getIsRatingPage());
    EXPECT_EQ(config->getFriendGameRate(), 0.25f);
    EXPECT_EQ(config->getShowCBRateMiniGame(), 0.125f);
    EXPECT_EQ(config->getShowCBRateGame(), 0.5f);
    EXPECT_EQ(config->getHBannerShowTime(), 4.0f);
    ASSERT_EQ(aux()->getLocalCustomCBDatas().size(), 1u);
    EXPECT_EQ(aux()->getLocalCustomCBDatas()[0].id, 3);
    EXPECT_EQ(aux()->getPendingRequestCount(), 0u);
}

TEST_F(AppConfigRefresh, SecondLaunchWithAnEqualVersionAsksOnlyForVersionAndList) {
    publishSite();
    AppConfig::getInstance()->doGetConfig("1.2");
    settle();
    server_.clearRequests();

    aux()->forgetState(); // a new process over the same store
    AppConfig::getInstance()->doGetConfig("1.2");
    settle();

    // The stored configuration names list 2.0, installed last time without a prefetch; this
    // refresh's list prefetches its picture.
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{kVersionPath, listPath("2.0"), "/taldores/img/c.png"}));
    EXPECT_TRUE(h().logContains("线上配置版本: 7, 本地配置版本: 7"));
    EXPECT_EQ(AppConfig::getInstance()->getFriendGameRate(), 0.25f);
}

TEST_F(AppConfigRefresh, AFailingServerIsAskedAtZeroFortyFiveAndNinetySecondsThenNoMore) {
    // Nothing published: every document answers 404.
    AppConfig::getInstance()->doGetConfig("1.2");
    const std::vector<double> times = versionRequestTimes(300);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[0], 0);
    expectRetryGaps(times);
    // Each attempt asks for the list too.
    EXPECT_EQ(requestsFor(listPath("1.0.0")), 3u);
    EXPECT_EQ(aux()->getPendingRequestCount(), 0u);
}

TEST_F(AppConfigRefresh, ARefreshInsideNinetySecondsSendsNothingButResetsTheAttempts) {
    AppConfig::getInstance()->doGetConfig("1.2");
    // At 60 s, 15 s after the second attempt began: nothing is sent, yet the pending retry
    // starts three attempts of its own.
    const std::vector<double> times = versionRequestTimes(400, [this](double now) {
        if (std::abs(now - 60) < 0.01) AppConfig::getInstance()->refreshConfig();
    });
    ASSERT_EQ(times.size(), 5u);
    expectRetryGaps(times);
}

TEST_F(AppConfigRefresh, TheThrottleNeedsNinetyOneWholeSeconds) {
    publishSite();
    AppConfig::getInstance()->doGetConfig("1.2");
    settle();
    h().advanceClock(90);
    AppConfig::getInstance()->refreshConfig();
    settle();
    EXPECT_EQ(requestsFor(kVersionPath), 1u);
    h().advanceClock(1);
    AppConfig::getInstance()->refreshConfig();
    settle();
    EXPECT_EQ(requestsFor(kVersionPath), 2u);
    // The version is unchanged: no second configuration request.
    EXPECT_EQ(requestsFor(kConfigPath), 1u);
}

TEST_F(AppConfigRefresh, UnusableConfigurationsChangeNothingAndAreAskedForAgain) {
    // The store holds a configuration; the server's new version comes with an unusable one.
    engine::UserDefault::getInstance()->setStringForKey("kAppConfigVersionCache", "6");
    engine::UserDefault::getInstance()->setStringForKey("kAppConfigCache", R"({"ads":{"friendGameRate":0.5}})");
    publish(kVersionPath, R"({"ver":"7"})");
    aux()->setAppVersion("1.2");
    const std::vector<std::string> bodies = {"{\"ads\":{\"stickee\":tr", "[1,2]", "{\"nope\":{}}", "null", ""};
    for (const std::string& body : bodies) {
        publish(kConfigPath, body);
        h().advanceClock(91);
        AppConfig::getInstance()->refreshConfig();
        settle();
        EXPECT_EQ(stored("kAppConfigVersionCache"), "6") << body;
        EXPECT_EQ(AppConfig::getInstance()->getFriendGameRate(), 0.5f) << body;
        EXPECT_EQ(aux()->getPendingRequestCount(), 0u) << body;
    }
    // Each refresh asked for the configuration again, since its version was never stored.
    EXPECT_EQ(requestsFor(kConfigPath), bodies.size());
    // An unusable configuration is not retried on its own.
    EXPECT_EQ(requestsFor(kVersionPath), bodies.size());
}

TEST_F(AppConfigRefresh, AVersionFileWithoutAVersionIsReadAndNotRetried) {
    for (const char* body : {R"({"ver":7})", "[\"7\"]", "{}"}) {
        publish(kVersionPath, body);
        aux()->forgetState();
        server_.clearRequests();
        AppConfig::getInstance()->doGetConfig("1.2");
        settle();
        h().stepSeconds(46);
        settle();
        EXPECT_EQ(requestsFor(kVersionPath), 1u) << body;
        EXPECT_EQ(requestsFor(kConfigPath), 0u) << body;
    }
}

TEST_F(AppConfigRefresh, ListsThatAreNotUsableLeaveTheListAndItsCache) {
    const std::string good = listJson({{1, "com.a", "https://h/a.png"}});
    engine::UserDefault::getInstance()->setStringForKey("kCustomCBCache", good);
    ASSERT_EQ(aux()->getLocalCustomCBDatas().size(), 1u);
    for (const char* body : {"{\"id\":2}", "[]", "[{\"id\":2}", "null"}) {
        publish(listPath("1.0.0"), body);
        h().advanceClock(91);
        AppConfig::getInstance()->refreshConfig();
        settle();
        EXPECT_EQ(stored("kCustomCBCache"), good) << body;
        ASSERT_EQ(aux()->getLocalCustomCBDatas().size(), 1u) << body;
        EXPECT_EQ(aux()->getLocalCustomCBDatas()[0].id, 1) << body;
    }
}

// Offline with a fallback file that does not parse, the notice names the file.
TEST_F(AppConfigRefresh, TheOfflineNoticeNamesABrokenFallbackFile) {
    const std::string root = h().writablePath() + "broken_resources/";
    const std::string file = root + "Configs/JSON/appconfig.json";
    std::filesystem::create_directories(root + "Configs/JSON");
    std::ofstream(file) << "{\"ads\":";
    engine::FileUtils::getInstance()->setResourceRoot(root);
    engine::FileUtils::getInstance()->setSearchPaths({});
    AppConfigServer::setOrigins("http://127.0.0.1:" + std::to_string(testkit::HttpServer::closedPort()),
                                server_.baseUrl());
    AppConfig::getInstance()->doGetConfig("1.2");
    settle();
    EXPECT_EQ(h().logCount("running offline on the built-in defaults; the fallback file \"" + file + "\" does not parse"),
              1u);
}

TEST_F(AppConfigRefresh, TheOfflineNoticeIsLoggedOncePerProcess) {
    AppConfigServer::setOrigins("http://127.0.0.1:" + std::to_string(testkit::HttpServer::closedPort()),
                                server_.baseUrl());
    AppConfig::getInstance()->doGetConfig("1.2");
    for (int i = 0; i < 3; ++i) {
        settle();
        h().stepSeconds(46);
    }
    settle();
    EXPECT_EQ(h().logCount("network data read fail!"), 3u + 3u); // three versions, three lists (404)
    EXPECT_EQ(h().logCount("cannot be reached; running offline on the fallback files"), 1u);
}

TEST_F(AppConfigRefresh, AddressesFollowTheHostSetting) {
    aux()->setAppVersion("1.2");
    AppConfigServer::setHost(AppConfigServer::defaultHost());
    const std::string host = AppConfigServer::defaultHost();
    EXPECT_EQ(aux()->getAppConfigVersionURL(), "http://" + host + "/taldores/projconfig/test/android/config/1.2.ver.json");
    EXPECT_EQ(aux()->getAppConfigURL(), "http://" + host + "/taldores/projconfig/test/android/config/1.2.json");
    EXPECT_EQ(aux()->getCustomCBConfigURL("2.0"), "https://" + host + "/taldores/ccbconfig/configzc/android/2.0.json");
    AppConfigServer::setHost("cfg.test:8080");
    EXPECT_EQ(aux()->getAppConfigURL(), "http://cfg.test:8080/taldores/projconfig/test/android/config/1.2.json");
    EXPECT_EQ(aux()->getCustomCBConfigURL("2.0"), "https://cfg.test:8080/taldores/ccbconfig/configzc/android/2.0.json");
}

TEST_F(AppConfigRefresh, AListVersionThatCouldChangeTheAddressIsRefused) {
    struct Case {
        const char* json; // the "ccbVersion" member as the configuration writes it
        bool safe;
    };
    const std::vector<Case> cases = {
        {R"("2.0")", true},
        {R"("1.0.0-beta_2")", true},
        {R"("../../projconfig/test/android/config/1.2")", false},
        {R"("2.0/x")", false},
        {R"("2.0?x=1")", false},
        {R"("2.0#frag")", false},
        {R"("2 0")", false},
        {R"("%2e%2e")", false},
        {R"("")", false},
        {R"("v\u00e9")", false},
        {R"("a\nb")", false},
        {R"("a\\b")", false},
        {R"("a\u0000b")", false},
        {R"("http://elsewhere.test/x")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::UserDefault::getInstance()->setStringForKey(
            "kAppConfigCache", std::string(R"({"ads":{"ccbVersion":)") + c.json + "}}");
        aux()->forgetState();
        server_.clearRequests();
        h().clearLog();
        AppConfig::getInstance()->doGetConfig("1.2");
        settle();
        const std::vector<std::string> paths = requestedPaths();
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths[0], kVersionPath);
        const bool listAsked = std::any_of(paths.begin(), paths.end(), [](const std::string& p) {
            return p.rfind(kListBase, 0) == 0;
        });
        EXPECT_EQ(listAsked, c.safe);
        EXPECT_EQ(paths.size(), c.safe ? 2u : 1u);
        EXPECT_EQ(h().logCount("refused: only letters, digits"), c.safe ? 0u : 1u);
    }
}
