package com.lqt.testkit;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The record every stand-in writes: each call with its class, method, Java thread and arguments,
 * in call order. Tests script answers per method (a result, an exception) and read the record back
 * from native code. Class names are kept as simple names ("PXJni"); a full name is cut to its last
 * segment, so "com/zindle/morvi/template/PXJni" and "PXJni" address the same class.
 * Thread-safe: stand-ins are called from any Java or attached native thread.
 */
public final class CallLog {
    private static final class Call {
        final String className;
        final String method;
        final String thread;
        final Object[] args;

        Call(String className, String method, String thread, Object[] args) {
            this.className = className;
            this.method = method;
            this.thread = thread;
            this.args = args;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static final Map<String, Object> results = new HashMap<>();
    private static final Map<String, String> failures = new HashMap<>();

    private CallLog() {}

    public static String simpleName(String className) {
        int cut = Math.max(className.lastIndexOf('/'), className.lastIndexOf('.'));
        return cut < 0 ? className : className.substring(cut + 1);
    }

    private static String key(String className, String method) {
        return simpleName(className) + "." + method;
    }

    /** Records one call and throws when the method was told to. */
    public static void record(String className, String method, Object... args) {
        String thrown;
        synchronized (CallLog.class) {
            calls.add(new Call(simpleName(className), method, Thread.currentThread().getName(),
                    args == null ? new Object[] {null} : args.clone()));
            thrown = failures.get(key(className, method));
            CallLog.class.notifyAll();
        }
        if (thrown != null) throw new IllegalStateException(thrown);
    }

    // Answers: the scripted result of the method, or the fallback when none was set.

    public static synchronized Object result(String className, String method, Object fallback) {
        String k = key(className, method);
        return results.containsKey(k) ? results.get(k) : fallback;
    }

    public static boolean booleanResult(String className, String method, boolean fallback) {
        Object value = result(className, method, fallback);
        return value instanceof Boolean ? (Boolean) value : fallback;
    }

    public static int intResult(String className, String method, int fallback) {
        Object value = result(className, method, fallback);
        return value instanceof Number ? ((Number) value).intValue() : fallback;
    }

    public static float floatResult(String className, String method, float fallback) {
        Object value = result(className, method, fallback);
        return value instanceof Number ? ((Number) value).floatValue() : fallback;
    }

    public static double doubleResult(String className, String method, double fallback) {
        Object value = result(className, method, fallback);
        return value instanceof Number ? ((Number) value).doubleValue() : fallback;
    }

    public static String stringResult(String className, String method, String fallback) {
        Object value = result(className, method, fallback);
        return value == null || value instanceof String ? (String) value : fallback;
    }

    // Scripting, called by the native test support.

    public static synchronized void setResult(String className, String method, Object value) {
        results.put(key(className, method), value);
    }

    public static void setBooleanResult(String className, String method, boolean value) {
        setResult(className, method, value);
    }

    public static void setIntResult(String className, String method, int value) {
        setResult(className, method, value);
    }

    public static void setFloatResult(String className, String method, float value) {
        setResult(className, method, value);
    }

    public static void setDoubleResult(String className, String method, double value) {
        setResult(className, method, value);
    }

    public static void setStringResult(String className, String method, String value) {
        setResult(className, method, value);
    }

    public static synchronized void clearResult(String className, String method) {
        results.remove(key(className, method));
    }

    /** From now on the method records its call and then throws IllegalStateException(message). */
    public static synchronized void setThrows(String className, String method, String message) {
        failures.put(key(className, method), message == null ? "" : message);
    }

    public static synchronized void clearThrows(String className, String method) {
        failures.remove(key(className, method));
    }

    /** Forgets the calls, the results, the failures and any hidden class or method. */
    public static synchronized void reset() {
        calls.clear();
        results.clear();
        failures.clear();
        StandInClassLoader.restoreAll();
    }

    public static synchronized void clearCalls() {
        calls.clear();
    }

    // Reading back.

    public static synchronized int count() {
        return calls.size();
    }

    /**
     * Call i as [class, method, thread, arg0, arg1, ...]; an argument is its text (booleans
     * "true"/"false", numbers as Java prints them) or null when it was null.
     */
    public static synchronized String[] call(int index) {
        Call call = calls.get(index);
        String[] out = new String[3 + call.args.length];
        out[0] = call.className;
        out[1] = call.method;
        out[2] = call.thread;
        for (int i = 0; i < call.args.length; ++i) out[3 + i] = call.args[i] == null ? null : String.valueOf(call.args[i]);
        return out;
    }

    /** Waits until at least `count` calls are recorded; false when `millis` pass first. */
    public static synchronized boolean waitForCount(int count, long millis) throws InterruptedException {
        long deadline = System.currentTimeMillis() + millis;
        while (calls.size() < count) {
            long left = deadline - System.currentTimeMillis();
            if (left <= 0) return false;
            CallLog.class.wait(left);
        }
        return true;
    }
}
