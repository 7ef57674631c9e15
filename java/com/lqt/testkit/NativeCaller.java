package com.lqt.testkit;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.atomic.AtomicReference;

/**
 * Lets native tests reach natives the way the host does: from Java, on the calling Java thread or
 * on several Java threads at once. Also lists the natives a class declares, with their JNI
 * signatures, so the test support can bind them.
 */
public final class NativeCaller {
    private NativeCaller() {}

    private static Class<?> find(String className) throws ClassNotFoundException {
        return Class.forName(className.replace('/', '.'), true, ClassLoader.getSystemClassLoader());
    }

    /** Loads a native library the way the host loads the game's (System.load, JNI_OnLoad runs). */
    public static void load(String path) {
        System.load(path);
    }

    /** Each native of the class as "name\nsignature". */
    public static String[] nativeMethods(String className) throws ClassNotFoundException {
        List<String> out = new ArrayList<>();
        for (Method m : find(className).getDeclaredMethods())
            if (Modifier.isNative(m.getModifiers())) out.add(m.getName() + "\n" + signature(m));
        return out.toArray(new String[0]);
    }

    public static String signature(Method m) {
        StringBuilder s = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) s.append(descriptor(p));
        return s.append(')').append(descriptor(m.getReturnType())).toString();
    }

    static String descriptor(Class<?> c) {
        if (c == void.class) return "V";
        if (c == boolean.class) return "Z";
        if (c == byte.class) return "B";
        if (c == char.class) return "C";
        if (c == short.class) return "S";
        if (c == int.class) return "I";
        if (c == long.class) return "J";
        if (c == float.class) return "F";
        if (c == double.class) return "D";
        if (c.isArray()) return "[" + descriptor(c.getComponentType());
        return "L" + c.getName().replace('.', '/') + ";";
    }

    private static Method method(Class<?> cls, String name, Object[] args) throws NoSuchMethodException {
        int count = args == null ? 0 : args.length;
        for (Method m : cls.getDeclaredMethods())
            if (m.getName().equals(name) && m.getParameterCount() == count) {
                m.setAccessible(true);
                return m;
            }
        throw new NoSuchMethodException(cls.getName() + "." + name + " with " + count + " arguments");
    }

    /**
     * Calls the method (a native, usually) with the arguments, on this thread. An instance method is
     * called on a new object of the class. What the method throws is thrown on.
     */
    public static Object call(String className, String name, Object[] args) throws Throwable {
        Class<?> cls = find(className);
        Method m = method(cls, name, args);
        Object target = null;
        if (!Modifier.isStatic(m.getModifiers())) {
            var constructor = cls.getDeclaredConstructor();
            constructor.setAccessible(true);
            target = constructor.newInstance();
        }
        try {
            return m.invoke(target, args == null ? new Object[0] : args);
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }

    /**
     * Starts `threads` Java threads that wait for each other and then each call the method
     * `rounds` times. Returns when all have ended: null, or the text of the first failure.
     */
    public static String callOnThreads(int threads, int rounds, String className, String name, Object[] args)
            throws InterruptedException {
        CyclicBarrier start = new CyclicBarrier(threads);
        AtomicReference<String> failure = new AtomicReference<>();
        Thread[] workers = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            workers[t] = new Thread(() -> {
                try {
                    start.await();
                    for (int r = 0; r < rounds; ++r) call(className, name, args);
                } catch (Throwable e) {
                    failure.compareAndSet(null, e.toString());
                }
            }, "java-caller-" + t);
            workers[t].start();
        }
        for (Thread worker : workers) worker.join();
        return failure.get();
    }
}
