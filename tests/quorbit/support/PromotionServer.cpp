#include "tests/quorbit/support/PromotionServer.h"

#include <rapidjson/document.h>

#include "quorbit/Managers/Constants.h"

namespace quorbit::testing {

using testkit::HttpReply;
using testkit::HttpRequestRecord;

PromotionServer::PromotionServer() {
    for (const char* path : {"app/start", "app/catch", "app/show", "app/click"}) {
        _http.onRequest("POST", std::string("/") + path,
                        [this, path](const HttpRequestRecord& request) { return next(path, modeOf(request.body)); });
    }
    answer("app/show", "", "{}");
    answer("app/click", "", "{}");
    setQuorbitBaseURLForTesting(_http.baseUrl() + "/");
}

PromotionServer::~PromotionServer() { setQuorbitBaseURLForTesting(""); }

void PromotionServer::answer(const std::string& path, const std::string& mode, std::vector<HttpReply> replies) {
    std::lock_guard<std::mutex> guard(_lock);
    _replies[{path, mode}] = {std::move(replies), 0};
}

void PromotionServer::answer(const std::string& path, const std::string& mode, const std::string& body) {
    answer(path, mode, std::vector<HttpReply>{HttpReply::text(200, body, "application/json")});
}

HttpReply PromotionServer::next(const std::string& path, const std::string& mode) {
    std::lock_guard<std::mutex> guard(_lock);
    auto it = _replies.find({path, mode});
    if (it == _replies.end()) it = _replies.find({path, ""});
    if (it == _replies.end() || it->second.first.empty()) return HttpReply::text(404, "");
    auto& [replies, index] = it->second;
    HttpReply reply = replies[index];
    if (index + 1 < replies.size()) ++index;
    return reply;
}

void PromotionServer::addPicture(const std::string& name, const std::string& bytes) {
    _http.on("GET", "/pics/" + name, HttpReply::text(200, bytes, "image/png"));
}

void PromotionServer::pictureReplies(const std::string& name, std::vector<HttpReply> replies) {
    _http.onSequence("GET", "/pics/" + name, std::move(replies));
}

std::string PromotionServer::picture(const std::string& name) const { return _http.url("/pics/" + name); }

std::vector<HttpRequestRecord> PromotionServer::requestsTo(const std::string& path, const std::string& mode) const {
    std::vector<HttpRequestRecord> out;
    for (const auto& request : _http.requests()) {
        if (request.path != "/" + path) continue;
        if (!mode.empty() && modeOf(request.body) != mode) continue;
        out.push_back(request);
    }
    return out;
}

std::size_t PromotionServer::count(const std::string& path, const std::string& mode) const {
    return requestsTo(path, mode).size();
}

std::size_t PromotionServer::pictureRequests(const std::string& name) const { return count("pics/" + name); }

std::string PromotionServer::modeOf(const std::string& body) {
    rapidjson::Document d;
    d.Parse(body.c_str());
    if (d.HasParseError() || !d.IsObject() || !d.HasMember("mode") || !d["mode"].IsString()) return "";
    return d["mode"].GetString();
}

int PromotionServer::eventCount(const std::string& body) {
    rapidjson::Document d;
    d.Parse(body.c_str());
    if (d.HasParseError() || !d.IsArray()) return -1;
    return static_cast<int>(d.Size());
}

std::vector<std::string> PromotionServer::targets(const std::string& body) {
    std::vector<std::string> out;
    rapidjson::Document d;
    d.Parse(body.c_str());
    if (d.HasParseError() || !d.IsArray()) return out;
    for (const auto& event : d.GetArray()) {
        if (event.IsObject() && event.HasMember("target_package") && event["target_package"].IsString())
            out.push_back(event["target_package"].GetString());
    }
    return out;
}

namespace {

std::string number(double value) {
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

} // namespace

std::string stickeeAnswer(const std::vector<StickeeApp>& apps, double time, double method, int cache,
                          double switchTime) {
    std::string body = "{\"time\":" + number(time) + ",\"method\":" + number(method) +
                       ",\"cache\":" + std::to_string(cache) + ",\"stickee_time\":" + number(switchTime) +
                       ",\"stickee_close\":1,\"time_interval\":120,\"apps\":[";
    for (std::size_t i = 0; i < apps.size(); ++i) {
        if (i) body += ",";
        body += "{\"package\":\"" + apps[i].package + "\",\"store_url\":\"" + apps[i].storeURL +
                "\",\"stickee_url\":\"" + apps[i].stripURL + "\",\"stickee_frame\":8,\"stickee_speed\":500}";
    }
    return body + "]}";
}

std::string screenAnswer(const std::vector<ScreenApp>& apps, double time, double method, int cache) {
    std::string body = "{\"time\":" + number(time) + ",\"method\":" + number(method) +
                       ",\"frame\":3,\"cache\":" + std::to_string(cache) + ",\"time_interval\":120,\"apps\":[";
    for (std::size_t i = 0; i < apps.size(); ++i) {
        if (i) body += ",";
        body += "{\"package\":\"" + apps[i].package + "\",\"store_url\":\"" + apps[i].storeURL +
                "\",\"screen_url\":\"" + apps[i].pictureURL + "\"}";
    }
    return body + "]}";
}

} // namespace quorbit::testing
