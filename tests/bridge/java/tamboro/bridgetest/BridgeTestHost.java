package tamboro.bridgetest;

import com.marvotenlic.plovendrasik.JniBridgeCtrl;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Loads the game's native library into this VM and drives one scenario:
 *
 *   BridgeTestHost SCENARIO LIBRARY DATA_DIR ASSET_DIR [GOLDEN]
 *
 * Prints "ok SCENARIO" and exits 0, or prints what failed and exits 1.
 */
public final class BridgeTestHost {
    static final long EPOCH = 1_700_000_000L;
    static final String PACKAGE_B = "slot_tamboro_coin_b";

    private static String library;
    private static String dataDir;
    private static String assetDir;
    private static final List<String> failures = new ArrayList<>();

    private BridgeTestHost() {}

    public static void main(String[] args) throws Exception {
        if (args.length < 4) {
            System.out.println("usage: BridgeTestHost SCENARIO LIBRARY DATA_DIR ASSET_DIR [GOLDEN]");
            System.exit(2);
        }
        String scenario = args[0];
        library = args[1];
        dataDir = args[2];
        assetDir = args[3];
        // Each run starts from a new installation; the killed run's restart
        // keeps what it left.
        if (!scenario.equals("kill_request")) clear(new File(dataDir));
        switch (scenario) {
            case "calltable": callTable(args.length > 4 ? args[4] : ""); break;
            case "queries": queries(); break;
            case "purchase_sync": purchase(StandIn.Answer.SYNC); break;
            case "purchase_worker": purchase(StandIn.Answer.WORKER); break;
            case "purchase_twice": purchase(StandIn.Answer.TWICE); break;
            case "purchase_failure": purchaseFailure(); break;
            case "offer": offer(); break;
            case "kill_request": killRequest(); break;
            case "kill_restart": killRestart(args); break;
            case "missing": missing(); break;
            case "stress": stress(); break;
            default:
                System.out.println("unknown scenario " + scenario);
                System.exit(2);
        }
        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAIL " + scenario + ": " + f);
            System.out.println("--- game log ---");
            System.out.println(NativeGame.logText());
            System.exit(1);
        }
        System.out.println("ok " + scenario);
    }

    static void clear(File dir) {
        File[] inside = dir.listFiles();
        if (inside != null)
            for (File f : inside) clear(f);
        dir.delete();
    }

    static void start() {
        System.load(library);
        NativeGame.start(dataDir, assetDir, EPOCH);
    }

    static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    static void checkEq(Object want, Object got, String what) {
        if (!want.equals(got)) failures.add(what + ": want <" + want + ">, got <" + got + ">");
    }

    static List<String> lines(String text) {
        List<String> out = new ArrayList<>();
        for (String l : text.split("\n"))
            if (!l.isEmpty()) out.add(l);
        return out;
    }

    static String plus(String coins, long add) {
        return new java.math.BigInteger(coins).add(java.math.BigInteger.valueOf(add)).toString();
    }

    // The game's fifteen calls into Java, with the values Java gave back,
    // against the golden table.
    static void callTable(String golden) throws IOException {
        start();
        StandIn.clear();
        List<String> got = new ArrayList<>();
        List<String> results = lines(NativeGame.callAll());
        List<String> calls = StandIn.calls();
        got.add("# calls Java received");
        got.addAll(calls);
        got.add("# what the game got back");
        got.addAll(results);
        List<String> want = lines(new String(Files.readAllBytes(Path.of(golden)), StandardCharsets.UTF_8));
        want.removeIf(l -> l.startsWith("//"));
        if (!want.equals(got)) {
            failures.add("call table differs from " + golden);
            System.out.println("--- got ---");
            for (String l : got) System.out.println(l);
        }
        checkEq("", NativeGame.errors(), "errors logged");
    }

    // The values Java asks the game for, from Java's main thread and from a worker.
    static void queries() throws Exception {
        start();
        checkEq("??????????", JniBridgeCtrl.getAdmobBannerId(), "banner id");
        checkEq("??????????", JniBridgeCtrl.getAdmobInterId(), "interstitial id");
        long now = NativeGame.now();
        long[][] cases = {{now - 1000, 6200}, {now - 7200, 0}, {now - 7201, 3600}, {now, 7200}};
        for (long[] c : cases) {
            NativeGame.storeSetInt("time_pass", c[0]);
            checkEq((int) c[1], JniBridgeCtrl.getTime2CoinFull(), "getTime2CoinFull " + (now - c[0]) + " s ago");
        }
        NativeGame.storeDelete("time_pass");
        checkEq(3600, JniBridgeCtrl.getTime2CoinFull(), "getTime2CoinFull never set");
        // Java asks from its own threads while the game writes the key.
        NativeGame.storeSetInt("time_pass", now - 1000);
        final int[] seen = new int[1];
        Thread t = new Thread(() -> {
            for (int i = 0; i < 200; ++i) seen[0] = JniBridgeCtrl.getTime2CoinFull();
        });
        t.start();
        for (int i = 0; i < 200; ++i) NativeGame.storeSetInt("time_pass", now - 1000);
        t.join();
        checkEq(6200, seen[0], "getTime2CoinFull from a worker");
        // Log-in and video answers reach the screens only on the next frame.
        JniBridgeCtrl.facebookLoginStatus(1);
        JniBridgeCtrl.googleLoginStatus(0);
        JniBridgeCtrl.facebookInviteStatus(1);
        JniBridgeCtrl.displayVungleComplete(1);
        checkEq("", NativeGame.notifications(), "notifications before the frame");
        checkEq(4, NativeGame.pending(), "answers queued");
        NativeGame.frames(1);
        checkEq("msg_fb_login_status 1\nmsg_gg_login_status 0\nmsg_vidio_reward 1\n", NativeGame.notifications(),
                "notifications after the frame");
        check(NativeGame.logText().contains("google login state"), "google login state logged");
        checkEq("", NativeGame.errors(), "errors logged");
    }

    static void purchase(StandIn.Answer answer) throws Exception {
        StandIn.answer = answer;
        StandIn.purchaseStatus = 1;
        start();
        String before = NativeGame.coins();
        long diamonds = NativeGame.diamonds();
        check(NativeGame.buy(PACKAGE_B, false), "purchase started");
        StandIn.joinWorkers();
        checkEq(answer == StandIn.Answer.TWICE ? 2 : 1, NativeGame.pending(), "answers queued, none delivered");
        checkEq(before, NativeGame.coins(), "balance before the frame");
        check(NativeGame.storeHas("purchase_outstanding"), "record stored before the answer is delivered");
        NativeGame.frames(1);
        checkEq(plus(before, 1_200_000), NativeGame.coins(), "balance after the answer");
        checkEq(plus(before, 1_200_000), NativeGame.storeText("coinNum"), "saved balance");
        checkEq(diamonds, NativeGame.diamonds(), "diamonds");
        checkEq("1", NativeGame.storeText("buy_something_success"), "buy_something_success");
        check(!NativeGame.storeHas("purchase_outstanding"), "record cleared");
        List<String> calls = StandIn.calls();
        checkEq(Arrays.asList("JniBridgeCtrl.jniBuyItem(slot_tamboro_coin_b)",
                              "SlotTamboro.sendJniTrackerMsg(付费位置, " + NativeGame.level() + ", 正常购买, 1)"),
                calls, "calls");
        checkEq("msg_buy 1\nupdate_coin_diamond 0\n", NativeGame.notifications(), "notifications");
        if (answer == StandIn.Answer.TWICE)
            check(NativeGame.logText().contains("no purchase outstanding"), "second answer logged and ignored");
        checkEq("", NativeGame.errors(), "errors logged");
    }

    static void purchaseFailure() throws Exception {
        StandIn.answer = StandIn.Answer.WORKER;
        StandIn.purchaseStatus = 0;
        start();
        String before = NativeGame.coins();
        long diamonds = NativeGame.diamonds();
        check(NativeGame.buy("slot_tamboro_diamond_e", false), "purchase started");
        StandIn.joinWorkers();
        NativeGame.frames(1);
        checkEq(before, NativeGame.coins(), "balance");
        checkEq(diamonds, NativeGame.diamonds(), "diamonds");
        check(!NativeGame.storeHas("buy_something_success"), "buy_something_success untouched");
        check(!NativeGame.storeHas("purchase_outstanding"), "record cleared");
        checkEq(Arrays.asList("JniBridgeCtrl.jniBuyItem(slot_tamboro_diamond_e)"), StandIn.calls(), "calls");
        checkEq("msg_buy 0\n", NativeGame.notifications(), "notifications");
        checkEq("", NativeGame.errors(), "errors logged");
    }

    static void offer() throws Exception {
        StandIn.answer = StandIn.Answer.SYNC;
        start();
        String before = NativeGame.coins();
        long diamonds = NativeGame.diamonds();
        check(NativeGame.buy("slot_tamboro_first_purchase", true), "offer purchase started");
        NativeGame.frames(1);
        checkEq(plus(before, 220_000), NativeGame.coins(), "balance");
        checkEq(diamonds + 10, NativeGame.diamonds(), "diamonds");
        checkEq("msg_buy_without_story 1\nupdate_coin_diamond 2\n", NativeGame.notifications(),
                "the offer's answer does not reach the store");
        checkEq(Arrays.asList("JniBridgeCtrl.jniBuyItem(slot_tamboro_first_purchase)",
                              "SlotTamboro.sendJniTrackerMsg(付费位置和类型, " + NativeGame.level()
                                      + ", FirstPurchase, 1)"),
                StandIn.calls(), "calls");
        checkEq("", NativeGame.errors(), "errors logged");
    }

    // The first half of kill_restart, in its own VM: the purchase is asked
    // for, Java never answers, and the process is killed while it waits.
    static void killRequest() throws InterruptedException {
        StandIn.answer = StandIn.Answer.NONE;
        start();
        Path base = Path.of(dataDir, "balance_before");
        try {
            Files.write(base, NativeGame.coins().getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            System.out.println("FAIL kill_request: " + e);
            System.exit(1);
        }
        if (!NativeGame.buy(PACKAGE_B, false) || !NativeGame.storeHas("purchase_outstanding")) {
            System.out.println("FAIL kill_request: no outstanding record");
            System.exit(1);
        }
        System.out.println("asked, waiting");
        System.out.flush();
        Thread.sleep(60_000);  // killed long before
        System.out.println("FAIL kill_request: not killed");
        System.exit(1);
    }

    static void killRestart(String[] args) throws Exception {
        List<String> cmd = new ArrayList<>();
        cmd.add(Path.of(System.getProperty("java.home"), "bin", "java").toString());
        cmd.addAll(java.lang.management.ManagementFactory.getRuntimeMXBean().getInputArguments());
        cmd.add("-cp");
        cmd.add(System.getProperty("java.class.path"));
        cmd.add(BridgeTestHost.class.getName());
        cmd.add("kill_request");
        cmd.addAll(Arrays.asList(args).subList(1, 4));
        Process child = new ProcessBuilder(cmd).redirectErrorStream(true).start();
        java.io.BufferedReader out = new java.io.BufferedReader(
                new java.io.InputStreamReader(child.getInputStream(), StandardCharsets.UTF_8));
        boolean asked = false;
        for (String line; (line = out.readLine()) != null;) {
            System.out.println("[killed run] " + line);
            if (line.equals("asked, waiting")) {
                asked = true;
                break;
            }
        }
        // SIGKILL: nothing of the killed run gets to clean up.
        child.destroyForcibly();
        child.waitFor();
        check(asked, "the killed run asked for the purchase");
        if (!failures.isEmpty()) return;
        String before = new String(Files.readAllBytes(Path.of(dataDir, "balance_before")), StandardCharsets.UTF_8);

        // The restart: the platform is asked again and answers now.
        StandIn.answer = StandIn.Answer.SYNC;
        start();
        checkEq(Arrays.asList("JniBridgeCtrl.jniBuyItem(slot_tamboro_coin_b)"), StandIn.calls(),
                "asked again at start-up");
        checkEq(before, NativeGame.coins(), "nothing credited before the answer is delivered");
        NativeGame.frames(1);
        checkEq(plus(before, 1_200_000), NativeGame.coins(), "credited once");
        // Java delivers the same answer once more: nothing more comes.
        JniBridgeCtrl.BuyStatus(1);
        NativeGame.frames(1);
        checkEq(plus(before, 1_200_000), NativeGame.coins(), "a redelivered answer credits nothing");
        checkEq(plus(before, 1_200_000), NativeGame.storeText("coinNum"), "saved balance");
        check(!NativeGame.storeHas("purchase_outstanding"), "record cleared");
        checkEq("msg_buy 1\nupdate_coin_diamond 0\n", NativeGame.notifications(), "notifications");
        checkEq("", NativeGame.errors(), "errors logged");
    }

    // Run with stand-ins that lack jniBuyItem, jniGetFacebookStatus,
    // JniGetCurrentMarket and jniSendEmail.
    static void missing() throws Exception {
        StandIn.facebookStatus = true;
        start();
        List<String> results = lines(NativeGame.callAll());
        check(results.contains("getFbLoginStatus false"), "getFbLoginStatus without its method: " + results);
        check(results.contains("getCurrentMarket \"\""), "getCurrentMarket without its method: " + results);
        check(results.contains("sendEmail false"), "sendEmail without its method: " + results);
        check(results.contains("onBuyClick false"), "onBuyClick without its method: " + results);
        check(results.contains("rateUsForSetting true"), "the other methods still run: " + results);
        NativeGame.callAll();
        List<String> calls = StandIn.calls();
        for (String c : calls)
            check(!c.contains("jniSendEmail") && !c.contains("jniGetFacebookStatus"), "a missing method ran: " + c);
        String errors = NativeGame.errors();
        for (String m : new String[] {"jniBuyItem", "jniGetFacebookStatus", "JniGetCurrentMarket", "jniSendEmail"}) {
            int n = errors.split(m, -1).length - 1;
            checkEq(1, n, "errors naming " + m + " (logged once) in\n" + errors);
        }
        // A purchase that cannot reach Java is answered as failed on the next frame.
        String before = NativeGame.coins();
        check(NativeGame.buy(PACKAGE_B, false), "purchase started");
        NativeGame.frames(1);
        checkEq(before, NativeGame.coins(), "balance");
        check(!NativeGame.storeHas("purchase_outstanding"), "record cleared");
        check(NativeGame.notifications().contains("msg_buy 0"), "answered as failed");
    }

    static void stress() {
        StandIn.keepLog = false;
        StandIn.answer = StandIn.Answer.NONE;
        start();
        long made = NativeGame.stress(400);
        check(made >= 5000, "calls made: " + made);
        checkEq(made, StandIn.count(), "calls Java received");
        checkEq("", NativeGame.errors(), "errors logged");
    }
}
