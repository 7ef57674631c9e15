#include "quorbit/Platform/StickeeShower.h"

#include "quorbit/Platform/jni/StickeeShowerAndroid.h"

namespace quorbit {

StickeeShower* StickeeShower::getInstance() {
    static StickeeShowerAndroid instance;
    return &instance;
}

void StickeeShower::setDidShowAppCallback(const Callback& callback) {
    std::lock_guard<std::mutex> guard(_slotLock);
    _didShow = callback;
}

void StickeeShower::setDidCloseAppCallback(const Callback& callback) {
    std::lock_guard<std::mutex> guard(_slotLock);
    _didClose = callback;
}

void StickeeShower::setDidClickAppCallback(const Callback& callback) {
    std::lock_guard<std::mutex> guard(_slotLock);
    _didClick = callback;
}

StickeeShower::Callback StickeeShower::getDidShowAppCallback() const {
    std::lock_guard<std::mutex> guard(_slotLock);
    return _didShow;
}

StickeeShower::Callback StickeeShower::getDidCloseAppCallback() const {
    std::lock_guard<std::mutex> guard(_slotLock);
    return _didClose;
}

StickeeShower::Callback StickeeShower::getDidClickAppCallback() const {
    std::lock_guard<std::mutex> guard(_slotLock);
    return _didClick;
}

} // namespace quorbit
