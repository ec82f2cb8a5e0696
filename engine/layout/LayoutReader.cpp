/*
 * Turns a JSON layout document into a tree of nodes with timelines, bound members and load
 * notifications. Each public read resets the reader's per-read state (problems, file stack, node
 * count) and ends in readDocument, which builds the tree through readNode and gathers members,
 * listeners and animations in a Document on the way. Those records are worked through after the
 * tree stands: timelines first, then tracks, members, auto-play and listeners. A sub-layout goes
 * back through readFile with a Document of its own, but shares the reader's file stack and node
 * count, so cycles and size limits hold across files.
 */
#include "layout/LayoutReader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"

namespace eng {

using json = nlohmann::json;

namespace {
// Only used when a document fails to parse, to say where and why.
struct ErrorSax : json::json_sax_t {
    // Stays empty unless parse_error runs, which is how describeParseError tells whether there is
    // a text to show.
    std::string message;
    // The value handlers accept everything and store nothing; returning true keeps the parser
    // going until it reaches the error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false stops the parse, so the message is that of the first error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        return false;
    }
};

// Parses the text a second time, because the first parse in readText reports failure without a
// reason. The cost falls on broken documents alone.
std::string describeParseError(const std::string& text) {
    ErrorSax sax;
    json::sax_parse(text, &sax);
    return sax.message.empty() ? std::string("not valid JSON") : sax.message;
}

// Keys outside these two lists bring a warning, nothing more. A new key that readNode or
// readDocument learns to read must be added here too, or valid files will warn.
const char* const kNodeKeys[] = {"class", "base", "name", "member", "memberTarget", "properties",
                                 "children", "animations", "file", "comment"};
const char* const kDocKeys[] = {"format", "version", "root", "timelines", "autoplay", "comment"};

// n must be the real length of the array, since the list has no end marker; callers pass
// std::size.
bool knownKey(const std::string& k, const char* const* keys, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (k == keys[i]) return true;
    return false;
}

// Gives null when the key is absent or obj is not an object. A key whose value is JSON null still
// gives a pointer, so callers check the type as well. The pointer reaches into obj and is good
// only as long as obj lives unchanged.
const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}
}  // namespace

// What one document collects while its tree is built, for the steps that must wait until the tree
// is complete. A sub-layout gets its own, so its members and timelines are settled before the
// outer file goes on.
struct LayoutReader::Document {
    Document(LayoutReader* r, const std::string& file, Ref* owner) : ctx(r, file, owner) {}
    LoadContext ctx;
    // A node waiting for bindMembers. The path is copied because the context has left the node by
    // the time a message about it may be logged.
    struct Member {
        RefPtr<Node> node;
        std::string name;
        LayoutTarget target = LayoutTarget::Root;
        std::vector<std::string> path;
    };
    // Holds references to both, so they outlive whatever earlier onNodeLoaded calls do to the
    // tree.
    struct Listener {
        RefPtr<Node> node;
        RefPtr<NodeLoader> loader;
    };
    struct Animations {
        Node* node = nullptr;  // kept alive by the tree while the load runs
        RefPtr<NodeLoader> loader;
        // Points into the parsed document, which therefore has to outlive this Document.
        const json* tracks = nullptr;
        std::vector<std::string> path;
        // The size the node's percent units resolved against, put back in readTracks so that
        // animated values use the same base as the properties.
        Size parentSize;
    };
    std::vector<Member> members;
    std::vector<Listener> listeners;
    std::vector<Animations> animations;
    // Runs parallel to the manager's timelines: entry i belongs to timelineAt(i). This holds
    // because readTimelines adds one entry per addTimeline call on a newly created manager.
    std::vector<bool> durationGiven;
};

LayoutReader::LayoutReader(NodeLoaderLibrary* library)
    : m_library(library ? library : NodeLoaderLibrary::createDefault()) {}

LayoutReader::~LayoutReader() = default;

// A dot counts as an extension only after the last slash: "a.b/Coin" has its dot at 1 and its
// slash at 3, so it becomes "a.b/Coin.ccbi", while "ui/Coin.json" is left alone.
std::string LayoutReader::layoutFileName(const std::string& name) {
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ".ccbi";
    return name;
}

// Made on first use and kept in m_fallback, so the raw pointer handed out stays valid as long as
// the reader.
NodeLoader* LayoutReader::fallbackLoader() {
    if (!m_fallback) m_fallback = NodeLoader::create();
    return m_fallback.get();
}

Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Ref* owner) {
    return readNodeGraphFromFile(file, owner, Director::getInstance()->getWinSize());
}

// Clears what the previous read left before starting. m_nodeCount is reset here and not in
// readFile, because sub-layouts pass through readFile too and must count towards the same limit.
Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Ref* owner, const Size& containerSize) {
    m_problems.clear();
    m_lastManager.reset();
    m_fileStack.clear();
    m_nodeCount = 0;
    Loaded r = readFile(file, owner, containerSize);
    m_lastManager = LayoutAnimationManager::forNode(r.node);
    return r.node;
}

Node* LayoutReader::readNodeGraphFromString(const std::string& text, const std::string& fileForLogs, Ref* owner) {
    m_problems.clear();
    m_lastManager.reset();
    m_fileStack.clear();
    m_nodeCount = 0;
    std::string path = FileUtils::getInstance().fullPathForFilename(fileForLogs);
    // There was no readFile call to push this entry, so it is put on the stack by hand; without it
    // a sub-layout that names this same file would not be seen as a cycle at the first round. The
    // plain name stands in when no path is found.
    m_fileStack.push_back(path.empty() ? fileForLogs : path);
    Loaded r = readText(text, fileForLogs, owner, Director::getInstance()->getWinSize());
    m_fileStack.clear();
    m_lastManager = LayoutAnimationManager::forNode(r.node);
    return r.node;
}

// Takes the same steps as the text variant minus the parsing. The document is only read, so one
// parsed copy can serve many calls.
Node* LayoutReader::readNodeGraphFromDocument(const json& doc, const std::string& fileForLogs, Ref* owner) {
    m_problems.clear();
    m_lastManager.reset();
    m_fileStack.clear();
    m_nodeCount = 0;
    std::string path = FileUtils::getInstance().fullPathForFilename(fileForLogs);
    m_fileStack.push_back(path.empty() ? fileForLogs : path);
    Loaded r = readDocument(doc, fileForLogs, owner, Director::getInstance()->getWinSize());
    m_fileStack.clear();
    m_lastManager = LayoutAnimationManager::forNode(r.node);
    return r.node;
}

LayoutReader::Loaded LayoutReader::readFile(const std::string& file, Ref* owner, const Size& containerSize) {
    std::string name = layoutFileName(file);
    std::optional<std::string> data = FileUtils::getInstance().getFileData(name);
    if (!data) {
        log::error("layout %s: file not found", name.c_str());
        // No LoadContext exists before readDocument, so the problem is logged and noted separately
        // here and in readText.
        noteProblem("file not found");
        return {};
    }
    // Different names can reach one file (aliases), so cycles are told by path.
    m_fileStack.push_back(FileUtils::getInstance().fullPathForFilename(name));
    // The push and pop around this call must stay paired: a left-over entry would make a later,
    // harmless use of the same file look like a cycle.
    Loaded r = readText(*data, name, owner, containerSize);
    m_fileStack.pop_back();
    return r;
}

LayoutReader::Loaded LayoutReader::readText(const std::string& text, const std::string& file, Ref* owner,
                                            const Size& containerSize) {
    // The false turns exceptions off; a syntax error then shows as a discarded value.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        std::string why = describeParseError(text);
        log::error("layout %s: %s", file.c_str(), why.c_str());
        noteProblem(why);
        return {};
    }
    return readDocument(doc, file, owner, containerSize);
}

LayoutReader::Loaded LayoutReader::readDocument(const json& doc, const std::string& file, Ref* owner,
                                                const Size& containerSize) {
    // Lives until this function returns, so every record in it has to be used up before then.
    Document d(this, file, owner);
    LoadContext& ctx = d.ctx;
    if (!doc.is_object()) {
        ctx.error("the document must be an object, got %s", LoadContext::typeName(doc));
        return {};
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!knownKey(it.key(), kDocKeys, std::size(kDocKeys))) ctx.warning("unknown key '%s'", it.key().c_str());
    if (const json* v = member(doc, "version")) {
        // A missing version passes silently. Any other value than the integer 1, such as 2, 1.0 or
        // "1", warns and loading goes on. The type test comes first because get would throw on a
        // string.
        if (!v->is_number_integer() || v->get<int64_t>() != 1)
            ctx.warning("version %s is not 1; reading it as version 1", v->dump().c_str());
    }
    const json* rootJson = member(doc, "root");
    if (!rootJson || !rootJson->is_object()) {
        ctx.error("the document has no \"root\" node object");
        return {};
    }
    ctx.setParentSize(containerSize);
    // SIZE_MAX says that the root has no place in a children array, so its path segment carries no
    // index.
    Loaded root = readNode(*rootJson, nullptr, SIZE_MAX, 0, d);
    if (!root.node) return {};

    // A document whose root is itself a sub-layout keeps that layout's
    // timelines unless it brings its own.
    LayoutAnimationManager* manager = LayoutAnimationManager::forNode(root.node);
    // A manager is already on the root only when the root is a sub-layout that was read in full.
    // In that case a "timelines" key, even an empty array, is what makes this file bring its own.
    bool ownManager = !manager || member(doc, "timelines");
    if (ownManager) {
        manager = LayoutAnimationManager::create(file);
        manager->attachTo(root.node);
        ctx.setPathSegments({});
        // Timelines before tracks: readTracks looks its timelines up by name and finishes their
        // durations.
        readTimelines(doc, d, *manager);
        readTracks(d, *manager);
    } else if (!d.animations.empty() || member(doc, "autoplay")) {
        ctx.setPathSegments({});
        // The animations gathered for this file are dropped here, since readTracks is not run on
        // the sub-layout's manager.
        ctx.error("animations need \"timelines\" in this file; the root's sub-layout keeps its own");
    }
    // Members are bound before auto-play and onNodeLoaded, so a listener can already use the
    // members it was assigned.
    bindMembers(d);
    // Before onNodeLoaded, so a timeline the root starts there wins.
    if (ownManager && !manager->getAutoPlaySequenceName().empty())
        manager->runAnimationsForSequenceNamed(manager->getAutoPlaySequenceName());
    // The list is in children-first order because readNode adds a node after it has read the
    // node's children.
    for (Document::Listener& l : d.listeners) {
        if (auto* listener = dynamic_cast<LayoutNodeListener*>(l.node.get())) listener->onNodeLoaded(l.node.get(), l.loader.get());
    }
    return root;
}

// Builds one node and, by recursion, everything below it. The steps run in a fixed order: create,
// name, properties, onPropertiesApplied, then children. An empty result means the entry was
// skipped together with its subtree, and the caller attaches nothing.
LayoutReader::Loaded LayoutReader::readNode(const json& n, Node* parent, size_t index, int depth, Document& d) {
    LoadContext& ctx = d.ctx;
    if (!n.is_object()) {
        // The index is a real one here, as readDocument has already checked that the root is an
        // object.
        ctx.error("child %zu must be a node object, got %s; skipped", index, LoadContext::typeName(n));
        return {};
    }
    // Limits the recursion, and with it the use of the call stack. Depth starts again at 0 in each
    // sub-layout, whose own nesting is limited in readSubLayout.
    if (depth > kMaxNodeDepth) {
        ctx.error("nodes nest deeper than %d; the rest is skipped", kMaxNodeDepth);
        return {};
    }
    if (++m_nodeCount > kMaxNodes) {
        // The counter keeps rising on skipped nodes, so equality holds once per read and the error
        // appears once rather than for every node left over.
        if (m_nodeCount == kMaxNodes + 1) ctx.error("more than %d nodes; the rest is skipped", kMaxNodes);
        return {};
    }
    std::string cls = "Node";
    const json* clsJson = member(n, "class");
    bool clsOk = clsJson && clsJson->is_string() && !clsJson->get_ref<const std::string&>().empty();
    if (clsOk) cls = clsJson->get<std::string>();
    std::string name;
    if (const json* v = member(n, "name"); v && v->is_string()) name = v->get<std::string>();
    std::string memberName;
    if (const json* v = member(n, "member"); v && v->is_string()) memberName = v->get<std::string>();

    // Child 2 of class Sprite named "logo" reads [2]Sprite'logo', and a root of that kind
    // Sprite'logo'. The member name stands in when there is no name.
    std::string segment = index == SIZE_MAX ? cls : "[" + std::to_string(index) + "]" + cls;
    if (!name.empty() || !memberName.empty()) segment += "'" + (name.empty() ? memberName : name) + "'";
    ctx.pushNode(segment);
    // Takes the path segment off again on every way out. The early returns above come before
    // pushNode and so have nothing to undo.
    struct PopOnExit {
        LoadContext& c;
        ~PopOnExit() { c.popNode(); }
    } pop{ctx};

    // These complaints wait until the segment is pushed, so that they carry this node's own path,
    // although the values were read earlier to build it.
    if (!clsOk) ctx.error("node has no \"class\" name; using a plain Node");
    for (auto it = n.begin(); it != n.end(); ++it)
        if (!knownKey(it.key(), kNodeKeys, std::size(kNodeKeys))) ctx.warning("unknown key '%s'", it.key().c_str());
    if (const json* v = member(n, "name"); v && !v->is_string()) ctx.error("'name' expects a string");
    if (const json* v = member(n, "member"); v && !v->is_string()) ctx.error("'member' expects a string");

    Loaded self;
    if (cls == "SubLayout") {
        self = readSubLayout(n, d);
    } else {
        NodeLoader* loader = m_library->getNodeLoader(cls);
        if (!loader) {
            // The base is consulted only when the class itself has no loader, so a layout can be
            // shown before its custom class is registered.
            const json* base = member(n, "base");
            NodeLoader* baseLoader = base && base->is_string() ? m_library->getNodeLoader(base->get<std::string>()) : nullptr;
            if (baseLoader) {
                ctx.error("no loader registered for class '%s'; using its base '%s'", cls.c_str(),
                          base->get_ref<const std::string&>().c_str());
                loader = baseLoader;
            } else {
                // With a missing class name the error was given above, so it is not followed by a
                // second one about "Node".
                if (clsOk) ctx.error("unknown class '%s'; using a plain Node", cls.c_str());
                loader = fallbackLoader();
            }
        }
        self.loader = loader;
        const json* props = member(n, "properties");
        // Lets createNode look at the properties before they are applied, for nodes that need some
        // of them at creation. Cleared right after, so the pointer does not linger for the next
        // node.
        ctx.setNodeProperties(props && props->is_object() ? props : nullptr);
        self.node = loader->createNode(parent, ctx);
        ctx.setNodeProperties(nullptr);
        if (!self.node) {
            ctx.error("the loader of '%s' made no node; using a plain Node", cls.c_str());
            // The loader is replaced together with the node, as the first one might expect its own
            // kind of node when handling properties.
            self.loader = fallbackLoader();
            self.node = Node::create();
        }
    }
    // The first node made is the root, since children are read later. It has to be set before
    // properties are applied, so that anything aimed at the root finds it.
    if (!ctx.root()) ctx.setRoot(self.node);
    // Skipped when empty, so a sub-layout's root keeps the name from its own file unless the
    // including node gives one.
    if (!name.empty()) self.node->setName(name);
    // For a SubLayout this puts the including node's properties on top of those from the
    // sub-layout's file, using the loader of that file's root.
    applyProperties(self.node, self.loader, n, d);
    self.loader->onPropertiesApplied(self.node, ctx);

    if (!memberName.empty()) {
        Document::Member m;
        m.node = self.node;
        m.name = memberName;
        if (const json* t = member(n, "memberTarget")) m.target = ctx.readTarget("memberTarget", *t);
        m.path = ctx.pathSegments();
        d.members.push_back(std::move(m));
    }
    // Set aside because the timelines these tracks belong to are read after the tree.
    if (const json* a = member(n, "animations")) {
        Document::Animations rec;
        rec.node = self.node;
        rec.loader = self.loader;
        rec.tracks = a;
        rec.path = ctx.pathSegments();
        rec.parentSize = ctx.parentSize();
        d.animations.push_back(std::move(rec));
    }

    if (const json* children = member(n, "children")) {
        if (!children->is_array()) {
            ctx.error("'children' must be an array, got %s", LoadContext::typeName(*children));
        } else {
            Size saved = ctx.parentSize();
            for (size_t i = 0; i < children->size(); ++i) {
                // Taken anew for each child, so a size the parent takes on while earlier children
                // are added counts for the later ones.
                ctx.setParentSize(self.node->getContentSize());
                Loaded child = readNode((*children)[i], self.node, i, depth + 1, d);
                // A skipped child leaves no gap in the tree, but its index is used up, so paths in
                // messages keep matching positions in the file.
                if (child.node) self.loader->addLoadedChild(self.node, child.node);
            }
            ctx.setParentSize(saved);
        }
    }
    // Children first: a parent's onNodeLoaded may rely on theirs.
    if (dynamic_cast<LayoutNodeListener*>(self.node)) d.listeners.push_back({self.node, self.loader});
    return self;
}

// Never returns an empty result: when the file cannot be used, the plain Node takes its place and
// still receives the including node's properties and children.
LayoutReader::Loaded LayoutReader::readSubLayout(const json& n, Document& d) {
    LoadContext& ctx = d.ctx;
    Loaded fallback{Node::create(), fallbackLoader()};
    const json* fileJson = member(n, "file");
    std::string file;
    if (!fileJson || !ctx.readString("file", *fileJson, file) || file.empty()) {
        ctx.error("a SubLayout needs a \"file\"; using a plain Node");
        return fallback;
    }
    std::string name = layoutFileName(file);
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    // An empty path means the name was not resolved and is left out of the comparison, so
    // unresolved names are not taken for one another.
    if (!path.empty() && std::find(m_fileStack.begin(), m_fileStack.end(), path) != m_fileStack.end()) {
        ctx.error("sub-layout '%s' includes itself; using a plain Node", name.c_str());
        return fallback;
    }
    // The stack includes the outermost file: with 16 entries, that file and 15 nested ones are
    // open and a further one is refused. This also ends chains that the path test cannot
    // recognise.
    if (m_fileStack.size() >= static_cast<size_t>(kMaxSubLayoutDepth)) {
        ctx.error("sub-layouts nest deeper than %d; using a plain Node", kMaxSubLayoutDepth);
        return fallback;
    }
    // The owner is passed on, so "owner" means the same object at every level, while percent units
    // resolve against the parent the sub-layout sits in.
    Loaded sub = readFile(name, ctx.owner(), ctx.parentSize());
    if (!sub.node) {
        ctx.error("sub-layout '%s' could not be loaded; using a plain Node", name.c_str());
        return fallback;
    }
    return sub;
}

// Hands the properties to the loader one by one in the loader's order rather than the file's, as
// some may depend on others being set first.
void LayoutReader::applyProperties(Node* node, NodeLoader* loader, const json& n, Document& d) {
    LoadContext& ctx = d.ctx;
    const json* props = member(n, "properties");
    if (!props) return;
    if (!props->is_object()) {
        ctx.error("'properties' must be an object, got %s", LoadContext::typeName(*props));
        return;
    }
    std::vector<std::pair<int, std::string>> order;
    for (auto it = props->begin(); it != props->end(); ++it) order.emplace_back(loader->propertyOrder(it.key()), it.key());
    // Sorts by rank and then by key: b with rank 1, c with 0 and a with 1 are applied as c, a, b.
    // The outcome is thus the same however the file is written.
    std::sort(order.begin(), order.end());
    for (const auto& [rank, key] : order) {
        (void)rank;
        // False means that the loader does not know the key; the other properties are still
        // applied.
        if (!loader->onHandleProperty(node, key, *props->find(key), ctx))
            ctx.warning("property '%s' means nothing to a %s; ignored", key.c_str(), loader->getClassName());
    }
}

// Fills the manager with timelines and their events, but no tracks. Chains and the auto-play name
// are settled at the end, when all names are known.
void LayoutReader::readTimelines(const json& doc, Document& d, LayoutAnimationManager& m) {
    LoadContext& ctx = d.ctx;
    const json* list = member(doc, "timelines");
    std::vector<std::pair<size_t, std::string>> chains;
    std::string autoPlay;
    if (list && !list->is_array()) {
        ctx.error("'timelines' must be an array, got %s", LoadContext::typeName(*list));
        list = nullptr;
    }
    // Asks the target object first and the reader's resolver second; the first that returns a
    // callable wins.
    auto resolveCallback = [&](const std::string& name, LayoutTarget target) -> TimelineCallback {
        Ref* t = ctx.target(target);
        if (auto* r = dynamic_cast<LayoutSelectorResolver*>(t))
            if (TimelineCallback fn = r->onResolveTimelineCallback(t, name)) return fn;
        if (m_selectorResolver)
            if (TimelineCallback fn = m_selectorResolver->onResolveTimelineCallback(t, name)) return fn;
        return {};  // may still be bound later with setTimelineCallback
    };
    // The loop tests list for null, so a document without timelines still reaches the "autoplay"
    // handling below.
    for (size_t i = 0; list && i < list->size(); ++i) {
        const json& tj = (*list)[i];
        ctx.setPathSegments({"timelines[" + std::to_string(i) + "]"});
        if (!tj.is_object()) {
            ctx.error("a timeline must be an object, got %s; skipped", LoadContext::typeName(tj));
            continue;
        }
        Timeline t;
        const json* nameJson = member(tj, "name");
        if (!nameJson || !ctx.readString("name", *nameJson, t.name) || t.name.empty()) {
            ctx.error("a timeline needs a name; skipped");
            continue;
        }
        ctx.setPathSegments({"timelines[" + std::to_string(i) + "]'" + t.name + "'"});
        // The duplicate is dropped before anything is added to the manager or to durationGiven,
        // which keeps the two in step.
        if (m.find(t.name) >= 0) {
            ctx.error("timeline '%s' is defined twice; the second is skipped", t.name.c_str());
            continue;
        }
        bool durationGiven = false;
        if (const json* dur = member(tj, "duration")) {
            float f;
            if (ctx.readFloat("duration", *dur, f)) {
                // Zero is accepted as a given duration. After a negative one the length is worked
                // out from the keys, as if none had been written.
                if (f < 0) {
                    ctx.error("'duration' must not be negative");
                } else {
                    t.duration = f;
                    durationGiven = true;
                }
            }
        }
        if (!durationGiven) ctx.warning("timeline '%s' has no valid duration; its last key ends it", t.name.c_str());
        // Serves both event lists, which differ in kind and in the key that holds the name. A bad
        // entry is skipped on its own, and the rest of the list is still read.
        auto readEvents = [&](const char* key, TimelineEvent::Kind kind, const char* nameKey) {
            const json* evs = member(tj, key);
            if (!evs) return;
            if (!evs->is_array()) {
                ctx.error("'%s' must be an array", key);
                return;
            }
            for (const json& ej : *evs) {
                if (!ej.is_object()) {
                    ctx.error("an entry of '%s' must be an object; skipped", key);
                    continue;
                }
                TimelineEvent e;
                e.kind = kind;
                float time = 0;
                const json* tv = member(ej, "time");
                const json* nv = member(ej, nameKey);
                if (!tv || !ctx.readFloat("time", *tv, time) || time < 0) {
                    ctx.error("an entry of '%s' needs a time of 0 or more; skipped", key);
                    continue;
                }
                if (!nv || !ctx.readString(nameKey, *nv, e.name) || e.name.empty()) {
                    ctx.error("an entry of '%s' needs a \"%s\"; skipped", key, nameKey);
                    continue;
                }
                e.time = time;
                if (kind == TimelineEvent::Kind::Callback) {
                    LayoutTarget target = LayoutTarget::Root;
                    if (const json* tg = member(ej, "target")) target = ctx.readTarget("target", *tg);
                    e.fn = resolveCallback(e.name, target);
                }
                t.events.push_back(std::move(e));
            }
        };
        // Callbacks are added before sounds, and the later sort is stable, so at equal times a
        // callback comes ahead of a sound.
        readEvents("callbacks", TimelineEvent::Kind::Callback, "name");
        readEvents("sounds", TimelineEvent::Kind::Sound, "file");
        std::string next;
        if (const json* c = member(tj, "chain")) ctx.readString("chain", *c, next);
        // The timeline is moved away here, so from now on it is reached through its index.
        size_t index = m.addTimeline(std::move(t));
        if (!next.empty()) chains.emplace_back(index, next);
        d.durationGiven.push_back(durationGiven);
        if (const json* a = member(tj, "autoplay")) {
            bool b = false;
            if (ctx.readBool("autoplay", *a, b) && b) {
                if (autoPlay.empty()) {
                    // The first marked timeline stays; later marks are reported.
                    autoPlay = m.timelineAt(index)->name;
                } else {
                    ctx.error("more than one timeline is marked autoplay; '%s' stays", autoPlay.c_str());
                }
            }
        }
    }
    // Done after the loop so that a timeline can chain to one defined further down in the file.
    for (const auto& [index, next] : chains) {
        if (next.empty()) continue;
        Timeline* t = m.timelineAt(index);
        ctx.setPathSegments({"timelines'" + t->name + "'"});
        int target = m.find(next);
        if (target < 0) {
            ctx.error("timeline '%s' chains to unknown timeline '%s'; it simply ends", t->name.c_str(), next.c_str());
        } else {
            t->chain = target;
        }
    }
    ctx.setPathSegments({});
    // The document's key outranks a mark on a timeline. If it names an unknown timeline, the
    // marked one remains in force.
    if (const json* a = member(doc, "autoplay")) {
        std::string name;
        if (ctx.readString("autoplay", *a, name)) {
            if (m.find(name) < 0) {
                ctx.error("autoplay names unknown timeline '%s'", name.c_str());
            } else {
                if (!autoPlay.empty() && autoPlay != name)
                    ctx.error("autoplay '%s' overrides the timeline marked autoplay ('%s')", name.c_str(), autoPlay.c_str());
                autoPlay = name;
            }
        }
    }
    m.setAutoPlaySequenceName(autoPlay);
}

// Turns the animations set aside by readNode into tracks of the timelines, then settles durations
// and event times. The durations come last because they may depend on every track.
void LayoutReader::readTracks(Document& d, LayoutAnimationManager& m) {
    LoadContext& ctx = d.ctx;
    for (Document::Animations& rec : d.animations) {
        // The context has long left this node, so its path and parent size are restored for
        // messages and for percent values.
        ctx.setPathSegments(rec.path);
        ctx.setParentSize(rec.parentSize);
        if (!rec.tracks->is_object()) {
            ctx.error("'animations' must be an object of timelines, got %s", LoadContext::typeName(*rec.tracks));
            continue;
        }
        for (auto tl = rec.tracks->begin(); tl != rec.tracks->end(); ++tl) {
            int index = m.find(tl.key());
            if (index < 0) {
                ctx.error("animations for unknown timeline '%s'; skipped", tl.key().c_str());
                continue;
            }
            if (!tl.value().is_object()) {
                ctx.error("animations of '%s' must be an object of properties", tl.key().c_str());
                continue;
            }
            Timeline& timeline = *m.timelineAt(static_cast<size_t>(index));
            for (auto pr = tl.value().begin(); pr != tl.value().end(); ++pr) {
                AnimatedProperty prop;
                if (!animatedPropertyFromName(pr.key(), prop)) {
                    ctx.error("'%s' cannot be animated; skipped", pr.key().c_str());
                    continue;
                }
                if (!pr.value().is_array() || pr.value().empty()) {
                    ctx.error("keys of '%s' in '%s' must be a non-empty array", pr.key().c_str(), tl.key().c_str());
                    continue;
                }
                TimelineTrack track;
                track.prop = prop;
                for (const json& kj : pr.value()) {
                    if (!kj.is_object()) {
                        ctx.error("a key of '%s' must be an object; skipped", pr.key().c_str());
                        continue;
                    }
                    Keyframe k;
                    float time = 0;
                    const json* tv = member(kj, "time");
                    const json* vv = member(kj, "value");
                    if (!tv || !ctx.readFloat("time", *tv, time) || time < 0) {
                        ctx.error("a key of '%s' needs a time of 0 or more; skipped", pr.key().c_str());
                        continue;
                    }
                    if (!vv) {
                        ctx.error("a key of '%s' needs a value; skipped", pr.key().c_str());
                        continue;
                    }
                    // A value the loader cannot parse costs this one key, and the track goes on
                    // with the others.
                    if (!rec.loader->parseAnimatedValue(prop, *vv, ctx, k.value)) continue;
                    k.time = time;
                    if (const json* e = member(kj, "ease")) parseEasing(*e, ctx, k.easing);
                    track.keys.push_back(std::move(k));
                }
                // Tracks without keys are not stored, so that keys.back() further down is valid
                // for every track.
                if (track.keys.empty()) continue;
                // Keys may stand in any order in the file. Those with equal times keep their file
                // order, and the last key's time is the track's end.
                std::stable_sort(track.keys.begin(), track.keys.end(),
                                 [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
                track.channel = m.channelFor(rec.node, rec.loader.get(), prop);
                // Compared by channel and not by name, so two property names that lead to the same
                // channel count as a duplicate. The one met first stays.
                bool duplicate = std::any_of(timeline.tracks.begin(), timeline.tracks.end(),
                                             [&](const TimelineTrack& t) { return t.channel == track.channel; });
                if (duplicate) {
                    ctx.error("'%s' is animated twice in '%s'; the second is skipped", pr.key().c_str(), tl.key().c_str());
                    continue;
                }
                timeline.tracks.push_back(std::move(track));
            }
        }
    }
    // Durations that were not given follow the last key; keys past the end
    // happen at the end.
    ctx.setPathSegments({});
    for (size_t i = 0; i < d.durationGiven.size(); ++i) {
        Timeline& t = *m.timelineAt(i);
        if (!d.durationGiven[i]) {
            double last = 0;
            // With tracks ending at 0.5 and 1.2 and a sound at 2.0, the duration becomes 2.0. A
            // timeline with neither tracks nor events gets 0.
            for (const TimelineTrack& tr : t.tracks) last = std::max(last, tr.keys.back().time);
            for (const TimelineEvent& e : t.events) last = std::max(last, e.time);
            t.duration = last;
        }
        // Can apply only where a duration was given, as a derived one covers all events. With a
        // duration of 1.0, an event at 1.5 moves to 1.0.
        for (TimelineEvent& e : t.events) {
            if (e.time > t.duration) {
                ctx.warning("timeline '%s': '%s' at %.3f s is after its end; it fires at the end", t.name.c_str(),
                            e.name.c_str(), e.time);
                e.time = t.duration;
            }
        }
        // Sorted after the move, so events brought back to the end keep their list order among
        // those already there.
        std::stable_sort(t.events.begin(), t.events.end(),
                         [](const TimelineEvent& a, const TimelineEvent& b) { return a.time < b.time; });
    }
}

// Offers each recorded node to its target first and then to the reader's member assigner. The
// assigner is asked even when the target is null.
void LayoutReader::bindMembers(Document& d) {
    LoadContext& ctx = d.ctx;
    // Members nobody claims are expected while a screen's class is still to
    // come, so they make one info line per file rather than warnings.
    std::string unclaimed[2];
    size_t unclaimedCount = 0;
    for (Document::Member& mem : d.members) {
        ctx.setPathSegments(mem.path);
        Ref* target = ctx.target(mem.target);
        bool claimed = false;
        if (auto* a = dynamic_cast<LayoutMemberAssigner*>(target)) claimed = a->onAssignMember(target, mem.name, mem.node.get());
        if (!claimed && m_memberAssigner) claimed = m_memberAssigner->onAssignMember(target, mem.name, mem.node.get());
        if (claimed) continue;
        // A missing owner gets its own warning and stays out of the summary, which is meant for
        // targets that exist but did not claim.
        if (!target) {
            ctx.warning("member '%s' is meant for the owner, but there is none", mem.name.c_str());
            continue;
        }
        // Slot 0 collects names meant for the root, slot 1 those meant for the owner.
        std::string& names = unclaimed[mem.target == LayoutTarget::Owner ? 1 : 0];
        names += (names.empty() ? "" : ", ") + mem.name;
        ++unclaimedCount;
    }
    ctx.setPathSegments({});
    if (unclaimedCount == 0) return;
    std::string what;
    if (!unclaimed[0].empty()) what += "by the root: " + unclaimed[0];
    if (!unclaimed[1].empty()) what += std::string(what.empty() ? "" : "; ") + "by the owner: " + unclaimed[1];
    // Members a and b left by the root and c by the owner read: 3 members not claimed (by the
    // root: a, b; by the owner: c).
    log::info("layout %s: %zu member%s not claimed (%s)", ctx.file().c_str(), unclaimedCount,
              unclaimedCount == 1 ? "" : "s", what.c_str());
}

}  // namespace eng
