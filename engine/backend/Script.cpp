/*
 * Turns a text script into time-sorted commands and plays them into the director's touch, key and
 * wheel dispatchers. parseScript checks the whole text up front, first the syntax line by line and
 * then the order of key presses, so its caller gets either a full list or an error with no
 * commands. ScriptRunner::advance walks that list with m_next and keeps unfinished holds and drags
 * in m_active from one call to the next. Screenshots, dumps and quitting are handed back to the
 * caller in Output, not carried out here.
 */
#include "backend/Script.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "scene/Director.h"
#include "scene/MouseWheel.h"
#include "scene/Touch.h"

namespace eng {

namespace {
// Reads the next number. Missing or not a number: false with `bad` empty.
// A number that overflows, underflows, is not finite or exceeds `limit`:
// false with `bad` holding it, so the line can say so.
bool readDouble(std::istringstream& in, double& v, std::string& bad, double limit = DBL_MAX) {
    // Taken as a whole word, so "12abc" fails on the leftover text instead of being read as 12
    // followed by "abc".
    std::string tok;
    bad.clear();
    if (!(in >> tok)) return false;
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(tok.c_str(), &end);
    if (*end != '\0' || tok.c_str() == end) return false;
    // strtod accepts "inf" and "nan" without a range error, hence the separate isfinite test.
    if (errno == ERANGE || !std::isfinite(d) || std::fabs(d) > limit) {
        bad = tok;
        return false;
    }
    v = d;
    return true;
}
}  // namespace

ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult res;
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        // getline drops only the '\n'. In a file with CRLF line ends a blank line would still hold
        // '\r', pass the blank test below and be reported as an error.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        std::string at, verb;
        ScriptCommand c;
        c.line = n;
        auto fail = [&](const std::string& why) {
            res.error = "line " + std::to_string(n) + ": " + why + ": '" + line + "'";
            // Commands from earlier good lines are dropped too, so an error never comes with a
            // partial list.
            res.commands.clear();
            return res;
        };
        if (!(in >> at) || at != "at") return fail("expected 'at T <command>'");
        std::string bad;
        // A negative time is a valid number, so it leaves `bad` empty and gets the plain message.
        if (!readDouble(in, c.time, bad) || c.time < 0)
            return fail(bad.empty() ? std::string("bad time")
                                    : "bad time '" + bad + "': not a finite number of seconds");
        if (!(in >> verb)) return fail("missing command");
        double a = 0, b = 0, d = 0, e = 0;
        // Positions become floats; durations stay doubles.
        auto coords = [&](std::initializer_list<double*> out) {
            // Stops at the first failure, so `bad` still holds the offending word when numberFail
            // builds its message.
            for (double* p : out)
                if (!readDouble(in, *p, bad, FLT_MAX)) return false;
            return true;
        };
        // Zero is allowed: such a touch begins in one advance() and ends in the next.
        auto duration = [&] { return readDouble(in, c.duration, bad) && c.duration >= 0; };
        auto numberFail = [&](const std::string& usage) {
            return fail(bad.empty() ? usage : "'" + bad + "' is not a finite number in range");
        };
        if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            if (!coords({&a, &b})) return numberFail("tap needs X Y");
        } else if (verb == "hold") {
            c.kind = ScriptCommand::Kind::Hold;
            if (!coords({&a, &b}) || !duration()) return numberFail("hold needs X Y SECONDS");
        } else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            if (!coords({&a, &b, &d, &e}) || !duration()) return numberFail("drag needs X1 Y1 X2 Y2 SECONDS");
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            c.kind = verb == "key"       ? ScriptCommand::Kind::Key
                     : verb == "keydown" ? ScriptCommand::Kind::KeyDown
                                         : ScriptCommand::Kind::KeyUp;
            if (!(in >> c.arg)) return fail(verb + " needs a key name");
            // Rejected here so that advance() can dispatch the looked-up code without checking it.
            if (keyCodeFromName(c.arg) == KeyCode::Unknown) return fail("unknown key name '" + c.arg + "'");
        } else if (verb == "wheel") {
            c.kind = ScriptCommand::Kind::Wheel;
            double steps = 0;
            // Steps share the float limit of the coordinates because wheelY is a float as well.
            if (!coords({&a, &b, &steps})) return numberFail("wheel needs X Y STEPS");
            c.wheelY = static_cast<float>(steps);
        } else if (verb == "screenshot" || verb == "dump") {
            c.kind = verb == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
            // The file name is a single word; one with a space in it fails below as unexpected
            // text.
            if (!(in >> c.arg)) return fail(verb + " needs a file");
        } else if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        std::string extra;
        if (in >> extra) return fail("unexpected '" + extra + "'");
        // Values a command does not take are still 0. A hold thus has x2 and y2 at 0, and
        // advance() uses its x and y as the end point instead.
        c.x = static_cast<float>(a);
        c.y = static_cast<float>(b);
        c.x2 = static_cast<float>(d);
        c.y2 = static_cast<float>(e);
        res.commands.push_back(c);
    }
    // Stable, so commands with equal times run in script order. The key check below depends on
    // this order: "at 2 keyup back" written above "at 1 keydown back" is valid.
    std::stable_sort(res.commands.begin(), res.commands.end(),
                     [](const ScriptCommand& l, const ScriptCommand& r) { return l.time < r.time; });
    // Holds in the order they will run: a key comes up only after it went
    // down, and goes down (or is tapped) only while it is up. Names that
    // mean the same key ("escape", "back") are one key.
    std::vector<std::pair<KeyCode, int>> held;  // key, line of its keydown
    for (const ScriptCommand& c : res.commands) {
        if (c.kind != ScriptCommand::Kind::Key && c.kind != ScriptCommand::Kind::KeyDown &&
            c.kind != ScriptCommand::Kind::KeyUp)
            continue;
        const KeyCode key = keyCodeFromName(c.arg);
        auto it = std::find_if(held.begin(), held.end(), [key](const auto& h) { return h.first == key; });
        std::string why;
        if (c.kind == ScriptCommand::Kind::KeyUp) {
            if (it == held.end())
                why = "keyup " + c.arg + " without a keydown before it";
            else
                held.erase(it);
        } else if (it != held.end()) {
            why = c.arg + " is still held by the keydown on line " + std::to_string(it->second);
        } else if (c.kind == ScriptCommand::Kind::KeyDown) {
            // Only a keydown is remembered; a plain key leaves nothing held. A key still down when
            // the script ends is accepted.
            held.emplace_back(key, c.line);
        }
        if (!why.empty()) {
            res.error = "line " + std::to_string(c.line) + ": " + why;
            res.commands.clear();
            return res;
        }
    }
    return res;
}

// Running touches are served before new commands, so one due to end at 2.0 is released before a
// tap at 2.0 begins, and a new drag gets its first move on the following call. After a long gap,
// the commands that came due run together in time order.
ScriptRunner::Output ScriptRunner::advance(double now) {
    Output out;
    TouchDispatcher* td = Director::getInstance()->getTouchDispatcher();
    // Absorbs rounding in a clock summed from small steps: ten steps of 0.1 add up to just under
    // 1, yet a command at 1 must run.
    const double eps = 1e-9;
    // Touches in progress move along and end when due.
    for (auto it = m_active.begin(); it != m_active.end();) {
        double span = it->end - it->start;
        // A drag from x 100 to 200 between 1 s and 3 s has f = 0.25 at 1.5 s and so sits at 125. A
        // zero span counts as finished, which avoids dividing by zero.
        double f = span > 0 ? std::min(1.0, (now - it->start) / span) : 1.0;
        Vec2 p(it->x0 + static_cast<float>((it->x1 - it->x0) * f), it->y0 + static_cast<float>((it->y1 - it->y0) * f));
        if (now + eps >= it->end) {
            // The last move comes before the end, so listeners see the final position as a move
            // even when frames skipped the rest of the path.
            td->touchMoved(it->id, p);
            td->touchEnded(it->id, p);
            it = m_active.erase(it);
        } else {
            td->touchMoved(it->id, p);
            ++it;
        }
    }
    while (m_next < m_commands.size() && m_commands[m_next].time <= now + eps) {
        const ScriptCommand& c = m_commands[m_next++];
        switch (c.kind) {
            case ScriptCommand::Kind::Tap: {
                int id = m_nextTouchId++;
                td->touchBegan(id, {c.x, c.y});
                td->touchEnded(id, {c.x, c.y});
                break;
            }
            case ScriptCommand::Kind::Hold:
            case ScriptCommand::Kind::Drag: {
                int id = m_nextTouchId++;
                td->touchBegan(id, {c.x, c.y});
                bool drag = c.kind == ScriptCommand::Kind::Drag;
                // Timed from the scripted start, not from `now`, so a late frame does not delay
                // the end of the touch.
                m_active.push_back({id, c.time, c.time + c.duration, c.x, c.y, drag ? c.x2 : c.x, drag ? c.y2 : c.y});
                break;
            }
            case ScriptCommand::Kind::Key:
                Director::getInstance()->getKeyboardDispatcher()->dispatchKey(keyCodeFromName(c.arg));
                break;
            case ScriptCommand::Kind::Wheel:
                Director::getInstance()->getWheelDispatcher()->dispatchWheel({c.x, c.y}, 0, c.wheelY);
                break;
            case ScriptCommand::Kind::KeyDown:
                Director::getInstance()->getKeyboardDispatcher()->dispatchKeyDown(keyCodeFromName(c.arg));
                break;
            case ScriptCommand::Kind::KeyUp:
                Director::getInstance()->getKeyboardDispatcher()->dispatchKeyUp(keyCodeFromName(c.arg));
                break;
            case ScriptCommand::Kind::Screenshot: out.screenshots.push_back(c.arg); break;
            case ScriptCommand::Kind::Dump: out.dumps.push_back(c.arg); break;
            // The loop goes on, so commands after the quit that are already due still run in this
            // call.
            case ScriptCommand::Kind::Quit: out.quit = true; break;
        }
    }
    return out;
}

}  // namespace eng
