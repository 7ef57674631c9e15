#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Platform/DeviceInfoManager.h"
#include "quorbit/Platform/FileManager.h"
#include "quorbit/Platform/jni/UserDefaultManager.h"
#include "tests/quorbit/jni/JniFixture.h"
#include "tests/quorbit/support/LogCapture.h"

namespace {

using namespace quorbit;
using quorbit::testing::JniFixture;
using quorbit::testing::LogCapture;
using testkit::JavaCallLog;

using AndroidServices = JniFixture;

DeviceInfoManager* device() { return DeviceInfoManager::getInstance(); }
UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }

TEST_F(AndroidServices, DeviceFactsComeFromQBHelper) {
    JavaCallLog::setStringResult("QBHelper", "getDeviceId", std::string("id-\u00e9"));
    JavaCallLog::setIntResult("QBHelper", "getDeviceWidth", 720);
    JavaCallLog::setIntResult("QBHelper", "getDeviceHeight", 1280);
    JavaCallLog::setStringResult("QBHelper", "getPackageName", std::string("com.taldo.host"));
    JavaCallLog::setStringResult("QBHelper", "getCountry", std::string("US"));
    EXPECT_EQ(device()->getDeviceId(), "id-\u00e9");
    EXPECT_EQ(device()->getDeviceWidth(), 720);
    EXPECT_EQ(device()->getDeviceHeight(), 1280);
    EXPECT_EQ(device()->getPackageName(), "com.taldo.host");
    EXPECT_EQ(device()->getCountry(), "us");
    device()->openStoreURL("com.abc", "market://details?id=com.abc");
    auto calls = JavaCallLog::callsOf("QBHelper", "openStoreURL");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(0), "com.abc");
    EXPECT_EQ(calls[0].arg(1), "market://details?id=com.abc");

    JavaCallLog::setStringResult("QBHelper", "getCountry", std::string(""));
    EXPECT_EQ(device()->getCountry(), "");
    JavaCallLog::setStringResult("QBHelper", "getCountry", std::nullopt);
    EXPECT_EQ(device()->getCountry(), "");
}

TEST_F(AndroidServices, WritablePathGetsOneSlashAppended) {
    struct {
        std::optional<std::string> java;
        std::string path;
    } cases[] = {
        {std::string("/data/sdk"), "/data/sdk/"},
        {std::string("/data/sdk/"), "/data/sdk//"},
        {std::string(""), ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        JavaCallLog::setStringResult("QBHelper", "getWritablePath", c.java);
        EXPECT_EQ(FileManager::getInstance()->getWritablePath(), c.path);
        EXPECT_EQ(FileManager::getInstance()->getWritableFilePath("trackers.db"),
                  c.path.empty() ? "" : c.path + "trackers.db");
    }
    EXPECT_EQ(JavaCallLog::count("QBHelper", "getWritablePath"), 8u); // asked anew every time
}

TEST_F(AndroidServices, AnItemsLocalImageIsItsPictureInTheWritableDirectory) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quorbit_pictures_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    JavaCallLog::setStringResult("QBHelper", "getWritablePath", dir.string());
    AppScreenItem screen;
    screen.setPackage("com.abc.game");
    screen.setScreenURL("http://h/pics/s1.png");
    AppStickeeItem banner;
    banner.setPackage("com.abc.game");
    banner.setScreenURL("//h/strips/b1.png");
    EXPECT_EQ(screen.getLocalImagePath(), "");
    std::ofstream(dir / "com_abc_game_s1.png") << "png";
    std::ofstream(dir / "com_abc_game_b1.png") << "png";
    EXPECT_EQ(screen.getLocalImagePath(), dir.string() + "/com_abc_game_s1.png");
    EXPECT_EQ(banner.getLocalImagePath(), dir.string() + "/com_abc_game_b1.png");
    // A picture URL without a file name points at the directory itself, which is not a picture.
    screen.setScreenURL("http://h/pics/");
    EXPECT_EQ(screen.getLocalImagePath(), "");
    fs::remove_all(dir);
}

TEST_F(AndroidServices, SettingsGoThroughQBUserDefaultWithTheirDefaults) {
    EXPECT_TRUE(settings()->getBoolForKey("QuorbitFirstLoad", true));
    auto calls = JavaCallLog::callsOf("QBUserDefault", "getBoolForKey");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(0), "QuorbitFirstLoad");
    EXPECT_EQ(calls[0].arg(1), "true");

    settings()->setBoolForKey("QuorbitFirstLoad", false);
    settings()->setIntegerForKey("count", -3);
    settings()->setFloatForKey("rate", 0.25f);
    settings()->setDoubleForKey("AppMethod_com.abc", 1500000000.5);
    settings()->setStringForKey("name", "caf\u00e9");
    settings()->flush();
    EXPECT_FALSE(settings()->getBoolForKey("QuorbitFirstLoad", true));
    EXPECT_EQ(settings()->getIntegerForKey("count", 9), -3);
    EXPECT_EQ(settings()->getFloatForKey("rate", 9.0f), 0.25f);
    EXPECT_EQ(settings()->getDoubleForKey("AppMethod_com.abc", 0.0), 1500000000.5);
    EXPECT_EQ(settings()->getDoubleForKey("AppMethod_com.other", 0.0), 0.0);
    EXPECT_EQ(settings()->getStringForKey("name", "x"), "caf\u00e9");
    EXPECT_EQ(settings()->getStringForKey("missing", "fallback"), "fallback");
    JavaCallLog::setStringResult("QBUserDefault", "getStringForKey", std::nullopt);
    EXPECT_EQ(settings()->getStringForKey("name", "x"), "");
    auto set = JavaCallLog::callsOf("QBUserDefault", "setDoubleForKey");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].arg(0), "AppMethod_com.abc");
}

TEST_F(AndroidServices, AMissingClassGivesEveryFallback) {
    JavaCallLog::hideClass(kUserDefault);
    JavaCallLog::hideClass(kHelper);
    LogCapture log;
    EXPECT_TRUE(settings()->getBoolForKey("QuorbitFirstLoad", true));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "Classloader failed to find class of com/taldo/morvigameshow/QBUserDefault\n",
                               "Failed to find class com/taldo/morvigameshow/QBUserDefault\n",
                           }));
    EXPECT_EQ(settings()->getIntegerForKey("k", 4), 4);
    EXPECT_EQ(settings()->getFloatForKey("k", 1.5f), 1.5f);
    EXPECT_EQ(settings()->getDoubleForKey("k", 2.5), 2.5);
    EXPECT_EQ(settings()->getStringForKey("k", "d"), "d");
    settings()->setBoolForKey("k", true);
    settings()->setStringForKey("k", "v");
    EXPECT_EQ(device()->getDeviceId(), "");
    EXPECT_EQ(device()->getDeviceWidth(), 0);
    EXPECT_EQ(device()->getDeviceHeight(), 0);
    EXPECT_EQ(device()->getPackageName(), "");
    EXPECT_EQ(device()->getCountry(), "");
    EXPECT_EQ(FileManager::getInstance()->getWritablePath(), "");
    device()->openStoreURL("p", "s");
    EXPECT_EQ(JavaCallLog::calls().size(), 0u);
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(AndroidServices, AMissingMethodGivesItsFallback) {
    const struct {
        const char* className;
        const char* method;
    } hidden[] = {
        {kHelper, "getDeviceId"},         {kHelper, "getDeviceWidth"},       {kHelper, "getDeviceHeight"},
        {kHelper, "getPackageName"},      {kHelper, "getCountry"},           {kHelper, "openStoreURL"},
        {kHelper, "getWritablePath"},     {kUserDefault, "getBoolForKey"},   {kUserDefault, "getIntegerForKey"},
        {kUserDefault, "getFloatForKey"}, {kUserDefault, "getDoubleForKey"}, {kUserDefault, "getStringForKey"},
        {kUserDefault, "setBoolForKey"},  {kUserDefault, "setStringForKey"},
    };
    for (const auto& h : hidden)
        JavaCallLog::hideMethod(h.className, h.method);
    JavaCallLog::setStringResult("QBHelper", "getDeviceId", std::string("unused"));
    LogCapture log;
    EXPECT_EQ(device()->getDeviceId(), "");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Failed to find static method id of getDeviceId\n"});
    EXPECT_EQ(device()->getDeviceWidth(), 0);
    EXPECT_EQ(device()->getDeviceHeight(), 0);
    EXPECT_EQ(device()->getPackageName(), "");
    EXPECT_EQ(device()->getCountry(), "");
    EXPECT_EQ(FileManager::getInstance()->getWritablePath(), "");
    device()->openStoreURL("p", "s");
    EXPECT_FALSE(settings()->getBoolForKey("k", false));
    EXPECT_EQ(settings()->getIntegerForKey("k", -1), -1);
    EXPECT_EQ(settings()->getFloatForKey("k", 0.5f), 0.5f);
    EXPECT_EQ(settings()->getDoubleForKey("k", 0.75), 0.75);
    EXPECT_EQ(settings()->getStringForKey("k", "d"), "d");
    settings()->setBoolForKey("k", true);
    settings()->setStringForKey("k", "v");
    EXPECT_EQ(JavaCallLog::calls().size(), 0u);
    // The methods left visible still work.
    settings()->setIntegerForKey("n", 5);
    EXPECT_EQ(JavaCallLog::count("QBUserDefault", "setIntegerForKey"), 1u);
}

TEST_F(AndroidServices, AJavaExceptionIsClearedAndGivesTheFallback) {
    JavaCallLog::setThrows("QBHelper", "getDeviceId", "boom");
    JavaCallLog::setThrows("QBUserDefault", "getIntegerForKey", "boom");
    JavaCallLog::setThrows("QBHelper", "openStoreURL", "boom");
    LogCapture log;
    EXPECT_EQ(device()->getDeviceId(), "");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(settings()->getIntegerForKey("k", 11), 11);
    device()->openStoreURL("p", "s");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.contains("Java method getDeviceId threw an exception\n"));
    JavaCallLog::clearThrows("QBHelper", "getDeviceId");
    JavaCallLog::setStringResult("QBHelper", "getDeviceId", std::string("after"));
    EXPECT_EQ(device()->getDeviceId(), "after");
}

} // namespace
