// Input scripts: one command a line, times in seconds of game time.
#pragma once
#include <string>
#include <vector>

namespace eng {

struct ScriptCommand {
    enum class Kind { Tap, Hold, Drag, Key, KeyDown, KeyUp, Wheel, Screenshot, Dump, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    float wheelY = 0;  // wheel steps, > 0 turned away from the user
    double duration = 0;
    std::string arg;  // key name or file
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;  // sorted by time, stable
    // "line N: ..." when malformed, or when a keyup has no keydown before it
    // (in time), a keydown or key finds its key already held.
    std::string error;
    bool ok() const { return error.empty(); }
};

ScriptParseResult parseScript(const std::string& text);

// Feeds due commands into the director's input dispatchers.
class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<ScriptCommand> commands) : m_commands(std::move(commands)) {}
    // Runs every command due at game time `now`. Screenshot and dump
    // requests are reported through the returned flags.
    struct Output {
        std::vector<std::string> screenshots;
        std::vector<std::string> dumps;
        bool quit = false;
    };
    Output advance(double now);
    bool finished() const { return m_next >= m_commands.size() && m_active.empty(); }

private:
    struct ActiveTouch {
        int id;
        double start, end;
        float x0, y0, x1, y1;
    };
    std::vector<ScriptCommand> m_commands;
    size_t m_next = 0;
    std::vector<ActiveTouch> m_active;
    int m_nextTouchId = 100;
};

}  // namespace eng
