#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "quorbit/Platform/jni/JniBridge.h"
#include "tests/quorbit/jni/JniFixture.h"
#include "tests/quorbit/support/LogCapture.h"

namespace {

using namespace quorbit;
using quorbit::testing::JniFixture;
using quorbit::testing::LogCapture;
using testkit::JavaCallLog;

using JniBridgeTest = JniFixture;

jstring javaString(JNIEnv* env, const std::u16string& units) {
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

TEST_F(JniBridgeTest, JavaStringsToUtf8) {
    struct {
        std::u16string units;
        std::string utf8;
    } cases[] = {
        {u"", ""},
        {u"com.abc.game", "com.abc.game"},
        {u"caf\u00e9 \u65e5\u672c", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string{0xDC00}, ""},       // a lone low surrogate gives nothing, not a part
        {std::u16string{u'x', 0xD83D}, ""}, // a high surrogate at the end
    };
    for (const auto& c : cases) {
        jstring s = javaString(env, c.units);
        EXPECT_EQ(JniBridge::jstring2string(s), c.utf8);
        env->DeleteLocalRef(s);
    }
    EXPECT_EQ(JniBridge::jstring2string(nullptr), "");
}

TEST_F(JniBridgeTest, FindsStaticMethodsThroughTheContextsClassLoader) {
    JniMethodRef ref;
    ASSERT_TRUE(JniBridge::getStaticMethodInfo(ref, kHelper, "getDeviceWidth", "()I"));
    EXPECT_EQ(ref.env, env);
    JavaCallLog::setIntResult("QBHelper", "getDeviceWidth", 720);
    EXPECT_EQ(ref.env->CallStaticIntMethod(ref.classID, ref.methodID), 720);
    EXPECT_FALSE(ref.env->ExceptionCheck());
    env->DeleteLocalRef(ref.classID);

    JniMethodRef instance;
    ASSERT_TRUE(JniBridge::getMethodInfo(instance, "java/lang/Object", "hashCode", "()I"));
    env->DeleteLocalRef(instance.classID);
}

TEST_F(JniBridgeTest, MissingClassesAndMethodsAreLoggedAndCleared) {
    LogCapture log;
    JniMethodRef ref;
    EXPECT_FALSE(JniBridge::getStaticMethodInfo(ref, "com/taldo/morvigameshow/Nowhere", "m", "()V"));
    EXPECT_FALSE(JniBridge::getStaticMethodInfo(ref, kHelper, "noSuchMethod", "()V"));
    EXPECT_FALSE(JniBridge::getStaticMethodInfo(ref, kHelper, "getDeviceWidth", "()J"));
    EXPECT_FALSE(JniBridge::getMethodInfo(ref, kHelper, "getDeviceWidth", "()I")); // static, not instance
    EXPECT_FALSE(JniBridge::getMethodInfo_DefaultClassLoader(ref, "no/Such", "m", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "Classloader failed to find class of com/taldo/morvigameshow/Nowhere\n",
                               "Failed to find class com/taldo/morvigameshow/Nowhere\n",
                               "Failed to find static method id of noSuchMethod\n",
                               "Failed to find static method id of getDeviceWidth\n",
                               "Failed to find method id of getDeviceWidth\n",
                               "Failed to find class no/Such\n",
                           }));
}

// Reads what the VM writes on stdout while `body` runs.
template <class Body> std::string stdoutOf(Body body) {
    std::fflush(stdout);
    char path[] = "/tmp/quorbit_stdout_XXXXXX";
    const int file = mkstemp(path);
    const int saved = dup(1);
    dup2(file, 1);
    body();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(file);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path);
    return text.str();
}

TEST_F(JniBridgeTest, AFailedMethodLookupReleasesItsClassReference) {
    // The checked VM warns when a frame holds more local references than it asked room for.
    LogCapture log;
    const std::string vmOutput = stdoutOf([this] {
        ASSERT_EQ(env->PushLocalFrame(8), 0);
        JniMethodRef ref;
        for (int i = 0; i < 64; ++i)
            EXPECT_FALSE(JniBridge::getStaticMethodInfo(ref, kHelper, "missing", "()V"));
        env->PopLocalFrame(nullptr);
    });
    EXPECT_EQ(vmOutput.find("local refs"), std::string::npos) << vmOutput;
}

TEST_F(JniBridgeTest, NativeThreadsGetTheirOwnEnvironmentAndAreDetachedAtTheEnd) {
    JavaCallLog::setStringResult("QBHelper", "getDeviceId", std::string("dev-7"));
    LogCapture log;
    JNIEnv* threadEnv = nullptr;
    std::string deviceId;
    std::thread worker([&] {
        threadEnv = JniBridge::getEnv();
        EXPECT_EQ(JniBridge::getEnv(), threadEnv); // kept for the thread
        JniMethodRef ref;
        if (JniBridge::getStaticMethodInfo(ref, kHelper, "getDeviceId", "()Ljava/lang/String;")) {
            auto s = static_cast<jstring>(ref.env->CallStaticObjectMethod(ref.classID, ref.methodID));
            EXPECT_FALSE(ref.env->ExceptionCheck());
            deviceId = JniBridge::jstring2string(s);
            ref.env->DeleteLocalRef(s);
            ref.env->DeleteLocalRef(ref.classID);
        }
    });
    worker.join();
    EXPECT_NE(threadEnv, nullptr);
    EXPECT_NE(threadEnv, env);
    EXPECT_EQ(deviceId, "dev-7");
    // The thread's end ran the detach, which asks for the VM (and says so).
    bool detached = false;
    for (const auto& text : log.texts())
        detached |= text.rfind("JniBridge::getJavaVM()", 0) == 0;
    EXPECT_TRUE(detached);
    EXPECT_EQ(JniBridge::cacheEnv(nullptr), nullptr);
    EXPECT_EQ(JniBridge::cacheEnv(testkit::JavaVm::instance().vm()), env);
}

TEST_F(JniBridgeTest, AContextWithoutAClassLoaderChangesNothing) {
    EXPECT_FALSE(JniBridge::setClassLoaderFrom(nullptr));
    JniMethodRef ref;
    ASSERT_TRUE(JniBridge::getStaticMethodInfo(ref, kHelper, "getDeviceId", "()Ljava/lang/String;"));
    env->DeleteLocalRef(ref.classID);
}

} // namespace
