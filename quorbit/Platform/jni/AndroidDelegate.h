// The delegate of the Android platform: every report goes to the static method of the same name
// of the Java class MorviGameShowResponder. A method that cannot be found is skipped (and
// shouldDisplayInterstitial answers false). One instance, made when the library loads.
#pragma once

#include "quorbit/MorviGameShowDelegate.h"

class AndroidDelegate : public MorviGameShowDelegate {
public:
    static AndroidDelegate* getInstance();

    bool shouldDisplayInterstitial() override;
    void didDisplayInterstitial() override;
    void didCloseInterstitial() override;
    void didClickInterstitial() override;
    void didDisplayStickee() override;
    void didCloseStickee() override;
    void didClickStickee() override;
    void didReciveError(const std::string& name, const std::string& event, const std::string& reason) override;

    static constexpr const char* kJavaClass = "com/taldo/morvigameshow/MorviGameShowResponder";
};
