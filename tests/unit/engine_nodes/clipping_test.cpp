// Rectangular clipping: the region follows the node's transform, nests by
// intersection, can be switched off, and its scissor never leaks.
#include "NodesTestSupport.h"
#include "nodes/ClippingRectangleNode.h"
#include "nodes/LayerColor.h"
#include "nodes/Sprite.h"

using namespace eng;
using namespace nodestest;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255}, kGreen{0, 255, 0, 255};

class ClippingTest : public NodesTest {
protected:
    // A big red square covering the whole target, as the clip's child.
    LayerColor* flood(Node* parent, Color4B c = kRed) {
        LayerColor* l = LayerColor::create(c, 400, 400);
        l->setPosition(-200, -200);
        parent->addChild(l);
        return l;
    }
};

TEST_F(ClippingTest, ChildrenAreCutToTheRegionInNodeSpace) {
    SoftwareTarget t(200, 200);
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(10, 20, 60, 30));
    clip->setPosition(50, 50);  // world clip: x 60..120, y 70..100
    root()->addChild(clip);
    flood(clip);
    t.draw(root());
    EXPECT_COLOR(t.at(61, 71), kRed);
    EXPECT_COLOR(t.at(119, 99), kRed);
    EXPECT_COLOR(t.at(58, 80), kBlack);
    EXPECT_COLOR(t.at(122, 80), kBlack);
    EXPECT_COLOR(t.at(90, 68), kBlack);
    EXPECT_COLOR(t.at(90, 102), kBlack);
    EXPECT_EQ(t.countLit(Rect(0, 0, 200, 200)), 60 * 30);

    // Scaled parent: the clip scales with it.
    clip->setScale(2);  // x 70..190, y 90..150
    t.draw(root());
    EXPECT_COLOR(t.at(72, 92), kRed);
    EXPECT_COLOR(t.at(188, 148), kRed);
    EXPECT_COLOR(t.at(65, 120), kBlack);

    // Switched off: everything shows.
    clip->setClippingEnabled(false);
    t.draw(root());
    EXPECT_COLOR(t.at(5, 5), kRed);
}

TEST_F(ClippingTest, SpritesAreCutOnBothDrawingPaths) {
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "SDL copies");
        SoftwareTarget t(200, 200, 1.f, direct);
        RefPtr<Node> r = Node::create();
        ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 50, 40));
        clip->setPosition(30, 30);
        r->addChild(clip);
        Sprite* big = Sprite::create("white.svg");
        big->setScale(15);  // 300x300, far beyond the clip
        big->setRotation(30);
        clip->addChild(big);
        t.draw(r.get());
        EXPECT_EQ(t.countLit(Rect(0, 0, 200, 200)), 50 * 40);
        EXPECT_COLOR(t.at(31, 31), Color4B(255, 255, 255, 255));
        EXPECT_COLOR(t.at(79, 69), Color4B(255, 255, 255, 255));
    }
}

TEST_F(ClippingTest, NestedClipsIntersectAndSiblingsAfterwardsAreNotClipped) {
    SoftwareTarget t(200, 200);
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(50, 50, 100, 100));
    root()->addChild(outer);
    outer->addChild(inner);
    flood(inner);
    LayerColor* after = LayerColor::create(kGreen, 20, 20);
    after->setPosition(170, 170);
    root()->addChild(after);
    t.draw(root());
    EXPECT_COLOR(t.at(75, 75), kRed);
    EXPECT_COLOR(t.at(120, 75), kBlack);  // inside inner only
    EXPECT_COLOR(t.at(25, 25), kBlack);   // inside outer only
    EXPECT_COLOR(t.at(180, 180), kGreen);  // drawn after the clips: no scissor left behind
}

TEST_F(ClippingTest, EmptyOrOffscreenRegionDrawsNothing) {
    SoftwareTarget t(100, 100);
    for (Rect region : {Rect(10, 10, 0, 40), Rect(500, 500, 20, 20), Rect(10, 10, -5, 20)}) {
        RefPtr<Node> r = Node::create();
        ClippingRectangleNode* clip = ClippingRectangleNode::create(region);
        r->addChild(clip);
        flood(clip);
        t.draw(r.get());
        EXPECT_EQ(t.countLit(Rect(0, 0, 100, 100)), 0);
    }
}

TEST_F(ClippingTest, RotatedClipUsesTheBoundingBoxOfTheTurnedRegion) {
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 40, 20));
    clip->setPosition(100, 100);
    clip->setRotation(90);  // clockwise about the origin: x 100..120, y 60..100
    Rect w = clip->worldClip(clip->nodeToWorldTransform());
    EXPECT_NEAR(w.getMinX(), 100, 1e-3);
    EXPECT_NEAR(w.getMaxX(), 120, 1e-3);
    EXPECT_NEAR(w.getMinY(), 60, 1e-3);
    EXPECT_NEAR(w.getMaxY(), 100, 1e-3);
}

}  // namespace
