/*
 * Feeds damaged, odd or incomplete layout texts to a LayoutReader and checks two things: what gets
 * logged and what still loads. Most of the work is one table of cases run by a single loop, where
 * each row pairs a text with a piece of the expected error line and, where it matters, a look at
 * the surviving tree. The errors and warnings lists come from the fixture and collect messages
 * across reads, so the loop empties errors before each row. The tests after it cover a file that
 * is absent, names without an extension, and unknown keys, which warn instead of raising errors.
 */
#include <functional>
#include <string>

#include "LayoutTestSupport.h"
#include "layout/LayoutReader.h"

using namespace eng;

namespace {
// One row of the table. The loop reads text, compares the result with yieldsNode, looks for error
// among the logged lines and then runs check on the node.
struct Case {
    const char* what;
    std::string text;
    // False means the whole document is refused and the read gives null. True means a tree comes
    // back although something in it was reported.
    bool yieldsNode;
    const char* error;  // part of an error line that must appear
    // Left as {} when the message alone is enough. An empty function tests false, and the loop
    // skips it.
    std::function<void(Node*)> check;
};

// Wraps one innermost Node in depth parents, so the tree is depth + 1 nodes deep. deepNesting(1)
// gives {"root": {"class": "Node", "children": [{"class": "Node"}]}}.
std::string deepNesting(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"class": "Node", "children": [)";
    s += R"({"class": "Node"})";
    // One "]}" for each opener, closing the children array before its node object. With fewer or
    // more of them the text would fail to parse and never reach the depth limit.
    for (int i = 0; i < depth; ++i) s += "]}";
    return R"({"root": )" + s + "}";
}

// Builds a flat tree of n children under one root, so n + 1 nodes in total. The root counts
// towards the node limit too, which is why its row expects kMaxNodes - 1 children to be kept, not
// kMaxNodes.
std::string manyChildren(int n) {
    std::string s = R"({"root": {"class": "Node", "children": [)";
    // The comma goes before each child but the first, since JSON allows no trailing or leading
    // comma.
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"class": "Node"})";
    return s + "]}}";
}
}  // namespace

TEST_F(LayoutTest, BrokenDocumentsAreLoggedWithFileAndPathAndLoadWhatTheyCan) {
    // A problem costs as little of the tree as possible: null is expected just when the text does
    // not parse or has no usable root object. The two big rotations show the border. 1e999 does
    // not fit a double, so the parser refuses the whole text, while 1e300 parses but does not fit
    // a float, so that one property is dropped and rotation stays 0. Paths in the messages give
    // class and name, with the child's index in front, as in /Layer'top'/[1]Sprite'pic'.
    const Case cases[] = {
        {"unparsable", R"({"root": {"class": "Node",)", false, "case.layout.json: [json.exception.parse_error", {}},
        {"not an object", "[1, 2]", false, "the document must be an object", {}},
        {"no root", R"({"timelines": []})", false, "has no \"root\" node object", {}},
        {"root not an object", R"({"root": "Layer"})", false, "has no \"root\" node object", {}},
        {"unknown class keeps its children",
         R"({"root": {"class": "Frobnicator", "children": [{"class": "Node", "name": "kid"}]}})", true,
         "at /Frobnicator: unknown class 'Frobnicator'; using a plain Node",
         [](Node* n) {
             // The unknown class is replaced by a plain Node, and its children are still read and
             // attached to the replacement.
             EXPECT_STREQ(n->getClassName(), "Node");
             EXPECT_NE(n->getChildByName("kid"), nullptr);
         }},
        {"custom class without loader falls back to its base",
         R"({"root": {"class": "my_layer", "base": "Layer"}})", true,
         "no loader registered for class 'my_layer'; using its base 'Layer'",
         [](Node* n) { EXPECT_STREQ(n->getClassName(), "Layer"); }},
        {"missing class", R"({"root": {"name": "x"}})", true, "node has no \"class\" name", {}},
        {"wrong property type is skipped, the rest applies",
         R"({"root": {"class": "Node", "properties": {"position": "left", "tag": 3}}})", true,
         "layout case.layout.json at /Node: 'position' expects [x, y] or an object, got string",
         [](Node* n) {
             // The tag comes after the rejected position in the same object, so this shows that
             // one bad value does not end the reading of the others.
             EXPECT_EQ(n->getTag(), 3);
             // A skipped property leaves the node's default, here the origin.
             EXPECT_EQ(n->getPosition(), Vec2(0, 0));
         }},
        {"out-of-range whole number", R"({"root": {"class": "Node", "properties": {"tag": 1e20}}})", true,
         "'tag' is out of range", [](Node* n) { EXPECT_EQ(n->getTag(), -1); }},
        {"fractional tag", R"({"root": {"class": "Node", "properties": {"tag": 2.5}}})", true,
         "'tag' expects a whole number", {}},
        {"opacity above 255", R"({"root": {"class": "Node", "properties": {"opacity": 300}}})", true,
         "'opacity' expects a number from 0 to 255", [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"number too large to parse", R"({"root": {"class": "Node", "properties": {"rotation": 1e999}}})", false,
         "number overflow", {}},
        {"huge number", R"({"root": {"class": "Node", "properties": {"rotation": 1e300}}})", true,
         "'rotation' is out of range", [](Node* n) { EXPECT_EQ(n->getRotation(), 0); }},
        {"bad colour", R"({"root": {"class": "Node", "properties": {"color": "#12345"}}})", true,
         "'color' expects \"#rrggbb\"", {}},
        {"negative size", R"({"root": {"class": "Node", "properties": {"size": [-1, 5]}}})", true,
         "'size' must not be negative", {}},
        {"bad unit", R"({"root": {"class": "Node", "properties": {"position": {"x": 1, "y": 2, "xUnit": "em"}}}})",
         true, "unknown unit 'em'", {}},
        {"properties not an object", R"({"root": {"class": "Node", "properties": [1]}})", true,
         "'properties' must be an object", {}},
        {"child not an object is skipped",
         R"({"root": {"class": "Node", "children": [5, {"class": "Node", "name": "ok"}]}})", true,
         "child 0 must be a node object, got number; skipped",
         [](Node* n) {
             // Entry 0 is the number 5 and is dropped without leaving a placeholder, so one child
             // remains of the two entries.
             EXPECT_EQ(n->getChildrenCount(), 1u);
             EXPECT_NE(n->getChildByName("ok"), nullptr);
         }},
        {"children not an array", R"({"root": {"class": "Node", "children": {}}})", true,
         "'children' must be an array", {}},
        {"path names the failing child",
         R"({"root": {"class": "Layer", "name": "top", "children": [{"class": "Node"},
             {"class": "Sprite", "name": "pic", "properties": {"flipX": 1}}]}})",
         true, "at /Layer'top'/[1]Sprite'pic': 'flipX' expects true or false, got number", {}},
        {"sub-layout without file", R"({"root": {"class": "Node", "children": [{"class": "SubLayout"}]}})", true,
         "a SubLayout needs a \"file\"", [](Node* n) { EXPECT_EQ(n->getChildrenCount(), 1u); }},
        {"missing sub-layout", R"({"root": {"class": "SubLayout", "file": "nowhere.ccbi"}})", true,
         "sub-layout 'nowhere.ccbi' could not be loaded", {}},
        {"deep nesting stops at the limit", deepNesting(200), true, "nodes nest deeper than 128", {}},
        {"too many nodes", manyChildren(LayoutReader::kMaxNodes + 10), true, "more than 50000 nodes; the rest is skipped",
         [](Node* n) { EXPECT_EQ(n->getChildrenCount(), static_cast<size_t>(LayoutReader::kMaxNodes - 1)); }},
        {"animations for an unknown timeline",
         R"({"root": {"class": "Node", "animations": {"nope": {"opacity": [{"time": 0, "value": 1}]}}},
             "timelines": [{"name": "t", "duration": 1}]})",
         true, "animations for unknown timeline 'nope'; skipped", {}},
        {"unknown animated property",
         R"({"root": {"class": "Node", "animations": {"t": {"skew": [{"time": 0, "value": 1}]}}},
             "timelines": [{"name": "t", "duration": 1}]})",
         true, "'skew' cannot be animated", {}},
        {"bad keyframes are skipped, good ones kept",
         R"({"root": {"class": "Node", "animations": {"t": {"opacity": [{"time": -1, "value": 1},
             {"time": 0, "value": "dim"}, {"time": 0.5, "value": 10}, 7]}}},
             "timelines": [{"name": "t", "duration": 1}]})",
         true, "needs a time of 0 or more",
         [](Node* n) {
             // Keyframes show on the node once their timeline runs, so it has to be started before
             // the opacity says anything about them.
             LayoutAnimationManager::forNode(n)->runAnimationsForSequenceNamed("t");
             // Of the four entries, the negative time, the text value and the bare 7 are dropped,
             // which leaves the key of value 10 at 0.5 s. No frame has been advanced yet, so the
             // first key's value already holds from the start of the timeline.
             EXPECT_EQ(n->getOpacity(), 10);
         }},
        {"unknown ease", R"({"root": {"class": "Node", "animations": {"t": {"opacity": [{"time": 0, "value": 1,
             "ease": "wobble"}]}}}, "timelines": [{"name": "t", "duration": 1}]})",
         true, "unknown ease 'wobble'", {}},
        {"duplicate timeline", R"({"root": {"class": "Node"}, "timelines": [{"name": "t", "duration": 1},
             {"name": "t", "duration": 2}]})",
         true, "timeline 't' is defined twice",
         [](Node* n) { EXPECT_FLOAT_EQ(LayoutAnimationManager::forNode(n)->getSequenceDuration("t"), 1); }},
        {"nameless timeline", R"({"root": {"class": "Node"}, "timelines": [{"duration": 1}]})", true,
         "a timeline needs a name", {}},
        {"chain to an unknown timeline", R"({"root": {"class": "Node"}, "timelines": [{"name": "a", "duration": 1,
             "chain": "b"}]})",
         true, "timeline 'a' chains to unknown timeline 'b'", {}},
        {"autoplay names an unknown timeline", R"({"root": {"class": "Node"}, "autoplay": "x", "timelines": []})",
         true, "autoplay names unknown timeline 'x'",
         [](Node* n) { EXPECT_EQ(LayoutAnimationManager::forNode(n)->getRunningSequenceName(), ""); }},
        {"negative duration", R"({"root": {"class": "Node"}, "timelines": [{"name": "t", "duration": -2}]})", true,
         "'duration' must not be negative", {}},
        {"timelines not an array", R"({"root": {"class": "Node"}, "timelines": {"name": "t"}})", true,
         "'timelines' must be an array", {}},
        {"callback without a name", R"({"root": {"class": "Node"}, "timelines": [{"name": "t", "duration": 1,
             "callbacks": [{"time": 0.5}]}]})",
         true, "an entry of 'callbacks' needs a \"name\"", {}},
        {"bad target", R"({"root": {"class": "Node", "member": "m", "memberTarget": "parent"}})", true,
         "'memberTarget' must be \"root\" or \"owner\"", {}},
        {"menu selector of the wrong type", R"({"root": {"class": "MenuItemImage", "properties": {"selector": 4}}})",
         true, "'selector' expects a string, got number", {}},
        {"character map without its sheet", R"({"root": {"class": "LabelAtlas", "properties": {"text": "12"}}})",
         true, "a LabelAtlas needs charMap, itemWidth and itemHeight", {}},
        {"missing picture", R"({"root": {"class": "Sprite", "properties": {"file": "absent.png"}}})", true,
         "'file': picture 'absent.png' not found", {}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to each failure below, since they would otherwise all point at the
        // same lines.
        SCOPED_TRACE(c.what);
        // Without this a message logged by an earlier row could satisfy the search for this row's
        // text.
        errors.clear();
        Director::reset();
        // A new reader for each row, so the problems checked below come from this document and not
        // from an earlier one.
        LayoutReader reader;
        // The name is not opened as a file. It is the label the messages carry, and two rows look
        // for it in their expected text.
        Node* n = reader.readNodeGraphFromString(c.text, "case.layout.json");
        EXPECT_EQ(n != nullptr, c.yieldsNode);
        // Looks for the text in any logged line, so a row may log further errors without failing.
        EXPECT_TRUE(anyErrorContains(c.error)) << "errors were:\n" << allErrors();
        // The reader also keeps its own list of problems, which must not stay empty when something
        // was logged.
        EXPECT_FALSE(reader.getProblems().empty());
        // Both tests are needed: calling an empty std::function throws, and the checks use the
        // node without looking for null.
        if (n && c.check) c.check(n);
    }
}

TEST_F(LayoutTest, AMissingFileGivesNullAndOneLogLine) {
    LayoutReader reader;
    EXPECT_EQ(reader.readNodeGraphFromFile("Absent.ccbi"), nullptr);
    // Compares the whole list, so a second line about the same missing file would fail as well as
    // a wrong one.
    EXPECT_EQ(errors, (std::vector<std::string>{"layout Absent.ccbi: file not found"}));
    // A failed read leaves no animation manager behind for the caller to pick up.
    EXPECT_EQ(reader.getAnimationManager(), nullptr);
}

TEST_F(LayoutTest, NamesWithoutAnExtensionGetTheEditorExtension) {
    EXPECT_EQ(LayoutReader::layoutFileName("Socre_Tamboro_9"), "Socre_Tamboro_9.ccbi");
    EXPECT_EQ(LayoutReader::layoutFileName("Loading.ccbi"), "Loading.ccbi");
    // The dot in "dir.v2" belongs to a folder. Just a dot in the last part of the path counts as
    // an extension, so ".ccbi" is still added.
    EXPECT_EQ(LayoutReader::layoutFileName("dir.v2/Coin"), "dir.v2/Coin.ccbi");
    LayoutReader reader;
    // Reading accepts the bare name as well, so callers need not go through layoutFileName first.
    EXPECT_NE(reader.readNodeGraphFromFile("coin"), nullptr) << allErrors();
}

TEST_F(LayoutTest, UnknownKeysAndPropertiesOnlyWarn) {
    LayoutReader reader;
    // Three unknown names at three levels: "extra" in the document, "childs" in the node and
    // "wobble" among its properties. Beside them stands one valid property, the tag.
    Node* n = reader.readNodeGraphFromString(
        R"({"root": {"class": "Node", "childs": [], "properties": {"wobble": 1, "tag": 4}}, "extra": 1})", "w.layout.json");
    ASSERT_NE(n, nullptr);
    // The known property next to the unknown one still applies.
    EXPECT_EQ(n->getTag(), 4);
    // Unknown names must stay out of the error list. They are expected among the warnings, checked
    // next.
    EXPECT_TRUE(errors.empty()) << allErrors();
    EXPECT_TRUE(anyWarningContains("unknown key 'childs'"));
    EXPECT_TRUE(anyWarningContains("unknown key 'extra'"));
    EXPECT_TRUE(anyWarningContains("property 'wobble' means nothing to a Node; ignored"));
}
