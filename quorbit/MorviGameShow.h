// The SDK's public face: start it with a delegate, cache and show interstitials, cache, show and
// hide the banner. It forwards to the flows (quorbit::AppManager) on the SDK main thread and
// wires the views to the flows and to the delegate.
//
// Threads: any thread may call. startWithDelegate runs at once; hasInterstitial answers at once
// under the flow lock; everything else is posted to the SDK main thread and runs, in the order
// posted, at its next main-loop update.
#pragma once

class MorviGameShowDelegate;

class MorviGameShow {
public:
    // Passed on unchanged to the banner view.
    enum StickeePosition : int { StickeePositionBottom = 0, StickeePositionTop = 1 };

    // Stores the delegate and routes errors to it; sends nothing. Calling it again replaces the
    // delegate: once it returns, the previous delegate is not called any more, and no call to it
    // is in progress.
    static bool startWithDelegate(MorviGameShowDelegate* delegate);
    static void cacheInterstitial();
    // True when an interstitial item is available now.
    static bool hasInterstitial();
    static void showInterstitial();
    static void cacheStickee();
    static void showStickee(StickeePosition position);
    static void hideStickee();
};
