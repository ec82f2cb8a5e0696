package com.marvotenlic.plovendrasik;

import tamboro.bridgetest.StandIn;

/**
 * Stand-in for the app's bridge class: the natives the game exports and the
 * static methods the game calls. Every call is written to the stand-in's log;
 * purchases are answered as the test chose.
 */
public class JniBridgeCtrl {
    public static native void BuyStatus(int status);

    public static native String getAdmobBannerId();

    public static native String getAdmobInterId();

    public static native int getTime2CoinFull();

    public static native void facebookLoginStatus(int status);

    public static native void googleLoginStatus(int status);

    public static native void facebookInviteStatus(int status);

    public static native void displayVungleComplete(int status);

    public static void jniBuyItem(String productId) {
        StandIn.log("JniBridgeCtrl.jniBuyItem", productId);
        StandIn.answerPurchase();
    }

    public static void jniFbLoginOrInvite() {
        StandIn.log("JniBridgeCtrl.jniFbLoginOrInvite");
    }

    public static void jniFbShare(String pictureUrl, String text) {
        StandIn.log("JniBridgeCtrl.jniFbShare", pictureUrl, text);
    }

    public static boolean jniGetFacebookStatus() {
        StandIn.log("JniBridgeCtrl.jniGetFacebookStatus");
        return StandIn.facebookStatus;
    }

    public static boolean jniGetGoogleConnectStatus() {
        StandIn.log("JniBridgeCtrl.jniGetGoogleConnectStatus");
        return StandIn.googleStatus;
    }

    public static void JniGlLoginOrShare() {
        StandIn.log("JniBridgeCtrl.JniGlLoginOrShare");
    }
}
