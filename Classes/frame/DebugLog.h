// The game's debug log. Diagnostic messages go here and are discarded on
// purpose: the released game prints nothing of them. Assertions and real
// errors use the engine's log instead.
#pragma once

class DebugLog {
public:
    static DebugLog* sharedDebugLog();
    // printf-style; the arguments are still checked by the compiler.
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    DebugLog() = default;
};
