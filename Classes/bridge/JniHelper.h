// Our JNI method lookup: the Java VM that loaded the game, the two Java
// classes cached as global references once (JNI_OnLoad, where the app's
// class loader finds them), method ids cached on first use, and UTF-8
// strings in and out. A class or method that is missing is logged once as
// an error and looked up as null; callers then do nothing.
#pragma once
#include <jni.h>

#include <string>

class JniHelper {
public:
    static constexpr const char* kBridgeClass = "com/marvotenlic/plovendrasik/JniBridgeCtrl";
    static constexpr const char* kActivityClass = "com/marvotenlic/plovendrasik/SlotTamboro";

    // From JNI_OnLoad: keeps the VM and the global class references.
    static void onLoad(JavaVM* vm, JNIEnv* env);
    // From JNI_OnUnload: lets go of them.
    static void onUnload(JNIEnv* env);

    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread to the VM when
    // it is not yet; null without a VM.
    static JNIEnv* getEnv();

    static jclass bridgeClass();
    static jclass activityClass();
    // Null (logged once) when the method is missing; a pending exception is
    // cleared.
    static jmethodID staticMethod(JNIEnv* env, jclass cls, const char* name, const char* sig);
    static jmethodID instanceMethod(JNIEnv* env, jclass cls, const char* name, const char* sig);
    // The running activity (SlotTamboro.returnActivity()) as a local
    // reference; null when there is none.
    static jobject activity(JNIEnv* env);

    // True when a Java exception was pending: it is logged with `what` and
    // cleared.
    static bool clearException(JNIEnv* env, const char* what);

    // A new Java string from UTF-8 (broken sequences become U+FFFD); null
    // (logged) if Java could not make it.
    static jstring newString(JNIEnv* env, const std::string& utf8);
    // The UTF-8 text of a Java string; "" for null.
    static std::string toUtf8(JNIEnv* env, jstring s);
    static std::u16string utf8ToUtf16(const std::string& utf8);
    static std::string utf16ToUtf8(const std::u16string& utf16);
};
