/*
 * Formats printf-style messages and funnels them through write(), which hands them to the sink if
 * one is set and otherwise prints to stderr.
 */
#include "base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace eng::log {
namespace {
std::mutex g_mutex;
Sink g_sink;
std::atomic<unsigned> g_errors{0};
LogLevel g_minLevel = LogLevel::Info;

std::string vformat(const char* fmt, va_list ap) {
    // Reading a va_list uses it up, so the measuring pass gets a copy and `ap` stays fresh for the
    // second pass.
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string s(static_cast<size_t>(n), '\0');
    std::vsnprintf(s.data(), s.size() + 1, fmt, ap);
    return s;
}
}  // namespace

void write(LogLevel level, const std::string& message) {
    // Counted ahead of the sink and the level filter, so errors nobody prints still show in
    // errorCount().
    if (level == LogLevel::Error) ++g_errors;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) {
        // Runs with g_mutex held: a sink must not log or call setSink, since the mutex is not
        // recursive.
        g_sink(level, message);
        return;
    }
    if (level < g_minLevel) return;
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
}

// A macro because va_start has to appear in the variadic function itself.
#define ENG_LOG_BODY(level)             \
    va_list ap;                         \
    va_start(ap, fmt);                  \
    std::string s = vformat(fmt, ap);   \
    va_end(ap);                         \
    write(level, s);

void info(const char* fmt, ...) { ENG_LOG_BODY(LogLevel::Info) }
void warning(const char* fmt, ...) { ENG_LOG_BODY(LogLevel::Warning) }
void error(const char* fmt, ...) { ENG_LOG_BODY(LogLevel::Error) }

void setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

unsigned errorCount() { return g_errors.load(); }
void resetCounts() { g_errors = 0; }
void setMinLevel(LogLevel level) { g_minLevel = level; }

void assertFailed(const char* message, const char* file, const char* function, int line) {
    // Logged as a warning, with the location as the error, so a failed assertion raises
    // errorCount() by one.
    write(LogLevel::Warning, std::string("Assert failed: ") + (message ? message : ""));
    char buf[512];
    std::snprintf(buf, sizeof buf, "%s function:%s line:%d", file, function, line);
    write(LogLevel::Error, buf);
}

}  // namespace eng::log
