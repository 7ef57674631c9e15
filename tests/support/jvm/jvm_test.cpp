#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define LQT_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LQT_LEAK_CHECKED 1
#endif
#endif
#ifdef LQT_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include "tests/support/jvm/JavaCallLog.h"
#include "tests/support/jvm/JavaNatives.h"
#include "tests/support/jvm/JavaStrings.h"
#include "tests/support/jvm/JavaVm.h"

namespace {

using testkit::JavaCallLog;
using testkit::JavaNatives;
using testkit::JavaVm;

std::atomic<int> g_nativeEchoCalls{0};

} // namespace

// Found by bindExported under its standard JNI name.
extern "C" JNIEXPORT jstring JNICALL Java_com_lqt_testkit_Probe_nativeEcho(JNIEnv* env, jclass, jstring text) {
    ++g_nativeEchoCalls;
    std::string in = testkit::javaStringText(env, text).value_or("<null>");
    return testkit::newJavaString(env, "native:" + in);
}

#ifdef LQT_LEAK_CHECKED
namespace {

// The blocks the leaking native drops, kept only in a disguise the leak checker cannot read as
// pointers, so it sees them as lost; the test frees them after the check.
constexpr uintptr_t kDisguise = 0x5a5a5a5a5a5a5a5a;
constexpr int kLeakedBlocks = 50;
uintptr_t g_dropped[kLeakedBlocks];

} // namespace

// Bound in place of nativeEcho: drops fifty blocks, as a native that forgets to free would.
extern "C" JNIEXPORT __attribute__((noinline)) jstring JNICALL leakingProbeNative(JNIEnv* env, jclass, jstring) {
    for (uintptr_t& slot : g_dropped) {
        void* block = std::malloc(24);
        slot = reinterpret_cast<uintptr_t>(block) ^ kDisguise;
    }
    return testkit::newJavaString(env, "leaked");
}
#endif

namespace {

class JvmKit : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = JavaVm::instance().env();
        JavaCallLog::reset();
    }

    // Loads a class the way the host's natives do: through the context's class loader.
    jclass loadThroughContext(const std::string& slashName) {
        JavaVm& vm = JavaVm::instance();
        jobject context = vm.newContext();
        jclass contextClass = vm.globalClass("android/content/Context");
        jobject loader = env_->CallObjectMethod(
            context, env_->GetMethodID(contextClass, "getClassLoader", "()Ljava/lang/ClassLoader;"));
        EXPECT_FALSE(env_->ExceptionCheck());
        jclass loaderClass = vm.globalClass("java/lang/ClassLoader");
        jmethodID loadClass = env_->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        jstring name = testkit::newJavaString(env_, slashName);
        auto cls = static_cast<jclass>(env_->CallObjectMethod(loader, loadClass, name));
        if (env_->ExceptionCheck()) {
            // Left pending for the caller to inspect.
        }
        env_->DeleteLocalRef(name);
        env_->DeleteLocalRef(loader);
        env_->DeleteGlobalRef(context);
        return cls;
    }

    JNIEnv* env_ = nullptr;
};

TEST_F(JvmKit, CallsAreRecordedWithTheirArgumentsInOrder) {
    jclass pxjni = loadThroughContext("com/zindle/morvi/template/PXJni");
    ASSERT_NE(pxjni, nullptr);
    env_->CallStaticVoidMethod(pxjni, env_->GetStaticMethodID(pxjni, "showAD", "(Z)V"), JNI_TRUE);
    EXPECT_FALSE(env_->ExceptionCheck());
    jstring empty = testkit::newJavaString(env_, "");
    env_->CallStaticVoidMethod(pxjni,
                               env_->GetStaticMethodID(pxjni, "showNativeShareUI", "(Ljava/lang/String;Ljava/lang/String;)V"),
                               empty, nullptr);
    EXPECT_FALSE(env_->ExceptionCheck());
    env_->CallStaticVoidMethod(pxjni, env_->GetStaticMethodID(pxjni, "setLocalNotification", "(ILjava/lang/String;Ljava/lang/String;I)V"),
                               3, empty, empty, 86400);
    EXPECT_FALSE(env_->ExceptionCheck());
    env_->DeleteLocalRef(empty);
    env_->DeleteLocalRef(pxjni);

    auto calls = JavaCallLog::calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].className, "PXJni");
    EXPECT_EQ(calls[0].method, "showAD");
    EXPECT_EQ(calls[0].arg(0), "true");
    EXPECT_EQ(calls[0].thread, "main");
    EXPECT_EQ(calls[1].arg(0), "");
    EXPECT_FALSE(calls[1].argIsNull(0));
    EXPECT_TRUE(calls[1].argIsNull(1));
    EXPECT_EQ(calls[2].arg(0), "3");
    EXPECT_EQ(calls[2].arg(3), "86400");
    EXPECT_EQ(JavaCallLog::count("com/zindle/morvi/template/PXJni", "showAD"), 1u);
    EXPECT_EQ(JavaCallLog::describe()[0], "PXJni.showAD(true)");

    JavaCallLog::clearCalls();
    EXPECT_TRUE(JavaCallLog::calls().empty());
}

TEST_F(JvmKit, ScriptedResultsAndDefaults) {
    jclass pxjni = loadThroughContext("com/zindle/morvi/template/PXJni");
    jmethodID version = env_->GetStaticMethodID(pxjni, "getAppVersion", "()Ljava/lang/String;");
    jmethodID installed = env_->GetStaticMethodID(pxjni, "isAppInstalled", "(Ljava/lang/String;)Z");
    jstring package = testkit::newJavaString(env_, "com.example.app");

    EXPECT_EQ(env_->CallStaticObjectMethod(pxjni, version), nullptr);
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(env_->CallStaticBooleanMethod(pxjni, installed, package), JNI_FALSE);
    EXPECT_FALSE(env_->ExceptionCheck());

    JavaCallLog::setStringResult("PXJni", "getAppVersion", "2.1 \xF0\x9F\x98\x80");
    JavaCallLog::setBooleanResult("PXJni", "isAppInstalled", true);
    auto text = static_cast<jstring>(env_->CallStaticObjectMethod(pxjni, version));
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(testkit::javaStringText(env_, text).value_or("?"), "2.1 \xF0\x9F\x98\x80");
    EXPECT_EQ(env_->CallStaticBooleanMethod(pxjni, installed, package), JNI_TRUE);
    EXPECT_FALSE(env_->ExceptionCheck());

    JavaCallLog::setStringResult("PXJni", "getAppVersion", std::nullopt);
    EXPECT_EQ(env_->CallStaticObjectMethod(pxjni, version), nullptr);
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(JavaCallLog::callsOf("PXJni", "isAppInstalled").at(1).arg(0), "com.example.app");

    env_->DeleteLocalRef(text);
    env_->DeleteLocalRef(package);
    env_->DeleteLocalRef(pxjni);
}

TEST_F(JvmKit, MethodCanBeMadeToThrowAfterRecording) {
    jclass pxjni = loadThroughContext("com/zindle/morvi/template/PXJni");
    JavaCallLog::setThrows("PXJni", "loadAD", "no network");
    env_->CallStaticVoidMethod(pxjni, env_->GetStaticMethodID(pxjni, "loadAD", "()V"));
    std::string thrown = JavaVm::takeException(env_);
    EXPECT_NE(thrown.find("IllegalStateException: no network"), std::string::npos) << thrown;
    EXPECT_EQ(JavaCallLog::count("PXJni", "loadAD"), 1u);
    JavaCallLog::clearThrows("PXJni", "loadAD");
    env_->CallStaticVoidMethod(pxjni, env_->GetStaticMethodID(pxjni, "loadAD", "()V"));
    EXPECT_FALSE(env_->ExceptionCheck());
    env_->DeleteLocalRef(pxjni);
}

TEST_F(JvmKit, HiddenMethodIsMissingAndTheRestStillWork) {
    JavaCallLog::hideMethod("com/zindle/morvi/template/PXJni", "showAD");
    jclass pxjni = loadThroughContext("com/zindle/morvi/template/PXJni");
    ASSERT_NE(pxjni, nullptr);
    EXPECT_EQ(env_->GetStaticMethodID(pxjni, "showAD", "(Z)V"), nullptr);
    EXPECT_NE(JavaVm::takeException(env_).find("NoSuchMethodError"), std::string::npos);
    jmethodID loadAD = env_->GetStaticMethodID(pxjni, "loadAD", "()V");
    ASSERT_NE(loadAD, nullptr);
    env_->CallStaticVoidMethod(pxjni, loadAD);
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(JavaCallLog::describe(), std::vector<std::string>{"PXJni.loadAD()"});
    env_->DeleteLocalRef(pxjni);

    JavaCallLog::reset();
    pxjni = loadThroughContext("com/zindle/morvi/template/PXJni");
    EXPECT_NE(env_->GetStaticMethodID(pxjni, "showAD", "(Z)V"), nullptr);
    env_->DeleteLocalRef(pxjni);
}

TEST_F(JvmKit, HiddenClassIsNotFound) {
    JavaCallLog::hideClass("com/zindle/morvi/template/PXJni");
    EXPECT_EQ(loadThroughContext("com/zindle/morvi/template/PXJni"), nullptr);
    EXPECT_NE(JavaVm::takeException(env_).find("ClassNotFoundException"), std::string::npos);
}

TEST_F(JvmKit, ExportedNativesAreBoundAndCalledFromJavaThreads) {
    EXPECT_TRUE(JavaNatives::bindExported("com/lqt/testkit/Probe").empty());
    testkit::JavaOutcome outcome = JavaNatives::call("com/lqt/testkit/Probe", "nativeEcho", {std::string("h\xC3\xA9")});
    EXPECT_FALSE(outcome.threw()) << outcome.exception;
    EXPECT_EQ(outcome.value.value_or("?"), "native:h\xC3\xA9");
    EXPECT_EQ(JavaNatives::call("com/lqt/testkit/Probe", "nativeEcho", {nullptr}).value.value_or("?"), "native:<null>");

    g_nativeEchoCalls = 0;
    EXPECT_EQ(JavaNatives::callOnThreads(3, 50, "com/lqt/testkit/Probe", "nativeEcho", {std::string("x")}), "");
    EXPECT_EQ(g_nativeEchoCalls.load(), 150);
}

// Every native called from Java has the VM's frames under it; the leak suppressions name only the
// VM's own allocation functions, so a leak in the native itself is still reported.
TEST_F(JvmKit, LeakInANativeCalledFromJavaIsReported) {
#ifndef LQT_LEAK_CHECKED
    GTEST_SKIP() << "needs LeakSanitizer (the asan preset)";
#else
    JavaNatives::bind("com/lqt/testkit/Probe", "nativeEcho", "(Ljava/lang/String;)Ljava/lang/String;",
                      reinterpret_cast<void*>(&leakingProbeNative));
    testkit::JavaOutcome outcome = JavaNatives::call("com/lqt/testkit/Probe", "nativeEcho", {std::string("x")});
    JavaNatives::bind("com/lqt/testkit/Probe", "nativeEcho", "(Ljava/lang/String;)Ljava/lang/String;",
                      reinterpret_cast<void*>(&Java_com_lqt_testkit_Probe_nativeEcho));
    EXPECT_EQ(outcome.value.value_or("?"), "leaked") << outcome.exception;

    // The checker writes its report on stderr: catch it in a file for the length of the check.
    char reportPath[] = "/tmp/lqt-leak-report-XXXXXX";
    const int reportFd = ::mkstemp(reportPath);
    ASSERT_GE(reportFd, 0);
    std::fflush(stderr);
    const int savedStderr = ::dup(2);
    ::dup2(reportFd, 2);
    const int found = __lsan_do_recoverable_leak_check();
    ::dup2(savedStderr, 2);
    ::close(savedStderr);
    ::close(reportFd);
    std::ifstream in(reportPath);
    const std::string report((std::istreambuf_iterator<char>(in)), {});
    ::unlink(reportPath);
    for (uintptr_t slot : g_dropped) std::free(reinterpret_cast<void*>(slot ^ kDisguise));

    EXPECT_EQ(found, 1);
    EXPECT_NE(report.find("Direct leak of 1200 byte(s) in 50 object(s)"), std::string::npos) << report;
    EXPECT_NE(report.find("leakingProbeNative"), std::string::npos) << report;
    // Nothing but the probe's blocks: the VM's own memory stays suppressed.
    EXPECT_NE(report.find("SUMMARY: AddressSanitizer: 1200 byte(s) leaked in 50 allocation(s)"), std::string::npos)
        << report;
#endif
}

TEST_F(JvmKit, UnexportedNativesAreReportedMissing) {
    auto missing = JavaNatives::bindExported("com/zindle/morvi/template/PubShareService");
    EXPECT_EQ(missing.size(), 10u);
    EXPECT_EQ(std::set<std::string>(missing.begin(), missing.end()).count("setWritablePaht (Ljava/lang/String;)V"), 1u);
    testkit::JavaOutcome outcome = JavaNatives::call("com/zindle/morvi/template/PubShareService", "endDirector");
    EXPECT_NE(outcome.exception.find("UnsatisfiedLinkError"), std::string::npos) << outcome.exception;
}

TEST(JniNames, MangledByTheStandardRule) {
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
        const char* expected;
    };
    const Case cases[] = {
        {"com/zindle/morvi/template/PubShareService", "setWritablePaht", "", "Java_com_zindle_morvi_template_PubShareService_setWritablePaht"},
        {"com/taldo/morvigameshow/MorviGameShow", "nativeMainLoop", "", "Java_com_taldo_morvigameshow_MorviGameShow_nativeMainLoop"},
        {"a/B_c", "d_e", "", "Java_a_B_1c_d_1e"},
        {"a/B", "f", "(Ljava/lang/String;[I)V", "Java_a_B_f__Ljava_lang_String_2_3I"},
        {"a/B", "caf\xC3\xA9", "", "Java_a_B_caf_000e9"},
    };
    for (const Case& c : cases) EXPECT_EQ(JavaNatives::jniName(c.cls, c.method, c.signature), c.expected) << c.expected;
}

TEST(JvmThreads, AnyNativeThreadGetsAnEnvironment) {
    JavaVm::instance(); // the VM starts on the main thread, as the host's does
    std::string name;
    std::thread worker([&] {
        JNIEnv* env = JavaVm::instance().env();
        jclass probe = JavaVm::instance().globalClass("com/lqt/testkit/Probe");
        auto text = static_cast<jstring>(
            env->CallStaticObjectMethod(probe, env->GetStaticMethodID(probe, "threadName", "()Ljava/lang/String;")));
        EXPECT_FALSE(env->ExceptionCheck());
        name = testkit::javaStringText(env, text).value_or("");
        env->DeleteLocalRef(text);
    });
    worker.join();
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, "main");
}

TEST(JavaStrings, Utf16RoundTrip) {
    const char* texts[] = {"", "plain", "h\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "a\xF0\x9F\x8E\x89z"};
    for (const char* text : texts) EXPECT_EQ(testkit::utf16ToUtf8(testkit::utf8ToUtf16(text)), text);
    EXPECT_EQ(testkit::utf8ToUtf16("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(testkit::utf8ToUtf16("\xFF"), std::u16string{0xFFFD});
}

} // namespace
