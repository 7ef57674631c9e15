// Ads and analytics on the host's Java side, as the screens ask for them. Static functions
// only; each is one bridge call (PXJniBridge.h) or, where the platform has nothing to do, none.
#pragma once

class PXAD {
public:
    PXAD() = delete;

    // The sticky promotional widget of one kind (4 story scenes, 2 display scene, 1 mini-games).
    static void showStickee(bool show, int kind);
    static void showInmobi();  // always asks with true
    static void loadAD();
    static void removeAD();
    // The banner: true shows it, false hides it.
    static void showAD(bool show);
    static bool isCacheRewardedVideo();
    static void showRewardedVideo();
    static void showUnityAds();
    static void moveAdToTop();
    static void moveAdToBottom();
    static void showInterstritial();
    static void logFlurryTimedEvent(const char* name);
    static void logFlurryEvent(const char* name);
    static void endFlurryTimedEvent(const char* name);

    // Nothing to prepare on this platform.
    static void cacheInterstritial() {}
    static bool hasMoreApps() { return true; }
};
