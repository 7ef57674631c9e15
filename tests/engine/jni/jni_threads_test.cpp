#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/platform/jni/JniCall.h"
#include "engine/platform/jni/JniStrings.h"
#include "tests/engine/jni/JniFixture.h"
#include "tests/support/jvm/JavaNatives.h"

// A native the Java side calls; it reaches back into Java through the bridge on the Java thread.
extern "C" JNIEXPORT jstring JNICALL Java_com_lqt_testkit_Probe_nativeEcho(JNIEnv* env, jclass, jstring text) {
    std::string in = engine::JniHelper::jstring2string(text);
    engine::JniCall::callStaticVoid("com/zindle/morvi/template/PXJni", "logFlurryEvent", "(Ljava/lang/String;)V", in);
    return engine::newJavaString(env, "seen " + in);
}

namespace {

using engine::JniCall;
using engine::JniHelper;
using testkit::JavaCallLog;

class JniThreads : public JniFixture {
protected:
    std::string javaThreadName() {
        return JniCall::callStaticString(kProbe, "threadName", "()Ljava/lang/String;");
    }
    int liveThreadsNamed(const std::string& name) {
        return JniCall::callStaticInt(kProbe, "countThreadsNamed", "(Ljava/lang/String;)I", name);
    }
};

TEST_F(JniThreads, NativeThreadAttachesOnceAndIsDetachedWhenItEnds) {
    std::string firstName;
    std::string secondName;
    int liveWhileRunning = 0;
    JNIEnv* firstEnv = nullptr;
    JNIEnv* secondEnv = nullptr;
    std::thread worker([&] {
        firstEnv = JniHelper::getEnv();
        firstName = javaThreadName();
        secondEnv = JniHelper::getEnv();
        secondName = javaThreadName();
        liveWhileRunning = liveThreadsNamed(firstName);
    });
    worker.join();
    EXPECT_NE(firstEnv, nullptr);
    EXPECT_EQ(firstEnv, secondEnv);
    EXPECT_EQ(firstName.rfind("native-", 0), 0u) << firstName;
    EXPECT_EQ(secondName, firstName);
    EXPECT_EQ(liveWhileRunning, 1);
    EXPECT_EQ(liveThreadsNamed(firstName), 0); // detached as it ended
}

TEST_F(JniThreads, ThreadsTheHostStartedAreLeftAttached) {
    // The main thread made the VM; the helper must not take it over or detach it.
    EXPECT_EQ(JniHelper::getEnv(), env());
    EXPECT_EQ(javaThreadName(), "main");
}

TEST_F(JniThreads, ThreeNativeThreadsCallTheBridgeAtOnce) {
    constexpr int kThreads = 3;
    constexpr int kRounds = 200;
    std::atomic<int> ready{0};
    std::atomic<bool> stop{false};
    // The loader is replaced while the callers look classes up.
    std::thread switcher([&] {
        while (!stop.load()) JniHelper::setClassLoaderFrom(context_);
    });
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t) {
        callers.emplace_back([&, t] {
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            for (int r = 0; r < kRounds; ++r)
                JniCall::callStaticVoid(kPXJni, "logFlurryEvent", "(Ljava/lang/String;)V",
                                        "t" + std::to_string(t) + "-" + std::to_string(r));
        });
    }
    for (auto& caller : callers) caller.join();
    stop = true;
    switcher.join();

    auto calls = JavaCallLog::callsOf("PXJni", "logFlurryEvent");
    ASSERT_EQ(calls.size(), static_cast<size_t>(kThreads * kRounds));
    std::vector<int> next(kThreads, 0);
    for (const auto& call : calls) {
        int t = call.arg(0)[1] - '0';
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(call.arg(0), "t" + std::to_string(t) + "-" + std::to_string(next[t]));
        ++next[t];
    }
}

TEST_F(JniThreads, JavaThreadsReachNativesThatCallBack) {
    ASSERT_TRUE(testkit::JavaNatives::bindExported(kProbe).empty());
    EXPECT_EQ(testkit::JavaNatives::callOnThreads(3, 50, kProbe, "nativeEcho", {std::string("\xF0\x9F\x98\x80")}), "");
    auto calls = JavaCallLog::callsOf("PXJni", "logFlurryEvent");
    ASSERT_EQ(calls.size(), 150u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.arg(0), "\xF0\x9F\x98\x80");
        EXPECT_EQ(call.thread.rfind("java-caller-", 0), 0u) << call.thread;
    }
    testkit::JavaOutcome nullText = testkit::JavaNatives::call(kProbe, "nativeEcho", {nullptr});
    EXPECT_EQ(nullText.value.value_or("?"), "seen ");
}

// With -Xcheck:jni the VM reports (on its output, stdout) a native frame holding more local
// references than it planned for. A bridge that forgot to delete what it made would trip it
// within a few dozen calls.
class VmOutputCapture {
public:
    VmOutputCapture() {
        std::fflush(stdout);
        std::snprintf(path_, sizeof path_, "/tmp/jni_vm_output_XXXXXX");
        int fd = mkstemp(path_);
        saved_ = dup(1);
        dup2(fd, 1);
        close(fd);
    }
    std::string finish() {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        std::ifstream in(path_);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        unlink(path_);
        return text;
    }

private:
    char path_[64];
    int saved_ = -1;
};

TEST_F(JniThreads, BridgeCallsReleaseTheirLocalReferences) {
    auto runOnFreshThread = [](auto work) {
        std::thread worker(work);
        worker.join();
    };
    VmOutputCapture clean;
    runOnFreshThread([] {
        for (int i = 0; i < 100; ++i) {
            JniCall::callStaticVoid(kPXJni, "showNativeShareUI", "(Ljava/lang/String;Ljava/lang/String;)V", "a", "b");
            JniCall::callStaticString(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;", "x");
            JniCall::callStaticBoolean(kPXJni, "isAppInstalled", "(Ljava/lang/String;)Z", "p");
        }
    });
    std::string cleanOutput = clean.finish();
    EXPECT_EQ(cleanOutput.find("JNI local refs"), std::string::npos) << cleanOutput;

    // The detector itself: the same loop keeping one reference per call is reported.
    VmOutputCapture leaky;
    runOnFreshThread([] {
        JNIEnv* env = JniHelper::getEnv();
        for (int i = 0; i < 100; ++i) {
            engine::newJavaString(env, "kept");
            JniCall::callStaticVoid(kPXJni, "loadAD", "()V");
        }
    });
    std::string leakyOutput = leaky.finish();
    EXPECT_NE(leakyOutput.find("JNI local refs"), std::string::npos);
}

} // namespace
