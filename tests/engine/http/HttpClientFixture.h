// A loopback server, the shared HTTP client with short time-outs, and a game thread: the test's
// own thread, which runs the scheduler's hand-over while it waits.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/testing/LogCapture.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/HttpClient.h"
#include "tests/support/http_server/HttpServer.h"

struct Delivered {
    std::string url;
    std::string tag;
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string effectiveUrl;
    std::thread::id thread;
    engine::HttpRequest* request = nullptr;
};

class HttpClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::HttpClient::destroyInstance();
        client_ = engine::HttpClient::getInstance();
        client_->setTimeoutForConnectMs(2000);
        client_->setTimeoutForReadMs(5000);
        log_.emplace();
    }

    void TearDown() override {
        engine::HttpClient::destroyInstance();
        pumpFrames(2); // lets dropped hand-overs give their requests back
        log_.reset();
    }

    // Sends a request whose response is recorded in `delivered_`.
    engine::HttpRequest* send(const std::string& url, const std::string& tag = "",
                              engine::HttpRequest::Type type = engine::HttpRequest::Type::GET,
                              const std::string& body = "") {
        auto* request = new engine::HttpRequest();
        request->setUrl(url);
        request->setTag(tag);
        request->setRequestType(type);
        if (!body.empty()) request->setRequestData(body.data(), body.size());
        request->setResponseCallback([this](engine::HttpClient*, engine::HttpResponse* response) {
            Delivered d;
            d.request = response->getHttpRequest();
            d.url = d.request->getUrl();
            d.tag = d.request->getTag();
            d.succeeded = response->isSucceed();
            d.code = response->getResponseCode();
            d.body = response->getResponseDataString();
            d.error = response->getErrorBuffer();
            d.effectiveUrl = response->getEffectiveUrl();
            d.thread = std::this_thread::get_id();
            delivered_.push_back(d);
        });
        client_->send(request);
        return request;
    }

    static void pumpFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->getScheduler()->update(1.0f / 60);
    }

    // Runs frames until `count` responses arrived; bounded.
    bool waitForDeliveries(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (delivered_.size() < count && std::chrono::steady_clock::now() < deadline) {
            pumpFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return delivered_.size() >= count;
    }

    bool logged(const std::string& part) { return log_->contains(part); }

    testkit::HttpServer server_;
    engine::HttpClient* client_ = nullptr;
    std::vector<Delivered> delivered_;

private:
    std::optional<engine::testing::LogCapture> log_;  // from SetUp to TearDown
};
