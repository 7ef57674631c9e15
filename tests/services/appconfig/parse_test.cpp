// The readers of the three documents, one table each: which texts are read, which fields each
// member may change, and the number types each field accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "services/AppConfigParser.h"

namespace {

// Runs the three AppConfigParser readers and the ordering of CustomCBData over literal texts and
// values, without server or store. A configuration row holds a text, whether it is read and what
// it changes; withDefaults turns that into the wanted record and expectSame compares field by
// field, so a field the row leaves out is checked to have kept its default. The other readers
// start from marker values, "untouched" or id 99, which a failed read must leave in place.
struct ConfigCase {
    const char* what;
    std::string text;
    // Serves both as the expected return value and as the expected `valid` flag of the record.
    bool read;
    std::function<void(AppConfigData&)> expect; // the fields the text changes from the defaults
};

// An empty std::function stands for "nothing changes" and would throw if called, hence the test.
// `valid` is set last, so a row's change cannot override it.
AppConfigData withDefaults(const std::function<void(AppConfigData&)>& change, bool valid) {
    AppConfigData d;
    if (change) change(d);
    d.valid = valid;
    return d;
}

// A field added to AppConfigData goes unchecked until it is compared here. The floats are compared
// exactly, which also works for the infinities, since each equals itself.
void expectSame(const AppConfigData& got, const AppConfigData& want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(got.valid, want.valid);
    EXPECT_EQ(got.friendGame, want.friendGame);
    EXPECT_EQ(got.moreGame, want.moreGame);
    EXPECT_EQ(got.ratingPage, want.ratingPage);
    EXPECT_EQ(got.showCBRateMiniGame, want.showCBRateMiniGame);
    EXPECT_EQ(got.showCBRateGame, want.showCBRateGame);
    EXPECT_EQ(got.HBannerShowTime, want.HBannerShowTime);
    EXPECT_EQ(got.stickee, want.stickee);
    EXPECT_EQ(got.friendGameRate, want.friendGameRate);
    EXPECT_EQ(got.ccbVersion, want.ccbVersion);
}

// Takes raw member text, so ads("\"stickee\":true") gives {"ads":{"stickee":true}} and a row can
// also pass values of the wrong type.
std::string ads(const std::string& members) { return "{\"ads\":{" + members + "}}"; }

} // namespace

TEST(AppConfigParse, ConfigurationDocuments) {
    const float inf = std::numeric_limits<float>::infinity();
    // The rows with a NUL give their length, 11 and 12, because a std::string built from the bare
    // literal would stop at the NUL. A null "ads" counts as absent, while an array or number there
    // is read and changes nothing. HBannerShowTime goes by how the number is written: 5 is taken,
    // but 5.0 and 5e0 are not, nor is 3000000000, which exceeds int's 2147483647.
    const std::vector<ConfigCase> cases = {
        {"empty text", "", false, nullptr},
        {"corrupt body", "{\"ads\":{\"stickee\":true", false, nullptr},
        {"not JSON", "<html>404</html>", false, nullptr},
        {"trailing garbage", ads("\"stickee\":true") + "x", false, nullptr},
        {"NUL inside", std::string("{\"ads\":\0{}}", 11), false, nullptr},
        {"NUL after the root ends the text", std::string("{\"ads\":{}}\0x", 12), true, nullptr},
        {"null root", "null", false, nullptr},
        {"array root", "[{\"ads\":{\"stickee\":true}}]", false, nullptr},
        {"string root", "\"ads\"", false, nullptr},
        {"no ads", "{\"stickee\":true}", false, nullptr},
        {"ads null", "{\"ads\":null}", false, nullptr},
        {"ads empty", ads(""), true, nullptr},
        {"ads not an object", "{\"ads\":[1,2]}", true, nullptr},
        {"ads a number", "{\"ads\":3}", true, nullptr},
        {"every member",
         ads("\"friendGame\":true,\"moreGame\":true,\"ratingPage\":true,\"showCBRateMiniGame\":0.25,"
             "\"showCBRateGame\":0.75,\"HBannerShowTime\":5,\"stickee\":true,\"friendGameRate\":0.125,"
             "\"ccbVersion\":\"2.0\",\"other\":1"),
         true,
         [](AppConfigData& d) {
             d.friendGame = d.moreGame = d.ratingPage = d.stickee = true;
             d.showCBRateMiniGame = 0.25f;
             d.showCBRateGame = 0.75f;
             d.HBannerShowTime = 5;
             d.friendGameRate = 0.125f;
             d.ccbVersion = "2.0";
         }},
        {"HBannerShowTime integer", ads("\"HBannerShowTime\":5"), true, [](AppConfigData& d) { d.HBannerShowTime = 5; }},
        {"HBannerShowTime negative", ads("\"HBannerShowTime\":-3"), true, [](AppConfigData& d) { d.HBannerShowTime = -3; }},
        {"HBannerShowTime fraction", ads("\"HBannerShowTime\":5.5"), true, nullptr},
        {"HBannerShowTime 5.0", ads("\"HBannerShowTime\":5.0"), true, nullptr},
        {"HBannerShowTime 5e0", ads("\"HBannerShowTime\":5e0"), true, nullptr},
        {"HBannerShowTime beyond int", ads("\"HBannerShowTime\":3000000000"), true, nullptr},
        {"HBannerShowTime string", ads("\"HBannerShowTime\":\"5\""), true, nullptr},
        {"friendGameRate integer", ads("\"friendGameRate\":1"), true, [](AppConfigData& d) { d.friendGameRate = 1; }},
        {"rate beyond int", ads("\"showCBRateGame\":3000000000"), true,
         [](AppConfigData& d) { d.showCBRateGame = 3e9f; }},
        {"rate beyond float", ads("\"showCBRateGame\":1e300,\"showCBRateMiniGame\":-1e300"), true,
         [inf](AppConfigData& d) {
             // 1e300 is far above the largest float, about 3.4e38, and becomes infinity. An
             // oversized rate thus replaces the default, unlike an oversized HBannerShowTime,
             // which leaves it.
             d.showCBRateGame = inf;
             d.showCBRateMiniGame = -inf;
         }},
        {"rate a string", ads("\"friendGameRate\":\"0.9\""), true, nullptr},
        {"rate a bool", ads("\"showCBRateMiniGame\":true"), true, nullptr},
        {"bool a number", ads("\"stickee\":1,\"friendGame\":0"), true, nullptr},
        {"bool a string", ads("\"moreGame\":\"true\""), true, nullptr},
        {"bool false", ads("\"ratingPage\":false"), true, nullptr},
        {"ccbVersion a number", ads("\"ccbVersion\":2.0"), true, nullptr},
        {"ccbVersion null", ads("\"ccbVersion\":null"), true, nullptr},
        {"ccbVersion empty", ads("\"ccbVersion\":\"\""), true, [](AppConfigData& d) { d.ccbVersion = ""; }},
        {"members outside ads", "{\"stickee\":true,\"ads\":{}}", true, nullptr},
    };
    for (const ConfigCase& c : cases) {
        AppConfigData data;
        EXPECT_EQ(AppConfigParser::parseAppConfig(c.text, data), c.read) << c.what;
        expectSame(data, withDefaults(c.expect, c.read), c.what);
    }
}

TEST(AppConfigParse, AFailedReadLeavesTheRecordAsItWas) {
    AppConfigData data;
    // Both values differ from the defaults, so a reader that reset or replaced the record before
    // failing would be noticed.
    data.stickee = true;
    data.ccbVersion = "9";
    for (const char* text : {"", "{", "null", "{\"x\":1}", "{\"ads\":null}", "[1]"}) {
        EXPECT_FALSE(AppConfigParser::parseAppConfig(text, data)) << text;
        EXPECT_TRUE(data.stickee);
        EXPECT_EQ(data.ccbVersion, "9");
        EXPECT_FALSE(data.valid);
    }
}

// Failed covers text that does not parse and a null root; NoVersion means the document was read
// but holds no string "ver". The refresh depends on the difference: it does not retry after a
// version file that was read without giving a version.
TEST(AppConfigParse, VersionDocuments) {
    using R = AppConfigParser::VersionResult;
    struct Case {
        std::string text;
        R result;
        std::string version;
    };
    const std::vector<Case> cases = {
        {"", R::Failed, ""},
        {"{\"ver\":", R::Failed, ""},
        {"null", R::Failed, ""},
        {"{\"ver\":\"7\"}", R::Version, "7"},
        {"{\"ver\":\"\",\"x\":1}", R::Version, ""},
        {"{\"ver\":\"a\\u0000b\"}", R::Version, std::string("a\0b", 3)},
        {"{\"ver\":7}", R::NoVersion, ""},
        {"{\"ver\":null}", R::NoVersion, ""},
        {"{}", R::NoVersion, ""},
        {"[\"ver\"]", R::NoVersion, ""},
        {"\"7\"", R::NoVersion, ""},
        {"false", R::NoVersion, ""},
    };
    for (const Case& c : cases) {
        std::string version = "untouched";
        EXPECT_EQ(AppConfigParser::parseVersion(c.text, version), c.result) << c.text;
        EXPECT_EQ(version, c.result == R::Version ? c.version : "untouched") << c.text;
    }
}

TEST(AppConfigParse, ListDocuments) {
    struct Case {
        std::string text;
        bool read;
        std::vector<int> ids;
    };
    // The root must be an array with at least one element. Elements that are no objects still take
    // a place with id -1, so "[1,\"x\",null,[]]" gives four entries. An id of 2.0, "4" or
    // 5000000000 is not an int and also leaves -1, whereas -7 is taken.
    const std::vector<Case> cases = {
        {"", false, {}},
        {"[{\"id\":1}", false, {}},
        {"null", false, {}},
        {"[]", false, {}},
        {"{\"id\":1}", false, {}},
        {"{\"list\":[{\"id\":1}]}", false, {}},
        {"[{\"id\":3},{\"id\":1}]", true, {3, 1}},
        {"[1,\"x\",null,[]]", true, {-1, -1, -1, -1}},
        {"[{\"id\":2.0},{\"id\":\"4\"},{\"id\":5000000000},{\"id\":-7}]", true, {-1, -1, -1, -7}},
    };
    for (const Case& c : cases) {
        // Starts with one entry of id 99: a successful read must replace it rather than append,
        // and a failed one must leave it.
        std::vector<CustomCBData> list(1);
        list[0].id = 99;
        EXPECT_EQ(AppConfigParser::parseCustomCBConfig(c.text, list), c.read) << c.text;
        std::vector<int> ids;
        for (const CustomCBData& e : list) ids.push_back(e.id);
        EXPECT_EQ(ids, c.read ? c.ids : std::vector<int>{99}) << c.text;
    }
}

TEST(AppConfigParse, ListEntryMembersTakeOnlyTheirType) {
    std::vector<CustomCBData> list;
    // Fatal, as is the size check, because the lines below index both entries.
    ASSERT_TRUE(AppConfigParser::parseCustomCBConfig(
        R"([{"id":7,"name":"Cake \ud83c\udf82","description":"d","weight":12,"bundleId":"com.a",
             "imageURL":"https://h/a.png?v=2","storeURL":"https://s/a","extra":true},
            {"id":8,"name":1,"description":null,"weight":1.5,"bundleId":["x"],"imageURL":{},"storeURL":false}])",
        list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 7);
    EXPECT_EQ(list[0].name, "Cake \xF0\x9F\x8E\x82");
    EXPECT_EQ(list[0].description, "d");
    EXPECT_EQ(list[0].weight, 12);
    EXPECT_EQ(list[0].bundleId, "com.a");
    EXPECT_EQ(list[0].imageURL, "https://h/a.png?v=2");
    EXPECT_EQ(list[0].storeURL, "https://s/a");
    EXPECT_EQ(list[1].id, 8);
    // A member of the wrong type falls back to its own default, and the rest of the entry, here id
    // 8, is still read.
    EXPECT_EQ(list[1].name, "");
    EXPECT_EQ(list[1].weight, 0);
    EXPECT_EQ(list[1].bundleId, "");
    EXPECT_EQ(list[1].imageURL, "");
    EXPECT_EQ(list[1].storeURL, "");
}

TEST(AppConfigParse, DeepNestingIsReadWithoutRecursion) {
    // At 200000 levels, a reader that called itself for each level would be likely to run out of
    // stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::vector<CustomCBData> list;
    EXPECT_TRUE(AppConfigParser::parseCustomCBConfig(deep, list));
    // The outermost array has a single element, itself an array, which counts as one entry.
    EXPECT_EQ(list.size(), 1u);
    AppConfigData data;
    // The "x" comes after the whole nested value, so the reader has to get through all levels
    // before it can refuse the text.
    EXPECT_FALSE(AppConfigParser::parseAppConfig("{\"ads\":" + deep + "}x", data));
}

TEST(CustomCBOrder, GreaterWeightFirstThenSmallerId) {
    auto entry = [](int id, int weight) {
        CustomCBData e;
        e.id = id;
        e.weight = weight;
        return e;
    };
    // Here "less" means "comes first": weight 3 beats weight 2 although its id is larger. Ids
    // decide only between equal weights, where -1 comes before 1.
    EXPECT_TRUE(entry(5, 3) < entry(1, 2));
    EXPECT_FALSE(entry(1, 2) < entry(5, 3));
    EXPECT_TRUE(entry(1, 2) < entry(5, 2));
    EXPECT_TRUE(entry(-1, 2) < entry(1, 2));
    // Equal entries must not precede each other, or the operator would break the strict weak
    // ordering that std::sort requires.
    EXPECT_FALSE(entry(4, 2) < entry(4, 2));
}
