// A promotion server on 127.0.0.1 for the SDK's tests: "app/start" and "app/catch" answer by the
// request's mode (screen or stickee), "app/show" and "app/click" accept by default, pictures are
// served under "/pics/". Every answer can be scripted as a sequence (the last one repeats), so a
// fault can be followed by a good answer. The SDK's base URL points here while it lives.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/http_server/HttpServer.h"

namespace quorbit::testing {

class PromotionServer {
public:
    PromotionServer();
    ~PromotionServer();
    PromotionServer(const PromotionServer&) = delete;
    PromotionServer& operator=(const PromotionServer&) = delete;

    // `path` is "app/start", "app/catch", "app/show" or "app/click"; `mode` "screen", "stickee" or
    // "" (show and click).
    void answer(const std::string& path, const std::string& mode, std::vector<testkit::HttpReply> replies);
    void answer(const std::string& path, const std::string& mode, const std::string& body);

    // Serves `bytes` at "/pics/<name>"; picture(name) is its full URL.
    void addPicture(const std::string& name, const std::string& bytes);
    void pictureReplies(const std::string& name, std::vector<testkit::HttpReply> replies);
    std::string picture(const std::string& name) const;

    // The requests to an endpoint (and mode, when given), in arrival order.
    std::vector<testkit::HttpRequestRecord> requestsTo(const std::string& path, const std::string& mode = "") const;
    std::size_t count(const std::string& path, const std::string& mode = "") const;
    std::size_t pictureRequests(const std::string& name) const;

    testkit::HttpServer& http() { return _http; }

    // The request body's "mode" ("screen", "stickee"), "" when it has none.
    static std::string modeOf(const std::string& body);
    // Events in an "app/show" or "app/click" body (a JSON array); -1 when it is not one.
    static int eventCount(const std::string& body);
    // The "target_package" of each event of such a body.
    static std::vector<std::string> targets(const std::string& body);

private:
    testkit::HttpReply next(const std::string& path, const std::string& mode);

    testkit::HttpServer _http;
    mutable std::mutex _lock;
    std::map<std::pair<std::string, std::string>, std::pair<std::vector<testkit::HttpReply>, std::size_t>> _replies;
};

// Answer bodies.
struct StickeeApp {
    std::string package;
    std::string stripURL;
    std::string storeURL;
};
struct ScreenApp {
    std::string package;
    std::string pictureURL;
    std::string storeURL;
};
std::string stickeeAnswer(const std::vector<StickeeApp>& apps, double time, double method, int cache,
                          double switchTime);
std::string screenAnswer(const std::vector<ScreenApp>& apps, double time, double method, int cache);

} // namespace quorbit::testing
