#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quorbit/Base/Defines/TracedItemClickGroup.h"
#include "quorbit/Base/Defines/TracedItemClickSingle.h"
#include "quorbit/Base/Defines/TracedItemScreenCatch.h"
#include "quorbit/Base/Defines/TracedItemScreenStart.h"
#include "quorbit/Base/Defines/TracedItemShowGroup.h"
#include "quorbit/Base/Defines/TracedItemShowSingle.h"
#include "quorbit/Base/Defines/TracedItemStickeeCatch.h"
#include "quorbit/Base/Defines/TracedItemStickeeStart.h"
#include "tests/quorbit/support/LogCapture.h"
#include "tests/quorbit/support/Reports.h"

namespace {

using namespace quorbit;
using quorbit::testing::errorReports;
using quorbit::testing::LogCapture;

template <class Event> Event event(Mode mode, const std::string& target, FrameType frame) {
    Event e;
    e.setMode(mode);
    e.setTracedId(41);
    e.setDeviceId("dev-1");
    e.setDeviceType(DeviceTypeAndroid);
    e.setPackage("com.host");
    e.setTargetPackage(target);
    e.setCountry("us");
    e.setTime(1500000000.0);
    e.setMethod(0.1f);
    e.setFrame(frame);
    e.setPlatform(PlatformGooglePlay);
    return e;
}

const char* const kShowJson =
    R"({"device_id":"dev-1","device_type":"android","package":"com.host","target_package":"com.abc",)"
    R"("country":"us","time":1500000000.0,"method":0.10000000149011612,"frame":2,"platform":"googleplay",)"
    R"("mode":"screen"})";
const char* const kBannerJson =
    R"({"device_id":"dev-1","device_type":"android","package":"com.host","target_package":"com.b",)"
    R"("country":"us","time":1500000000.0,"method":0.10000000149011612,"frame":0,"platform":"googleplay",)"
    R"("mode":"stickee"})";

TEST(TracedItems, StartAndCatchBodiesGolden) {
    TracedItemScreenStart screenStart;
    EXPECT_EQ(screenStart.serialize(),
              R"({"device_id":"","device_type":"undefine","package":"","country":"","first_start":false,)"
              R"("platform":"","mode":"screen","device_width":0,"device_height":0,"dir":"v"})");
    screenStart.setDeviceId("dev-1");
    screenStart.setDeviceType(DeviceTypeAndroid);
    screenStart.setDeviceWidth(720);
    screenStart.setDeviceHeight(1280);
    screenStart.setDirection(DeviceDirectionVertical);
    screenStart.setPackage("com.host");
    screenStart.setCountry("us");
    screenStart.setFirstStart(true);
    screenStart.setPlatform(PlatformGooglePlay);
    EXPECT_EQ(screenStart.serialize(),
              R"({"device_id":"dev-1","device_type":"android","package":"com.host","country":"us",)"
              R"("first_start":true,"platform":"googleplay","mode":"screen","device_width":720,)"
              R"("device_height":1280,"dir":"v"})");

    TracedItemStickeeStart stickeeStart;
    stickeeStart.setDeviceId("dev-1");
    stickeeStart.setDeviceType(DeviceTypeIPad);
    stickeeStart.setPackage("com.host");
    stickeeStart.setCountry("jp");
    stickeeStart.setFirstStart(false);
    stickeeStart.setPlatform(PlatformH5);
    EXPECT_EQ(stickeeStart.serialize(),
              R"({"device_id":"dev-1","device_type":"iPad","package":"com.host","country":"jp",)"
              R"("first_start":false,"platform":"h5","mode":"stickee"})");

    TracedItemScreenCatch screenCatch;
    screenCatch.setDeviceId("dev-1");
    screenCatch.setDeviceWidth(1080);
    screenCatch.setDeviceHeight(1920);
    screenCatch.setDirection(DeviceDirectionHorizontal);
    screenCatch.setPackage("com.host");
    screenCatch.setCountry("us");
    EXPECT_EQ(screenCatch.serialize(), R"({"device_id":"dev-1","package":"com.host","country":"us","mode":"screen",)"
                                       R"("device_width":1080,"device_height":1920,"dir":"h"})");

    TracedItemStickeeCatch stickeeCatch;
    stickeeCatch.setDeviceId("d\"q");
    stickeeCatch.setPackage("com.host");
    stickeeCatch.setCountry("us");
    EXPECT_EQ(stickeeCatch.serialize(), R"({"device_id":"d\"q","package":"com.host","country":"us","mode":"stickee"})");
}

TEST(TracedItems, EventAndGroupBodiesGolden) {
    EXPECT_EQ((event<TracedItemShowSingle>(ModeScreen, "com.abc", 2).serialize()), kShowJson);
    EXPECT_EQ((event<TracedItemClickSingle>(ModeScreen, "com.abc", 2).serialize()), kShowJson);
    EXPECT_EQ((event<TracedItemClickSingle>(ModeStickee, "com.b", 0).serialize()), kBannerJson);

    TracedItemShowGroup shows;
    EXPECT_EQ(shows.serialize(), "[]");
    shows.setItems(
        {event<TracedItemShowSingle>(ModeScreen, "com.abc", 2), event<TracedItemShowSingle>(ModeStickee, "com.b", 0)});
    EXPECT_EQ(shows.serialize(), std::string("[") + kShowJson + "," + kBannerJson + "]");
    TracedItemClickGroup clicks;
    EXPECT_EQ(clicks.serialize(), "[]");
    clicks.setItems({event<TracedItemClickSingle>(ModeStickee, "com.b", 0)});
    EXPECT_EQ(clicks.serialize(), std::string("[") + kBannerJson + "]");
}

TEST(TracedItems, EventRoundTripKeepsTheReadersTracedId) {
    const auto original = event<TracedItemShowSingle>(ModeStickee, "com.b", 0);
    TracedItemShowSingle back;
    back.setTracedId(7);
    LogCapture log;
    ASSERT_TRUE(back.deserialize(original.serialize()));
    EXPECT_TRUE(errorReports(log).empty());
    EXPECT_EQ(back.getMode(), original.getMode());
    EXPECT_EQ(back.getDeviceId(), original.getDeviceId());
    EXPECT_EQ(back.getDeviceType(), original.getDeviceType());
    EXPECT_EQ(back.getPackage(), original.getPackage());
    EXPECT_EQ(back.getTargetPackage(), original.getTargetPackage());
    EXPECT_EQ(back.getCountry(), original.getCountry());
    EXPECT_EQ(back.getTime(), original.getTime());
    EXPECT_EQ(back.getMethod(), original.getMethod());
    EXPECT_EQ(back.getFrame(), original.getFrame());
    EXPECT_EQ(back.getPlatform(), original.getPlatform());
    EXPECT_EQ(back.getTracedId(), 7);
}

TEST(TracedItems, UnknownWireStringsReadAsTheirFallbacks) {
    TracedItemClickSingle e;
    ASSERT_TRUE(
        e.deserialize(R"({"mode":"Screen","device_id":"d","device_type":"windows","package":"p","target_package":"t",)"
                      R"("country":"c","time":12,"method":3,"frame":-1,"platform":"store"})"));
    EXPECT_EQ(e.getMode(), ModeStickee);
    EXPECT_EQ(e.getDeviceType(), DeviceTypeOther);
    EXPECT_EQ(e.getPlatform(), PlatformOther);
    EXPECT_EQ(e.getTime(), 12.0);
    EXPECT_EQ(e.getFrame(), -1);
    EXPECT_EQ(e.serialize(),
              R"({"device_id":"d","device_type":"undefine","package":"p","target_package":"t","country":"c",)"
              R"("time":12.0,"method":3.0,"frame":-1,"platform":"","mode":"stickee"})");
}

TEST(TracedItems, EventReadFailures) {
    struct Case {
        const char* text;
        const char* reason;
        const char* country; // after the call; the record started with "old"
    } cases[] = {
        {"", "Deserialize Error: The document is empty.", "old"},
        {"{} []", "Deserialize Error: The document root must not be followed by other values.", "old"},
        {"null", "Deserialize Error: json result is null.", "old"},
        {R"({"mode":"screen","device_id":"d","device_type":"iPhone","package":"p","target_package":"t",)"
         R"("country":"ca","method":1,"frame":0,"platform":"h5"})",
         "Deserialize Error: \"/time\" is not found", "ca"},
        {R"({"mode":"screen","device_id":"d","device_type":"iPhone","package":"p","target_package":"t",)"
         R"("country":"ca","time":1,"method":1,"frame":0.5,"platform":"h5"})",
         "Deserialize Error: \"/frame\" value is not int", "ca"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TracedItemShowSingle e;
        e.setCountry("old");
        LogCapture log;
        EXPECT_FALSE(e.deserialize(c.text));
        EXPECT_EQ(errorReports(log),
                  std::vector<std::string>{std::string("Quorbit Error(2):(TracedItemShowSingle)") + c.reason});
        EXPECT_EQ(e.getCountry(), c.country);
    }
    // Everything before the missing time was stored.
    TracedItemClickSingle e;
    LogCapture log;
    EXPECT_FALSE(e.deserialize(R"({"mode":"screen","device_id":"d","device_type":"iPhone","package":"p",)"
                               R"("target_package":"t","country":"ca"})"));
    EXPECT_EQ(e.getMode(), ModeScreen);
    EXPECT_EQ(e.getDeviceId(), "d");
    EXPECT_EQ(e.getDeviceType(), DeviceTypeIPhone);
    EXPECT_EQ(e.getPackage(), "p");
    EXPECT_EQ(e.getTargetPackage(), "t");
    EXPECT_EQ(e.getCountry(), "ca");
    EXPECT_EQ(
        errorReports(log),
        std::vector<std::string>{"Quorbit Error(2):(TracedItemClickSingle)Deserialize Error: \"/time\" is not found"});
}

TEST(TracedItems, ANumberThatIsNotFiniteCannotBeWritten) {
    const double bad[] = {std::numeric_limits<double>::infinity(), std::nan("")};
    for (double value : bad) {
        LogCapture log;
        auto e = event<TracedItemShowSingle>(ModeScreen, "t", 0);
        e.setTime(value);
        EXPECT_EQ(e.serialize(), "");
        auto c = event<TracedItemClickSingle>(ModeScreen, "t", 0);
        c.setMethod(static_cast<float>(value));
        EXPECT_EQ(c.serialize(), "");
        TracedItemShowGroup group;
        group.setItems({event<TracedItemShowSingle>(ModeScreen, "t", 0), e});
        EXPECT_EQ(group.serialize(), "");
        EXPECT_EQ(errorReports(log), (std::vector<std::string>{
                                         "Quorbit Error(2):(TracedItemShowSingle)Serialize Error",
                                         "Quorbit Error(2):(TracedItemClickSingle)Serialize Error",
                                         "Quorbit Error(2):(TracedItemShowGroup)Serialize Error",
                                     }));
    }
}

} // namespace
