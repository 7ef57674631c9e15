// The picture prefetcher, one per item kind (interstitial pictures, banner image strips): it
// fetches at most `cache` pictures ahead, one transfer at a time, into the SDK's writable
// directory, and looks at further apps of the server's list only once every picture of the
// current batch has been presented. A picture counts as downloaded when its file exists.
//
// A picture that fails waits for the retry timer (every kImageDownloadRetryInterval seconds)
// without holding back the pictures behind it: while it waits it takes no place of the cache
// and does not keep the next batch from being queued. A picture refused for its size, or whose
// URL is not http or https, is reported once and never fetched again in this process: asking
// again would only fetch the same refusal (a phone's data plan pays for each oversized body).
// Only one transfer runs at a time, however often a download is asked for.
//
// Threads: the SDK main thread (answers, the retry timer) and whichever thread reports a
// presentation. The lists are guarded by the manager's recursive lock, which is never held while
// a request is sent; lock order: the flow lock before this one.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Base/Defines/Console.h"
#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/Defines/LocalImagePath.h"
#include "quorbit/Base/Defines/StringUtil.h"
#include "quorbit/Base/Singleton.h"
#include "quorbit/Managers/Constants.h"
#include "quorbit/Managers/PictureFile.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/Platform/FileManager.h"
#include "quorbit/network/HttpClient.h"
#include "quorbit/network/HttpRequest.h"
#include "quorbit/network/HttpResponse.h"

namespace quorbit {

// The retry timer's key, one per item kind, so that the two managers never touch each other's.
template <class T> struct DownloadRetryKey;
template <> struct DownloadRetryKey<AppScreenItem> {
    static constexpr const char* value = "downloadScreenImageRetry";
};
template <> struct DownloadRetryKey<AppStickeeItem> {
    static constexpr const char* value = "downloadStickeeImageRetry";
};

template <class T> class DownloadManager {
public:
    using Completion = std::function<void(const T&, bool)>;

    static DownloadManager* getInstance() { return Singleton<DownloadManager<T>>::getInstance(); }

    virtual int getCache() const {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        return _cache;
    }
    // How many pictures may wait in the queue at once; a negative count allows none.
    virtual void setCache(int cache) {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        _cache = cache;
    }

    // Replaces the apps still to look at and starts fetching; a batch in progress goes on.
    void setApps(const std::vector<T>& apps) {
        {
            std::lock_guard<std::recursive_mutex> guard(_lock);
            _pending.assign(apps.begin(), apps.end());
            refill();
        }
        doDownload();
    }

    // The flow presented an app: once nothing of the batch is left to present, queue the next.
    void onAppPresented(const T& item) {
        {
            std::lock_guard<std::recursive_mutex> guard(_lock);
            auto it = std::find_if(_unpresented.begin(), _unpresented.end(),
                                   [&](const T& other) { return other.getScreenURL() == item.getScreenURL(); });
            if (it != _unpresented.end()) _unpresented.erase(it);
            if (batchStillShowing()) return;
            refill();
        }
        doDownload();
    }

    // The picture's place in the writable directory; empty when the app has no file name.
    std::string getLocalImagePathOfApp(const T& item) const {
        return LocalImagePath::pathOf(item.getPackage(), item.getScreenURL());
    }
    bool getAppIsDownloaded(const T& item) const {
        std::string path = getLocalImagePathOfApp(item);
        return !path.empty() && FileManager::getInstance()->isFileExist(path);
    }
    // Whether the app has its picture or may still get it: it has a file name and its picture was
    // not refused for good.
    bool canGetPicture(const T& item) const {
        if (getAppIsDownloaded(item)) return true;
        if (LocalImagePath::fileNameOf(item.getPackage(), item.getScreenURL()).empty()) return false;
        std::lock_guard<std::recursive_mutex> guard(_lock);
        return !_refused.count(item.getScreenURL());
    }
    // Called, on the SDK main thread and without this manager's lock, after a picture has been
    // refused for good: the flow may have nothing left to offer.
    void setPictureRefusedCallback(const std::function<void()>& callback) {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        _onRefused = callback;
    }

    // Whether an app with the same picture URL is in the download queue.
    bool getAppIsDownloading(const T& item) const {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        return std::any_of(_queue.begin(), _queue.end(),
                           [&](const T& other) { return other.getScreenURL() == item.getScreenURL(); });
    }

    // Fetches the first queued picture that is not waiting for its retry, unless a transfer of
    // this manager is already under way (its completion moves on by itself).
    void doDownload() {
        T item;
        {
            std::lock_guard<std::recursive_mutex> guard(_lock);
            if (_inFlight) return;
            auto it = std::find_if(_queue.begin(), _queue.end(),
                                   [&](const T& queued) { return !_waiting.count(queued.getScreenURL()); });
            if (it == _queue.end()) return;
            item = *it;
            _inFlight = true;
        }
        Console::log("App(%s) image download begin", item.getPackage().c_str());
        downloadApp(item, [this](const T& done, bool ok) { onDownloaded(done, ok); });
    }

    // Fetches one picture and writes it whole; the completion runs on the SDK main thread.
    void downloadApp(const T& item, const Completion& completion) {
        auto request = std::make_shared<network::HttpRequest>();
        request->setRequestType(network::HttpRequest::GET);
        request->setUrl(PictureFile::requestURLOf(item.getScreenURL()).c_str());
        request->setResponseCallback(
            [this, item, completion](network::HttpClient*, std::shared_ptr<network::HttpResponse> response) {
                const bool ok = store(item, response);
                if (completion) completion(item, ok);
            });
        network::HttpClient::getInstance()->send(request);
    }

    // Forgets every list, the cache count and the retry timer, as at process start. For tests.
    void resetForTesting() {
        {
            std::lock_guard<std::recursive_mutex> guard(_lock);
            _cache = 0;
            _pending.clear();
            _queue.clear();
            _unpresented.clear();
            _waiting.clear();
            _refused.clear();
            _onRefused = nullptr;
            _inFlight = false;
        }
        Schedule::getInstance()->unschedule(DownloadRetryKey<T>::value);
    }

private:
    friend class Singleton<DownloadManager<T>>;
    DownloadManager() = default;

    // Queued pictures that are not waiting for a retry: what the cache count limits.
    std::size_t activeCount() const {
        return static_cast<std::size_t>(std::count_if(
            _queue.begin(), _queue.end(), [&](const T& queued) { return !_waiting.count(queued.getScreenURL()); }));
    }

    // Some app of the batch is still to be presented and its picture is not failing.
    bool batchStillShowing() const {
        return std::any_of(_unpresented.begin(), _unpresented.end(),
                           [&](const T& item) { return !_waiting.count(item.getScreenURL()); });
    }

    void refill() {
        const std::size_t limit = _cache > 0 ? static_cast<std::size_t>(_cache) : 0;
        while (!_pending.empty() && activeCount() < limit) {
            T item = _pending.front();
            _pending.pop_front();
            if (getLocalImagePathOfApp(item).empty()) {
                // No file can hold it (no name, or a name that would make a path): never fetched.
                Console::log("App(%s) image has no local file name", item.getPackage().c_str());
                continue;
            }
            if (getAppIsDownloaded(item) || getAppIsDownloading(item) || _refused.count(item.getScreenURL())) continue;
            _queue.push_back(item);
            _unpresented.push_back(item);
        }
    }

    bool store(const T& item, const std::shared_ptr<network::HttpResponse>& response) {
        if (!response || !response->isSucceed()) {
            const long code = response ? response->getResponseCode() : -1;
            Error::handleError(Error::NetworkError, "Image Download",
                               StringUtil::format("Code: %d", static_cast<int>(code)));
            if (code == network::HttpClient::kCodeTooLarge || code == network::HttpClient::kCodeSchemeRefused) {
                std::lock_guard<std::recursive_mutex> guard(_lock);
                _refused.insert(item.getScreenURL());
            }
            return false;
        }
        const std::vector<char>& body = *response->getResponseData();
        if (body.empty()) return false;
        return PictureFile::writeWhole(getLocalImagePathOfApp(item), body);
    }

    // The timer is touched after the lock is released: its callback takes this lock under the
    // scheduler's, so the two are never taken the other way round.
    void onDownloaded(const T& item, bool ok) {
        bool anyWaiting = false;
        bool refused = false;
        std::function<void()> onRefused;
        {
            std::lock_guard<std::recursive_mutex> guard(_lock);
            _inFlight = false;
            refused = !ok && _refused.count(item.getScreenURL());
            if (ok || refused) {
                // Done with, for good or for this process: off the queue (a refused picture also
                // off the batch, which it can no longer hold back).
                const auto sameApp = [&](const T& other) {
                    return ok ? other.getStoreURL() == item.getStoreURL() : other.getScreenURL() == item.getScreenURL();
                };
                for (auto it = _queue.begin(); it != _queue.end();) {
                    if (sameApp(*it)) {
                        _waiting.erase(it->getScreenURL());
                        it = _queue.erase(it);
                    } else {
                        ++it;
                    }
                }
                if (refused) {
                    _unpresented.erase(std::remove_if(_unpresented.begin(), _unpresented.end(), sameApp),
                                       _unpresented.end());
                    if (!batchStillShowing()) refill();
                    onRefused = _onRefused;
                }
            } else {
                _waiting.insert(item.getScreenURL());
                // A failing picture keeps nothing back: its batch may be done otherwise.
                if (!batchStillShowing()) refill();
            }
            anyWaiting = !_waiting.empty();
        }
        Schedule* schedule = Schedule::getInstance();
        if (ok) {
            Console::log("App(%s) image download finish", item.getPackage().c_str());
        }
        if (ok || refused) {
            if (!anyWaiting) schedule->unschedule(DownloadRetryKey<T>::value);
        } else {
            schedule->schedule([this] { retryWaiting(); }, kImageDownloadRetryInterval, DownloadRetryKey<T>::value);
        }
        if (onRefused) onRefused();
        doDownload();
    }

    void retryWaiting() {
        {
            std::lock_guard<std::recursive_mutex> guard(_lock);
            _waiting.clear();
        }
        doDownload();
    }

    int _cache = 0;
    std::deque<T> _pending;           // the server's apps not yet looked at
    std::deque<T> _queue;             // pictures to fetch, in order
    std::vector<T> _unpresented;      // queued in this batch and not yet presented
    std::set<std::string> _waiting;   // picture URLs whose last fetch failed, until the retry
    std::set<std::string> _refused;   // picture URLs refused for good (size, scheme) in this process
    std::function<void()> _onRefused; // the flow's check after a refusal
    bool _inFlight = false;           // a transfer of this manager is under way
    mutable std::recursive_mutex _lock;
};

} // namespace quorbit
