package com.zindle.morvi.template;

/**
 * Stand-in for the host class that reports back to the game: video ends, the offer bar, the
 * writable directory and notices the game only logs. Only the natives matter.
 */
public final class PubShareService {
    private PubShareService() {}

    public static native void pictureDidSave(int result);
    public static native void changeTotalMoney(int money);
    public static native void didReceiveRewardResponse(boolean flag, String iconUrl, String appName, String appUrl,
            String appId, String localUrl);
    public static native void didFailToReceiveRewardResponse();
    public static native void didCompleteVideo();
    public static native void onUnityAdsVideoCompleted();
    public static native void showWarnVideo();
    public static native void removeWarnVideo();
    public static native void endDirector();
    public static native void setWritablePaht(String path);
}
