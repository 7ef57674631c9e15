package com.lqt.testkit;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/**
 * The application class loader as the host hands it out through Context.getClassLoader. Like the
 * host's loader it accepts slash-separated names ("com/zindle/morvi/template/PXJni"). Tests can
 * make a class missing, or some of its methods missing: the loader then answers a copy of the class
 * in which those methods carry other names, so a JNI lookup of them fails as it would against a host
 * that lacks them.
 */
public final class StandInClassLoader extends ClassLoader {
    private static final StandInClassLoader INSTANCE = new StandInClassLoader();

    private static final Set<String> hiddenClasses = new HashSet<>();
    private static final Map<String, Set<String>> hiddenMethods = new HashMap<>();
    private static final Map<String, Class<?>> variants = new HashMap<>();

    private StandInClassLoader() {
        super(ClassLoader.getSystemClassLoader());
    }

    public static StandInClassLoader instance() {
        return INSTANCE;
    }

    private static String dotted(String name) {
        return name.replace('/', '.');
    }

    public static synchronized void hideClass(String className) {
        hiddenClasses.add(dotted(className));
    }

    public static synchronized void hideMethod(String className, String method) {
        String name = dotted(className);
        hiddenMethods.computeIfAbsent(name, k -> new HashSet<>()).add(method);
        variants.remove(name);
    }

    public static synchronized void restoreAll() {
        hiddenClasses.clear();
        hiddenMethods.clear();
        variants.clear();
    }

    @Override
    protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
        String dotted = dotted(name);
        synchronized (StandInClassLoader.class) {
            if (hiddenClasses.contains(dotted)) throw new ClassNotFoundException(dotted);
            Set<String> methods = hiddenMethods.get(dotted);
            if (methods != null) {
                Class<?> variant = variants.get(dotted);
                if (variant == null) {
                    variant = defineVariant(dotted, methods);
                    variants.put(dotted, variant);
                }
                return variant;
            }
        }
        return super.loadClass(dotted, resolve);
    }

    private Class<?> defineVariant(String name, Set<String> methods) throws ClassNotFoundException {
        byte[] original;
        try (InputStream in = getParent().getResourceAsStream(name.replace('.', '/') + ".class")) {
            if (in == null) throw new ClassNotFoundException(name);
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            in.transferTo(bytes);
            original = bytes.toByteArray();
        } catch (IOException e) {
            throw new ClassNotFoundException(name, e);
        }
        byte[] edited = ClassFileEditor.renameMethods(original, methods, "hidden$");
        // A fresh loader per variant: a loader defines each name once.
        return new VariantLoader(this).define(name, edited);
    }

    private static final class VariantLoader extends ClassLoader {
        VariantLoader(ClassLoader parent) {
            super(parent);
        }

        Class<?> define(String name, byte[] bytes) {
            return defineClass(name, bytes, 0, bytes.length);
        }
    }
}
