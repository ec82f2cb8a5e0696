// One bridge call's local references: PushLocalFrame on entry, PopLocalFrame
// on every way out, so no call leaves a reference behind.
#pragma once
#include <jni.h>

class JniLocalFrame {
public:
    JniLocalFrame(JNIEnv* env, jint capacity);
    ~JniLocalFrame();
    JniLocalFrame(const JniLocalFrame&) = delete;
    JniLocalFrame& operator=(const JniLocalFrame&) = delete;
    // False when the frame could not be made (out of memory); then nothing
    // may be called.
    bool ok() const { return m_pushed; }

private:
    JNIEnv* m_env;
    bool m_pushed = false;
};
