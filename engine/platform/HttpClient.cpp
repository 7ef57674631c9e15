#include "engine/platform/HttpClient.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

HttpClient*& instanceSlot() {
    static HttpClient* client = nullptr;
    return client;
}

// The URL as a single printable log line.
std::string printable(const std::string& url) {
    std::string out = url;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

} // namespace

HttpClient* HttpClient::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    if (!instanceSlot()) instanceSlot() = new HttpClient();
    return instanceSlot();
}

void HttpClient::destroyInstance() {
    HttpClient* client = nullptr;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        client = instanceSlot();
        instanceSlot() = nullptr;
    }
    delete client;
}

HttpClient::HttpClient() : worker_([this] { run(); }) {}

HttpClient::~HttpClient() {
    shared_->alive = false; // responses already handed over are dropped when they come up
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    for (HttpRequest* request : queue_) request->release();
}

void HttpClient::setTimeoutForConnectMs(long ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.connectTimeoutMs = ms;
}

long HttpClient::getTimeoutForConnectMs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.connectTimeoutMs;
}

void HttpClient::setTimeoutForReadMs(long ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.readTimeoutMs = ms;
}

long HttpClient::getTimeoutForReadMs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.readTimeoutMs;
}

void HttpClient::setMaxBodySize(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.maxBodyBytes = bytes;
}

std::size_t HttpClient::getMaxBodySize() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.maxBodyBytes;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    std::string refusal = HttpTransfer::refusalReason(request->getUrl());
    if (refusal.empty() && request->getRequestType() == HttpRequest::Type::UNKNOWN) refusal = "unknown request type";
    if (!refusal.empty()) {
        engine::log("HttpClient: refused %s: %s", refusal.c_str(), printable(request->getUrl()).c_str());
        HttpTransferResult result;
        result.error = "refused " + refusal;
        deliver(request, std::move(result));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(request);
    }
    wake_.notify_one();
}

void HttpClient::run() {
    for (;;) {
        HttpRequest* request = nullptr;
        HttpTransferSettings settings;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = queue_.front();
            queue_.pop_front();
            settings = settings_;
        }
        // The request is not changed while it is in flight; only its fields are read here.
        HttpTransferResult result = HttpTransfer::perform(request->getRequestType(), request->getUrl(),
                                                          request->getHeaders(), request->getRequestData(), settings,
                                                          stopping_);
        if (stopping_) {
            // The destructor releases only what is queued; this one is ours to drop. The game
            // thread is the one running the destructor, so the release happens there.
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_front(request);
            return;
        }
        deliver(request, std::move(result));
    }
}

void HttpClient::deliver(HttpRequest* request, HttpTransferResult result) {
    std::shared_ptr<Shared> shared = shared_;
    // The hand-over owns the request: if the game thread drops it unrun (a director reset),
    // the request is still released.
    std::shared_ptr<HttpRequest> owned(request, [](HttpRequest* r) { r->release(); });
    auto deliverOnGameThread = [this, shared, owned = std::move(owned), result = std::move(result)]() mutable {
        HttpRequest* request = owned.get();
        if (shared->alive) {
            auto* response = new HttpResponse(request);
            response->setSucceed(result.succeeded);
            response->setResponseCode(result.status);
            response->setResponseData(std::move(result.body));
            response->setErrorBuffer(result.error);
            response->setEffectiveUrl(result.effectiveUrl);
            ccHttpRequestCallback callback = request->getCallback();
            if (callback) callback(this, response);
            response->release();
        }
    };
    Director::getInstance()->getScheduler()->performFunctionInGameThread(std::move(deliverOnGameThread));
}

} // namespace engine
