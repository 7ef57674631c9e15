// The two promotion flows, interstitial ("screen", mode 0) and banner ("stickee", mode 1): each
// asks the server for a batch ("app/start", then "app/catch" once the batch is used up), hands
// its pictures to the prefetcher, offers the first available item, records presentations and
// clicks, and retries failed requests every 30 s. The banner flow also shows and rotates banners
// by itself while auto show is on.
//
// Threads: everything runs on the SDK main thread under the flow lock (recursive), which
// hasInterstitial also takes on a Java thread to read a consistent state. An operation that
// changes the flows takes the scheduler's timer lock first (FlowGuard); the readers take the
// flow lock alone. Lock order: timers, the flow lock, then a prefetcher's lock.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Base/Defines/RespondItemScreenCatch.h"
#include "quorbit/Base/Defines/RespondItemScreenStart.h"
#include "quorbit/Base/Defines/RespondItemStickeeCatch.h"
#include "quorbit/Base/Defines/RespondItemStickeeStart.h"
#include "quorbit/Base/Singleton.h"
#include "quorbit/Managers/FlowBatch.h"

namespace quorbit {

class AppManagerAux {
public:
    using WillDisplayCallback = std::function<void(const AppStickeeItem&)>;
    using WillCloseCallback = std::function<void()>;

    static AppManagerAux* getInstance() { return Singleton<AppManagerAux>::getInstance(); }
    static std::recursive_mutex& flowLock();

    // Stand for "no item" wherever an item is returned by reference.
    static const AppScreenItem AppScreenItemNull;
    static const AppStickeeItem AppStickeeItemNull;

    // The tracking store's start, then the flow's start request.
    void startScreen();
    void startStickee();
    void requestScreenStart();
    void requestStickeeStart();
    void requestScreenCatch();
    void requestStickeeCatch();

    // The first available item of the batch, or the Null item. The reference is valid while the
    // caller holds the flow lock (or until the flow next changes, on the main thread).
    const AppScreenItem& getCurrentAppScreenItem() const;
    const AppStickeeItem& getCurrentAppStickeeItem() const;
    // Valid, picture on disk, not presented in this batch, outside its click window.
    bool checkAppScreenItemIsAvailable(const AppScreenItem& item) const;
    bool checkAppStickeeItemIsAvailable(const AppStickeeItem& item) const;
    // A batch without a candidate left is emptied and a catch request sent.
    void checkAndRecatchScreen();
    void checkAndRecatchStickee();

    void setAppScreenIsPresented(const AppScreenItem& item);
    void setAppStickeeIsPresented(const AppStickeeItem& item);
    // Click window, click event, (banner: the next banner), then the store page.
    void setAppScreenIsClicked(const AppScreenItem& item);
    void setAppStickeeIsClicked(const AppStickeeItem& item);

    void startAutoShowStickeeApp();
    void stopAutoShowStickeeApp();
    // Shows the next available banner and schedules the next check (1 s while none is ready,
    // else the switch time when it is above 0).
    void checkAndShowStickee();

    void setStickeeAppWillDisplayCallback(const WillDisplayCallback& callback);
    void setStickeeAppWillCloseCallback(const WillCloseCallback& callback);

    // Answer handlers (on the SDK main thread).
    void onScreenStart(const RespondItemScreenStart& answer);
    void onStickeeStart(const RespondItemStickeeStart& answer);
    void onScreenCatch(const RespondItemScreenCatch& answer);
    void onStickeeCatch(const RespondItemStickeeCatch& answer);

    // Read-only views for tests and the public API.
    bool isScreenStarted() const;
    bool isStickeeStarted() const;
    std::vector<AppScreenItem> getScreenItems() const;
    std::vector<AppStickeeItem> getStickeeItems() const;
    float getSwitchTime() const;
    bool isAutoShow() const;

    // Back to the state at process start, timers of the flows stopped. For tests.
    void resetForTesting();

private:
    friend class Singleton<AppManagerAux>;
    AppManagerAux() = default;

    FlowBatch<AppScreenItem> _screen;
    FlowBatch<AppStickeeItem> _stickee;
    float _switchTime = 0.0f;
    bool _autoShow = false;
    WillDisplayCallback _willDisplay;
    WillCloseCallback _willClose;
};

} // namespace quorbit
