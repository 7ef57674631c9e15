package com.taldo.morvigameshow;

import com.lqt.testkit.CallLog;

/**
 * Stand-in for the receiver of the SDK's reports. Every call is recorded; shouldDisplayInterstitial
 * answers what the test scripted, else true.
 */
public final class MorviGameShowResponder {
    private static final String C = "MorviGameShowResponder";

    private MorviGameShowResponder() {}

    public static boolean shouldDisplayInterstitial() {
        CallLog.record(C, "shouldDisplayInterstitial");
        return CallLog.booleanResult(C, "shouldDisplayInterstitial", true);
    }

    public static void didDisplayInterstitial() { CallLog.record(C, "didDisplayInterstitial"); }
    public static void didCloseInterstitial() { CallLog.record(C, "didCloseInterstitial"); }
    public static void didClickInterstitial() { CallLog.record(C, "didClickInterstitial"); }
    public static void didDisplayStickee() { CallLog.record(C, "didDisplayStickee"); }
    public static void didCloseStickee() { CallLog.record(C, "didCloseStickee"); }
    public static void didClickStickee() { CallLog.record(C, "didClickStickee"); }

    public static void didReciveError(String name, String event, String reason) {
        CallLog.record(C, "didReciveError", name, event, reason);
    }
}
