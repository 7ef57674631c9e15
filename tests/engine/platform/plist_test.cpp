#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/platform/TempDir.h"

using engine::testing::LogCapture;

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" + body + "</plist>\n";
}

ValueMap fromText(const std::string& text) {
    return FileUtils::getInstance()->getValueMapFromData(text.data(), text.size());
}

TEST(Plist, EveryValueKindIsRead) {
    ValueMap map = fromText(plist(R"(
      <dict>
        <key>name</key><string>Marker Felt &amp; co</string>
        <key>empty</key><string/>
        <key>count</key><integer>-42</integer>
        <key>big</key><integer>5000000000</integer>
        <key>rate</key><real>0.25</real>
        <key>exp</key><real>1e3</real>
        <key>yes</key><true/>
        <key>no</key><false/>
        <key>blob</key><data>
          aGVs
          bG8=
        </data>
        <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
        <key>inner</key><dict><key>x</key><real>1.5</real></dict>
      </dict>)"));

    ASSERT_EQ(map.size(), 11u);
    EXPECT_EQ(map["name"], Value("Marker Felt & co"));
    EXPECT_EQ(map["empty"], Value(""));
    EXPECT_EQ(map["count"].getType(), Value::Type::INTEGER);
    EXPECT_EQ(map["count"].asInt(), -42);
    EXPECT_EQ(map["big"].asInt64(), 5000000000LL);
    EXPECT_EQ(map["rate"].getType(), Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(map["rate"].asDouble(), 0.25);
    EXPECT_DOUBLE_EQ(map["exp"].asDouble(), 1000.0);
    EXPECT_EQ(map["yes"], Value(true));
    EXPECT_EQ(map["no"], Value(false));
    EXPECT_EQ(map["blob"], Value("aGVsbG8="));  // base64 text, whitespace removed
    const ValueVector& list = map["list"].asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_EQ(list[2].getType(), Value::Type::MAP);
    EXPECT_FLOAT_EQ(map["inner"].asValueMap().at("x").asFloat(), 1.5f);
    EXPECT_TRUE(map["absent"].isNull());
}

TEST(Plist, BrokenDocumentsGiveEmptyMapAndOneLogLine) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    for (int i = 0; i < 5000; ++i) deep += "</array>";
    const std::string cases[] = {
        "",
        "not xml at all",
        plist("<dict><key>a</key><string>x</string>"),              // cut short
        plist("<dict><key>a</key></dict>"),                          // key without value
        plist("<dict><string>x</string></dict>"),                    // value without key
        plist("<dict><key>a</key><integer>12abc</integer></dict>"),
        plist("<dict><key>a</key><real>fast</real></dict>"),
        plist("<dict><key>a</key><widget/></dict>"),
        plist(""),
        plist("<array><integer>1</integer></array>"),                // not a dictionary
        plist("<dict><key>d</key>" + deep + "</dict>"),
    };
    for (const std::string& text : cases) {
        LogCapture log;
        EXPECT_TRUE(fromText(text).empty()) << text.substr(0, 120);
        EXPECT_EQ(log.count(), 1u) << text.substr(0, 120);
    }
}

TEST(Plist, FilesThroughSearchPaths) {
    TempDir root;
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(root.path());
    root.write("StateChange.plist", plist("<dict><key>idle</key><dict><key>loop</key><true/></dict></dict>"));
    root.write("list.plist", plist("<array><string>a</string><real>2</real></array>"));
    root.write("broken.plist", "<plist><dict><key>");

    ValueMap states = files->getValueMapFromFile("StateChange.plist");
    ASSERT_EQ(states.count("idle"), 1u);
    EXPECT_TRUE(states["idle"].asValueMap().at("loop").asBool());

    ValueVector list = files->getValueVectorFromFile("list.plist");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].asString(), "a");

    for (const char* bad : {"missing.plist", "broken.plist"}) {
        LogCapture log;
        EXPECT_TRUE(files->getValueMapFromFile(bad).empty()) << bad;
        EXPECT_TRUE(files->getValueVectorFromFile(bad).empty()) << bad;
        EXPECT_EQ(log.count(), 2u) << bad;  // one line per call
    }
    LogCapture log;
    EXPECT_TRUE(files->getValueVectorFromFile("StateChange.plist").empty());  // a dict, not an array
    EXPECT_EQ(log.count(), 1u);
    files->setResourceRoot("");
}

} // namespace
