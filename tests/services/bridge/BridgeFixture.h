// A Java host for the bridge, with the debug log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/testing/LogCapture.h"
#include "tests/services/support/JavaHost.h"

// Gives each test a JavaHost of its own and a log capture that starts after the host is built and
// is dropped before the host goes. logLines and clearLog work on that capture, so they are valid
// only from SetUp to TearDown.
class BridgeFixture : public ::testing::Test {
protected:
    static constexpr const char* kPXJni = "com/zindle/morvi/template/PXJni";

    void SetUp() override {
        host_ = std::make_unique<JavaHost>();
        log_.emplace();
    }

    void TearDown() override {
        log_.reset();
        host_.reset();
    }

    static bool exceptionPending() { return JavaHost::exceptionPending(); }

    std::vector<std::string> logLines() { return log_->texts(); }
    void clearLog() { log_->clear(); }

private:
    std::unique_ptr<JavaHost> host_;
    std::optional<engine::testing::LogCapture> log_;  // from SetUp to TearDown
};
