// A headless game (the test kit's harness: fresh writable directory and store, set clock, seeded
// random source, captured log), a loopback static-file server standing in for the configuration
// host, and the shared HTTP client. The configuration singletons start each test as a new
// process would.
//
// Responses reach the game thread through the scheduler's hand-over; settle() runs only that
// hand-over (game time stands still) until every request sent so far, and every request those
// responses sent in turn, has been answered.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "services/AppConfigAux.h"
#include "services/AppConfigServer.h"
#include "services/CustomCBImageDownload.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/testing/Harness.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/http_server/HttpServer.h"

class AppConfigFixture : public ::testing::Test {
protected:
    static constexpr const char* kVersionPath = "/taldores/projconfig/test/android/config/1.2.ver.json";
    static constexpr const char* kConfigPath = "/taldores/projconfig/test/android/config/1.2.json";
    static constexpr const char* kListBase = "/taldores/ccbconfig/configzc/android/";

    void SetUp() override {
        harness_ = std::make_unique<engine::testing::Harness>();
        engine::HttpClient::destroyInstance();
        engine::HttpClient::getInstance()->setTimeoutForConnectMs(2000);
        engine::HttpClient::getInstance()->setTimeoutForReadMs(5000);
        AppConfigAux::getInstance()->forgetState();
        AppConfigServer::setOrigins(server_.baseUrl(), server_.baseUrl());
        savedResourceRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
        savedSearchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        siteRoot_ = harness_->writablePath() + "site/";
        std::filesystem::create_directories(siteRoot_);
        server_.serveDirectory("/taldores", siteRoot_ + "taldores");
    }

    void TearDown() override {
        engine::HttpClient::destroyInstance();
        AppConfigAux::getInstance()->forgetState();
        AppConfigServer::setHost(AppConfigServer::defaultHost());
        engine::FileUtils::getInstance()->setResourceRoot(savedResourceRoot_);
        harness_.reset();
    }

    engine::testing::Harness& h() { return *harness_; }
    AppConfigAux* aux() { return AppConfigAux::getInstance(); }

    // A file the static server hands out, under its URL path.
    void publish(const std::string& urlPath, const std::string& content) {
        const std::filesystem::path file = siteRoot_ + urlPath.substr(1);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    std::string listPath(const std::string& version) const { return kListBase + version + ".json"; }

    // A real PNG of a few pixels.
    static std::string pngBytes() {
        static const std::string bytes = [] {
            const TempDir scratch;  // of this process: test cases run side by side
            const std::string path = scratch.path() + "picture.png";
            std::vector<uint8_t> rgba(4 * 4 * 4, 0xC0);
            engine::Image image;
            EXPECT_TRUE(image.initWithRawData(rgba.data(), 4, 4));
            EXPECT_TRUE(image.saveToFile(path));
            std::ifstream in(path, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }();
        return bytes;
    }

    // A list document of entries "id|bundle|imageURL".
    static std::string listJson(const std::vector<std::tuple<int, std::string, std::string>>& entries) {
        std::string out = "[";
        for (const auto& [id, bundle, image] : entries) {
            if (out.size() > 1) out += ",";
            out += "{\"id\":" + std::to_string(id) + ",\"name\":\"App " + std::to_string(id) + "\",\"bundleId\":\"" +
                   bundle + "\",\"imageURL\":\"" + image + "\",\"storeURL\":\"https://store.test/" + bundle + "\"}";
        }
        return out + "]";
    }

    std::size_t requestsFor(const std::string& path) const {
        const auto all = server_.requests();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [&](const testkit::HttpRequestRecord& r) { return r.path == path; }));
    }
    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& r : server_.requests())
            if (r.path != "/probe") paths.push_back(r.path);
        return paths;
    }

    static void pump() { engine::Director::getInstance()->getScheduler()->update(0); }

    // The client performs requests one at a time in sending order and answers in that order, so
    // when a probe is answered, everything sent before it has been answered too. When nothing
    // reached the server between two probes, nothing was sent while the first one's answer was
    // awaited: all is answered and nothing more will be sent.
    void settle() {
        std::string previous;
        for (int round = 1; round < 100; ++round) {
            const std::string probe = "/probe?n=" + std::to_string(++probes_);
            bool answered = false;
            auto* request = new engine::HttpRequest();
            request->setUrl(server_.url(probe));
            request->setResponseCallback([&answered](engine::HttpClient*, engine::HttpResponse*) { answered = true; });
            engine::HttpClient::getInstance()->send(request);
            request->release();
            for (int i = 0; !answered && i < 20000; ++i) {
                pump();
                if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_TRUE(answered) << "the probe was never answered";
            if (!previous.empty() && arrivedRightAfter(previous, probe)) return;
            previous = probe;
        }
        FAIL() << "requests kept coming";
    }

    bool arrivedRightAfter(const std::string& first, const std::string& second) const {
        const auto all = server_.requests();
        for (std::size_t i = 0; i + 1 < all.size(); ++i)
            if (all[i].target == first) return all[i + 1].target == second;
        return false;
    }

    static std::string stored(const char* key) { return engine::UserDefault::getInstance()->getStringForKey(key, ""); }
    std::string writable(const std::string& name) const { return harness_->writablePath() + name; }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // Resources without the fallback documents: an empty resource root and no search paths.
    void useEmptyResources() {
        const std::string root = harness_->writablePath() + "no_resources/";
        std::filesystem::create_directories(root);
        engine::FileUtils::getInstance()->setResourceRoot(root);
        engine::FileUtils::getInstance()->setSearchPaths({});
    }
    // The generated resource tree, with the fallback documents and pictures.
    void useShippedResources() {
        engine::FileUtils::getInstance()->setResourceRoot(savedResourceRoot_);
        engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
    }

    testkit::HttpServer server_;

private:
    std::unique_ptr<engine::testing::Harness> harness_;
    std::string savedResourceRoot_;
    std::vector<std::string> savedSearchPaths_;
    int probes_ = 0;
    std::string siteRoot_;
};
