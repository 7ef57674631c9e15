// The native start hook, called as the library-load hook calls it: one line under "main", the
// Java VM to the promotion SDK, and the application delegate.
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/JniStartHook.h"
#include "engine/testing/Harness.h"
#include "quorbit/Platform/jni/JniBridge.h"
#include "tests/support/jvm/JavaVm.h"

namespace {

TEST(StartHook, LogsHandsTheVmToTheSdkAndCreatesTheDelegate) {
    testkit::JavaVm& vm = testkit::JavaVm::instance();
    engine::JniHelper::setJavaVM(vm.vm());
    engine::testing::Harness h;
    engine_android_app_init(vm.env());

    size_t mainLines = 0;
    for (const auto& line : h.logLines())
        if (line.tag == "main") {
            ++mainLines;
            EXPECT_EQ(line.priority, engine::LogPriority::Debug);
            EXPECT_NE(line.text.find("engine_android_app_init"), std::string::npos);
        }
    EXPECT_EQ(mainLines, 1u);
    EXPECT_EQ(quorbit::JniBridge::getJavaVM(), vm.vm());
    auto* app = dynamic_cast<GameApplication*>(engine::Application::getInstance());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->getBackgroundTime(), 0);
    EXPECT_FALSE(app->getIsInBackground());
    delete app;  // the process would keep it; the test gives it back
}

} // namespace
