/*
 * Turns the JSON values of a layout file into engine types and reports bad ones with their place
 * in the file. A reader checks type and range first and assigns its out parameter as the last
 * step, so a refused value leaves the caller's variable as it was. Failures go through error(),
 * which counts them and passes the message on to the LayoutReader when there is one. Percent units
 * and corners use the parent size, and log lines use the node path, so both have to be set for the
 * current node before its values are read. Selector names are looked up in the root or owner first
 * and then in the reader's resolver.
 */
#include "layout/LoadContext.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "layout/LayoutReader.h"

namespace eng {
namespace {
// Formats into a fixed buffer, so long messages are cut. vsnprintf returns the length the full
// text would have had, not what it wrote; a 1500 character message gives n = 1500 and is clamped
// to the 1023 characters that are really in buf. A formatting failure gives an empty string.
std::string vformat(const char* fmt, va_list ap) {
    char buf[1024];
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    if (n < 0) return {};
    return std::string(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1)));
}

bool finite(double d) { return std::isfinite(d); }

// Takes both letter cases and returns -1 for any other character, which callers must test before
// doing arithmetic with the result.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "#rrggbb" or "#rrggbbaa"; false when malformed.
bool parseHexColor(const std::string& s, Color4B& out, bool& hasAlpha) {
    // The two allowed lengths leave 6 or 8 digits after the '#', so the loop below can read s[i +
    // 1] without running past the end.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Alpha starts opaque, because a six digit colour never writes bytes[3].
    uint8_t bytes[4] = {255, 255, 255, 255};
    // i steps over digit pairs while b counts components: "#ff8000" is read at i = 1, 3 and 5 and
    // gives 255, 128 and 0.
    for (size_t i = 1, b = 0; i < s.size(); i += 2, ++b) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = {bytes[0], bytes[1], bytes[2], bytes[3]};
    // Lets the caller tell an alpha that was written as ff from one that was left out.
    hasAlpha = s.size() == 9;
    return true;
}

// A whole number in 0..255 from a JSON number.
bool byteOf(const nlohmann::json& v, uint8_t& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The range is checked before rounding, so 254.6 becomes 255 but 255.2 and -0.3 are refused.
    // It also keeps the cast below from wrapping.
    if (!finite(d) || d < 0 || d > 255) return false;
    out = static_cast<uint8_t>(std::lround(d));
    return true;
}
}  // namespace

// The reader and owner are kept as plain pointers without a retain, so they must stay alive while
// the context is used. The root is null until setRoot(), and until then a lookup through
// LayoutTarget::Root has no target.
LoadContext::LoadContext(LayoutReader* reader, std::string file, Ref* owner)
    : m_reader(reader), m_file(std::move(file)), m_owner(owner) {}

// Joins the pushed segments with a slash before each: "Layer" and "[1]Menu" give "/Layer/[1]Menu".
// With nothing pushed the result is "/", so a log line still shows a place.
std::string LoadContext::nodePath() const {
    if (m_path.empty()) return "/";
    std::string s;
    for (const std::string& seg : m_path) s += "/" + seg;
    return s;
}

// Besides logging, this raises errorCount() and hands the bare message, without file and path, to
// the reader. The finished text is passed to the log as a %s argument, so a percent sign that came
// from the layout file is not taken for a format code.
void LoadContext::error(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    ++m_errors;
    log::error("layout %s at %s: %s", m_file.c_str(), nodePath().c_str(), msg.c_str());
    if (m_reader) m_reader->noteProblem(msg);
}

// Unlike error(), this neither raises the error count nor tells the reader.
void LoadContext::warning(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    log::warning("layout %s at %s: %s", m_file.c_str(), nodePath().c_str(), msg.c_str());
}

const char* LoadContext::typeName(const json& v) { return v.type_name(); }

LayoutTarget LoadContext::readTarget(const char* key, const json& v) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "root") return LayoutTarget::Root;
        if (s == "owner") return LayoutTarget::Owner;
    }
    // A wrong string is quoted as it stands, while for other types the JSON type name is shown.
    // The error is counted although the caller gets a usable target.
    error("'%s' must be \"root\" or \"owner\", got %s; using the root", key,
          v.is_string() ? v.get_ref<const std::string&>().c_str() : typeName(v));
    return LayoutTarget::Root;
}

// Asks the target itself first, then the reader's resolver, and stops at the first non-empty
// function. The fallback gets the same target pointer, so it can tell whose selector is wanted.
MenuSelector LoadContext::resolveMenuSelector(const std::string& name, LayoutTarget t) {
    Ref* target = this->target(t);
    // dynamic_cast of a null pointer gives null, so a root or owner that is not set, or does not
    // implement the resolver interface, goes straight on to the fallback.
    if (auto* r = dynamic_cast<LayoutSelectorResolver*>(target)) {
        // An empty function means "not mine" and lets the search go on; it is not an error yet.
        if (MenuSelector fn = r->onResolveMenuItemSelector(target, name)) return fn;
    }
    if (m_reader && m_reader->getSelectorResolver()) {
        if (MenuSelector fn = m_reader->getSelectorResolver()->onResolveMenuItemSelector(target, name)) return fn;
    }
    error("menu selector '%s' is not resolved by the %s", name.c_str(), t == LayoutTarget::Owner ? "owner" : "root");
    return {};
}

// Same search order as resolveMenuSelector(), but through the control callback, as the two
// selector types are different.
ControlSelector LoadContext::resolveControlSelector(const std::string& name, LayoutTarget t) {
    Ref* target = this->target(t);
    if (auto* r = dynamic_cast<LayoutSelectorResolver*>(target)) {
        if (ControlSelector fn = r->onResolveControlSelector(target, name)) return fn;
    }
    if (m_reader && m_reader->getSelectorResolver()) {
        if (ControlSelector fn = m_reader->getSelectorResolver()->onResolveControlSelector(target, name)) return fn;
    }
    error("control selector '%s' is not resolved by the %s", name.c_str(),
          t == LayoutTarget::Owner ? "owner" : "root");
    return {};
}

bool LoadContext::readBool(const char* key, const json& v, bool& out) {
    // Strict on purpose of type: 0, 1 and "true" are refused, not converted.
    if (!v.is_boolean()) {
        error("'%s' expects true or false, got %s", key, typeName(v));
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool LoadContext::readFloat(const char* key, const json& v, float& out) {
    if (!v.is_number()) {
        error("'%s' expects a number, got %s", key, typeName(v));
        return false;
    }
    double d = v.get<double>();
    // Both signs are covered by fabs, and exactly 1e9 still passes. The limit lies well inside the
    // float range, so the cast cannot overflow, though it can lose digits: 16777217 becomes
    // 16777216.
    if (!finite(d) || std::fabs(d) > 1e9) {
        error("'%s' is out of range", key);
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool LoadContext::readInt(const char* key, const json& v, int& out) {
    if (!v.is_number()) {
        error("'%s' expects a whole number, got %s", key, typeName(v));
        return false;
    }
    if (v.is_number_integer()) {
        // The JSON library also counts unsigned numbers as integers, so this test sits inside the
        // integer branch. A value above the int64_t range has to be read as uint64_t, or it could
        // turn negative and slip past the check.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            // Only the upper limit matters here: 2147483647 passes and 2147483648 is refused.
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
                error("'%s' is out of range", key);
                return false;
            }
            out = static_cast<int>(u);
            return true;
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            error("'%s' is out of range", key);
            return false;
        }
        out = static_cast<int>(i);
        return true;
    }
    double d = v.get<double>();
    // The range test must come before the cast at the end, since converting a double that does not
    // fit into an int is undefined behaviour.
    if (!finite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
        error("'%s' is out of range", key);
        return false;
    }
    // Numbers written with a fraction part are accepted when it is zero: 3.0 gives 3, while 3.5 is
    // refused and not rounded.
    if (d != std::floor(d)) {
        error("'%s' expects a whole number", key);
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

bool LoadContext::readString(const char* key, const json& v, std::string& out) {
    if (!v.is_string()) {
        error("'%s' expects a string, got %s", key, typeName(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool LoadContext::readByte(const char* key, const json& v, uint8_t& out) {
    if (!byteOf(v, out)) {
        // byteOf() does not say why it failed, so the message works it out again from the type.
        error("'%s' expects a number from 0 to 255, got %s", key, v.is_number() ? "a number out of range" : typeName(v));
        return false;
    }
    return true;
}

bool LoadContext::readVec2(const char* key, const json& v, Vec2& out) {
    // Shape and element types are tested together for one message about the pair; what is left for
    // readFloat() to refuse is a number out of range.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        error("'%s' expects [x, y], got %s", key, typeName(v));
        return false;
    }
    // Both parts go to locals first, so a bad y does not leave out with a new x.
    float x, y;
    if (!readFloat(key, v[0], x) || !readFloat(key, v[1], y)) return false;
    out = {x, y};
    return true;
}

// A single number sets both axes, so 2 gives (2, 2). Arrays go to readVec2(), which logs its own
// errors.
bool LoadContext::readScale(const char* key, const json& v, Vec2& out) {
    if (v.is_number()) {
        float s;
        if (!readFloat(key, v, s)) return false;
        out = {s, s};
        return true;
    }
    if (v.is_array()) return readVec2(key, v, out);
    error("'%s' expects a number or [x, y], got %s", key, typeName(v));
    return false;
}

// Reads one coordinate or length and converts it to points. The unit is a sibling of the value in
// obj, under unitKey, and means points when absent. For a parent of 320, 50 percent gives 160 and
// an inset of 20 gives 300. Where allowInset is false, "inset" ends as an unknown unit.
bool LoadContext::readUnitValue(const char* key, const json& v, const char* unitKey, float parent, const json& obj,
                                float& out, bool allowInset) {
    float raw;
    if (!readFloat(key, v, raw)) return false;
    std::string unit = "points";
    auto it = obj.find(unitKey);
    if (it != obj.end()) {
        if (!it->is_string()) {
            error("'%s.%s' expects a unit name, got %s", key, unitKey, typeName(*it));
            return false;
        }
        unit = it->get<std::string>();
    }
    if (unit == "points") {
        out = raw;
    } else if (unit == "percent") {
        out = parent * raw / 100.f;
    } else if (allowInset && unit == "inset") {
        // An inset larger than the parent gives a negative length, such as 320 - 400 = -80;
        // readSize() refuses it afterwards.
        out = parent - raw;
    } else {
        error("'%s.%s' has unknown unit '%s'", key, unitKey, unit.c_str());
        return false;
    }
    return true;
}

bool LoadContext::readPosition(const char* key, const json& v, Vec2& out) {
    // The array form is plain points from the bottom left; units and corners need the object form.
    if (v.is_array()) return readVec2(key, v, out);
    if (!v.is_object()) {
        error("'%s' expects [x, y] or an object, got %s", key, typeName(v));
        return false;
    }
    auto xs = v.find("x"), ys = v.find("y");
    if (xs == v.end() || ys == v.end()) {
        error("'%s' needs both x and y", key);
        return false;
    }
    float x, y;
    if (!readUnitValue(key, *xs, "xUnit", m_parentSize.width, v, x, false)) return false;
    if (!readUnitValue(key, *ys, "yUnit", m_parentSize.height, v, y, false)) return false;
    // The corner is applied after the units are resolved, so x and y are distances inward from
    // that corner. With a 320 wide parent, x = 10 percent is 32 points, and "topRight" turns it
    // into 288.
    auto corner = v.find("corner");
    if (corner != v.end()) {
        std::string c = corner->is_string() ? corner->get<std::string>() : std::string();
        // Bottom left is already the origin, so nothing is changed; the branch keeps the name from
        // reaching the error below.
        if (c == "bottomLeft") {
        } else if (c == "bottomRight") {
            x = m_parentSize.width - x;
        } else if (c == "topLeft") {
            y = m_parentSize.height - y;
        } else if (c == "topRight") {
            x = m_parentSize.width - x;
            y = m_parentSize.height - y;
        } else {
            error("'%s.corner' must be bottomLeft, bottomRight, topLeft or topRight", key);
            return false;
        }
    }
    out = {x, y};
    return true;
}

bool LoadContext::readSize(const char* key, const json& v, Size& out) {
    Vec2 wh;
    if (v.is_array()) {
        if (!readVec2(key, v, wh)) return false;
    } else if (v.is_object()) {
        auto ws = v.find("width"), hs = v.find("height");
        if (ws == v.end() || hs == v.end()) {
            error("'%s' needs both width and height", key);
            return false;
        }
        if (!readUnitValue(key, *ws, "widthUnit", m_parentSize.width, v, wh.x, true)) return false;
        if (!readUnitValue(key, *hs, "heightUnit", m_parentSize.height, v, wh.y, true)) return false;
    } else {
        error("'%s' expects [width, height] or an object, got %s", key, typeName(v));
        return false;
    }
    // Tested after unit conversion so that it also catches negative results of "inset". Zero is
    // allowed.
    if (wh.x < 0 || wh.y < 0) {
        error("'%s' must not be negative", key);
        return false;
    }
    out = {wh.x, wh.y};
    return true;
}

// The alpha of out is an input as well: it is kept when the value gives none, so the caller must
// set it beforehand. With out.a = 128, "#ff0000" gives (255, 0, 0, 128).
bool LoadContext::readColor4(const char* key, const json& v, Color4B& out) {
    if (v.is_string()) {
        bool alpha = false;
        Color4B c;
        if (!parseHexColor(v.get<std::string>(), c, alpha)) {
            error("'%s' expects \"#rrggbb\" or \"#rrggbbaa\"", key);
            return false;
        }
        if (!alpha) c.a = out.a;
        out = c;
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Collected in a local array, with the old alpha in the fourth place for the three
        // component form. A bad component then leaves out unchanged.
        uint8_t b[4] = {0, 0, 0, out.a};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!byteOf(v[i], b[i])) {
                error("'%s' components must be numbers from 0 to 255", key);
                return false;
            }
        }
        out = {b[0], b[1], b[2], b[3]};
        return true;
    }
    error("'%s' expects [r, g, b], [r, g, b, a] or \"#rrggbb\", got %s", key, typeName(v));
    return false;
}

// Goes through readColor4() and drops the alpha, so "#11223344" is accepted and gives (17, 34,
// 51).
bool LoadContext::readColor3(const char* key, const json& v, Color3B& out) {
    Color4B c(out, 255);
    if (!readColor4(key, v, c)) return false;
    out = {c.r, c.g, c.b};
    return true;
}

bool LoadContext::readRect(const char* key, const json& v, Rect& out) {
    if (!v.is_array() || v.size() != 4) {
        error("'%s' expects [x, y, width, height], got %s", key, typeName(v));
        return false;
    }
    float f[4];
    for (size_t i = 0; i < 4; ++i)
        if (!readFloat(key, v[i], f[i])) return false;
    // Just the width and height are limited to zero or more; x and y may be negative.
    if (f[2] < 0 || f[3] < 0) {
        error("'%s' must not have a negative size", key);
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

}  // namespace eng
