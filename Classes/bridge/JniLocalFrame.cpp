/*
 * Ties a JNI local frame to a C++ scope; the destructor pops only a frame that was really pushed.
 */
#include "bridge/JniLocalFrame.h"

#include "bridge/JniHelper.h"

JniLocalFrame::JniLocalFrame(JNIEnv* env, jint capacity) : m_env(env) {
    if (!env) return;
    m_pushed = env->PushLocalFrame(capacity) == JNI_OK;
    if (!m_pushed) JniHelper::clearException(env, "PushLocalFrame");
}

JniLocalFrame::~JniLocalFrame() {
    if (m_pushed) m_env->PopLocalFrame(nullptr);
}
