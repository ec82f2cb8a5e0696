// Logging and soft assertions. An assertion logs and play goes on.
#pragma once
#include <cstdarg>
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace log {
void info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void write(LogLevel level, const std::string& message);

// Tests capture log lines; pass an empty function to restore stderr output.
using Sink = std::function<void(LogLevel, const std::string&)>;
void setSink(Sink sink);
// Counters let tests assert that a load produced no errors.
unsigned errorCount();
void resetCounts();
// Messages below this level are not written (default Info; --quiet sets Warning).
void setMinLevel(LogLevel level);

void assertFailed(const char* message, const char* file, const char* function, int line);
}  // namespace log

}  // namespace eng

// The game's debug log is silent by design.
#define ENG_DEBUG_LOG(...) ((void)0)

#define ENG_ASSERT(cond, msg)                                                       \
    do {                                                                            \
        if (!(cond)) ::eng::log::assertFailed((msg), __FILE__, __func__, __LINE__); \
    } while (0)
