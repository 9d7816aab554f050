// The JVM side of the bridge test: loads the native library and the test hooks
// with System.load, drives KzUtils through the hooks, calls the two native entry
// points back, and checks action codes, payloads, answers and deferred delivery.
// Prints "BRIDGE TEST PASSED" and exits 0, or prints each failure and exits 1.
package kz.utils;

public class BridgeTest {
    static native String call(String op, int action, String payload);
    static native void tick();
    static native String received();

    static int failures = 0;

    static void expect(String what, Object got, Object want) {
        if (want == null ? got != null : !want.equals(got)) {
            failures++;
            System.out.println("FAIL " + what + ": got [" + got + "] want [" + want + "]");
        }
    }

    static String lastCall() {
        return KzUtils.calls.isEmpty() ? null : KzUtils.calls.get(KzUtils.calls.size() - 1);
    }

    static void full() {
        call("openURL", 0, "https://example.com/caf\u00e9?x=1");
        expect("openURL", lastCall(), "V 1 https://example.com/caf\u00e9?x=1");
        call("sendEMail", 0, "");
        expect("sendEMail", lastCall(), "V 2 a@b.c|Hi||/tmp/shot.png");

        KzUtils.answers.put(18, "2.5");
        expect("version", call("retstr", 18, ""), "2.5");
        expect("version call", lastCall(), "R 18 ");
        expect("null answer", call("retstr", 33, ""), "");
        KzUtils.answers.put(40, "/tmp/\ud83d\ude00/");
        expect("non-BMP answer", call("retstr", 40, ""), "/tmp/\ud83d\ude00/");

        int before = KzUtils.calls.size();
        call("void", 99, "boom");
        call("retstr", 99, "boom");
        expect("calls after a Java exception", KzUtils.calls.size(), before + 2);
        call("void", 13, "");
        expect("bridge still works after an exception", lastCall(), "V 13 ");

        int beforeBurst = KzUtils.calls.size();
        expect("burst answer", call("burst", 100, ""), "2.5");
        expect("burst calls", KzUtils.calls.size(), beforeBurst + 300);

        call("register", 3, "Sure?");
        expect("register", lastCall(), "C 3 7 Sure?");
        KzUtils.cppcallback(7, "yes", 3);
        expect("not inside the Java call", received(), "");
        tick();
        expect("next tick", received(), "7:yes;");
        KzUtils.cppcallback(1, "first", 3);
        KzUtils.cppcallback(2, "second", 3);
        tick();
        tick();
        expect("only the second", received(), "7:yes;2:second;");

        KzUtils.cppcallback(0, "goldChanged,5", 56);
        KzUtils.cppcallback(0, ",x", 56);
        expect("notifications", received(), "7:yes;2:second;goldChanged=5;");

        expect("39 with adverts", KzUtils.javaActionRetString(39, null), "0");
        call("adsOff", 0, "");
        expect("39 without adverts", KzUtils.javaActionRetString(39, "ignored"), "1");
        expect("other query", KzUtils.javaActionRetString(40, null), "");

        expect("running before quit", call("ended", 0, ""), "0");
        KzUtils.cppcallback(0, "", 16);
        expect("quit ends the director", call("ended", 0, ""), "1");
    }

    static void missing() {
        call("void", 1, "x");
        expect("missing query", call("retstr", 18, ""), "");
        call("register", 3, "x");
        KzUtils.cppcallback(7, "still", 3);
        tick();
        expect("registry written without the method", received(), "7:still;");
    }

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        if (args.length > 2 && args[2].equals("missing")) missing();
        else full();
        if (failures == 0) System.out.println("BRIDGE TEST PASSED");
        System.exit(failures == 0 ? 0 : 1);
    }
}
