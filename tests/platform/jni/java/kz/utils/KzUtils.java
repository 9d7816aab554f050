// The app's bridge class as the native library expects it, for tests: it records
// every call from the native side, answers questions from a table, and throws for
// action 99 so the test can check that the native side clears Java exceptions.
package kz.utils;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

public class KzUtils {
    static final List<String> calls = new ArrayList<>();
    static final Map<Integer, String> answers = new HashMap<>();

    public static void cpp_actionvoid(int action, String payload) {
        calls.add("V " + action + " " + payload);
        if (action == 99) throw new IllegalStateException("thrown on purpose");
    }

    public static void cpp_actionvoid_callback(int action, int tag, String payload) {
        calls.add("C " + action + " " + tag + " " + payload);
    }

    public static String cpp_action_retstring(int action, String payload) {
        calls.add("R " + action + " " + payload);
        if (action == 99) throw new IllegalStateException("thrown on purpose");
        return answers.get(action);  // null for an action without an answer
    }

    public static native void cppcallback(int tag, String value, int action);

    public static native String javaActionRetString(int action, String unused);
}
