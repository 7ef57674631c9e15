// What the SDK tells its host: displays, closes and clicks of the interstitial and the banner,
// and every error ("QBError_" + domain name, event, reason). Every call comes on the SDK main
// thread. The SDK does not own the delegate and never deletes it.
#pragma once

#include <string>

class MorviGameShowDelegate {
public:
    virtual bool shouldDisplayInterstitial() { return true; }
    virtual void didDisplayInterstitial() = 0;
    virtual void didCloseInterstitial() = 0;
    virtual void didClickInterstitial() = 0;
    virtual void didDisplayStickee() = 0;
    virtual void didCloseStickee() = 0;
    virtual void didClickStickee() = 0;
    virtual void didReciveError(const std::string& name, const std::string& event, const std::string& reason) = 0;

protected:
    MorviGameShowDelegate() = default;
    ~MorviGameShowDelegate() = default;
};
