// The wrappers and bridge functions against the Java stand-in: which Java method each reaches,
// with which signature and arguments; what each answers when its method is missing or throws.
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/PXAD.h"
#include "services/PXJniBridge.h"
#include "services/PXSharers.h"
#include "services/PXSpread.h"
#include "engine/platform/jni/JniHelper.h"
#include "tests/services/bridge/BridgeFixture.h"

namespace {

using testkit::JavaCallLog;
using Args = std::vector<std::optional<std::string>>;

// Runs one table of wrapper calls under four conditions: Java answers, the method is hidden, the
// method throws, the whole class is hidden. A row names the call, the Java method and signature it
// must reach, and the answers expected; answers are compared as text so that void, bool and string
// wrappers fit one row type. JavaCallLog holds both the scripted results and the recorded calls,
// so tests that count calls per row go through startCase first. The later tests take on what a
// table row cannot show: wrappers that never reach Java, call sequences, text encoding, null texts
// and threads.
std::string text(bool b) { return b ? "true" : "false"; }

struct BridgeCase {
    const char* wrapper;
    // A void wrapper's lambda returns "" whatever happens, so for those rows the recorded calls
    // are the real evidence, not the returned text.
    std::function<std::string()> run;  // the wrapper's answer as text, "" for none
    const char* method;
    const char* signature;
    // Numbers and booleans are recorded as text, so the int 4 is compared with "4". The whole list
    // is compared, which checks count and order too.
    Args args;                         // as the stand-in recorded them
    std::function<void()> script;      // the stand-in's answer, when it gives one
    std::string answer;                // what the wrapper hands back with that answer
    // In the rows with a script this differs from answer ("false" against "true", or "" against a
    // text), so a wrapper that ignored Java and returned its default would fail the first test.
    std::string neutral;               // what it hands back when Java cannot answer
};

// The scripted answer is true because false is also what a failed call gives; a scripted false
// could not be told from a failure.
void answerTrue(const char* method) { JavaCallLog::setBooleanResult("PXJni", method, true); }

const std::vector<BridgeCase>& cases() {
    // Several rows pin mappings the wrapper names do not reveal: showRewardedVideo reaches
    // loadRewardedVideo, showInmobi supplies true itself, and both values given to loadChartBoost
    // end in the same call without arguments. The setLocalNotification rows pin a reordering:
    // ("hi", 7, 12.9, 3) arrives as 7, "", "hi", 12, with the last argument not passed on. Its
    // third argument is cut toward zero and held to the int range, so 12.9 gives 12, -3.7 gives -3
    // and 1e12 gives 2147483647.
    static const std::vector<BridgeCase> table = {
        {"PXAD::showStickee(true, 4)", [] { PXAD::showStickee(true, 4); return ""; },
         "showMCAdStickee", "(ZI)V", {"true", "4"}, nullptr, "", ""},
        {"PXAD::showStickee(false, 2)", [] { PXAD::showStickee(false, 2); return ""; },
         "showMCAdStickee", "(ZI)V", {"false", "2"}, nullptr, "", ""},
        {"PXAD::showInmobi()", [] { PXAD::showInmobi(); return ""; }, "showInmobi", "(Z)V", {"true"}, nullptr, "", ""},
        {"PXAD::loadAD()", [] { PXAD::loadAD(); return ""; }, "loadAD", "()V", {}, nullptr, "", ""},
        {"PXAD::removeAD()", [] { PXAD::removeAD(); return ""; }, "removeAD", "()V", {}, nullptr, "", ""},
        {"PXAD::showAD(false)", [] { PXAD::showAD(false); return ""; }, "showAD", "(Z)V", {"false"}, nullptr, "", ""},
        {"PXAD::showAD(true)", [] { PXAD::showAD(true); return ""; }, "showAD", "(Z)V", {"true"}, nullptr, "", ""},
        {"PXAD::isCacheRewardedVideo()", [] { return text(PXAD::isCacheRewardedVideo()); },
         "isCacheRewardedVideo", "()Z", {}, [] { answerTrue("isCacheRewardedVideo"); }, "true", "false"},
        {"PXAD::showRewardedVideo()", [] { PXAD::showRewardedVideo(); return ""; },
         "loadRewardedVideo", "()V", {}, nullptr, "", ""},
        {"PXAD::showUnityAds()", [] { PXAD::showUnityAds(); return ""; }, "showUnityAds", "()V", {}, nullptr, "", ""},
        {"PXAD::moveAdToTop()", [] { PXAD::moveAdToTop(); return ""; }, "moveAdTop", "()V", {}, nullptr, "", ""},
        {"PXAD::moveAdToBottom()", [] { PXAD::moveAdToBottom(); return ""; }, "moveAdDown", "()V", {}, nullptr, "", ""},
        {"PXAD::showInterstritial()", [] { PXAD::showInterstritial(); return ""; },
         "showADInterstritial", "()V", {}, nullptr, "", ""},
        {"PXAD::logFlurryTimedEvent(\"MiniGames\")", [] { PXAD::logFlurryTimedEvent("MiniGames"); return ""; },
         "logFlurryTimedEvent", "(Ljava/lang/String;)V", {"MiniGames"}, nullptr, "", ""},
        {"PXAD::logFlurryEvent(\"LQT_HallScene\")", [] { PXAD::logFlurryEvent("LQT_HallScene"); return ""; },
         "logFlurryEvent", "(Ljava/lang/String;)V", {"LQT_HallScene"}, nullptr, "", ""},
        {"PXAD::endFlurryTimedEvent(\"MiniGames\")", [] { PXAD::endFlurryTimedEvent("MiniGames"); return ""; },
         "endFlurryTimedEvent", "(Ljava/lang/String;)V", {"MiniGames"}, nullptr, "", ""},
        {"PXSharers::showPickPhotoWindow()", [] { PXSharers::showPickPhotoWindow(); return ""; },
         "showPickPhotoWindow", "()V", {}, nullptr, "", ""},
        {"PXSharers::saveToAlbumWithFile(path)", [] { PXSharers::saveToAlbumWithFile("/w/screen.png"); return ""; },
         "saveToAlbumWithFile", "(Ljava/lang/String;)V", {"/w/screen.png"}, nullptr, "", ""},
        {"PXSharers::shareByEmailWithFile(path)", [] { PXSharers::shareByEmailWithFile("/w/screen.png"); return ""; },
         "shareByEmailWithFile", "(Ljava/lang/String;)V", {"/w/screen.png"}, nullptr, "", ""},
        {"PXSharers::showNativeShareUI(\"\", path)", [] { PXSharers::showNativeShareUI("", "/w/screen.png"); return ""; },
         "showNativeShareUI", "(Ljava/lang/String;Ljava/lang/String;)V", {"", "/w/screen.png"}, nullptr, "", ""},
        {"PXSharers::showLoadingIndicator()", [] { PXSharers::showLoadingIndicator(); return ""; },
         "showLoadingIndicator", "()V", {}, nullptr, "", ""},
        {"PXSharers::hideLoadingIndicator()", [] { PXSharers::hideLoadingIndicator(); return ""; },
         "hideLoadingIndicator", "()V", {}, nullptr, "", ""},
        {"PXSpread::showMoreApp()", [] { PXSpread::showMoreApp(); return ""; }, "showMoreApp", "()V", {}, nullptr, "", ""},
        {"PXSpread::loadChartBoost(true)", [] { PXSpread::loadChartBoost(true); return ""; },
         "loadChartBoost", "()V", {}, nullptr, "", ""},
        {"PXSpread::loadChartBoost(false)", [] { PXSpread::loadChartBoost(false); return ""; },
         "loadChartBoost", "()V", {}, nullptr, "", ""},
        {"PXSpread::shouldShowReward()", [] { return text(PXSpread::shouldShowReward()); },
         "shouldShowReward", "()Z", {}, [] { answerTrue("shouldShowReward"); }, "true", "false"},
        {"PXSpread::loadRewardRequest(\"offer\")", [] { PXSpread::loadRewardRequest("offer"); return ""; },
         "loadRewardRequest", "(Ljava/lang/String;)V", {"offer"}, nullptr, "", ""},
        {"PXSpread::cancleRewardRequest()", [] { PXSpread::cancleRewardRequest(); return ""; },
         "cancleRewardRequest", "()V", {}, nullptr, "", ""},
        {"PXSpread::open8822wUrl()", [] { PXSpread::open8822wUrl(); return ""; }, "open8822wUrl", "()V", {}, nullptr, "", ""},
        {"PXSpread::addToScreen()", [] { PXSpread::addToScreen(); return ""; }, "addToScreen", "()V", {}, nullptr, "", ""},
        {"PXSpread::setLocalNotification(\"hi\", 7, 12.9, 3)",
         [] { PXSpread::setLocalNotification("hi", 7, 12.9, 3); return ""; }, "setLocalNotification",
         "(ILjava/lang/String;Ljava/lang/String;I)V", {"7", "", "hi", "12"}, nullptr, "", ""},
        {"PXSpread::setLocalNotification(\"hi\", 1, -3.7, 0)",
         [] { PXSpread::setLocalNotification("hi", 1, -3.7, 0); return ""; }, "setLocalNotification",
         "(ILjava/lang/String;Ljava/lang/String;I)V", {"1", "", "hi", "-3"}, nullptr, "", ""},
        {"PXSpread::setLocalNotification(\"hi\", 1, 1e12, 0)",
         [] { PXSpread::setLocalNotification("hi", 1, 1e12, 0); return ""; }, "setLocalNotification",
         "(ILjava/lang/String;Ljava/lang/String;I)V", {"1", "", "hi", "2147483647"}, nullptr, "", ""},
        {"PXSpread::cancelLocalNotification(2)", [] { PXSpread::cancelLocalNotification(2); return ""; },
         "cancelLocalNotification", "(I)V", {"2"}, nullptr, "", ""},
        {"PXSpread::getAlbumPath()", [] { return PXSpread::getAlbumPath(); }, "getAlbumPath", "()Ljava/lang/String;", {},
         [] { JavaCallLog::setStringResult("PXJni", "getAlbumPath", "/sdcard/DCIM"); }, "/sdcard/DCIM", ""},
        {"PXSpread::isQuillampOpen()", [] { return text(PXSpread::isQuillampOpen()); },
         "isQuillampOpen", "()Z", {}, [] { answerTrue("isQuillampOpen"); }, "true", "false"},
        {"PXSpread::showQuillampAlert()", [] { PXSpread::showQuillampAlert(); return ""; },
         "showQuillampAlert", "()V", {}, nullptr, "", ""},
        {"PXSpread::isAppInstalled(\"com.zindle.other\")", [] { return text(PXSpread::isAppInstalled("com.zindle.other")); },
         "isAppInstalled", "(Ljava/lang/String;)Z", {"com.zindle.other"}, [] { answerTrue("isAppInstalled"); }, "true",
         "false"},
        {"PXSpread::getAppVersion()", [] { return PXSpread::getAppVersion(); }, "getAppVersion", "()Ljava/lang/String;", {},
         [] { JavaCallLog::setStringResult("PXJni", "getAppVersion", "2.4.1"); }, "2.4.1", ""},
        {"PXSpread::showPrivacyPolicy()", [] { PXSpread::showPrivacyPolicy(); return ""; },
         "showPrivacyPolicy", "()V", {}, nullptr, "", ""},
        // Bridge functions the screens call directly, or nothing calls.
        {"showExitConfirmDlgJNI()", [] { showExitConfirmDlgJNI(); return ""; }, "showExitConfirmDlg", "()V", {}, nullptr, "", ""},
        {"loadInmobiJNI()", [] { loadInmobiJNI(); return ""; }, "loadInmobi", "()V", {}, nullptr, "", ""},
        {"showTJJNI()", [] { showTJJNI(); return ""; }, "showTJ", "()V", {}, nullptr, "", ""},
        {"canShareJNI()", [] { return text(canShareJNI()); }, "canShare", "()Z", {}, [] { answerTrue("canShare"); },
         "true", "false"},
        {"cancelIssuedNotificationJNI(5)", [] { cancelIssuedNotificationJNI(5); return ""; },
         "cancelIssuedNotification", "(I)V", {"5"}, nullptr, "", ""},
    };
    return table;
}

class BridgeTest : public BridgeFixture {
protected:
    // The reset comes before the script, so nothing it clears can include the answer the row has
    // just set. Rows without a script hold an empty std::function, and calling one would throw,
    // hence the test.
    void startCase(const BridgeCase& c) {
        JavaCallLog::reset();
        if (c.script) c.script();
    }
};

TEST_F(BridgeTest, EachWrapperCallsItsJavaMethodWithItsArguments) {
    for (const BridgeCase& c : cases()) {
        // All rows share the same assertion lines, so the trace is what names the failing wrapper.
        SCOPED_TRACE(c.wrapper);
        // The stand-in holds the method at exactly this signature.
        engine::JniMethodInfo info;
        // A failed lookup ends the test here, before info.env and info.classID are used. A wrong
        // signature in the table shows up at this point rather than as a missing call further
        // down.
        ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kPXJni, c.method, c.signature));
        // The lookup hands back a local reference to the class. JNI frees such references only
        // when control returns to Java or the thread detaches, so without this the loop would
        // gather one per row.
        info.env->DeleteLocalRef(info.classID);

        startCase(c);
        EXPECT_EQ(c.run(), c.answer);
        auto calls = JavaCallLog::calls();
        // Exactly one call is allowed, so a wrapper that called Java twice fails as well. The
        // assert also guards the reads of calls[0] below.
        ASSERT_EQ(calls.size(), 1u);
        // Calls are recorded under the short class name, while the lookup above needs the full
        // path in kPXJni.
        EXPECT_EQ(calls[0].className, "PXJni");
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].args, c.args);
        EXPECT_FALSE(exceptionPending());
    }
}

TEST_F(BridgeTest, WrapperWithItsJavaMethodMissingAnswersNeutrallyAndCallsNothing) {
    for (const BridgeCase& c : cases()) {
        SCOPED_TRACE(c.wrapper);
        startCase(c);
        // Hiding comes after startCase, so its reset cannot undo it. This takes the full class
        // path, unlike setBooleanResult and setThrows, which take "PXJni". Rows with a script
        // still have their answer set, so a neutral result shows that it was not reached.
        JavaCallLog::hideMethod(kPXJni, c.method);
        EXPECT_EQ(c.run(), c.neutral);
        EXPECT_TRUE(JavaCallLog::calls().empty());
        // In JNI a failed GetStaticMethodID raises NoSuchMethodError on the calling thread, and
        // most JNI functions must not be called until it is cleared.
        EXPECT_FALSE(exceptionPending()) << "a failed lookup must not leave an exception pending";
    }
}

TEST_F(BridgeTest, WrapperWhoseJavaMethodThrowsAnswersNeutrallyAndLeavesNothingPending) {
    for (const BridgeCase& c : cases()) {
        SCOPED_TRACE(c.wrapper);
        startCase(c);
        // In rows with a script the method now has both an answer and an exception; the exception
        // must win, so isCacheRewardedVideo gives "false" although true was scripted.
        JavaCallLog::setThrows("PXJni", c.method, "host failure");
        EXPECT_EQ(c.run(), c.neutral);
        EXPECT_FALSE(exceptionPending());
        // The thread's next JNI call is sound.
        PXAD::showAD(true);
        // The throwing call is recorded too, so the follow-up showAD is the second entry. In the
        // two showAD rows the follow-up is itself the method told to throw; the check still holds
        // because it looks at the recorded call, not at its outcome.
        ASSERT_EQ(JavaCallLog::calls().size(), 2u);
        EXPECT_EQ(JavaCallLog::calls()[1].method, "showAD");
    }
}

TEST_F(BridgeTest, WithoutTheJavaClassEveryCallReturnsAtOnce) {
    // The class is hidden once for the whole loop, and startCase is left out because its reset
    // would come after the hiding.
    JavaCallLog::hideClass(kPXJni);
    for (const BridgeCase& c : cases()) {
        SCOPED_TRACE(c.wrapper);
        EXPECT_EQ(c.run(), c.neutral);
    }
    // The log is not reset between rows, so this one check covers every wrapper in the table,
    // though a failure here does not name the one that called.
    EXPECT_TRUE(JavaCallLog::calls().empty());
    EXPECT_FALSE(exceptionPending());
}

TEST_F(BridgeTest, WrappersWithNothingToDoOnThisPlatformCallNothing) {
    // Passed by pointer with the length 3 given separately, so the length in the row must follow
    // the size of this array.
    const unsigned char picked[] = {1, 2, 3};
    const std::vector<std::pair<const char*, std::function<std::string()>>> table = {
        {"PXAD::cacheInterstritial()", [] { PXAD::cacheInterstritial(); return ""; }},
        {"PXAD::hasMoreApps()", [] { return text(PXAD::hasMoreApps()); }},
        {"PXSharers::pictureDidSave(1)", [] { PXSharers::pictureDidSave(1); return ""; }},
        {"PXSharers::showActivity(\"wait\")", [] { PXSharers::showActivity("wait"); return ""; }},
        {"PXSharers::hideActivity()", [] { PXSharers::hideActivity(); return ""; }},
        {"PXSharers::shareToTwitterWithFile(path)", [] { PXSharers::shareToTwitterWithFile("/w/a.png"); return ""; }},
        {"PXSharers::shareToFaceBookWithFile(path)", [] { PXSharers::shareToFaceBookWithFile("/w/a.png"); return ""; }},
        {"PXSharers::photoIsPickedWithPath(path)", [] { PXSharers::photoIsPickedWithPath("/w/a.png"); return ""; }},
        {"PXSharers::photoIsPickedWithData(data, 3)", [&] { PXSharers::photoIsPickedWithData(picked, 3); return ""; }},
        {"PXSharers::isSupportNativeShare()", [] { return text(PXSharers::isSupportNativeShare()); }},
        {"PXSpread::saveStartGameFlurryEvent()", [] { PXSpread::saveStartGameFlurryEvent(); return ""; }},
        {"PXSpread::saveDrawEvent()", [] { PXSpread::saveDrawEvent(); return ""; }},
        {"PXSpread::showRewardDownloadView1..8()",
         [] {
             // The eight calls share one row because none has an answer to compare; a Java call
             // from any of them is caught by the check after the loop.
             PXSpread::showRewardDownloadView1();
             PXSpread::showRewardDownloadView2();
             PXSpread::showRewardDownloadView3();
             PXSpread::showRewardDownloadView4();
             PXSpread::showRewardDownloadView5();
             PXSpread::showRewardDownloadView6();
             PXSpread::showRewardDownloadView7();
             PXSpread::showRewardDownloadView8();
             return "";
         }},
        {"PXSpread::schedulePrincessNotification()", [] { PXSpread::schedulePrincessNotification(); return ""; }},
        {"PXSpread::cancelPrincessNotification()", [] { PXSpread::cancelPrincessNotification(); return ""; }},
        {"openRewardUrlJNI(...)", [] { openRewardUrlJNI("a", "b", "c", "d", "e"); return ""; }},
    };
    // Matched to the table by position, so a row added there needs an entry at the same place
    // here, or the loop compares the wrong pairs or reads past the end. The two "true" entries, at
    // 1 and 9, belong to hasMoreApps and isSupportNativeShare, which answer true without asking
    // Java.
    const std::vector<std::string> answers = {"", "true", "", "", "", "", "", "", "", "true", "", "", "", "", "", ""};
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].first);
        EXPECT_EQ(table[i].second(), answers[i]);
    }
    EXPECT_TRUE(JavaCallLog::calls().empty());
}

TEST_F(BridgeTest, OpenUrlOnlyWritesItsTwoLogLines) {
    // Drops whatever was logged since the capture began, because the comparison below is against
    // the complete list of lines.
    clearLog();
    PXSpread::openUrl("a", "b", "c", "d", "e");
    // Both the order and the number of lines are checked, and none of the five arguments appears
    // in them.
    EXPECT_EQ(logLines(), (std::vector<std::string>{">>>>>>openRewardUrl1", ">>>>>>openRewardUrl2"}));
    EXPECT_TRUE(JavaCallLog::calls().empty());
}

TEST_F(BridgeTest, BonusNotificationsAreCancelledThenSetForThreeDays) {
    // The argument is the delay of the first notice in seconds, and each later one adds a day of
    // 86400: 60, then 60 + 86400 = 86460, then 60 + 172800 = 172860. The ids 1 to 3 are the same
    // in the cancels and the sets.
    PXSpread::scheduleBonusNotification(60);
    const std::vector<std::string> expected = {
        "PXJni.cancelLocalNotification(1)",
        "PXJni.cancelLocalNotification(2)",
        "PXJni.cancelLocalNotification(3)",
        "PXJni.setLocalNotification(1, , Your Daily Bonus is ready! Get it Now!, 60)",
        "PXJni.setLocalNotification(2, , Your Daily Bonus is ready! Get it Now!, 86460)",
        "PXJni.setLocalNotification(3, , Your Daily Bonus is ready! Get it Now!, 172860)",
    };
    // The whole sequence is compared, so all three cancels must come before the first set. The gap
    // between the two commas in a set line is its empty second argument.
    EXPECT_EQ(JavaCallLog::describe(), expected);
}

TEST_F(BridgeTest, BonusNotificationsDueBeyondJavasRangeStopAtItsEdge) {
    // Only 647 below the largest Java int, so the first delay fits while the second, 2147483000 +
    // 86400 = 2147569400, does not. Plain 32-bit addition would wrap it to a negative delay.
    PXSpread::scheduleBonusNotification(2147483000);
    // Picks out the sets alone, since the three cancels are in the log as well.
    auto sets = JavaCallLog::callsOf("PXJni", "setLocalNotification");
    ASSERT_EQ(sets.size(), 3u);
    // Arguments count from zero, so arg(3) is the delay, the last of the four Java parameters.
    EXPECT_EQ(sets[0].arg(3), "2147483000");
    EXPECT_EQ(sets[1].arg(3), "2147483647");
    EXPECT_EQ(sets[2].arg(3), "2147483647");
}

TEST_F(BridgeTest, TextOutsideTheBasicPlaneCrossesIntactBothWays) {
    // The emoji takes four bytes in UTF-8. JNI's own modified UTF-8 has no four-byte form and
    // writes such a character as two surrogates of three bytes each, so passing these bytes
    // straight to NewStringUTF would not be valid. A hex escape swallows every hex digit after it,
    // so text added behind one must not start with 0-9 or a-f.
    const std::string party = "Party \xF0\x9F\x8E\x89 \xE7\x9D\xA1\xE8\xA1\xA3"; // a party popper and CJK
    PXAD::logFlurryEvent(party.c_str());
    PXSharers::showNativeShareUI(party.c_str(), "/w/\xF0\x9F\x8E\x88.png");
    auto calls = JavaCallLog::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arg(0), party);
    EXPECT_EQ(calls[1].args, (Args{party, "/w/\xF0\x9F\x8E\x88.png"}));

    // The way back is tested separately because it is a different conversion, from a Java string
    // to UTF-8 bytes.
    JavaCallLog::setStringResult("PXJni", "getAppVersion", "1.0 \xF0\x9F\x8E\x88");
    EXPECT_EQ(PXSpread::getAppVersion(), "1.0 \xF0\x9F\x8E\x88");
}

TEST_F(BridgeTest, NullAndEmptyTextsAreEmptyStrings) {
    // A null char pointer must be handled before any std::string is built from it, as that
    // construction is undefined.
    PXAD::logFlurryEvent(nullptr);
    PXSharers::showNativeShareUI(nullptr, "");
    PXSpread::isAppInstalled(nullptr);
    auto calls = JavaCallLog::calls();
    ASSERT_EQ(calls.size(), 3u);
    // The expected element is an optional holding an empty text, which is not equal to an empty
    // optional, so a Java null in its place would fail.
    EXPECT_EQ(calls[0].args, (Args{""}));
    EXPECT_EQ(calls[1].args, (Args{"", ""}));
    EXPECT_EQ(calls[2].args, (Args{""}));

    // A null answer from Java is an empty text.
    JavaCallLog::setStringResult("PXJni", "getAppVersion", std::nullopt);
    JavaCallLog::setStringResult("PXJni", "getAlbumPath", std::nullopt);
    // These are the two wrappers in the table that return a string. They give "" here just as they
    // do when the call fails, so a caller cannot tell the cases apart.
    EXPECT_EQ(PXSpread::getAppVersion(), "");
    EXPECT_EQ(PXSpread::getAlbumPath(), "");
}

// A JNIEnv belongs to one thread, and a thread started in native code has none until it is
// attached to the VM. Each of the four threads therefore needs its own environment before its call
// can reach Java.
TEST_F(BridgeTest, InstalledAppTestWorksFromNativeThreads) {
    JavaCallLog::setBooleanResult("PXJni", "isAppInstalled", true);
    constexpr int kThreads = 4;
    // Ints rather than bools, because std::vector<bool> packs its elements into shared words and
    // writes from several threads would race. Separate int elements may be written at the same
    // time without a lock.
    std::vector<int> answers(kThreads, 0);
    std::vector<std::thread> threads;
    // The index is captured by value since the loop goes on changing it while the threads run.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&answers, i] { answers[i] = PXSpread::isAppInstalled("com.zindle.other") ? 1 : 0; });
    // All threads are joined before answers is read, which also makes their writes visible here.
    for (auto& t : threads) t.join();
    EXPECT_EQ(answers, std::vector<int>(kThreads, 1));
    EXPECT_EQ(JavaCallLog::count("PXJni", "isAppInstalled"), static_cast<size_t>(kThreads));
}

} // namespace
