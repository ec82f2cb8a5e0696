// State of one layout load as the loaders see it: where in the file we are
// (for error lines), the root and owner that receive members and selectors,
// and typed readers for property values that log and refuse bad input.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Types.h"
#include "layout/LayoutOwner.h"

namespace eng {

class LayoutReader;

// Which object a member, selector or callback is meant for.
enum class LayoutTarget { Root, Owner };

class LoadContext {
public:
    using json = nlohmann::json;

    LoadContext(LayoutReader* reader, std::string file, Ref* owner);

    const std::string& file() const { return m_file; }
    // "/Layer/[1]Menu'menu_btn'": class, index among its siblings and name.
    std::string nodePath() const;
    void pushNode(const std::string& segment) { m_path.push_back(segment); }
    void popNode() { if (!m_path.empty()) m_path.pop_back(); }
    // Later passes (members, timelines) report against a saved path.
    const std::vector<std::string>& pathSegments() const { return m_path; }
    void setPathSegments(std::vector<std::string> segments) { m_path = std::move(segments); }

    // Log lines carry the file and the node path.
    void error(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void warning(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    unsigned errorCount() const { return m_errors; }

    Node* root() const { return m_root; }
    void setRoot(Node* root) { m_root = root; }
    Ref* owner() const { return m_owner; }
    Ref* target(LayoutTarget t) const { return t == LayoutTarget::Owner ? m_owner : m_root; }
    LayoutReader* reader() const { return m_reader; }

    // Content size of the node the current one will be added to; percent
    // units resolve against it.
    const Size& parentSize() const { return m_parentSize; }
    void setParentSize(const Size& s) { m_parentSize = s; }

    // The "properties" object of the node being made (null when it has
    // none), for loaders that need some of them to create the node.
    const json* nodeProperties() const { return m_nodeProperties; }
    void setNodeProperties(const json* p) { m_nodeProperties = p; }

    // Reads "root" / "owner"; anything else logs and gives the root.
    LayoutTarget readTarget(const char* key, const json& v);

    // Selector lookup through the target, then the reader's fallback
    // resolver. An unresolved name logs an error and returns an empty function.
    MenuSelector resolveMenuSelector(const std::string& name, LayoutTarget target);
    ControlSelector resolveControlSelector(const std::string& name, LayoutTarget target);

    // Typed readers: false (after logging) when the value has the wrong
    // type or is out of range; out is left untouched then.
    bool readBool(const char* key, const json& v, bool& out);
    bool readFloat(const char* key, const json& v, float& out);
    bool readInt(const char* key, const json& v, int& out);
    bool readString(const char* key, const json& v, std::string& out);
    // Opacity 0..255.
    bool readByte(const char* key, const json& v, uint8_t& out);
    // [x, y] only.
    bool readVec2(const char* key, const json& v, Vec2& out);
    // A number n means (n, n); else [x, y].
    bool readScale(const char* key, const json& v, Vec2& out);
    // [x, y] or {"x", "y", "xUnit", "yUnit", "corner"}; percent units and
    // corners resolve against parentSize().
    bool readPosition(const char* key, const json& v, Vec2& out);
    // [w, h] or {"width", "height", "widthUnit", "heightUnit"}.
    bool readSize(const char* key, const json& v, Size& out);
    // [r, g, b], [r, g, b, a] (when alpha is given) or "#rrggbb" / "#rrggbbaa".
    bool readColor3(const char* key, const json& v, Color3B& out);
    bool readColor4(const char* key, const json& v, Color4B& out);
    // [x, y, w, h].
    bool readRect(const char* key, const json& v, Rect& out);

    static const char* typeName(const json& v);

private:
    bool readUnitValue(const char* key, const json& v, const char* unitKey, float parent, const json& obj,
                       float& out, bool allowInset);

    LayoutReader* m_reader;
    std::string m_file;
    Ref* m_owner;
    Node* m_root = nullptr;
    std::vector<std::string> m_path;
    Size m_parentSize;
    const json* m_nodeProperties = nullptr;
    unsigned m_errors = 0;
};

}  // namespace eng
