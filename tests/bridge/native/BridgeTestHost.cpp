// Natives of tamboro.bridgetest.NativeGame: what the JVM test host needs to
// drive the game's side the way its start-up and main loop do. Built into
// the test library together with the game's own JNI entry points.
#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bridge/JniGameForAndroidNS.h"
#include "bridge/JniHelper.h"
#include "bridge/PlatformEvents.h"
#include "bridge/PlatformService.h"
#include "bridge/PlatformSettings.h"
#include "bridge/PlatformStatus.h"
#include "bridge/PurchaseLedger.h"
#include "data/DataCenter.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"

namespace {

// Lets a Java test drive the game's native side through static methods. The start call installs
// the log sink, clock, folders, observers and frame hook; after it, frames steps the main loop and
// the other entry points act on or read the shared singletons. Log lines and notifications gather
// in strings that Java fetches as text. Call start first, because the sink and observers that fill
// those strings are registered there.
std::mutex g_mutex;
// These only grow. Each read returns everything gathered so far, so a test looking for new lines
// has to compare with an earlier read.
std::string g_log, g_errors, g_notes;

// Adds nothing to Ref: it only gives the notification centre a target to register the callbacks
// under.
struct Observer : eng::Ref {};
Observer* g_observer = nullptr;

const char* const kObserved[] = {"msg_buy",
                                 "msg_buy_without_story",
                                 "update_coin_diamond",
                                 "update_treasure_num",
                                 "update_gamescene_num",
                                 "msg_fb_login_status",
                                 "msg_gg_login_status",
                                 "msg_vidio_reward"};

std::string str(JNIEnv* env, jstring s) { return JniHelper::toUtf8(env, s); }
jstring jstr(JNIEnv* env, const std::string& s) { return JniHelper::newString(env, s); }

std::string yesNo(bool b) { return b ? "true" : "false"; }

// The fifteen calls, each once; results a line each.
std::string callAll() {
    namespace J = JniGameForAndroidNS;
    // One line per call, the name, a space and the value, so a true result reads "onBuyClick
    // true".
    std::string out;
    auto line = [&](const char* name, const std::string& v) { out += std::string(name) + " " + v + "\n"; };
    line("onBuyClick", yesNo(J::onBuyClick("slot_tamboro_coin_a")));
    line("fbLoginOrInvite", yesNo(J::fbLoginOrInvite()));
    // The text holds a four-byte UTF-8 character and a lone 0xFF, which is never valid UTF-8.
    // JNI's own modified UTF-8 encodes the first differently, so both test the string conversion.
    // The space after 0xFF also ends the hex escape, which would otherwise take in the "b" of
    // "broken".
    line("fbShare", yesNo(J::fbShare("/Quillomar/FacebookProm/bigwin.jpg",
                                     "Won 1,000,000 Coins \xF0\x9F\x8E\xB0 from a \xFF broken byte")));
    line("getFbLoginStatus", yesNo(J::getFbLoginStatus()));
    line("getGoogleConnectState", yesNo(J::getGoogleConnectState()));
    line("googleLoginOrShare", yesNo(J::googleLoginOrShare()));
    // Quoted so that an empty name still shows in the result.
    line("getCurrentMarket", "\"" + J::getCurrentMarket() + "\"");
    line("sendGoogleTrackerMsg", yesNo(J::sendGoogleTrackerMsg("付费位置", "7", "正常购买", 1)));
    line("sendGameExitFlag", yesNo(J::sendGameExitFlag(6200)));
    line("displayInterstitial", yesNo(J::displayInterstitial(3)));
    line("displayRewardedVideo", yesNo(J::displayRewardedVideo()));
    line("rateUsForSetting", yesNo(J::rateUsForSetting()));
    line("sendEmail", yesNo(J::sendEmail()));
    line("promAction", yesNo(J::promAction("tamboro://promotion/zeus")));
    line("openPrivacyPlicyUrl", yesNo(J::openPrivacyPlicyUrl()));
    return out;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_tamboro_bridgetest_NativeGame_start(JNIEnv* env, jclass, jstring dataDir, jstring assetDir,
                                                                jlong epoch) {
    // Set before the rest of the start-up so that its messages are captured too.
    eng::log::setSink([](eng::LogLevel level, const std::string& msg) {
        // Messages may come from different threads. The mutex is not recursive, so code holding it
        // must not log.
        std::lock_guard<std::mutex> lock(g_mutex);
        g_log += msg + "\n";
        // Errors go into both strings, so the error text is a subset of the full log.
        if (level == eng::LogLevel::Error) g_errors += msg + "\n";
    });
    eng::Clock::setFixed(epoch);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // The folders and search paths are set before the store is reset and the data centre first
    // requested, so that start-up code finds the test's files.
    files.setWritablePath(str(env, dataDir));
    files.prepareWritablePath();
    files.putWritablePathFirst();
    eng::addSearchTree(str(env, assetDir));
    eng::KeyValueStore::resetInstance();
    // Called for its effect of creating the data centre now; the result is not needed.
    DataCenter::SharedDataCenter();
    g_observer = new Observer();
    for (const char* name : kObserved) {
        std::string n = name;
        // The callback outlives this loop, so it captures its own copy of the name. Each
        // notification adds the name and its status number as one line.
        eng::NotificationCenter::getInstance()->addObserver(g_observer, n, [n](eng::Ref* obj) {
            std::lock_guard<std::mutex> lock(g_mutex);
            g_notes += n + " " + std::to_string(PlatformStatus::of(obj)) + "\n";
        });
    }
    // As the game's start-up does.
    PlatformEvents::shared().installFrameHook();
    PlatformSettings::shared().load();
    eng::log::info("platform: %s", PlatformService::shared().name());
    // Comes after the observers are registered, so notifications raised while purchases resume are
    // recorded as well.
    PurchaseLedger::shared().resumeOutstanding();
}

JNIEXPORT void JNICALL Java_tamboro_bridgetest_NativeGame_frames(JNIEnv*, jclass, jint n) {
    // Runs on the calling thread with a fixed step: 60 frames advance the game by one second,
    // however long they really take. Zero or a negative count runs none.
    for (jint i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(1.0f / 60);
}

JNIEXPORT jboolean JNICALL Java_tamboro_bridgetest_NativeGame_buy(JNIEnv* env, jclass, jstring product,
                                                                  jboolean offer) {
    return PurchaseLedger::shared().buy(str(env, product),
                                        offer ? PurchaseOrigin::LobbyOffer : PurchaseOrigin::StorePage)
               ? JNI_TRUE
               : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_tamboro_bridgetest_NativeGame_coins(JNIEnv* env, jclass) {
    // The total is kept as decimal text and returned that way, while diamonds fit a jlong.
    return jstr(env, DataCenter::SharedDataCenter()->getTotalCoinNum());
}

JNIEXPORT jlong JNICALL Java_tamboro_bridgetest_NativeGame_diamonds(JNIEnv*, jclass) {
    return DataCenter::SharedDataCenter()->getTotalDiamondNum();
}

JNIEXPORT jint JNICALL Java_tamboro_bridgetest_NativeGame_level(JNIEnv*, jclass) {
    return static_cast<jint>(DataCenter::SharedDataCenter()->getCurrLevelIdx());
}

JNIEXPORT jstring JNICALL Java_tamboro_bridgetest_NativeGame_storeText(JNIEnv* env, jclass, jstring key) {
    return jstr(env, eng::KeyValueStore::getInstance().getStringForKey(str(env, key)));
}

// Tells an absent key from one that holds empty text.
JNIEXPORT jboolean JNICALL Java_tamboro_bridgetest_NativeGame_storeHas(JNIEnv* env, jclass, jstring key) {
    return eng::KeyValueStore::getInstance().hasKey(str(env, key)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_tamboro_bridgetest_NativeGame_storeSetInt(JNIEnv* env, jclass, jstring key, jlong value) {
    eng::KeyValueStore& kv = eng::KeyValueStore::getInstance();
    kv.setInt64ForKey(str(env, key), value);
    // Flushed at once, so the change does not wait for a later save.
    kv.flush();
}

JNIEXPORT void JNICALL Java_tamboro_bridgetest_NativeGame_storeDelete(JNIEnv* env, jclass, jstring key) {
    eng::KeyValueStore& kv = eng::KeyValueStore::getInstance();
    kv.deleteValueForKey(str(env, key));
    kv.flush();
}

// After start this is the fixed time, not the system's.
JNIEXPORT jlong JNICALL Java_tamboro_bridgetest_NativeGame_now(JNIEnv*, jclass) { return eng::Clock::now(); }

JNIEXPORT jint JNICALL Java_tamboro_bridgetest_NativeGame_pending(JNIEnv*, jclass) {
    return static_cast<jint>(PlatformEvents::shared().pending());
}

JNIEXPORT jstring JNICALL Java_tamboro_bridgetest_NativeGame_callAll(JNIEnv* env, jclass) {
    return jstr(env, callAll());
}

JNIEXPORT jlong JNICALL Java_tamboro_bridgetest_NativeGame_stress(JNIEnv*, jclass, jint rounds) {
    jlong made = 0;
    for (jint i = 0; i < rounds; ++i) {
        callAll();
        // Must match the number of calls in callAll. It counts calls made, not calls that returned
        // true: 200 rounds give 3000.
        made += 15;
    }
    return made;
}

JNIEXPORT jstring JNICALL Java_tamboro_bridgetest_NativeGame_notifications(JNIEnv* env, jclass) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return jstr(env, g_notes);
}

JNIEXPORT jstring JNICALL Java_tamboro_bridgetest_NativeGame_errors(JNIEnv* env, jclass) {
    // Locked because another thread may be appending a message during the copy.
    std::lock_guard<std::mutex> lock(g_mutex);
    return jstr(env, g_errors);
}

JNIEXPORT jstring JNICALL Java_tamboro_bridgetest_NativeGame_logText(JNIEnv* env, jclass) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return jstr(env, g_log);
}

}  // extern "C"
