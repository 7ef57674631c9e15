// Where the configuration and the list come from without the network: the stored document, else
// the resources' fallback file, else the built-in defaults; and the shipped fallback files.
#include <string>
#include <vector>

#include "services/AppConfig.h"
#include "services/AppConfigParser.h"
#include "tests/services/appconfig/AppConfigFixture.h"

namespace {

struct Rates {
    float friendGameRate;
    float hBanner;
    bool stickee;
};

Rates current() {
    AppConfig* c = AppConfig::getInstance();
    return {c->getFriendGameRate(), c->getHBannerShowTime(), c->getIsStickee()};
}

} // namespace

class AppConfigFallback : public AppConfigFixture {};

TEST_F(AppConfigFallback, StoreThenFallbackFileThenDefaults) {
    const std::string shipped = engine::FileUtils::getInstance()->getStringFromFile("Configs/JSON/appconfig.json");
    AppConfigData fromFile;
    ASSERT_TRUE(AppConfigParser::parseAppConfig(shipped, fromFile));

    struct Case {
        const char* what;
        const char* store;   // nullptr: nothing stored
        bool resources;      // the fallback file is among the resources
        Rates expected;
    };
    const AppConfigData defaults;
    const std::vector<Case> cases = {
        {"store wins", R"({"ads":{"friendGameRate":0.5,"HBannerShowTime":9}})", true, {0.5f, 9, false}},
        {"fallback file", nullptr, true, {fromFile.friendGameRate, fromFile.HBannerShowTime, fromFile.stickee}},
        {"defaults", nullptr, false, {defaults.friendGameRate, defaults.HBannerShowTime, defaults.stickee}},
        {"store without resources", R"({"ads":{"stickee":true}})", false, {0.7f, 2, true}},
        // A stored text that cannot be read is not replaced by the file.
        {"unreadable store", "{\"ads\":", true, {defaults.friendGameRate, defaults.HBannerShowTime, defaults.stickee}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aux()->forgetState();
        engine::UserDefault::getInstance()->deleteValueForKey("kAppConfigCache");
        if (c.store) engine::UserDefault::getInstance()->setStringForKey("kAppConfigCache", c.store);
        if (c.resources)
            useShippedResources();
        else
            useEmptyResources();
        const Rates got = current();
        EXPECT_EQ(got.friendGameRate, c.expected.friendGameRate);
        EXPECT_EQ(got.hBanner, c.expected.hBanner);
        EXPECT_EQ(got.stickee, c.expected.stickee);
    }
}

TEST_F(AppConfigFallback, WithoutAnyDocumentEveryGetterLooksAgain) {
    useEmptyResources();
    const AppConfigData d = aux()->getLocalAppConfigData();
    EXPECT_FALSE(d.valid);
    EXPECT_FALSE(AppConfig::getInstance()->getIsFriendGame());
    EXPECT_FALSE(AppConfig::getInstance()->getIsMoreGame());
    EXPECT_EQ(AppConfig::getInstance()->getShowCBRateMiniGame(), 0.5f);
    EXPECT_EQ(AppConfig::getInstance()->getShowCBRateGame(), 1.0f);
    EXPECT_EQ(AppConfig::getInstance()->getHBannerShowTime(), 2.0f);
    EXPECT_EQ(AppConfig::getInstance()->getFriendGameRate(), 0.7f);
    EXPECT_EQ(d.ccbVersion, "1.0.0");
    // A document that turns up later is taken at the next call.
    engine::UserDefault::getInstance()->setStringForKey("kAppConfigCache", R"({"ads":{"moreGame":true}})");
    EXPECT_TRUE(AppConfig::getInstance()->getIsMoreGame());
    EXPECT_TRUE(aux()->getLocalAppConfigData().valid);
}

TEST_F(AppConfigFallback, TheListComesFromTheStoreElseTheFallbackFile) {
    const std::vector<CustomCBData> shipped = aux()->getLocalCustomCBDatas();
    EXPECT_GE(shipped.size(), 3u);
    for (const CustomCBData& e : shipped) {
        EXPECT_NE(e.id, -1);
        EXPECT_FALSE(e.bundleId.empty());
        // Every shipped entry has its picture among the resources.
        EXPECT_FALSE(e.getLocalImagePath().empty()) << e.imageURL;
    }

    aux()->forgetState();
    engine::UserDefault::getInstance()->setStringForKey("kCustomCBCache", listJson({{42, "com.x", "https://h/x.png"}}));
    const std::vector<CustomCBData> cached = aux()->getLocalCustomCBDatas();
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].id, 42);

    // Neither: an empty list, and nothing to offer.
    aux()->forgetState();
    engine::UserDefault::getInstance()->deleteValueForKey("kCustomCBCache");
    useEmptyResources();
    EXPECT_TRUE(aux()->getLocalCustomCBDatas().empty());
    EXPECT_EQ(aux()->getShowingCustomCBData().id, -1);
}

TEST_F(AppConfigFallback, TheShippedConfigurationIsReadWhole) {
    AppConfigData d;
    ASSERT_TRUE(AppConfigParser::parseAppConfig(
        engine::FileUtils::getInstance()->getStringFromFile("Configs/JSON/appconfig.json"), d));
    EXPECT_TRUE(AppConfigServer::isSafeListVersion(d.ccbVersion));
    EXPECT_EQ(d.ccbVersion, "1.0.0");
    EXPECT_GT(d.HBannerShowTime, 0);
}
