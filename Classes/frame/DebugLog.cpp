/*
 * Discards each message unread, through one instance created on first use.
 */
#include "frame/DebugLog.h"

DebugLog* DebugLog::sharedDebugLog() {
    static DebugLog* instance = new DebugLog;
    return instance;
}

void DebugLog::log(const char*, ...) {}
