// A Java host for the bridge, with the debug log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/app/support/JavaHost.h"

class BridgeFixture : public ::testing::Test {
protected:
    static constexpr const char* kPXJni = "com/zindle/morvi/template/PXJni";

    void SetUp() override {
        host_ = std::make_unique<JavaHost>();
        previousSink_ = engine::setLogSink([this](const engine::LogLine& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            lines_.push_back(line.text);
        });
    }

    void TearDown() override {
        engine::setLogSink(previousSink_);
        host_.reset();
    }

    static bool exceptionPending() { return JavaHost::exceptionPending(); }

    std::vector<std::string> logLines() {
        std::lock_guard<std::mutex> lock(logMutex_);
        return lines_;
    }
    void clearLog() {
        std::lock_guard<std::mutex> lock(logMutex_);
        lines_.clear();
    }

private:
    std::unique_ptr<JavaHost> host_;
    engine::LogSink previousSink_;
    std::mutex logMutex_;
    std::vector<std::string> lines_;
};
