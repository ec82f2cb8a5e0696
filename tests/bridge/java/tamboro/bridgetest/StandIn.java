package tamboro.bridgetest;

import com.marvotenlic.plovendrasik.JniBridgeCtrl;
import java.util.ArrayList;
import java.util.List;

/** What the stand-in Java part answers, and its log of every call the game made. */
public final class StandIn {
    /** How jniBuyItem answers. */
    public enum Answer { SYNC, WORKER, TWICE, NONE }

    public static volatile Answer answer = Answer.SYNC;
    public static volatile int purchaseStatus = 1;
    public static volatile boolean facebookStatus = true;
    public static volatile boolean googleStatus = false;
    public static volatile String market = "google";
    /** Off for long runs: only the count grows. */
    public static volatile boolean keepLog = true;

    private static final List<String> calls = new ArrayList<>();
    private static long count;
    private static final List<Thread> workers = new ArrayList<>();

    private StandIn() {}

    public static synchronized void log(String method, String... args) {
        ++count;
        if (!keepLog) return;
        calls.add(method + "(" + String.join(", ", args) + ")");
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized long count() {
        return count;
    }

    public static synchronized void clear() {
        calls.clear();
        count = 0;
    }

    public static void answerPurchase() {
        final int status = purchaseStatus;
        switch (answer) {
            case SYNC:
                JniBridgeCtrl.BuyStatus(status);
                break;
            case TWICE:
                JniBridgeCtrl.BuyStatus(status);
                JniBridgeCtrl.BuyStatus(status);
                break;
            case WORKER: {
                Thread t = new Thread(() -> JniBridgeCtrl.BuyStatus(status), "purchase-answer");
                synchronized (workers) {
                    workers.add(t);
                }
                t.start();
                break;
            }
            case NONE:
                break;
        }
    }

    /** Waits for every worker answer started so far. */
    public static void joinWorkers() throws InterruptedException {
        List<Thread> started;
        synchronized (workers) {
            started = new ArrayList<>(workers);
            workers.clear();
        }
        for (Thread t : started) t.join();
    }
}
