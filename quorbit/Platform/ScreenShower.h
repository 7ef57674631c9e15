// The interstitial view controller: holds the item to show and four callbacks (should-show,
// did-show, did-close, did-click), each given the item shown. getInstance() gives the platform's
// one implementation (ScreenShowerAndroid, which shows nothing). SDK main thread only.
#pragma once

#include <functional>

#include "quorbit/Base/Defines/AppScreenItem.h"

namespace quorbit {

class ScreenShower {
public:
    using ShouldShowCallback = std::function<bool(const AppScreenItem&)>;
    using Callback = std::function<void(const AppScreenItem&)>;

    static ScreenShower* getInstance();

    virtual void show() {}
    virtual void setShouldShowAppCallback(const ShouldShowCallback& callback) { _shouldShow = callback; }
    virtual void setDidShowAppCallback(const Callback& callback) { _didShow = callback; }
    virtual void setDidCloseAppCallback(const Callback& callback) { _didClose = callback; }
    virtual void setDidClickAppCallback(const Callback& callback) { _didClick = callback; }

    void setAppScreenItem(const AppScreenItem& item) { _item = item; }
    const AppScreenItem& getAppScreenItem() const { return _item; }

protected:
    ScreenShower() = default;
    ~ScreenShower() = default;

    ShouldShowCallback _shouldShow;
    Callback _didShow;
    Callback _didClose;
    Callback _didClick;
    AppScreenItem _item;
};

} // namespace quorbit
