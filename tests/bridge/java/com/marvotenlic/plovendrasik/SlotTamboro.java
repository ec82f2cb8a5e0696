package com.marvotenlic.plovendrasik;

import tamboro.bridgetest.StandIn;

/** Stand-in for the app's activity: the instance methods the game calls, each logged. */
public class SlotTamboro {
    private static final SlotTamboro running = new SlotTamboro();

    public static Object returnActivity() {
        return running;
    }

    public String JniGetCurrentMarket() {
        StandIn.log("SlotTamboro.JniGetCurrentMarket");
        return StandIn.market;
    }

    public void sendJniTrackerMsg(String category, String action, String label, int value) {
        StandIn.log("SlotTamboro.sendJniTrackerMsg", category, action, label, Integer.toString(value));
    }

    public void sendJniGameExitFlag(int seconds) {
        StandIn.log("SlotTamboro.sendJniGameExitFlag", Integer.toString(seconds));
    }

    public void jniShowInterstitial(int kind) {
        StandIn.log("SlotTamboro.jniShowInterstitial", Integer.toString(kind));
    }

    public void jniShowVungleVideo() {
        StandIn.log("SlotTamboro.jniShowVungleVideo");
    }

    public void jniRateOnGooglePlay() {
        StandIn.log("SlotTamboro.jniRateOnGooglePlay");
    }

    public void jniSendEmail() {
        StandIn.log("SlotTamboro.jniSendEmail");
    }

    public void jniPromAction(String urlScheme) {
        StandIn.log("SlotTamboro.jniPromAction", urlScheme);
    }

    public void jniOpenPrivacyPlicyUrl() {
        StandIn.log("SlotTamboro.jniOpenPrivacyPlicyUrl");
    }
}
