package com.taldo.morvigameshow;

import com.lqt.testkit.CallLog;

/**
 * Stand-in for the SDK's device helper: device facts, the writable directory and the store page.
 * Every call is recorded; each answer is what the test scripted, else null or 0 (so a test that
 * needs a writable directory or a device id sets one).
 */
public final class QBHelper {
    private static final String C = "QBHelper";

    private QBHelper() {}

    public static String getDeviceId() {
        CallLog.record(C, "getDeviceId");
        return CallLog.stringResult(C, "getDeviceId", null);
    }

    public static int getDeviceWidth() {
        CallLog.record(C, "getDeviceWidth");
        return CallLog.intResult(C, "getDeviceWidth", 0);
    }

    public static int getDeviceHeight() {
        CallLog.record(C, "getDeviceHeight");
        return CallLog.intResult(C, "getDeviceHeight", 0);
    }

    public static String getPackageName() {
        CallLog.record(C, "getPackageName");
        return CallLog.stringResult(C, "getPackageName", null);
    }

    public static String getCountry() {
        CallLog.record(C, "getCountry");
        return CallLog.stringResult(C, "getCountry", null);
    }

    public static String getWritablePath() {
        CallLog.record(C, "getWritablePath");
        return CallLog.stringResult(C, "getWritablePath", null);
    }

    public static void openStoreURL(String packageName, String storeURL) {
        CallLog.record(C, "openStoreURL", packageName, storeURL);
    }
}
