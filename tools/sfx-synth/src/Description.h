// The sound description file: one line per logical sound name.
//
//   <name> [option=value ...] : <recipe> key=value ... [| <recipe> ...]
//
// '#' starts a comment, values may be double-quoted to hold spaces, and a
// line ending in '\' goes on with the next one (no comments there). Options
// apply to the whole sound (peak, reverb, length...); each recipe after the
// colon is one layer mixed into it.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sfx {

// Key/value parameters that remember which keys were read, so a typo in the
// description is reported instead of silently ignored.
class Params {
public:
    void set(const std::string& key, const std::string& value) { m_values[key] = value; }
    bool has(const std::string& key) const { return m_values.count(key) != 0; }

    double num(const std::string& key, double def);
    int integer(const std::string& key, int def);
    std::string str(const std::string& key, const std::string& def);
    // A frequency in Hz, or a note name such as "A4", "F#5", "Bb3".
    double pitch(const std::string& key, double defHz);
    // A MIDI note number from a note name or number.
    double midi(const std::string& key, double def);

    std::vector<std::string> unusedKeys() const;
    const std::vector<std::string>& errors() const { return m_errors; }
    void addError(const std::string& e) { m_errors.push_back(e); }

private:
    // The value of `key`, nullptr if not given; the key counts as read.
    const std::string* find(const std::string& key);
    // Reports an unusable value and returns `def` in its place.
    double rejected(const std::string& key, const std::string& value, const char* why, double def);

    std::map<std::string, std::string> m_values;
    std::set<std::string> m_used;
    std::vector<std::string> m_errors;
};

struct Layer {
    std::string recipe;
    Params params;
};

struct Entry {
    std::string name;  // logical name as the game uses it ("spin.mp3")
    int line = 0;
    Params options;
    std::vector<Layer> layers;
};

struct Description {
    std::vector<Entry> entries;
    std::vector<std::string> errors;  // "<source>:<line>: <message>"
};

Description parseDescription(const std::string& text, const std::string& source);

// "spin.mp3" -> "spin.wav"; the extension after the last dot is replaced.
std::string wavFileName(const std::string& logicalName);

// Note name ("C#4", "Eb5", "A3") or plain number to a MIDI number; false on
// malformed text.
bool parseNoteName(const std::string& text, double& midi);

}  // namespace sfx
