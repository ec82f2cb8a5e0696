// What the Java part calls: the native methods of
// com.marvotenlic.plovendrasik.JniBridgeCtrl and the library's load hook.
// Java may call these on any of its threads: answers are only queued for
// the main loop (PlatformEvents), and the queries read the store and the
// settings under their locks.
#include <jni.h>

#include "base/Log.h"
#include "bridge/JniHelper.h"
#include "bridge/LobbyWaitTime.h"
#include "bridge/PlatformEvents.h"
#include "bridge/PlatformSettings.h"

namespace {
// The status is passed on as the number Java sent; the kind posted with it tells the main loop
// which service it belongs to.
void queue(PlatformEvents::Kind kind, jint status) { PlatformEvents::shared().post(kind, static_cast<int>(status)); }

jstring text(JNIEnv* env, const std::string& s) { return JniHelper::newString(env, s); }
}  // namespace

extern "C" {

// The VM runs this while it loads the library. The helper gets the VM and this thread's env here,
// and JNI_ERR in place of a version makes the load fail.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JniHelper::onLoad(vm, env);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    // GetEnv fails on a thread that is not attached to the VM. The helper's cleanup still runs
    // then, with null in place of an env.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) env = nullptr;
    JniHelper::onUnload(env);
}

// The exported name spells out the Java package, class and method, which is how the VM finds a
// native method by name. A rename on the Java side therefore has to be repeated here.
JNIEXPORT void JNICALL Java_com_marvotenlic_plovendrasik_JniBridgeCtrl_BuyStatus(JNIEnv*, jclass, jint status) {
    queue(PlatformEvents::Kind::Purchase, status);
}

JNIEXPORT jstring JNICALL Java_com_marvotenlic_plovendrasik_JniBridgeCtrl_getAdmobBannerId(JNIEnv* env, jclass) {
    return text(env, PlatformSettings::shared().admobBannerId());
}

JNIEXPORT jstring JNICALL Java_com_marvotenlic_plovendrasik_JniBridgeCtrl_getAdmobInterId(JNIEnv* env, jclass) {
    return text(env, PlatformSettings::shared().admobInterId());
}

// Unlike the status calls, this one works out its answer on the calling thread and returns it
// directly, without passing through the event queue.
JNIEXPORT jint JNICALL Java_com_marvotenlic_plovendrasik_JniBridgeCtrl_getTime2CoinFull(JNIEnv*, jclass) {
    return LobbyWaitTime::secondsUntilFull();
}

JNIEXPORT void JNICALL Java_com_marvotenlic_plovendrasik_JniBridgeCtrl_facebookLoginStatus(JNIEnv*, jclass,
                                                                                           jint status) {
    queue(PlatformEvents::Kind::FacebookLogin, status);
}

JNIEXPORT void JNICALL Java_com_marvotenlic_plovendrasik_JniBridgeCtrl_googleLoginStatus(JNIEnv*, jclass, jint status) {
    queue(PlatformEvents::Kind::GoogleLogin, status);
}

JNIEXPORT void JNICALL Java_com_marvotenlic_plovendrasik_JniBridgeCtrl_facebookInviteStatus(JNIEnv*, jclass,
                                                                                            jint status) {
    queue(PlatformEvents::Kind::FacebookInvite, status);
}

JNIEXPORT void JNICALL Java_com_marvotenlic_plovendrasik_JniBridgeCtrl_displayVungleComplete(JNIEnv*, jclass,
                                                                                             jint status) {
    queue(PlatformEvents::Kind::VideoReward, status);
}

}  // extern "C"
