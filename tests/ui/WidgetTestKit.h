// The toolkit tests that reach the Java side: the embedded VM handed to the engine as the host
// does, the stand-ins' record cleared, and a running scene with an overlay root like the one
// launch installs.
#pragma once

#include <string>
#include <vector>

#include "services/GameSharedService.h"
#include "ui/promo/RMAddShortcut.h"
#include "engine/core/Director.h"
#include "engine/platform/jni/JniHelper.h"
#include "tests/support/jvm/JavaCallLog.h"
#include "tests/support/jvm/JavaVm.h"
#include "tests/ui/UiTestKit.h"

namespace uitest {

// Starts the VM before the harness exists (the VM's first call must come first).
struct JavaSide {
    JavaSide() {
        testkit::JavaVm& vm = testkit::JavaVm::instance();
        engine::JniHelper::setJavaVM(vm.vm());
        context = vm.newContext();
        EXPECT_TRUE(engine::JniHelper::setClassLoaderFrom(context));
        testkit::JavaCallLog::reset();
    }
    ~JavaSide() {
        testkit::JavaCallLog::reset();
        testkit::JavaVm::instance().env()->DeleteGlobalRef(context);
    }
    jobject context = nullptr;
};

// JavaSide comes first among the bases, so the VM starts before the harness.
class WidgetTest : protected JavaSide, public SceneTest {
protected:
    WidgetTest() : overlay(engine::Node::create()) {
        h.director()->setNotificationNode(overlay);
        GameSharedService::getGameInstance()->setNotificationRootNode(overlay);
        RMAddShortcut::getInstance()->resetForTesting();
    }
    ~WidgetTest() override {
        RMAddShortcut::getInstance()->resetForTesting();
        GameSharedService::getGameInstance()->setNotificationRootNode(nullptr);
    }

    static size_t javaCalls(const std::string& method) { return testkit::JavaCallLog::count("PXJni", method); }
    static std::vector<std::string> flurryEvents() {
        std::vector<std::string> out;
        for (const auto& call : testkit::JavaCallLog::callsOf("PXJni", "logFlurryEvent")) out.push_back(call.arg(0));
        return out;
    }

    engine::Node* overlay;
};

} // namespace uitest
