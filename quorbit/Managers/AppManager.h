// The flows' face towards the public API: forwards to AppManagerAux and, when a flow starts,
// installs that flow's restart (the flow starts again after a long absence).
#pragma once

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Base/Singleton.h"
#include "quorbit/Managers/AppManagerAux.h"

namespace quorbit {

class AppManager {
public:
    static AppManager* getInstance() { return Singleton<AppManager>::getInstance(); }

    void startScreen();
    void startStickee();
    // The item the interstitial would show now, or the Null item; hold the flow lock while using
    // the reference off the main thread.
    virtual const AppScreenItem& getCurrentAppScreenItem() const;
    void setAppIsPresented(const AppScreenItem& item);
    void setAppIsClicked(const AppScreenItem& item);
    void setAppIsClicked(const AppStickeeItem& item);
    void startAutoShowStickeeApp();
    void stopAutoShowStickeeApp();
    void setStickeeAppWillDisplayCallback(const AppManagerAux::WillDisplayCallback& callback);
    void setStickeeAppWillCloseCallback(const AppManagerAux::WillCloseCallback& callback);

protected:
    AppManager() = default;
    ~AppManager() = default;

private:
    friend class Singleton<AppManager>;
};

} // namespace quorbit
