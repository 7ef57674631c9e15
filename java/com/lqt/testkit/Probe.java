package com.lqt.testkit;

/**
 * Java methods with known behaviour for the tests of the native JNI utilities: echoes, a method
 * that throws, and a native the tests bind and call from Java threads.
 */
public final class Probe {
    private Probe() {}

    public static String echo(String text) {
        CallLog.record("Probe", "echo", text);
        return text;
    }

    public static int add(int a, int b) {
        return a + b;
    }

    public static String nullString() {
        return null;
    }

    public static void fail(String message) {
        throw new IllegalStateException(message);
    }

    public static String threadName() {
        return Thread.currentThread().getName();
    }

    /** How many live Java threads carry the name. */
    public static int countThreadsNamed(String name) {
        int count = 0;
        for (Thread t : Thread.getAllStackTraces().keySet())
            if (t.getName().equals(name) && t.isAlive()) ++count;
        return count;
    }

    /** Bound by the tests; hands the text to native code and returns what it answers. */
    public static native String nativeEcho(String text);
}
