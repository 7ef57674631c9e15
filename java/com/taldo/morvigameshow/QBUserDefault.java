package com.taldo.morvigameshow;

import com.lqt.testkit.CallLog;
import java.util.HashMap;
import java.util.Map;

/**
 * Stand-in for the SDK's stored settings: a map in memory for the life of the VM (clearAll()
 * empties it). Every call is recorded. A getter answers a scripted result if the test set one,
 * else the stored value of that type, else the default it was given.
 */
public final class QBUserDefault {
    private static final String C = "QBUserDefault";
    private static final Map<String, Object> values = new HashMap<>();

    private QBUserDefault() {}

    public static synchronized void clearAll() { values.clear(); }

    private static synchronized Object stored(String key) { return values.get(key); }

    private static synchronized void store(String key, Object value) { values.put(key, value); }

    public static boolean getBoolForKey(String key, boolean defaultValue) {
        CallLog.record(C, "getBoolForKey", key, defaultValue);
        Object v = stored(key);
        return CallLog.booleanResult(C, "getBoolForKey", v instanceof Boolean ? (Boolean) v : defaultValue);
    }

    public static int getIntegerForKey(String key, int defaultValue) {
        CallLog.record(C, "getIntegerForKey", key, defaultValue);
        Object v = stored(key);
        return CallLog.intResult(C, "getIntegerForKey", v instanceof Integer ? (Integer) v : defaultValue);
    }

    public static float getFloatForKey(String key, float defaultValue) {
        CallLog.record(C, "getFloatForKey", key, defaultValue);
        Object v = stored(key);
        return CallLog.floatResult(C, "getFloatForKey", v instanceof Float ? (Float) v : defaultValue);
    }

    public static double getDoubleForKey(String key, double defaultValue) {
        CallLog.record(C, "getDoubleForKey", key, defaultValue);
        Object v = stored(key);
        return CallLog.doubleResult(C, "getDoubleForKey", v instanceof Double ? (Double) v : defaultValue);
    }

    public static String getStringForKey(String key, String defaultValue) {
        CallLog.record(C, "getStringForKey", key, defaultValue);
        Object v = stored(key);
        return CallLog.stringResult(C, "getStringForKey", v instanceof String ? (String) v : defaultValue);
    }

    public static void setBoolForKey(String key, boolean value) {
        CallLog.record(C, "setBoolForKey", key, value);
        store(key, value);
    }

    public static void setIntegerForKey(String key, int value) {
        CallLog.record(C, "setIntegerForKey", key, value);
        store(key, value);
    }

    public static void setFloatForKey(String key, float value) {
        CallLog.record(C, "setFloatForKey", key, value);
        store(key, value);
    }

    public static void setDoubleForKey(String key, double value) {
        CallLog.record(C, "setDoubleForKey", key, value);
        store(key, value);
    }

    public static void setStringForKey(String key, String value) {
        CallLog.record(C, "setStringForKey", key, value);
        store(key, value);
    }
}
