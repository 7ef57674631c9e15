// The natives of the Java class AppConfig, called from Java the way the host calls them: bound by
// their standard JNI names and run on Java threads, also while the game thread takes in answers.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "services/PXSpread.h"
#include "tests/services/appconfig/AppConfigFixture.h"
#include "tests/services/support/JavaHost.h"
#include "tests/support/jvm/JavaNatives.h"

namespace {

using testkit::JavaCallLog;
using testkit::JavaNatives;

// Binds the natives of one Java class to their exported symbols, calls them through JavaNatives
// and compares the text each result comes back as. Data goes in by two short routes: storeConfig
// writes a configuration to UserDefault and drops the state in memory, while setLocalCustomCBDatas
// installs a list directly. The entry getters also depend on the installed checker, which asks the
// Java side that JavaCallLog records and answers for. The last test instead publishes documents to
// the fixture's server and refreshes while Java threads keep calling.
constexpr const char* kAppConfig = "com/zindle/morvi/template/AppConfig";

// Gives the result as text whatever the Java type, so a float reads "0.7" and an int "2". A call
// without a value gives "<null>", which keeps it distinct from an empty Java string.
std::string answer(const char* method) {
    const testkit::JavaOutcome outcome = JavaNatives::call(kAppConfig, method);
    EXPECT_FALSE(outcome.threw()) << method << ": " << outcome.exception;
    return outcome.value.value_or("<null>");
}

// Goes through PXSpread so that the question reaches PXJni.isAppInstalled in Java, where a test
// can count the calls and set the answer.
bool installedThroughJava(const CustomCBData& e) { return PXSpread::isAppInstalled(e.bundleId.c_str()); }

} // namespace

class AppConfigNatives : public AppConfigFixture {
protected:
    // bindExported must give back an empty list. If it does not, the assertion is fatal and gtest
    // skips the test body, so no test runs with natives unbound.
    void SetUp() override {
        AppConfigFixture::SetUp();
        ASSERT_EQ(JavaNatives::bindExported(kAppConfig), std::vector<std::string>{});
        CustomCBData::setInstalledChecker(installedThroughJava);
    }

    // The document is written before the state is forgotten, so the next getter has to read the
    // new text. The checker is set again afterwards so that the entry getters keep asking Java
    // after the reset.
    void storeConfig(const std::string& document) {
        engine::UserDefault::getInstance()->setStringForKey("kAppConfigCache", document);
        aux()->forgetState();
        CustomCBData::setInstalledChecker(installedThroughJava);
    }

    JavaHost java_;
};

TEST_F(AppConfigNatives, ConfigurationGetters) {
    struct Case {
        const char* what;
        std::string document; // "" for the built-in defaults
        std::vector<std::pair<const char*, std::string>> answers;
    };
    // The expected texts also pin the Java return types: the rate written as 3 must come back as
    // "3.0", a floating-point value, while the banner time stays an integer and keeps 2147483647
    // exactly, which a float could not.
    const std::vector<Case> cases = {
        {"defaults", "",
         {{"getIsStickee", "false"}, {"getIsFriendGame", "false"}, {"getFriendGameRate", "0.7"},
          {"getIsMoreGame", "false"}, {"getShowCBRateMiniGame", "0.5"}, {"getShowCBRateGame", "1.0"},
          {"getHBannerShowTime", "2"}}},
        {"stored",
         R"({"ads":{"stickee":true,"friendGame":true,"friendGameRate":0.25,"moreGame":true,)"
         R"("showCBRateMiniGame":0.125,"showCBRateGame":3,"HBannerShowTime":7}})",
         {{"getIsStickee", "true"}, {"getIsFriendGame", "true"}, {"getFriendGameRate", "0.25"},
          {"getIsMoreGame", "true"}, {"getShowCBRateMiniGame", "0.125"}, {"getShowCBRateGame", "3.0"},
          {"getHBannerShowTime", "7"}}},
        {"banner time at int's edges", R"({"ads":{"HBannerShowTime":2147483647}})", {{"getHBannerShowTime", "2147483647"}}},
        {"banner time at int's low edge", R"({"ads":{"HBannerShowTime":-2147483648}})",
         {{"getHBannerShowTime", "-2147483648"}}},
        {"negative banner time", R"({"ads":{"HBannerShowTime":-3}})", {{"getHBannerShowTime", "-3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With nothing stored, the shipped fallback file could supply values, so the defaults row
        // hides the resources first. They are put back at the end of each row.
        if (c.document.empty()) useEmptyResources();
        storeConfig(c.document);
        for (const auto& [method, expected] : c.answers) EXPECT_EQ(answer(method), expected) << method;
        useShippedResources();
    }
}

TEST_F(AppConfigNatives, TheEntryGettersAnswerFromAnAvailableEntry) {
    // The cake is U+1F382, four bytes in UTF-8. JNI's modified UTF-8 writes such characters as a
    // surrogate pair instead, so the name survives only if the native converts between the two
    // forms.
    const std::string name = "Cake \xF0\x9F\x8E\x82 party";
    std::vector<CustomCBData> list(1);
    list[0].id = 31;
    list[0].name = name;
    list[0].bundleId = "com.zindle.morvi.cake";
    list[0].imageURL = "https://cdn.test/img/cake_party.png";
    list[0].storeURL = "https://store.test/cake";
    // The getters below answer from the vector, although the text passed beside it is an empty
    // array.
    aux()->setLocalCustomCBDatas(list, "[]");

    EXPECT_EQ(answer("getCustomCBDataTheId"), "31");
    EXPECT_EQ(answer("getCustomCBDataName"), name);
    EXPECT_EQ(answer("getCustomCBDataBundleId"), "com.zindle.morvi.cake");
    EXPECT_EQ(answer("getCustomCBDataStoreURL"), "https://store.test/cake");
    // Only the last part of the image address counts: ".../img/cake_party.png" leads to the
    // picture of that name under Configs/Images.
    EXPECT_EQ(answer("getCustomCBDataLocalImagePath"),
              engine::FileUtils::getInstance()->fullPathForFilename("Configs/Images/cake_party.png"));
    // Each getter asked Java whether the app is installed.
    EXPECT_GE(JavaCallLog::count("PXJni", "isAppInstalled"), 5u);
    EXPECT_EQ(JavaCallLog::callsOf("PXJni", "isAppInstalled")[0].arg(0), "com.zindle.morvi.cake");

    // Installed: nothing to offer.
    JavaCallLog::setBooleanResult("PXJni", "isAppInstalled", true);
    // Without an available entry the id is -1 and the texts are empty strings, not Java nulls,
    // which answer() would show as "<null>".
    EXPECT_EQ(answer("getCustomCBDataTheId"), "-1");
    for (const char* method : {"getCustomCBDataName", "getCustomCBDataBundleId", "getCustomCBDataStoreURL",
                               "getCustomCBDataLocalImagePath"})
        EXPECT_EQ(answer(method), "") << method;
}

TEST_F(AppConfigNatives, TextThatIsNotUtf8ReachesJavaAsReplacementCharacters) {
    std::vector<CustomCBData> list(1);
    list[0].id = 1;
    // C3 opens a two-byte sequence, but "(" cannot continue it, so C3 alone is replaced and "(" is
    // kept. FF is never valid in UTF-8. Each bad byte becomes EF BF BD, the encoding of U+FFFD.
    list[0].name = "a\xC3(b\xFF";
    list[0].imageURL = "https://cdn.test/img/cake_party.png";
    aux()->setLocalCustomCBDatas(list, "[]");
    EXPECT_EQ(answer("getCustomCBDataName"), "a\xEF\xBF\xBD(b\xEF\xBF\xBD");
}

TEST_F(AppConfigNatives, ReportsFromJavaWalkTheList) {
    std::vector<CustomCBData> list(2);
    const char* pictures[] = {"puppy_salon.png", "pony_makeover.png"};
    for (int i = 0; i < 2; ++i) {
        list[i].id = 40 + i;
        list[i].bundleId = "com.app" + std::to_string(i);
        list[i].imageURL = std::string("https://cdn.test/") + pictures[i];
    }
    aux()->setLocalCustomCBDatas(list, "[]");
    const std::string first = answer("getCustomCBDataTheId");
    // The report moves the offer on to the other entry. Either starting order passes, so the test
    // relies on the change and not on which entry comes first.
    answer("setCurrentCustomCBShowed");
    const std::string second = answer("getCustomCBDataTheId");
    EXPECT_NE(first, second);
    EXPECT_TRUE((first == "40" && second == "41") || (first == "41" && second == "40"));
}

// Java threads ask for the entry, report it, read the configuration and start picture downloads
// while the game thread takes in new versions, configurations, lists and pictures. Run under
// ThreadSanitizer (the tsan preset) this shows the one lock covers all of it.
TEST_F(AppConfigNatives, JavaThreadsReadWhileAnswersLand) {
    publish(kVersionPath, R"({"ver":"0"})");
    aux()->setAppVersion("1.2");
    // Each caller keeps two Java threads busy until the game thread has taken in every round.
    std::atomic<bool> done{false};
    std::atomic<int> batches{0};
    // Sized before the threads start and never resized. Each caller touches only its own element
    // until the join, so the strings need no lock.
    std::vector<std::string> failures(5);
    std::vector<std::thread> callers;
    const char* methods[] = {"getCustomCBDataName", "getCustomCBDataLocalImagePath", "setCurrentCustomCBShowed",
                             "getIsStickee", "getHBannerShowTime"};
    for (int i = 0; i < 5; ++i)
        callers.emplace_back([&, i] {
            // Stopping at the first failure keeps its message, which the next batch would
            // otherwise overwrite.
            while (!done && failures[i].empty()) {
                failures[i] = JavaNatives::callOnThreads(2, 10, kAppConfig, methods[i]);
                ++batches;
            }
        });
    for (int round = 1; round <= 6; ++round) {
        // A new version each time: configuration and a list of new pictures.
        const std::string v = std::to_string(round);
        const std::string list = "v" + v;
        publish(kVersionPath, "{\"ver\":\"" + v + "\"}");
        publish(kConfigPath, "{\"ads\":{\"stickee\":" + std::string(round % 2 ? "true" : "false") +
                                 ",\"HBannerShowTime\":" + v + ",\"ccbVersion\":\"" + list + "\"}}");
        std::vector<std::tuple<int, std::string, std::string>> entries;
        for (int k = 0; k < 3; ++k) {
            const std::string picture = "/taldores/img/" + v + "_" + std::to_string(k) + ".png";
            publish(picture, pngBytes());
            entries.emplace_back(k, "com.app" + std::to_string(k), server_.url(picture));
        }
        // The list and its pictures are in place before refreshConfig sends anything, so every
        // request of the round finds its document.
        publish(listPath(list), listJson(entries));
        // 91 seconds get past the refresh throttle; after only 90 the refresh would send nothing
        // and the round would test no landing answers.
        h().advanceClock(91);
        aux()->refreshConfig();
        settle();
    }
    done = true;
    // The join must come before failures is read. Leaving the test earlier would destroy joinable
    // threads and end the process through std::terminate, which is why the rounds above use no
    // fatal assertion.
    for (std::thread& t : callers) t.join();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(failures[i], "") << methods[i];
    // Counts the batches of all callers together, as a sign that calls really ran beside the
    // rounds; it does not show that each caller had a turn.
    EXPECT_GE(batches, 5);
    EXPECT_EQ(stored("kAppConfigVersionCache"), "6");
    EXPECT_EQ(aux()->getPendingRequestCount(), 0u);
}
