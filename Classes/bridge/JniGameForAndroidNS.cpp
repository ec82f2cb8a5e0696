/*
 * Runs single Java methods through JNI and reports whether they ran. Each function builds a Call,
 * which collects the environment, local frame, class, method id and, for instance methods, the
 * activity; it then checks ready(), makes the JNI call and ends with finished(), which clears an
 * exception. When the Call goes out of scope its frame drops the local references, so nothing
 * obtained from Java may be kept beyond the function. The small helpers cover methods without
 * string arguments; the others follow the same steps by hand.
 */
#include "bridge/JniGameForAndroidNS.h"

#include "bridge/AppRaterAndAdsControl.h"
#include "bridge/JniHelper.h"
#include "bridge/JniLocalFrame.h"

namespace {

// Room for the activity, the strings and what Java hands back.
constexpr jint kFrameCapacity = 8;

// One call: the thread's environment, a local frame, and the method with
// its class (and the activity for instance methods). Nothing is called when
// any of them is missing.
class Call {
public:
    // Each step needs the one before, and m_ready is set only at the end, so an early return
    // leaves the call unmade. A null environment stops at the frame check, before any lookup.
    Call(bool onActivity, const char* name, const char* sig)
        : m_env(JniHelper::getEnv()), m_frame(m_env, kFrameCapacity), m_name(name) {
        if (!m_frame.ok()) return;
        cls = onActivity ? JniHelper::activityClass() : JniHelper::bridgeClass();
        if (!cls) return;
        id = onActivity ? JniHelper::instanceMethod(m_env, cls, name, sig)
                        : JniHelper::staticMethod(m_env, cls, name, sig);
        if (!id) return;
        if (onActivity) {
            obj = JniHelper::activity(m_env);
            if (!obj) return;
        }
        m_ready = true;
    }
    bool ready() const { return m_ready; }
    JNIEnv* env() const { return m_env; }
    // A string argument; null (and the call not made) if Java could not make it.
    jstring str(const std::string& s) {
        jstring j = JniHelper::newString(m_env, s);
        if (!j) m_ready = false;
        return j;
    }
    // After the call: false when it threw (logged and cleared).
    bool finished() { return !JniHelper::clearException(m_env, m_name); }

    jclass cls = nullptr;
    jmethodID id = nullptr;
    jobject obj = nullptr;

private:
    // Members are initialised in the order declared: m_env must stay above m_frame, whose
    // constructor uses it.
    JNIEnv* m_env;
    JniLocalFrame m_frame;
    const char* m_name;
    bool m_ready = false;
};

bool staticVoid(const char* name) {
    Call c(false, name, "()V");
    if (!c.ready()) return false;
    c.env()->CallStaticVoidMethod(c.cls, c.id);
    return c.finished();
}

bool staticBool(const char* name) {
    Call c(false, name, "()Z");
    if (!c.ready()) return false;
    jboolean v = c.env()->CallStaticBooleanMethod(c.cls, c.id);
    // After an exception v means nothing, so finished() is asked first. False can therefore mean a
    // Java false, a failed call or a missing method.
    return c.finished() && v == JNI_TRUE;
}

bool activityVoid(const char* name) {
    Call c(true, name, "()V");
    if (!c.ready()) return false;
    c.env()->CallVoidMethod(c.obj, c.id);
    return c.finished();
}

bool activityInt(const char* name, int value) {
    Call c(true, name, "(I)V");
    if (!c.ready()) return false;
    // A variadic call does not convert to the Java type, so the argument has to be a jint already,
    // as "(I)V" says.
    c.env()->CallVoidMethod(c.obj, c.id, static_cast<jint>(value));
    return c.finished();
}

}  // namespace

namespace JniGameForAndroidNS {

// The ads are postponed before the Java side is looked up, so this happens even if the call then
// fails. True means the Java method ran, not that anything was bought.
bool onBuyClick(const std::string& productId) {
    AppRaterAndAdsControl::SharedAppRaterAndAdsControl()->setAdsOldTime(
        AppRaterAndAdsControl::kPurchasePostponeSeconds);
    Call c(false, "jniBuyItem", "(Ljava/lang/String;)V");
    if (!c.ready()) return false;
    jstring id = c.str(productId);
    if (!c.ready()) return false;
    c.env()->CallStaticVoidMethod(c.cls, c.id, id);
    return c.finished();
}

bool fbLoginOrInvite() { return staticVoid("jniFbLoginOrInvite"); }

bool fbShare(const std::string& pictureUrl, const std::string& text) {
    Call c(false, "jniFbShare", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!c.ready()) return false;
    jstring url = c.str(pictureUrl);
    // Once one string fails, no further one is made, and the single check below covers both.
    jstring msg = c.ready() ? c.str(text) : nullptr;
    if (!c.ready()) return false;
    c.env()->CallStaticVoidMethod(c.cls, c.id, url, msg);
    return c.finished();
}

bool getFbLoginStatus() { return staticBool("jniGetFacebookStatus"); }

bool getGoogleConnectState() { return staticBool("jniGetGoogleConnectStatus"); }

bool googleLoginOrShare() { return staticVoid("JniGlLoginOrShare"); }

std::string getCurrentMarket() {
    Call c(true, "JniGetCurrentMarket", "()Ljava/lang/String;");
    if (!c.ready()) return "";
    // The result may be used only after finished() has found no exception.
    auto s = static_cast<jstring>(c.env()->CallObjectMethod(c.obj, c.id));
    if (!c.finished()) return "";
    // Read before the frame lets go of the string.
    return JniHelper::toUtf8(c.env(), s);
}

// The largest call here: the activity and three strings take four local references of the frame's
// eight. The class is a global reference and takes none.
bool sendGoogleTrackerMsg(const std::string& category, const std::string& action, const std::string& label, int value) {
    Call c(true, "sendJniTrackerMsg", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    if (!c.ready()) return false;
    jstring a = c.str(category);
    jstring b = c.ready() ? c.str(action) : nullptr;
    jstring d = c.ready() ? c.str(label) : nullptr;
    if (!c.ready()) return false;
    c.env()->CallVoidMethod(c.obj, c.id, a, b, d, static_cast<jint>(value));
    return c.finished();
}

bool sendGameExitFlag(int seconds) { return activityInt("sendJniGameExitFlag", seconds); }

bool displayInterstitial(int kind) { return activityInt("jniShowInterstitial", kind); }

bool displayRewardedVideo() { return activityVoid("jniShowVungleVideo"); }

bool rateUsForSetting() { return activityVoid("jniRateOnGooglePlay"); }

bool sendEmail() { return activityVoid("jniSendEmail"); }

bool promAction(const std::string& urlScheme) {
    Call c(true, "jniPromAction", "(Ljava/lang/String;)V");
    if (!c.ready()) return false;
    jstring url = c.str(urlScheme);
    if (!c.ready()) return false;
    c.env()->CallVoidMethod(c.obj, c.id, url);
    return c.finished();
}

bool openPrivacyPlicyUrl() { return activityVoid("jniOpenPrivacyPlicyUrl"); }

}  // namespace JniGameForAndroidNS
