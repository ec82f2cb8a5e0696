/*
 * Keeps the Java VM, two global class references and a cache of method ids, and converts strings
 * between UTF-8 and Java's UTF-16. onLoad() must run first: until then getEnv() gives null and
 * lookups find no class. g_mutex guards the shared state; it is not recursive, so it is released
 * before reportOnce() or another locking function is called. A failed lookup or conversion clears
 * the Java exception it raised, because most JNI calls are not allowed while one is pending.
 */
#include "bridge/JniHelper.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>

#include "base/Log.h"

namespace {
std::mutex g_mutex;
JavaVM* g_vm = nullptr;
jclass g_bridge = nullptr;
jclass g_activity = nullptr;
// "name sig" per class -> id; null for a method that is missing.
std::map<std::pair<jclass, std::string>, jmethodID> g_methods;
std::set<std::string> g_reported;

// The set remembers the full text, so each distinct message is logged once. The lock is dropped
// before logging.
void reportOnce(const std::string& what) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_reported.insert(what).second) return;
    }
    eng::log::error("%s; calls to it do nothing", what.c_str());
}

const char* shortName(jclass cls) { return cls == g_activity ? "SlotTamboro" : "JniBridgeCtrl"; }

jclass globalClass(JNIEnv* env, const char* path) {
    jclass local = env->FindClass(path);
    if (!local) {
        JniHelper::clearException(env, "FindClass");
        eng::log::error("Java class %s is missing; calls to it do nothing", path);
        return nullptr;
    }
    // FindClass gives a local reference, which ends with the current native call; the global one
    // stays valid later and on other threads.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// The key joins the class handle with name and signature, for example "returnActivity
// ()Ljava/lang/Object;", so overloads stay apart. The handle is compared as a pointer, so callers
// must pass the cached global reference. Java is asked without the lock held; if two threads miss
// at once, both look the method up and the later one stores over the first.
jmethodID lookup(JNIEnv* env, jclass cls, const char* name, const char* sig, bool isStatic) {
    if (!env || !cls) return nullptr;
    const auto key = std::make_pair(cls, std::string(name) + " " + sig);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_methods.find(key);
        if (it != g_methods.end()) return it->second;
    }
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, name, sig) : env->GetMethodID(cls, name, sig);
    if (!id) {
        // NoSuchMethodError: expected for a missing method, not worth its trace.
        if (env->ExceptionCheck()) env->ExceptionClear();
        reportOnce(std::string("Java method ") + shortName(cls) + "." + name + " " + sig + " is missing");
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    // A null is stored too, so a missing method is not searched for again.
    g_methods[key] = id;
    return id;
}
}  // namespace

void JniHelper::onLoad(JavaVM* vm, JNIEnv* env) {
    jclass bridge = globalClass(env, kBridgeClass);
    jclass activity = globalClass(env, kActivityClass);
    // The class lookups above call into Java and are done before locking; a missing class is
    // stored as null.
    std::lock_guard<std::mutex> lock(g_mutex);
    g_vm = vm;
    g_bridge = bridge;
    g_activity = activity;
    g_methods.clear();
    g_reported.clear();
}

void JniHelper::onUnload(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (env) {
        if (g_bridge) env->DeleteGlobalRef(g_bridge);
        if (g_activity) env->DeleteGlobalRef(g_activity);
    }
    g_bridge = g_activity = nullptr;
    // The ids are keyed by the class references just deleted and must go with them.
    g_methods.clear();
    g_vm = nullptr;
}

JavaVM* JniHelper::getJavaVM() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_vm;
}

// An environment belongs to one thread, so it is fetched anew and must not be handed to another.
JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    if (rc == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    // The code logged is the one from GetEnv: -2 (JNI_EDETACHED) means that attaching was tried
    // and failed.
    eng::log::error("no Java environment for this thread (%d)", static_cast<int>(rc));
    return nullptr;
}

jclass JniHelper::bridgeClass() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_bridge;
}

jclass JniHelper::activityClass() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_activity;
}

jmethodID JniHelper::staticMethod(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    return lookup(env, cls, name, sig, true);
}

jmethodID JniHelper::instanceMethod(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    return lookup(env, cls, name, sig, false);
}

// The activity is asked for on each call and not cached. The result lives in the caller's local
// frame. A null env or class ends at the lookup, before env is used.
jobject JniHelper::activity(JNIEnv* env) {
    jclass cls = activityClass();
    jmethodID id = staticMethod(env, cls, "returnActivity", "()Ljava/lang/Object;");
    if (!id) return nullptr;
    jobject obj = env->CallStaticObjectMethod(cls, id);
    if (clearException(env, "SlotTamboro.returnActivity")) return nullptr;
    if (!obj) {
        reportOnce("SlotTamboro.returnActivity gave no activity");
        return nullptr;
    }
    // The Java method is declared to return Object, and using an activity method id on an object
    // of another class would be undefined.
    if (!env->IsInstanceOf(obj, cls)) {
        reportOnce("SlotTamboro.returnActivity gave an object that is no SlotTamboro");
        env->DeleteLocalRef(obj);
        return nullptr;
    }
    return obj;
}

// The exception is fetched and then cleared before it is described, since toString() is itself a
// JNI call. If toString() throws as well, that is cleared too and the text stays "(unknown)".
// Local references are deleted by hand because this also runs outside a frame, as in onLoad().
bool JniHelper::clearException(JNIEnv* env, const char* what) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable ex = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "(unknown)";
    if (ex) {
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto s = static_cast<jstring>(env->CallObjectMethod(ex, toString));
            if (env->ExceptionCheck())
                env->ExceptionClear();
            else
                text = toUtf8(env, s);
            if (s) env->DeleteLocalRef(s);
        } else if (env->ExceptionCheck()) {
            env->ExceptionClear();
        }
        if (throwable) env->DeleteLocalRef(throwable);
        env->DeleteLocalRef(ex);
    }
    eng::log::error("Java exception in %s: %s", what, text.c_str());
    return true;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
    const std::u16string u = utf8ToUtf16(utf8);
    // NewStringUTF would expect Java's modified UTF-8, which has no four-byte forms, so the text
    // goes in as UTF-16. The explicit length keeps embedded zeros.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
    if (clearException(env, "NewString") || !s) return nullptr;
    return s;
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring s) {
    if (!env || !s) return {};
    // The length counts UTF-16 units, so a character outside the basic plane counts as two.
    const jsize n = env->GetStringLength(s);
    std::u16string u(static_cast<size_t>(n), u'\0');
    if (n > 0) env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(u.data()));
    if (clearException(env, "GetStringRegion")) return {};
    return utf16ToUtf8(u);
}

std::u16string JniHelper::utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    // No sequence yields more units than it has bytes, so this is always enough.
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        uint32_t cp = 0xFFFD;
        // With these defaults a bad byte costs only itself and decoding resumes at the next: 41 FF
        // 42 becomes A, U+FFFD, B.
        size_t len = 1;
        auto cont = [&](size_t k) { return i + k < n && (p[i + k] & 0xC0) == 0x80; };
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xDF && cont(1)) {
            // Leads C0 and C1 could only start overlong forms and are excluded above, so no range
            // check is needed. C3 A9 gives 0xC0 | 0x29 = U+00E9.
            cp = ((c & 0x1Fu) << 6) | (p[i + 1] & 0x3Fu);
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
            cp = ((c & 0x0Fu) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
            // Overlong forms and lone surrogates are not text.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
            len = 3;
        } else if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
            cp = ((c & 0x07u) << 18) | ((p[i + 1] & 0x3Fu) << 12) | ((p[i + 2] & 0x3Fu) << 6) | (p[i + 3] & 0x3Fu);
            // F0 can still start an overlong form, and F4 can go past the last code point; either
            // becomes one U+FFFD for all four bytes.
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
            len = 4;
        }
        i += len;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper ten bits 0x3D give
            // D83D and lower ten 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string JniHelper::utf16ToUtf8(const std::u16string& u) {
    std::string out;
    out.reserve(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        uint32_t cp = u[i];
        // Only a high half directly followed by a low half is joined: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = U+1F600. The extra ++i skips the low half; a lone half becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            // U+1F600 comes out as F0 9F 98 80.
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}
