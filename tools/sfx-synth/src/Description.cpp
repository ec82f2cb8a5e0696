/*
 * Parses the sound description text into entries, each with options and a list of recipe layers.
 * Physical lines are joined, split into tokens and then read left to right; an entry with a
 * mistake adds a message and is dropped, while parsing goes on with the next. Parameter values
 * stay text until a Params getter converts them. Those getters also record the keys asked for and
 * any bad values, so unused keys and errors mean something only after the sound's parameters have
 * been read.
 */
#include "Description.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "Dsp.h"

namespace sfx {

namespace {

// The whole text must be a number: "1e3" passes, "12x" does not. isfinite turns away "inf", "nan"
// and overflow such as "1e999". `out` may be overwritten even when the result is false.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Splits a line into tokens; quotes group spaces, ':' and '|' stand alone
// only when written as separate words.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    std::string cur;
    // `any` records that a quote was opened, so "" still yields an empty token although cur is
    // empty.
    bool inQuote = false, any = false;
    for (char c : line) {
        if (inQuote) {
            if (c == '"')
                inQuote = false;
            else
                cur += c;
            continue;
        }
        if (c == '"') {
            inQuote = true;
            any = true;
            continue;
        }
        // Ends the line even in the middle of a word, so a sharp has to be quoted: note="F#5".
        // Inside quotes '#' is an ordinary character.
        if (c == '#') break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (any || !cur.empty()) out.push_back(cur);
            cur.clear();
            any = false;
            continue;
        }
        cur += c;
    }
    if (inQuote) {
        error = "unterminated quote";
        return false;
    }
    if (any || !cur.empty()) out.push_back(cur);
    return true;
}

// Slashes and spaces are refused, so a name cannot carry a directory part. The extension is
// matched in lower case only, and something must stand before it.
bool validName(const std::string& n) {
    auto dot = n.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string ext = n.substr(dot);
    if (ext != ".mp3" && ext != ".wav" && ext != ".ogg") return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-')) return false;
    return true;
}

}  // namespace

// Plain numbers are taken first, so "60.5" is a valid fractional note. Otherwise "Bb3" is 11 - 1 =
// 10 semitones in octave 3: 12 * (3 + 1) + 10 = 58. Use `midi` only when the result is true.
bool parseNoteName(const std::string& text, double& midi) {
    if (parseNumber(text, midi)) return true;
    if (text.size() < 2) return false;
    // Semitones above the C that begins the octave, which is why A and B come out highest.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semis = base[letter - 'A'];
    size_t i = 1;
    // Accidentals add up and may cross the octave: "C##4" is 62 and "Cb4" is 59, the same as B3.
    while (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        semis += text[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= text.size()) return false;
    bool neg = text[i] == '-';
    if (neg) ++i;
    if (i >= text.size()) return false;
    int octave = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        octave = octave * 10 + (text[i] - '0');
    }
    if (neg) octave = -octave;
    midi = 12 * (octave + 1) + semis;
    return true;
}

// The key is marked even when it is absent. The pointer refers to the text inside m_values, so a
// later set() of that key changes what it shows.
const std::string* Params::find(const std::string& key) {
    m_used.insert(key);
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

// The default lets the caller carry on; the problem surfaces only if errors() is looked at
// afterwards.
double Params::rejected(const std::string& key, const std::string& value, const char* why, double def) {
    addError("parameter " + key + "=" + value + " " + why);
    return def;
}

double Params::num(const std::string& key, double def) {
    const std::string* text = find(key);
    if (!text) return def;
    double v;
    return parseNumber(*text, v) ? v : rejected(key, *text, "is not a number", def);
}

// Fractions are rounded, not refused: "2.5" becomes 3.
int Params::integer(const std::string& key, int def) {
    return static_cast<int>(std::lround(num(key, def)));
}

std::string Params::str(const std::string& key, const std::string& def) {
    const std::string* text = find(key);
    return text ? *text : def;
}

double Params::midi(const std::string& key, double def) {
    const std::string* text = find(key);
    if (!text) return def;
    double m;
    return parseNoteName(*text, m) ? m : rejected(key, *text, "is not a note", def);
}

double Params::pitch(const std::string& key, double defHz) {
    const std::string* text = find(key);
    if (!text) return defHz;
    double v, m;
    // A bare number must be tried as Hz first, because parseNoteName accepts numbers too and would
    // take "440" for a note number. "A4" fails here, becomes note 69 and then 440 Hz.
    if (parseNumber(*text, v)) return v;
    return parseNoteName(*text, m) ? midiToHz(m) : rejected(key, *text, "is neither Hz nor a note", defHz);
}

std::vector<std::string> Params::unusedKeys() const {
    std::vector<std::string> out;
    for (const auto& kv : m_values)
        if (!m_used.count(kv.first)) out.push_back(kv.first);
    return out;
}

std::string wavFileName(const std::string& logicalName) {
    auto dot = logicalName.rfind('.');
    return (dot == std::string::npos ? logicalName : logicalName.substr(0, dot)) + ".wav";
}

Description parseDescription(const std::string& text, const std::string& source) {
    Description d;
    std::set<std::string> seen;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0, entryLine = 0;  // messages point at an entry's first line
    auto fail = [&](const std::string& msg) {
        d.errors.push_back(source + ":" + std::to_string(entryLine) + ": " + msg);
    };
    while (std::getline(in, line)) {
        ++lineNo;
        entryLine = lineNo;
        // A trailing backslash continues the entry on the next line.
        auto continued = [](std::string& l) {
            while (!l.empty() && (l.back() == ' ' || l.back() == '\t' || l.back() == '\r')) l.pop_back();
            // Trailing blanks and a carriage return are gone by now, so a backslash followed by
            // spaces or a CRLF ending still continues the line.
            if (l.empty() || l.back() != '\\') return false;
            // The space keeps the words on either side of the join apart.
            l.back() = ' ';
            return true;
        };
        std::string more;
        // Joining precedes tokenizing, so a '#' or an open quote in one piece also affects the
        // pieces after it. If the text ends after a backslash, the entry is parsed as it stands.
        while (continued(line) && std::getline(in, more)) {
            ++lineNo;
            line += more;
        }
        std::vector<std::string> tok;
        std::string err;
        if (!tokenize(line, tok, err)) {
            fail(err);
            continue;
        }
        if (tok.empty()) continue;
        Entry e;
        e.name = tok[0];
        e.line = entryLine;
        if (!validName(e.name)) {
            fail("'" + e.name + "' is not a sound name (letters, digits, _ . - and .mp3/.wav/.ogg)");
            continue;
        }
        // The name is recorded before the rest is checked, so a second entry is refused even if
        // the first one fails further on.
        if (!seen.insert(e.name).second) {
            fail("'" + e.name + "' is described twice");
            continue;
        }
        size_t i = 1;
        bool ok = true;
        auto readPair = [&](const std::string& t, Params& p) {
            // Only the first '=' splits: "a=b=c" sets a to "b=c", and "a=" sets an empty value.
            auto eq = t.find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("expected key=value, got '" + t + "'");
                ok = false;
                return;
            }
            p.set(t.substr(0, eq), t.substr(eq + 1));
        };
        // The colon counts only as a token of its own; "x:" would be read as an option and fail
        // for lack of '='.
        for (; i < tok.size() && tok[i] != ":" && ok; ++i) readPair(tok[i], e.options);
        if (!ok) continue;
        if (i >= tok.size()) {
            fail("missing ':' and the recipe of '" + e.name + "'");
            continue;
        }
        ++i;
        while (i < tok.size() && ok) {
            Layer l;
            l.recipe = tok[i++];
            // Catches a layer that starts with a parameter or a second '|', where the recipe name
            // was left out.
            if (l.recipe == "|" || l.recipe.find('=') != std::string::npos) {
                fail("expected a recipe name, got '" + l.recipe + "'");
                ok = false;
                break;
            }
            for (; i < tok.size() && tok[i] != "|" && ok; ++i) readPair(tok[i], l.params);
            if (i < tok.size() && tok[i] == "|") {
                ++i;
                // Without this check a trailing '|' would simply end the loop and go unnoticed.
                if (i >= tok.size()) {
                    fail("'|' must be followed by a recipe");
                    ok = false;
                }
            }
            e.layers.push_back(std::move(l));
        }
        if (!ok) continue;
        if (e.layers.empty()) {
            fail("'" + e.name + "' has no recipe");
            continue;
        }
        // Reached only by entries without a mistake, so entries and errors can both be filled
        // after one parse.
        d.entries.push_back(std::move(e));
    }
    return d;
}

}  // namespace sfx
