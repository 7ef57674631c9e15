package com.taldo.morvigameshow;

import android.content.Context;

/**
 * Stand-in for the SDK's Java facade: it only declares the natives the SDK library exports, so
 * tests reach them the way the host does (com.lqt.testkit.NativeCaller).
 */
public final class MorviGameShow {
    private MorviGameShow() {}

    public static native boolean start();
    public static native void cacheInterstitial();
    public static native boolean hasInterstitial();
    public static native void showInterstitial();
    public static native void cacheStickee();
    public static native void showStickee(int position);
    public static native void hideStickee();
    public static native void nativeMainLoop();
    public static native void nativeSetContext(Context context);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
