// The embedded VM handed to the engine's JNI utilities the way the host does it: the VM at load,
// then the application context for its class loader. Log lines are captured.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"
#include "tests/support/jvm/JavaCallLog.h"
#include "tests/support/jvm/JavaVm.h"

class JniFixture : public ::testing::Test {
protected:
    static constexpr const char* kPXJni = "com/zindle/morvi/template/PXJni";
    static constexpr const char* kProbe = "com/lqt/testkit/Probe";

    void SetUp() override {
        testkit::JavaVm& vm = testkit::JavaVm::instance();
        engine::JniHelper::setJavaVM(vm.vm());
        context_ = vm.newContext();
        ASSERT_TRUE(engine::JniHelper::setClassLoaderFrom(context_));
        testkit::JavaCallLog::reset();
        previous_ = engine::setLogSink([this](const engine::LogLine& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            lines_.push_back(line.text);
        });
    }

    void TearDown() override {
        engine::setLogSink(previous_);
        testkit::JavaCallLog::reset();
        testkit::JavaVm::instance().env()->DeleteGlobalRef(context_);
    }

    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> lock(logMutex_);
        return lines_;
    }

    bool logged(const std::string& part) {
        for (const auto& line : lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    JNIEnv* env() { return testkit::JavaVm::instance().env(); }

    jobject context_ = nullptr;

private:
    engine::LogSink previous_;
    std::mutex logMutex_;
    std::vector<std::string> lines_;
};
