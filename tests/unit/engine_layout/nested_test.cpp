/*
 * Loads board.ccbi, a layout that contains other layouts, and checks how the inner and outer parts
 * share work. The fixture reads the board once per test with a BoardOwner, which records the
 * members and timeline callbacks handed to it during and after loading. The tests then look at
 * three sides of nesting: binding and properties, separate timelines, and what takes the place of
 * a sub-layout that cannot be loaded. The last of these relies on errors logged during SetUp, so
 * nothing may clear them before the test body.
 */
#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "layout/LayoutReader.h"
#include "nodes/Sprite.h"

using namespace eng;

namespace {
// Stands in for game code that owns a layout. The reader reaches it through the two interfaces,
// and the public fields keep what arrived so that tests can inspect it.
class BoardOwner : public Node, public LayoutMemberAssigner, public LayoutSelectorResolver {
public:
    static BoardOwner* create() { return createAutoreleased<BoardOwner>(); }
    // A list and not a single pointer, because each copy of the coin layout binds its own
    // "coin_face" to this same owner. One field would keep just the last of them.
    std::vector<RefPtr<Sprite>> faces;
    RefPtr<Node> firstCoin;
    std::vector<std::string> turned;
    // Returns true once a member has been taken and false for a name this owner does not know.
    bool onAssignMember(Ref*, const std::string& memberName, Node* node) override {
        if (memberName == "coin_face") {
            // A fresh local for each call, so that one coin's face is never assigned over
            // another's before it is stored.
            RefPtr<Sprite> face;
            assignLayoutMember<Sprite>(node, face, "coin_face", "Sprite", __FILE__, __func__, __LINE__);
            faces.push_back(face);
            return true;
        }
        ENG_LAYOUT_MEMBER("first_coin", Node, firstCoin);
        return false;
    }
    MenuSelector onResolveMenuItemSelector(Ref*, const std::string&) override { return {}; }
    TimelineCallback onResolveTimelineCallback(Ref*, const std::string& callbackName) override {
        // The callback gets the node that sent it, and its name is noted in order of arrival. The
        // lambda holds a plain this, so the owner has to outlive the timelines that may call it.
        if (callbackName == "coinTurned") return [this](Node* coin) { turned.push_back(coin->getName()); };
        return {};
    }
};

struct Nested : LayoutTest {
    // Keeps the owner alive for the whole test. create() gives an autoreleased object that nothing
    // else here holds on to.
    RefPtr<BoardOwner> owner;
    Node* board = nullptr;
    void SetUp() override {
        LayoutTest::SetUp();
        owner = BoardOwner::create();
        LayoutReader reader;
        board = reader.readNodeGraphFromFile("board.ccbi", owner.get());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use board
        // without checking it again.
        ASSERT_NE(board, nullptr);
    }
};
}  // namespace

TEST_F(Nested, SubLayoutsLoadWithTheirOwnBindingAndTheOuterProperties) {
    Node* coin1 = board->getChildByName("coin1");
    Node* coin2 = board->getChildByName("coin2");
    ASSERT_NE(coin1, nullptr);
    ASSERT_NE(coin2, nullptr);
    EXPECT_NE(coin1->getChildByName("face"), nullptr) << "the sub-layout's own tree";
    EXPECT_EQ(coin1->getPosition(), Vec2(100, 50));
    EXPECT_EQ(coin1->getScale(), 2);
    // The position is worked out against the node that contains the sub-layout, not against the
    // sub-layout's own content.
    EXPECT_EQ(coin2->getPosition(), Vec2(300, 100)) << "percent of the outer parent";
    EXPECT_NE(coin2->getChildByName("badge"), nullptr) << "outer children join the sub-layout root";
    EXPECT_EQ(coin1->getContentSize(), Size(40, 40));
    ASSERT_EQ(owner->faces.size(), 2u) << "each copy binds its members to the shared owner";
    // The first face belongs to coin1, so members are bound in the order the children are read.
    EXPECT_EQ(owner->faces[0]->getParent(), coin1);
    // A member name given on the outer SubLayout node binds to the root of the loaded tree.
    EXPECT_EQ(owner->firstCoin.get(), coin1);
}

TEST_F(Nested, EachSubLayoutRunsItsOwnTimelines) {
    Node* coin1 = board->getChildByName("coin1");
    Node* coin2 = board->getChildByName("coin2");
    LayoutAnimationManager* outer = LayoutAnimationManager::forNode(board);
    LayoutAnimationManager* inner1 = LayoutAnimationManager::forNode(coin1);
    LayoutAnimationManager* inner2 = LayoutAnimationManager::forNode(coin2);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner1, nullptr);
    ASSERT_NE(inner2, nullptr);
    EXPECT_NE(inner1, inner2);
    // The inner timeline stays unknown to the outer manager, so equal names in different layouts
    // cannot collide.
    EXPECT_FALSE(outer->hasSequenceNamed("turn"));
    EXPECT_EQ(inner1->getRunningSequenceName(), "turn") << "its autoplay";
    EXPECT_EQ(outer->getRunningSequenceName(), "");

    stage(board);
    outer->runAnimationsForSequenceNamed("show");
    // Half a second at 60 frames a second. That is long enough for "turn" to finish in the coins,
    // while the outer "show" is still running.
    frames(30);
    EXPECT_EQ(coin1->getPosition(), Vec2(200, 50)) << "the outer timeline moves the sub-layout root";
    // The names are those the board gave the coins, since the sender is the sub-layout's root
    // after the outer name was applied.
    EXPECT_EQ(owner->turned, (std::vector<std::string>{"coin1", "coin2"})) << "sent by each sub-layout root";
    EXPECT_FLOAT_EQ(coin1->getChildByName("face")->getScaleX(), 0);
    EXPECT_EQ(inner1->getLastCompletedSequenceName(), "turn");
    EXPECT_EQ(outer->getRunningSequenceName(), "show");
}

TEST_F(Nested, MissingAndSelfIncludingSubLayoutsBecomePlainNodes) {
    Node* missing = board->getChildByName("missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_STREQ(missing->getClassName(), "Node");
    EXPECT_EQ(missing->getTag(), 9) << "the outer properties still apply";
    // Two lines are logged for one missing file: the read itself reports it, and then the outer
    // layout says what it used instead.
    EXPECT_TRUE(anyErrorContains("layout nope.ccbi: file not found")) << allErrors();
    EXPECT_TRUE(anyErrorContains("sub-layout 'nope.ccbi' could not be loaded; using a plain Node"));

    Node* loop = board->getChildByName("loop");
    ASSERT_NE(loop, nullptr);
    Node* b = loop->getChildByName("b");
    ASSERT_NE(b, nullptr);
    // The chain is board, cycle_a as "loop", cycle_b as "b", then cycle_a again. The second visit
    // is refused, so "again" is a node without children and loading ends.
    Node* again = b->getChildByName("again");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getChildrenCount(), 0u);
    // The path starts at the root of the file being read, which calls itself 'b_root'. In the
    // finished tree the same node answers to "b", the name from outside.
    EXPECT_TRUE(anyErrorContains("layout cycle_b.ccbi at /Node'b_root'/[0]SubLayout'again': sub-layout 'cycle_a.ccbi' "
                                 "includes itself"))
        << allErrors();
}
