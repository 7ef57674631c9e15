package com.zindle.morvi.template;

import com.lqt.testkit.CallLog;

/**
 * Stand-in for the host's service class that the game calls for ads, analytics, sharing, dialogs,
 * system pages and app queries. Every call is recorded; answers are what the test scripted, else
 * false, 0 or null.
 */
public final class PXJni {
    private static final String C = "PXJni";

    private PXJni() {}

    public static void showMCAdStickee(boolean show, int kind) { CallLog.record(C, "showMCAdStickee", show, kind); }
    public static void loadInmobi() { CallLog.record(C, "loadInmobi"); }
    public static void showInmobi(boolean show) { CallLog.record(C, "showInmobi", show); }
    public static void loadAD() { CallLog.record(C, "loadAD"); }
    public static void removeAD() { CallLog.record(C, "removeAD"); }
    public static void showAD(boolean show) { CallLog.record(C, "showAD", show); }
    public static void showMoreApp() { CallLog.record(C, "showMoreApp"); }
    public static void loadChartBoost() { CallLog.record(C, "loadChartBoost"); }
    public static void showTJ() { CallLog.record(C, "showTJ"); }

    public static boolean isCacheRewardedVideo() {
        CallLog.record(C, "isCacheRewardedVideo");
        return CallLog.booleanResult(C, "isCacheRewardedVideo", false);
    }

    public static void loadRewardedVideo() { CallLog.record(C, "loadRewardedVideo"); }
    public static void showUnityAds() { CallLog.record(C, "showUnityAds"); }

    public static boolean canShare() {
        CallLog.record(C, "canShare");
        return CallLog.booleanResult(C, "canShare", false);
    }

    public static void showPickPhotoWindow() { CallLog.record(C, "showPickPhotoWindow"); }
    public static void saveToAlbumWithFile(String path) { CallLog.record(C, "saveToAlbumWithFile", path); }
    public static void shareByEmailWithFile(String path) { CallLog.record(C, "shareByEmailWithFile", path); }
    public static void showNativeShareUI(String text, String path) { CallLog.record(C, "showNativeShareUI", text, path); }
    public static void showExitConfirmDlg() { CallLog.record(C, "showExitConfirmDlg"); }
    public static void moveAdTop() { CallLog.record(C, "moveAdTop"); }
    public static void moveAdDown() { CallLog.record(C, "moveAdDown"); }
    public static void showLoadingIndicator() { CallLog.record(C, "showLoadingIndicator"); }
    public static void hideLoadingIndicator() { CallLog.record(C, "hideLoadingIndicator"); }

    public static boolean shouldShowReward() {
        CallLog.record(C, "shouldShowReward");
        return CallLog.booleanResult(C, "shouldShowReward", false);
    }

    public static void loadRewardRequest(String text) { CallLog.record(C, "loadRewardRequest", text); }
    public static void cancleRewardRequest() { CallLog.record(C, "cancleRewardRequest"); }
    public static void showADInterstritial() { CallLog.record(C, "showADInterstritial"); }
    public static void open8822wUrl() { CallLog.record(C, "open8822wUrl"); }
    public static void addToScreen() { CallLog.record(C, "addToScreen"); }
    public static void logFlurryTimedEvent(String name) { CallLog.record(C, "logFlurryTimedEvent", name); }
    public static void logFlurryEvent(String name) { CallLog.record(C, "logFlurryEvent", name); }
    public static void endFlurryTimedEvent(String name) { CallLog.record(C, "endFlurryTimedEvent", name); }

    public static void setLocalNotification(int id, String title, String text, int seconds) {
        CallLog.record(C, "setLocalNotification", id, title, text, seconds);
    }

    public static void cancelLocalNotification(int id) { CallLog.record(C, "cancelLocalNotification", id); }
    public static void cancelIssuedNotification(int id) { CallLog.record(C, "cancelIssuedNotification", id); }

    public static String getAlbumPath() {
        CallLog.record(C, "getAlbumPath");
        return CallLog.stringResult(C, "getAlbumPath", null);
    }

    public static boolean isQuillampOpen() {
        CallLog.record(C, "isQuillampOpen");
        return CallLog.booleanResult(C, "isQuillampOpen", false);
    }

    public static void showQuillampAlert() { CallLog.record(C, "showQuillampAlert"); }

    public static boolean isAppInstalled(String packageName) {
        CallLog.record(C, "isAppInstalled", packageName);
        return CallLog.booleanResult(C, "isAppInstalled", false);
    }

    public static String getAppVersion() {
        CallLog.record(C, "getAppVersion");
        return CallLog.stringResult(C, "getAppVersion", null);
    }

    public static void showPrivacyPolicy() { CallLog.record(C, "showPrivacyPolicy"); }
}
