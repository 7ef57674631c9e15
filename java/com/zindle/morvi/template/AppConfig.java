package com.zindle.morvi.template;

/**
 * Stand-in for the host class that reads the game's remote configuration and cross-promotion
 * choice. Only the natives matter; tests call them through com.lqt.testkit.NativeCaller.
 */
public final class AppConfig {
    private AppConfig() {}

    public static native boolean getIsStickee();
    public static native boolean getIsFriendGame();
    public static native float getFriendGameRate();
    public static native boolean getIsMoreGame();
    public static native float getShowCBRateMiniGame();
    public static native float getShowCBRateGame();
    public static native int getHBannerShowTime();
    public static native int getCustomCBDataTheId();
    public static native String getCustomCBDataName();
    public static native String getCustomCBDataBundleId();
    public static native String getCustomCBDataStoreURL();
    public static native String getCustomCBDataLocalImagePath();
    public static native void setCurrentCustomCBShowed();
}
