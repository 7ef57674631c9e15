#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "quorbit/Base/Defines/JsonUtil.h"
#include "quorbit/Base/Defines/TypeConvert.h"

namespace {

using quorbit::JsonUtil;
using quorbit::TypeConvert;

rapidjson::Document parse(const char* text) {
    rapidjson::Document d;
    d.Parse(text);
    return d;
}

// The getter's result, or "throws: <message>".
template <class Getter> std::string outcome(Getter get, const char* json, const char* path) {
    rapidjson::Document d = parse(json);
    try {
        return "= " + get(path, d);
    } catch (const std::runtime_error& e) {
        return std::string("throws: ") + e.what();
    }
}

std::string str(const std::string& p, const rapidjson::Document& d) { return JsonUtil::stringValue(p, d); }
std::string num(const std::string& p, const rapidjson::Document& d) { return std::to_string(JsonUtil::intValue(p, d)); }
std::string dbl(const std::string& p, const rapidjson::Document& d) {
    return std::to_string(JsonUtil::doubleValue(p, d));
}
std::string sec(const std::string& p, const rapidjson::Document& d) {
    return std::to_string(JsonUtil::secondsValue(p, d));
}

TEST(JsonUtil, GetterTable) {
    struct Case {
        std::string (*get)(const std::string&, const rapidjson::Document&);
        const char* json;
        const char* path;
        std::string expected;
    } cases[] = {
        {str, R"({"package":"com.a"})", "/package", "= com.a"},
        {str, R"({"package":"a\u0000b"})", "/package", "= a"},
        {str, R"({"package":7})", "/package", "throws: Deserialize Error: \"/package\" value is not string"},
        {str, R"({})", "/package", "throws: Deserialize Error: \"/package\" is not found"},
        {str, R"({"a":{"b":"deep"}})", "/a/b", "= deep"},
        {num, R"({"cache":3})", "/cache", "= 3"},
        {num, R"({"cache":-2147483648})", "/cache", "= -2147483648"},
        {num, R"({"cache":2147483648})", "/cache", "throws: Deserialize Error: \"/cache\" value is not int"},
        {num, R"({"cache":2.5})", "/cache", "throws: Deserialize Error: \"/cache\" value is not int"},
        {num, R"({"cache":2.0})", "/cache", "throws: Deserialize Error: \"/cache\" value is not int"},
        {num, R"({"cache":true})", "/cache", "throws: Deserialize Error: \"/cache\" value is not int"},
        {num, R"({"cache":"3"})", "/cache", "throws: Deserialize Error: \"/cache\" value is not int"},
        {dbl, R"({"time":7})", "/time", "= 7.000000"},
        {dbl, R"({"time":2.5})", "/time", "= 2.500000"},
        {dbl, R"({"time":1.5e9})", "/time", "= 1500000000.000000"},
        {dbl, R"({"time":3000000000})", "/time", "throws: Deserialize Error: \"/time\" value is not double"},
        {dbl, R"({"time":null})", "/time", "throws: Deserialize Error: \"/time\" value is not double"},
        {dbl, R"({"x":1})", "/time", "throws: Deserialize Error: \"/time\" is not found"},
        // Whole seconds after January 2038 are times; a count of milliseconds is not.
        {sec, R"({"time":1500000000})", "/time", "= 1500000000.000000"},
        {sec, R"({"time":2147483648})", "/time", "= 2147483648.000000"},
        {sec, R"({"time":4102444800})", "/time", "= 4102444800.000000"},
        {sec, R"({"time":99999999999})", "/time", "= 99999999999.000000"},
        {sec, R"({"time":100000000000})", "/time", "throws: Deserialize Error: \"/time\" value is not double"},
        {sec, R"({"time":1700000000000})", "/time", "throws: Deserialize Error: \"/time\" value is not double"},
        {sec, R"({"time":18446744073709551615})", "/time", "throws: Deserialize Error: \"/time\" value is not double"},
        {sec, R"({"time":-5})", "/time", "= -5.000000"},
        {sec, R"({"time":"now"})", "/time", "throws: Deserialize Error: \"/time\" value is not double"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.get, c.json, c.path), c.expected) << c.json;
}

TEST(TypeConvert, WireStringsBothWays) {
    EXPECT_STREQ(TypeConvert::toString(quorbit::DeviceTypeIPhone), "iPhone");
    EXPECT_STREQ(TypeConvert::toString(quorbit::DeviceTypeIPad), "iPad");
    EXPECT_STREQ(TypeConvert::toString(quorbit::DeviceTypeAndroid), "android");
    EXPECT_STREQ(TypeConvert::toString(quorbit::DeviceTypeOther), "undefine");
    EXPECT_STREQ(TypeConvert::toString(static_cast<quorbit::DeviceType>(9)), "undefine");
    EXPECT_STREQ(TypeConvert::toString(quorbit::PlatformAppStore), "appstore");
    EXPECT_STREQ(TypeConvert::toString(quorbit::PlatformGooglePlay), "googleplay");
    EXPECT_STREQ(TypeConvert::toString(quorbit::PlatformH5), "h5");
    EXPECT_STREQ(TypeConvert::toString(quorbit::PlatformOther), "");
    EXPECT_STREQ(TypeConvert::toString(quorbit::DeviceDirectionVertical), "v");
    EXPECT_STREQ(TypeConvert::toString(quorbit::DeviceDirectionHorizontal), "h");
    EXPECT_STREQ(TypeConvert::toString(static_cast<quorbit::DeviceDirection>(5)), "v");
    EXPECT_STREQ(TypeConvert::toString(quorbit::ModeScreen), "screen");
    EXPECT_STREQ(TypeConvert::toString(quorbit::ModeStickee), "stickee");
    EXPECT_STREQ(TypeConvert::toString(static_cast<quorbit::Mode>(7)), "stickee");

    struct {
        const char* text;
        int deviceType, platform, direction, mode;
    } reads[] = {
        {"iPhone", 1, 0, 0, 1},     {"iPad", 2, 0, 0, 1}, {"android", 3, 0, 0, 1}, {"appstore", 0, 1, 0, 1},
        {"googleplay", 0, 2, 0, 1}, {"h5", 0, 3, 0, 1},   {"h", 0, 0, 1, 1},       {"v", 0, 0, 0, 1},
        {"screen", 0, 0, 0, 0},     {"", 0, 0, 0, 1},     {"Android", 0, 0, 0, 1}, {"Screen", 0, 0, 0, 1},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(TypeConvert::toDeviceType(r.text), r.deviceType);
        EXPECT_EQ(TypeConvert::toPlatform(r.text), r.platform);
        EXPECT_EQ(TypeConvert::toDeviceDirection(r.text), r.direction);
        EXPECT_EQ(TypeConvert::toMode(r.text), r.mode);
    }
    EXPECT_EQ(TypeConvert::toMode(nullptr), quorbit::ModeStickee);
    EXPECT_EQ(TypeConvert::toInt(TypeConvert::toFrameType(-42)), -42);
}

} // namespace
