#include <string>

#include "engine/platform/jni/JniCall.h"
#include "tests/engine/jni/JniFixture.h"

namespace {

using engine::JniCall;
using engine::JniHelper;
using engine::JniMethodInfo;
using testkit::JavaCallLog;

class JniLookup : public JniFixture {};

TEST_F(JniLookup, FoundMethodIsCalledAndItsReferencesAreTheCallers) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kPXJni, "showAD", "(Z)V"));
    EXPECT_EQ(info.env, env());
    info.env->CallStaticVoidMethod(info.classID, info.methodID, JNI_TRUE);
    EXPECT_FALSE(info.env->ExceptionCheck());
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(JavaCallLog::describe(), std::vector<std::string>{"PXJni.showAD(true)"});
}

TEST_F(JniLookup, MissLeavesNoExceptionPendingAndSaysWhy) {
    struct Case {
        const char* what;
        const char* hideClass;  // made missing through the application loader
        const char* hideMethod; // of PXJni
        const char* cls;
        const char* method;
        const char* signature;
        bool isStatic;
        const char* logPart;
    };
    const Case cases[] = {
        {"unknown class", nullptr, nullptr, "com/zindle/morvi/template/Nothing", "showAD", "(Z)V", true, "Failed to find class"},
        {"class the host lacks", kPXJni, nullptr, kPXJni, "showAD", "(Z)V", true, "Failed to find class"},
        {"method the host lacks", nullptr, "showAD", kPXJni, "showAD", "(Z)V", true, "Failed to find static method showAD"},
        {"wrong signature", nullptr, nullptr, kPXJni, "showAD", "(I)V", true, "Failed to find static method showAD(I)V"},
        {"instance lookup of a static", nullptr, nullptr, kPXJni, "loadAD", "()V", false, "Failed to find method loadAD"},
    };
    for (const Case& c : cases) {
        JavaCallLog::reset();
        if (c.hideClass) JavaCallLog::hideClass(c.hideClass);
        if (c.hideMethod) JavaCallLog::hideMethod(kPXJni, c.hideMethod);
        JniMethodInfo info;
        bool found = c.isStatic ? JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.signature)
                                : JniHelper::getMethodInfo(info, c.cls, c.method, c.signature);
        EXPECT_FALSE(found) << c.what;
        EXPECT_EQ(info.classID, nullptr) << c.what;
        EXPECT_FALSE(env()->ExceptionCheck()) << c.what;
        EXPECT_TRUE(logged(c.logPart)) << c.what;
    }
}

TEST_F(JniLookup, MissGivesTheNeutralResultAndCallsNothing) {
    JavaCallLog::hideClass(kPXJni);
    JavaCallLog::setBooleanResult("PXJni", "isAppInstalled", true);
    JavaCallLog::setStringResult("PXJni", "getAppVersion", "9.9");
    EXPECT_FALSE(JniCall::callStaticBoolean(kPXJni, "isAppInstalled", "(Ljava/lang/String;)Z", "a.b"));
    EXPECT_EQ(JniCall::callStaticString(kPXJni, "getAppVersion", "()Ljava/lang/String;"), "");
    EXPECT_EQ(JniCall::callStaticInt(kProbe, "missing", "()I"), 0);
    JniCall::callStaticVoid(kPXJni, "showAD", "(Z)V", true);
    EXPECT_EQ(JavaCallLog::calls().size(), 0u);
    EXPECT_FALSE(env()->ExceptionCheck());
}

TEST_F(JniLookup, ArgumentsAndResultsCrossAtTheirTypes) {
    JavaCallLog::setBooleanResult("PXJni", "isAppInstalled", true);
    JavaCallLog::setStringResult("PXJni", "getAppVersion", "1.4.2");
    EXPECT_TRUE(JniCall::callStaticBoolean(kPXJni, "isAppInstalled", "(Ljava/lang/String;)Z", std::string("com.x")));
    EXPECT_EQ(JniCall::callStaticString(kPXJni, "getAppVersion", "()Ljava/lang/String;"), "1.4.2");
    EXPECT_EQ(JniCall::callStaticInt(kProbe, "add", "(II)I", 40, 2), 42);
    JniCall::callStaticVoid(kPXJni, "setLocalNotification", "(ILjava/lang/String;Ljava/lang/String;I)V", 2, "",
                            "Bonus", 86400);
    JniCall::callStaticVoid(kPXJni, "showNativeShareUI", "(Ljava/lang/String;Ljava/lang/String;)V", "",
                            static_cast<const char*>(nullptr));
    auto calls = JavaCallLog::calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].arg(0), "com.x");
    EXPECT_EQ(calls[2].arg(0), "2");
    EXPECT_EQ(calls[2].arg(1), "");
    EXPECT_FALSE(calls[2].argIsNull(1)); // an empty text arrives as "", not null
    EXPECT_EQ(calls[2].arg(3), "86400");
    EXPECT_TRUE(calls[3].argIsNull(1));
}

TEST_F(JniLookup, NullStringResultGivesEmpty) {
    JavaCallLog::setStringResult("PXJni", "getAlbumPath", std::nullopt);
    EXPECT_EQ(JniCall::callStaticString(kPXJni, "getAlbumPath", "()Ljava/lang/String;"), "");
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
}

TEST_F(JniLookup, ThrowingMethodIsClearedLoggedAndGivesTheNeutralResult) {
    JavaCallLog::setThrows("PXJni", "loadAD", "ad network down");
    JavaCallLog::setThrows("PXJni", "isAppInstalled", "no package manager");
    JavaCallLog::setBooleanResult("PXJni", "isAppInstalled", true);

    JniCall::callStaticVoid(kPXJni, "loadAD", "()V");
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(logged("PXJni.loadAD threw java.lang.IllegalStateException: ad network down"));
    EXPECT_FALSE(JniCall::callStaticBoolean(kPXJni, "isAppInstalled", "(Ljava/lang/String;)Z", "p"));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(JavaCallLog::count("PXJni"), 2u); // both calls reached Java

    // The environment is usable at once.
    JniCall::callStaticVoid(kPXJni, "showAD", "(Z)V", false);
    EXPECT_EQ(JavaCallLog::callsOf("PXJni", "showAD").at(0).arg(0), "false");
}

TEST_F(JniLookup, ClearExceptionReportsWhetherOneWasPending) {
    EXPECT_FALSE(JniHelper::clearException(env(), "nothing"));
    jclass probe = JniHelper::findClass(kProbe);
    ASSERT_NE(probe, nullptr);
    jstring message = env()->NewStringUTF("direct");
    env()->CallStaticVoidMethod(probe, env()->GetStaticMethodID(probe, "fail", "(Ljava/lang/String;)V"), message);
    EXPECT_TRUE(JniHelper::clearException(env(), "Probe.fail"));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(logged("Probe.fail threw java.lang.IllegalStateException: direct"));
    env()->DeleteLocalRef(message);
    env()->DeleteLocalRef(probe);
}

TEST_F(JniLookup, ContextWithoutLoaderOrNoVmFailSoftly) {
    EXPECT_FALSE(JniHelper::setClassLoaderFrom(nullptr));
    JniHelper::resetForTesting();
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_TRUE(logged("no Java VM"));
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kPXJni, "showAD", "(Z)V"));
    EXPECT_EQ(JniCall::callStaticString(kPXJni, "getAppVersion", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, nullptr, "showAD", "(Z)V"));
}

TEST_F(JniLookup, SystemLoaderServesUntilAContextIsGiven) {
    JniHelper::resetForTesting();
    JniHelper::setJavaVM(testkit::JavaVm::instance().vm());
    // The application loader's hidden class is still found through the system loader.
    JavaCallLog::hideClass(kPXJni);
    JniCall::callStaticVoid(kPXJni, "showAD", "(Z)V", true);
    EXPECT_EQ(JavaCallLog::count("PXJni", "showAD"), 1u);
    ASSERT_TRUE(JniHelper::setClassLoaderFrom(context_));
    JniCall::callStaticVoid(kPXJni, "showAD", "(Z)V", true);
    EXPECT_EQ(JavaCallLog::count("PXJni", "showAD"), 1u);
}

} // namespace
