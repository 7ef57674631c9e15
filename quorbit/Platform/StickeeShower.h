// The banner view controller: the banner item and position, and three callbacks (did-show,
// did-close, did-click) that the Java banner view's events reach. getInstance() gives the
// platform's one implementation (StickeeShowerAndroid).
//
// Threads: the item, position, show and hide belong to the SDK main thread; the callback slots
// are under a lock, as the banner natives read them on the Java thread that reports an event
// (a getter hands out a copy, called after the lock is released).
#pragma once

#include <functional>
#include <mutex>

#include "quorbit/Base/Defines/AppStickeeItem.h"

namespace quorbit {

class StickeeShower {
public:
    // Where the banner stands; only the Java banner view gives the values a meaning.
    enum Position : int { PositionBottom = 0, PositionTop = 1 };
    using Callback = std::function<void(const AppStickeeItem&)>;

    static StickeeShower* getInstance();

    virtual Position getPosition() const { return _position; }
    virtual void setPosition(Position position) { _position = position; }
    virtual void show() {}
    virtual void hide() {}
    virtual void setAppStickeeItem(const AppStickeeItem& item) { _item = item; }
    virtual const AppStickeeItem& getAppStickeeItem() const { return _item; }
    virtual void setDidShowAppCallback(const Callback& callback);
    virtual void setDidCloseAppCallback(const Callback& callback);
    virtual void setDidClickAppCallback(const Callback& callback);
    virtual Callback getDidShowAppCallback() const;
    virtual Callback getDidCloseAppCallback() const;
    virtual Callback getDidClickAppCallback() const;

protected:
    StickeeShower() = default;
    ~StickeeShower() = default;

private:
    Position _position = PositionBottom;
    mutable std::mutex _slotLock;
    Callback _didShow;
    Callback _didClose;
    Callback _didClick;
    AppStickeeItem _item;
};

} // namespace quorbit
