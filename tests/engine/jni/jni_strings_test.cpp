#include <string>

#include "engine/platform/jni/JniCall.h"
#include "engine/platform/jni/JniStrings.h"
#include "tests/engine/jni/JniFixture.h"
#include "tests/support/jvm/JavaStrings.h"

namespace {

using engine::JniCall;
using testkit::JavaCallLog;

class JniStringsRoundTrip : public JniFixture {};

// Texts that cross to Java and back; the Java side's record is read with the test kit's own
// conversion, so each direction is checked on its own.
TEST_F(JniStringsRoundTrip, TextOutsideTheBasicPlaneSurvivesBothWays) {
    const std::string texts[] = {
        "",
        "plain",
        "caf\xC3\xA9",                         // 2-byte
        "\xE2\x82\xAC 5",                      // euro sign, 3-byte, no NUL
        "\xE4\xB8\xAD\xE6\x96\x87",            // CJK, 3-byte
        "\xF0\x9F\x98\x80",                    // U+1F600, 4-byte
        "a\xF0\x9F\x8E\x89z\xF0\x9F\x91\x8D", // emoji between letters
    };
    for (const std::string& text : texts) {
        JavaCallLog::clearCalls();
        std::string back = JniCall::callStaticString(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", text);
        EXPECT_EQ(back, text);
        auto calls = JavaCallLog::callsOf("Probe", "echo");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].arg(0), text);
    }
}

TEST_F(JniStringsRoundTrip, EmojiIsOneCodePointInJava) {
    JNIEnv* e = env();
    jstring s = engine::newJavaString(e, "\xF0\x9F\x98\x80");
    EXPECT_EQ(e->GetStringLength(s), 2); // one surrogate pair
    const jchar* units = e->GetStringChars(s, nullptr);
    EXPECT_EQ(units[0], 0xD83D);
    EXPECT_EQ(units[1], 0xDE00);
    e->ReleaseStringChars(s, units);
    e->DeleteLocalRef(s);

    jstring fromJava = testkit::newJavaString(e, "\xF0\x9F\x98\x80");
    EXPECT_EQ(engine::javaStringToUtf8(e, fromJava), "\xF0\x9F\x98\x80");
    e->DeleteLocalRef(fromJava);
}

TEST_F(JniStringsRoundTrip, NullJavaStringIsEmpty) {
    EXPECT_EQ(engine::javaStringToUtf8(env(), nullptr), "");
    EXPECT_EQ(engine::JniHelper::jstring2string(nullptr), "");
    EXPECT_EQ(JniCall::callStaticString(kProbe, "nullString", "()Ljava/lang/String;"), "");
}

TEST(JniStrings, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* what;
        std::string in;
        std::u16string out;
    };
    const Case cases[] = {
        {"stray continuation", "a\x80" "b", u"a\uFFFDb"},
        {"bad lead byte", "\xFF", u"\uFFFD"},
        {"cut sequence", "\xE2\x82", u"\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"embedded NUL kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::utf8ToUtf16(c.in), c.out) << c.what;
}

TEST(JniStrings, UnpairedSurrogatesBecomeReplacementCharacters) {
    struct Case {
        const char* what;
        std::u16string in;
        std::string out;
    };
    const Case cases[] = {
        {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"lone low", std::u16string{0xDC00}, "\xEF\xBF\xBD"},
        {"high at end", std::u16string{u'x', 0xD83D}, "x\xEF\xBF\xBD"},
        {"high then letter", std::u16string{0xD83D, u'y'}, "\xEF\xBF\xBDy"},
        {"basic plane", u"\u20AC", "\xE2\x82\xAC"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::utf16ToUtf8(c.in), c.out) << c.what;
}

} // namespace
