#include "quorbit/Managers/WebManager.h"

#include <memory>
#include <string>

#include "quorbit/Base/Defines/Console.h"
#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/Defines/RespondItemClick.h"
#include "quorbit/Base/Defines/RespondItemScreenCatch.h"
#include "quorbit/Base/Defines/RespondItemScreenStart.h"
#include "quorbit/Base/Defines/RespondItemShow.h"
#include "quorbit/Base/Defines/RespondItemStickeeCatch.h"
#include "quorbit/Base/Defines/RespondItemStickeeStart.h"
#include "quorbit/Base/Defines/StringUtil.h"
#include "quorbit/Managers/Constants.h"
#include "quorbit/network/HttpClient.h"
#include "quorbit/network/HttpRequest.h"
#include "quorbit/network/HttpResponse.h"

namespace quorbit {
namespace {

using network::HttpClient;
using network::HttpRequest;
using network::HttpResponse;

template <class List> std::string bundleList(const List& apps) {
    std::string text = "{\n";
    for (const auto& app : apps)
        text += "\t" + app.getPackage() + "\n";
    return text + "}";
}

void logAnswer(const RespondItemScreenStart& r) {
    Console::log("Screen Start Respond!\nBundles:%s\nFrame:%d\tCache:%d", bundleList(r.getApps()).c_str(),
                 TypeConvert::toInt(r.getFrame()), r.getCache());
}
void logAnswer(const RespondItemStickeeStart& r) {
    Console::log("Stickee Start Respond!\nBundles:%s\nStickeeTime:%f\tStickeeClose:%d\tCache:%d",
                 bundleList(r.getApps()).c_str(), static_cast<double>(r.getSwitchTime()), r.getShowClose() ? 1 : 0,
                 r.getCache());
}
void logAnswer(const RespondItemScreenCatch& r) {
    Console::log("Screen Catch Respond!\nBundles:%s\nFrame:%d\tCache:%d", bundleList(r.getApps()).c_str(),
                 TypeConvert::toInt(r.getFrame()), r.getCache());
}
void logAnswer(const RespondItemStickeeCatch& r) {
    Console::log("Stickee Catch Respond!\nBundles:%s\nStickeeTime:%f\tStickeeClose:%d\tCache:%d",
                 bundleList(r.getApps()).c_str(), static_cast<double>(r.getSwitchTime()), r.getShowClose() ? 1 : 0,
                 r.getCache());
}
void logAnswer(const RespondItemShow& r) { Console::log("Show Respond %d!", r.getSuccess() ? 1 : 0); }
void logAnswer(const RespondItemClick& r) { Console::log("Click Respond %d!", r.getSuccess() ? 1 : 0); }

// Steps shared by the six endpoints: POST the body, then decode the answer into a fresh Answer
// record on the SDK main thread and hand it to the callback.
template <class Answer>
void post(const char* path, const std::string& body, const char* requestLine, const char* event,
          const WebManager::Callback& callback) {
    auto request = std::make_shared<HttpRequest>();
    request->setRequestType(HttpRequest::POST);
    request->setUrl((quorbitBaseURL() + path).c_str());
    Console::log("%s", requestLine);
    request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
    std::string eventName = event;
    request->setResponseCallback([callback, eventName](HttpClient*, std::shared_ptr<HttpResponse> response) {
        Answer answer;
        if (!response || !response->isSucceed()) {
            answer.setSuccess(false);
            // The code is a long; "%d" needs an int.
            const int code = response ? static_cast<int>(response->getResponseCode()) : -1;
            Error::handleError(Error::NetworkError, eventName, StringUtil::format("Code: %d", code));
        } else {
            const std::vector<char>& data = *response->getResponseData();
            answer.setSuccess(answer.deserialize(std::string(data.begin(), data.end())));
            logAnswer(answer);
        }
        if (callback) callback(answer);
    });
    HttpClient::getInstance()->send(request);
}

} // namespace

void WebManager::sendScreenStartRequest(const TracedItemScreenStart& item, const Callback& callback) {
    post<RespondItemScreenStart>("app/start", item.serialize(), "Screen Start Request!", "Screen Start Request",
                                 callback);
}

void WebManager::sendStickeeStartRequest(const TracedItemStickeeStart& item, const Callback& callback) {
    post<RespondItemStickeeStart>("app/start", item.serialize(), "Stickee Start Request!", "Stickee Start Request",
                                  callback);
}

void WebManager::sendScreenCatchRequest(const TracedItemScreenCatch& item, const Callback& callback) {
    post<RespondItemScreenCatch>("app/catch", item.serialize(), "Screen Catch Request!", "Screen Catch Request",
                                 callback);
}

void WebManager::sendStickeeCatchRequest(const TracedItemStickeeCatch& item, const Callback& callback) {
    post<RespondItemStickeeCatch>("app/catch", item.serialize(), "Stickee Catch Request!", "Stickee Catch Request",
                                  callback);
}

void WebManager::sendShowRequest(const TracedItemShowGroup& item, const Callback& callback) {
    post<RespondItemShow>("app/show", item.serialize(), "Show Request!", "Show Request", callback);
}

void WebManager::sendClickRequest(const TracedItemClickGroup& item, const Callback& callback) {
    post<RespondItemClick>("app/click", item.serialize(), "Click Request!", "Click Request", callback);
}

} // namespace quorbit
