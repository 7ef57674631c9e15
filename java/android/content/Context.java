package android.content;

import com.lqt.testkit.StandInClassLoader;

/** Stand-in for the host's application context: natives take their class loader from it. */
public class Context {
    public ClassLoader getClassLoader() {
        return StandInClassLoader.instance();
    }
}
