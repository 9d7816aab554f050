// An app build whose bridge class lacks the three methods the native side looks
// up, so the test can check that failed lookups leave no pending exception.
package kz.utils;

public class KzUtils {
    public static native void cppcallback(int tag, String value, int action);

    public static native String javaActionRetString(int action, String unused);
}
