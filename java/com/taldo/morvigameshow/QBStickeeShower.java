package com.taldo.morvigameshow;

import com.lqt.testkit.CallLog;

/**
 * Stand-in for the SDK's Java banner view. It records every call and keeps the last item handed
 * to it; tests act as the user with fireDisplay, fireClick and fireClose, which report to the
 * natives with that item's eight values, in the order setAppStickeeItemByList received them.
 */
public final class QBStickeeShower {
    private static final String C = "QBStickeeShower";

    private static String packageName;
    private static String stripURL;
    private static String storeURL;
    private static boolean showClose;
    private static int frames;
    private static float speed;
    private static String localImagePath;
    private static int tag;

    private QBStickeeShower() {}

    public static synchronized void setAppStickeeItemByList(String packageName, String stripURL, String storeURL,
            boolean showClose, int frames, float speed, String localImagePath, int tag) {
        CallLog.record(C, "setAppStickeeItemByList", packageName, stripURL, storeURL, showClose, frames, speed,
                localImagePath, tag);
        QBStickeeShower.packageName = packageName;
        QBStickeeShower.stripURL = stripURL;
        QBStickeeShower.storeURL = storeURL;
        QBStickeeShower.showClose = showClose;
        QBStickeeShower.frames = frames;
        QBStickeeShower.speed = speed;
        QBStickeeShower.localImagePath = localImagePath;
        QBStickeeShower.tag = tag;
    }

    public static void show() { CallLog.record(C, "show"); }
    public static void hide() { CallLog.record(C, "hide"); }
    public static void setPosition(int position) { CallLog.record(C, "setPosition", position); }

    public static synchronized void fireDisplay() {
        onDisplay(packageName, stripURL, storeURL, showClose, frames, speed, localImagePath, tag);
    }

    public static synchronized void fireClick() {
        onClick(packageName, stripURL, storeURL, showClose, frames, speed, localImagePath, tag);
    }

    public static synchronized void fireClose() {
        onClose(packageName, stripURL, storeURL, showClose, frames, speed, localImagePath, tag);
    }

    public static native void onDisplay(String packageName, String stripURL, String storeURL, boolean showClose,
            int frames, float speed, String localImagePath, int tag);
    public static native void onClick(String packageName, String stripURL, String storeURL, boolean showClose,
            int frames, float speed, String localImagePath, int tag);
    public static native void onClose(String packageName, String stripURL, String storeURL, boolean showClose,
            int frames, float speed, String localImagePath, int tag);
}
