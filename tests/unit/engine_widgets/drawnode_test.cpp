/*
 * Checks DrawNode in two ways: by the geometry it builds and by the pixels it produces. The
 * geometry tests need no scene; they call the drawing methods and read back triangle counts and
 * bounds. The render test puts a node under a moved parent in a running scene, visits that scene
 * with a software renderer and reads single pixels.
 */
#include <vector>

#include "WidgetTestSupport.h"
#include "nodes/DrawNode.h"

using namespace eng;
using widgettest::SoftwareTarget;
using widgettest::WidgetTest;

class DrawNodeGeometry : public widgettest::PoolTest {};

namespace {
constexpr Color4F kRed(1, 0, 0, 1);
constexpr Color4F kBlue(0, 0, 1, 1);
constexpr Color4F kNone(0, 0, 0, 0);
// Triangles in one rounded end of a segment, which is half a disc.
constexpr int kHalf = DrawNode::kCircleSegments / 2;
}  // namespace

TEST_F(DrawNodeGeometry, TriangleCountsPerShape) {
    const std::vector<Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture; the shared square is
        // passed in instead.
        void (*build)(DrawNode*, const std::vector<Vec2>&);
        size_t triangles;
    };
    // A disc costs one triangle per circle segment, a polygon fill two fewer than its points, and
    // a border edge two. The bordered square is therefore 2 + 4 * 2 = 10. A transparent fill or a
    // zero border width adds no triangles at all.
    const Case cases[] = {
        {"dot", [](DrawNode* d, const std::vector<Vec2>&) { d->drawDot({5, 5}, 3, kRed); },
         size_t(DrawNode::kCircleSegments)},
        {"segment: body and two half discs",
         [](DrawNode* d, const std::vector<Vec2>&) { d->drawSegment({0, 0}, {10, 0}, 5, kRed); }, 2u + 2 * kHalf},
        {"zero-length segment is a dot",
         [](DrawNode* d, const std::vector<Vec2>&) { d->drawSegment({1, 1}, {1, 1}, 5, kRed); },
         size_t(DrawNode::kCircleSegments)},
        {"filled square with border: fan of 2, 4 edges of 2",
         [](DrawNode* d, const std::vector<Vec2>& s) { d->drawPolygon(s, kRed, 2, kBlue); }, 2u + 8},
        {"fill only", [](DrawNode* d, const std::vector<Vec2>& s) { d->drawPolygon(s, kRed, 0, kBlue); }, 2u},
        {"border only (transparent fill)",
         [](DrawNode* d, const std::vector<Vec2>& s) { d->drawPolygon(s, kNone, 1, kBlue); }, 8u},
        {"too few points draws nothing",
         [](DrawNode* d, const std::vector<Vec2>& s) { d->drawPolygon(s.data(), 2, kRed, 1, kBlue); }, 0u},
        {"payline of five points: four segments",
         [](DrawNode* d, const std::vector<Vec2>&) {
             // False leaves the line open, so five points make four segments, each with its own
             // two round ends.
             d->drawPolyline({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}}, false, 5, kRed);
         },
         4u * (2 + 2 * kHalf)},
        {"hairline", [](DrawNode* d, const std::vector<Vec2>&) { d->drawLine({0, 0}, {0, 9}, kRed); }, 2u},
        {"rect outline", [](DrawNode* d, const std::vector<Vec2>&) { d->drawRect({0, 0}, {5, 5}, kRed); }, 8u},
        {"negative radius draws nothing",
         [](DrawNode* d, const std::vector<Vec2>&) { d->drawDot({0, 0}, -1, kRed); }, 0u},
    };
    for (const Case& c : cases) {
        // A new node for each row, so its count starts from zero.
        RefPtr<DrawNode> d(DrawNode::create());
        c.build(d.get(), square);
        EXPECT_EQ(d->getTriangleCount(), c.triangles) << c.what;
    }
}

TEST_F(DrawNodeGeometry, SegmentCoversRadiusAroundBothEndsAndClearEmpties) {
    RefPtr<DrawNode> d(DrawNode::create());
    d->drawSegment({0, 0}, {10, 0}, 5, kRed);
    // Radius 5 around (0, 0) and (10, 0) reaches from -5 to 15 across and from -5 to 5 up.
    Rect b = d->getGeometryBounds();
    EXPECT_NEAR(b.getMinX(), -5, 1e-3);
    EXPECT_NEAR(b.getMaxX(), 15, 1e-3);
    EXPECT_NEAR(b.getMinY(), -5, 1e-3);
    EXPECT_NEAR(b.getMaxY(), 5, 1e-3);
    d->clear();
    EXPECT_EQ(d->getTriangleCount(), 0u);
    EXPECT_EQ(d->getVertexCount(), 0u);
}

class DrawNodeRender : public WidgetTest {};

TEST_F(DrawNodeRender, DrawsInNodeSpaceWithCascadedOpacity) {
    SoftwareTarget target(100, 100);
    // Without a software renderer the rest has nothing to draw on, so the test stops here.
    ASSERT_NE(target.sdl, nullptr);
    Node* parent = Node::create();
    parent->setPosition(20, 20);
    DrawNode* d = DrawNode::create();
    d->drawPolygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}}, kRed, 0, kNone);
    d->drawSegment({50, 10}, {70, 10}, 4, kBlue);
    parent->addChild(d);
    scene->addChild(parent);

    auto render = [&] {
        // Each pass starts from opaque black, so the second is not blended over the first.
        target.renderer->beginFrame(Color4B(0, 0, 0, 255));
        scene->visit(*target.renderer, DrawState());
    };
    render();
    // Square from design (20,20) to (50,50): pixel rows count from the top.
    EXPECT_EQ(target.pixel(35, 100 - 35), Color4B(255, 0, 0, 255));
    // x = 60 lies between the square's edge at 50 and the segment's round end, which starts at 70
    // - 4 = 66.
    EXPECT_EQ(target.pixel(60, 100 - 35), Color4B(0, 0, 0, 255));
    // Segment at design y = 30, x 70..90 (plus round ends).
    EXPECT_EQ(target.pixel(80, 100 - 30), Color4B(0, 0, 255, 255));
    // Design y = 37 is above the segment, which with radius 4 covers 26 to 34.
    EXPECT_EQ(target.pixel(80, 100 - 37), Color4B(0, 0, 0, 255));

    // Set on the parent, not on the draw node, so the change in the picture shows that opacity is
    // passed down.
    parent->setOpacity(128);
    render();
    Color4B half = target.pixel(35, 100 - 35);
    // Red at 128 / 255 over black gives about 128; the margin of 2 allows for rounding in the
    // blend.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
}
