// Reads our JSON layout files (docs/layout-format.md) into a node graph.
// The game asks for layouts by their editor names ("Loading.ccbi"); file
// lookup maps them to our files. A name without an extension gets ".ccbi".
//
//   NodeLoaderLibrary* lib = NodeLoaderLibrary::createDefault();
//   lib->registerNodeLoader("game_screen", GameMainLayerLoader::create());
//   LayoutReader reader(lib);
//   Node* root = reader.readNodeGraphFromFile("GameScreen.ccbi", owner);
//
// Order of a load: the node tree with its properties and selectors, then
// the timelines (the manager is hung on the root), then member binding in
// document order, then onNodeLoaded children-first with the root last, then
// the auto-play timeline starts.
//
// Bad input never throws or crashes: a missing or unparsable file gives
// null; inside a readable document every problem is logged with the file
// and node path and the rest loads (unknown class -> plain Node that keeps
// its children, bad property -> skipped, missing sub-layout -> plain Node).
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Ref.h"
#include "base/Types.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutOwner.h"
#include "layout/NodeLoaderLibrary.h"

namespace eng {

class LayoutReader {
public:
    // Null library: the engine defaults.
    explicit LayoutReader(NodeLoaderLibrary* library = nullptr);
    ~LayoutReader();
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    // Returns the autoreleased root, or null when the file is missing or
    // not a layout at all. The owner receives members, selectors and
    // callbacks meant for "owner"; it is not retained.
    Node* readNodeGraphFromFile(const std::string& file, Ref* owner = nullptr);
    // containerSize: what percent units of the root resolve against
    // (default: the director's window size).
    Node* readNodeGraphFromFile(const std::string& file, Ref* owner, const Size& containerSize);
    // The document text itself; fileForLogs names it in log lines.
    Node* readNodeGraphFromString(const std::string& text, const std::string& fileForLogs, Ref* owner = nullptr);
    // A document parsed already: a layout made many times (the reels'
    // symbols) is parsed once.
    Node* readNodeGraphFromDocument(const nlohmann::json& doc, const std::string& fileForLogs, Ref* owner = nullptr);

    // The manager of the last root read (null before any, or after a failed read).
    LayoutAnimationManager* getAnimationManager() const { return m_lastManager.get(); }
    NodeLoaderLibrary* getNodeLoaderLibrary() const { return m_library.get(); }

    // Asked when neither the root nor the owner claims a member or selector.
    void setMemberAssigner(LayoutMemberAssigner* a) { m_memberAssigner = a; }
    LayoutMemberAssigner* getMemberAssigner() const { return m_memberAssigner; }
    void setSelectorResolver(LayoutSelectorResolver* r) { m_selectorResolver = r; }
    LayoutSelectorResolver* getSelectorResolver() const { return m_selectorResolver; }

    // Error lines of the last read, without the file/path prefix (tools, tests).
    const std::vector<std::string>& getProblems() const { return m_problems; }
    void noteProblem(const std::string& msg) { m_problems.push_back(msg); }

    // "Coin" -> "Coin.ccbi"; names with an extension stay as they are.
    static std::string layoutFileName(const std::string& name);

    // Deepest nesting of nodes and of sub-layouts accepted.
    static constexpr int kMaxNodeDepth = 128;
    static constexpr int kMaxSubLayoutDepth = 16;
    // Nodes one read may make, sub-layouts included; the rest is skipped.
    static constexpr int kMaxNodes = 50000;

private:
    struct Document;
    struct Loaded {
        Node* node = nullptr;
        NodeLoader* loader = nullptr;
    };
    Loaded readFile(const std::string& file, Ref* owner, const Size& containerSize);
    Loaded readText(const std::string& text, const std::string& file, Ref* owner, const Size& containerSize);
    Loaded readDocument(const nlohmann::json& doc, const std::string& file, Ref* owner, const Size& containerSize);
    Loaded readNode(const nlohmann::json& n, Node* parent, size_t index, int depth, Document& d);
    Loaded readSubLayout(const nlohmann::json& n, Document& d);
    void applyProperties(Node* node, NodeLoader* loader, const nlohmann::json& n, Document& d);
    void readTimelines(const nlohmann::json& doc, Document& d, LayoutAnimationManager& m);
    void readTracks(Document& d, LayoutAnimationManager& m);
    void bindMembers(Document& d);
    NodeLoader* fallbackLoader();

    RefPtr<NodeLoaderLibrary> m_library;
    RefPtr<NodeLoader> m_fallback;
    RefPtr<LayoutAnimationManager> m_lastManager;
    LayoutMemberAssigner* m_memberAssigner = nullptr;
    LayoutSelectorResolver* m_selectorResolver = nullptr;
    std::vector<std::string> m_problems;
    std::vector<std::string> m_fileStack;  // sub-layout cycle guard (resolved paths)
    int m_nodeCount = 0;
};

}  // namespace eng
