// A layout read from a document parsed once, as the reels read the symbol
// layouts they make many times: every read gives a tree of its own with its
// own timelines, and a document that is no layout is reported under the
// name given.
#include <nlohmann/json.hpp>

#include "LayoutTestSupport.h"
#include "layout/LayoutAnimationManager.h"

using namespace eng;

namespace {

TEST_F(LayoutTest, OneParsedDocumentMakesIndependentTreesWithTheirOwnTimelines) {
    const nlohmann::json doc = nlohmann::json::parse(R"({"root": {"class": "Node", "name": "symbol",
        "children": [{"class": "Node", "name": "art", "animations": {"win": {"scale": [
            {"time": 0, "value": 1}, {"time": 1, "value": 2}]}}}]},
        "timelines": [{"name": "win", "duration": 1}]})");
    LayoutReader reader;
    Node* a = reader.readNodeGraphFromDocument(doc, "symbol.layout.json");
    Node* b = reader.readNodeGraphFromDocument(doc, "symbol.layout.json");
    ASSERT_NE(a, nullptr) << allErrors();
    ASSERT_NE(b, nullptr) << allErrors();
    EXPECT_TRUE(errors.empty()) << allErrors();
    ASSERT_NE(a, b);
    Scene* s = stage(a);
    s->addChild(b);
    // Only the first one's timeline runs: the other keeps its layout values.
    LayoutAnimationManager::forNode(a)->runAnimationsForSequenceNamed("win");
    frames(30);
    EXPECT_NEAR(a->getChildByName("art")->getScale(), 1.5f, 0.05f);
    EXPECT_EQ(b->getChildByName("art")->getScale(), 1.f);
    EXPECT_NE(LayoutAnimationManager::forNode(a), LayoutAnimationManager::forNode(b));
}

TEST_F(LayoutTest, AParsedDocumentThatIsNoLayoutIsReportedUnderItsName) {
    LayoutReader reader;
    EXPECT_EQ(reader.readNodeGraphFromDocument(nlohmann::json::array({1, 2}), "odd.layout.json"), nullptr);
    EXPECT_TRUE(anyErrorContains("odd.layout.json")) << allErrors();
    EXPECT_EQ(reader.getAnimationManager(), nullptr);
}

}  // namespace
