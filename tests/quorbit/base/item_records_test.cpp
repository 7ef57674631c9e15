#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Base/Defines/LocalImagePath.h"
#include "tests/quorbit/support/LogCapture.h"
#include "tests/quorbit/support/Reports.h"

namespace {

using quorbit::AppScreenItem;
using quorbit::AppStickeeItem;
using quorbit::testing::errorReports;
using quorbit::testing::LogCapture;

AppScreenItem screenItem(const std::string& package, const std::string& store, const std::string& screen) {
    AppScreenItem item;
    item.setPackage(package);
    item.setStoreURL(store);
    item.setScreenURL(screen);
    return item;
}

TEST(AppScreenItem, NullItemAndValidity) {
    AppScreenItem none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.getFrame(), 0);
    EXPECT_EQ(none.getTag(), 0u);
    EXPECT_TRUE(screenItem("com.a", "", ""));
    AppStickeeItem banner;
    EXPECT_FALSE(banner);
    banner.setPackage("com.b");
    EXPECT_TRUE(banner);
}

TEST(AppScreenItem, GoldenJsonAndRoundTrip) {
    AppScreenItem item = screenItem("com.abc.game", "market://details?id=com.abc.game", "http://h/pics/s1.png");
    item.setFrame(3);
    item.setTag(2);
    EXPECT_EQ(item.serialize(), R"({"package":"com.abc.game","store_url":"market://details?id=com.abc.game",)"
                                R"("screen_url":"http://h/pics/s1.png"})");

    AppScreenItem odd = screenItem("q\"b\\s\n\x01", "caf\xC3\xA9", "/");
    EXPECT_EQ(odd.serialize(),
              "{\"package\":\"q\\\"b\\\\s\\n\\u0001\",\"store_url\":\"caf\xC3\xA9\",\"screen_url\":\"/\"}");

    for (const AppScreenItem& original : {item, odd}) {
        AppScreenItem back;
        ASSERT_TRUE(back.deserialize(original.serialize()));
        EXPECT_EQ(back.getPackage(), original.getPackage());
        EXPECT_EQ(back.getStoreURL(), original.getStoreURL());
        EXPECT_EQ(back.getScreenURL(), original.getScreenURL());
        EXPECT_EQ(back.getFrame(), 0); // not part of the JSON
        EXPECT_EQ(back.getTag(), 0u);
    }
}

TEST(AppScreenItem, ReadFailuresReportAndKeepWhatWasStored) {
    struct Case {
        const char* text;
        const char* reason;
        const char* package;   // after the call
        const char* screenURL; // after the call
    } cases[] = {
        {"null", "Deserialize Error: json result is null.", "old", "old-screen"},
        {"", "Deserialize Error: The document is empty.", "old", "old-screen"},
        {R"({"package":"a","store_url":"b","screen_url":"c"} {})",
         "Deserialize Error: The document root must not be followed by other values.", "old", "old-screen"},
        {R"({"package":"new","screen_url":"c"})", "Deserialize Error: \"/store_url\" is not found", "new",
         "old-screen"},
        {R"({"package":"new","store_url":"b","screen_url":5})",
         "Deserialize Error: \"/screen_url\" value is not string", "new", "old-screen"},
        {R"([1,2])", "Deserialize Error: \"/package\" is not found", "old", "old-screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        AppScreenItem item = screenItem("old", "old-store", "old-screen");
        EXPECT_FALSE(item.deserialize(c.text));
        EXPECT_EQ(errorReports(log),
                  std::vector<std::string>{std::string("Quorbit Error(2):(AppScreenItem)") + c.reason});
        EXPECT_EQ(item.getPackage(), c.package);
        EXPECT_EQ(item.getScreenURL(), c.screenURL);
    }
}

TEST(AppScreenItem, ExtraKeysAreIgnored) {
    LogCapture log;
    AppScreenItem item;
    EXPECT_TRUE(item.deserialize(R"({"x":[1,{}],"package":"p","store_url":"s","screen_url":"u","frame":9})"));
    EXPECT_EQ(item.getPackage(), "p");
    EXPECT_EQ(item.getFrame(), 0);
    EXPECT_TRUE(errorReports(log).empty());
}

TEST(AppScreenItem, NoLocalImageUntilThePictureIsOnDisk) {
    EXPECT_EQ(screenItem("com.a", "s", "http://h/a.png").getLocalImagePath(), "");
    AppStickeeItem banner;
    banner.setPackage("com.a");
    banner.setScreenURL("http://h/a.png");
    EXPECT_EQ(banner.getLocalImagePath(), "");
}

TEST(LocalImagePath, FileNameFromPackageAndPictureName) {
    using quorbit::LocalImagePath;
    EXPECT_EQ(LocalImagePath::fileNameOf("com.abc.game", "http://h/pics/s1.png"), "com_abc_game_s1.png");
    EXPECT_EQ(LocalImagePath::fileNameOf("plain", "s1.png"), "plain_s1.png");
    EXPECT_EQ(LocalImagePath::fileNameOf("com.abc", "http://h/pics/"), "");
    EXPECT_EQ(LocalImagePath::fileNameOf("", "http://h/pics/s1.png"), "");
}

TEST(AppStickeeItem, SpeedTravelsInThousandthsTruncatedTowardZero) {
    struct {
        float speed;
        int wire;
    } cases[] = {
        {1.5f, 1500},
        {0.0009f, 0},
        {-0.0015f, -1},
        {0.5f, 500},
        {std::nanf(""), 0},
        {1e10f, std::numeric_limits<int>::max()},
        {-1e10f, std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppStickeeItem::speedToWire(c.speed), c.wire) << c.speed;

    AppStickeeItem item;
    item.setPackage("com.b");
    item.setStoreURL("market://b");
    item.setScreenURL("http://h/strip.png");
    item.setStickeeFrames(8);
    item.setStickeeSpeed(1.5f);
    item.setShowClose(true);
    item.setTag(4);
    EXPECT_EQ(item.serialize(), R"({"package":"com.b","store_url":"market://b","stickee_url":"http://h/strip.png",)"
                                R"("stickee_frame":8,"stickee_speed":1500})");
    AppStickeeItem back;
    ASSERT_TRUE(back.deserialize(item.serialize()));
    EXPECT_EQ(back.getPackage(), "com.b");
    EXPECT_EQ(back.getStoreURL(), "market://b");
    EXPECT_EQ(back.getScreenURL(), "http://h/strip.png");
    EXPECT_EQ(back.getStickeeFrames(), 8u);
    EXPECT_FLOAT_EQ(back.getStickeeSpeed(), 1.5f);
    EXPECT_FALSE(back.getShowClose());
    EXPECT_EQ(back.getTag(), 0u);
}

TEST(AppStickeeItem, ASpeedWithAFractionFailsAfterTheEarlierKeys) {
    LogCapture log;
    AppStickeeItem item;
    EXPECT_FALSE(
        item.deserialize(R"({"package":"p","store_url":"s","stickee_url":"u","stickee_frame":6,"stickee_speed":2.5})"));
    EXPECT_EQ(errorReports(log),
              std::vector<std::string>{
                  "Quorbit Error(2):(AppStickeeItem)Deserialize Error: \"/stickee_speed\" value is not int"});
    EXPECT_EQ(item.getPackage(), "p");
    EXPECT_EQ(item.getStoreURL(), "s");
    EXPECT_EQ(item.getScreenURL(), "u");
    EXPECT_EQ(item.getStickeeFrames(), 6u);
    EXPECT_EQ(item.getStickeeSpeed(), 0.0f);
}

} // namespace
