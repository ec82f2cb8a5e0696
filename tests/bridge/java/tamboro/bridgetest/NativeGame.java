package tamboro.bridgetest;

/** The game's side, driven the way its main loop would: natives of the test library. */
final class NativeGame {
    private NativeGame() {}

    /** Files, a fixed clock at epoch, the player's data, the platform (JNI) and the ledger, as start-up does. */
    static native void start(String dataDir, String assetDir, long epoch);

    /** Runs n frames of the main loop (1/60 s each). */
    static native void frames(int n);

    static native boolean buy(String productId, boolean lobbyOffer);

    static native String coins();

    static native long diamonds();

    static native int level();

    static native String storeText(String key);

    static native boolean storeHas(String key);

    static native void storeSetInt(String key, long value);

    static native void storeDelete(String key);

    static native long now();

    /** Answers queued and not yet delivered. */
    static native int pending();

    /** Each of the game's fifteen calls into Java once; their results, a line each. */
    static native String callAll();

    /** rounds x the fifteen calls; returns how many were made. */
    static native long stress(int rounds);

    /** Notifications posted since start, "name status" a line. */
    static native String notifications();

    /** Error lines the game logged since start. */
    static native String errors();

    /** Every line the game logged since start. */
    static native String logText();
}
