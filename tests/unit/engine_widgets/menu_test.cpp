/*
 * Taps and drags on menus through the director's touch dispatcher, then checks which item
 * callbacks ran and which touches went on to other handlers. MenuTest sets up two items whose
 * callbacks add their names to "activated", while Probe handlers around the menu add theirs to
 * "reached". Comparing the two lists shows whether the menu took a touch or let it pass. The
 * remaining tests cover the layout of items and the kinds of item built from files, sprite frames
 * and labels.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "nodes/SpriteFrame.h"
#include "nodes/SpriteFrameCache.h"
#include "render/Texture.h"
#include "scene/Layer.h"

using namespace eng;
using widgettest::WidgetTest;

class MenuLayout : public widgettest::PoolTest {};

namespace {
// A node with a size and no picture, enough for hit tests and layout.
Node* box(float w, float h) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    return n;
}

// A targeted handler that records what reaches it.
struct Probe : TouchDelegate {
    std::vector<std::string>* log;
    std::string name;
    Probe(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    // Claims whatever it is offered, so handlers after it miss the touch only if it was also
    // registered as swallowing.
    bool ccTouchBegan(Touch*) override {
        log->push_back(name);
        return true;
    }
};
}  // namespace

class MenuTest : public WidgetTest {
protected:
    // Two 100x50 items centred at (100, 100) and (300, 100); the menu's
    // origin at the scene origin.
    void SetUp() override {
        // Must come first: it creates the running scene that the menu is added to.
        WidgetTest::SetUp();
        a = item("a", 100);
        b = item("b", 300);
        menu = Menu::create(a, b);
        // With the menu at the origin, item positions are also scene positions, so taps can use
        // them directly.
        menu->setPosition(0, 0);
        scene->addChild(menu);
    }
    MenuItemSprite* item(const std::string& name, float x) {
        // The name is captured by value, since the callback runs long after this call has
        // returned. All three pictures have the same size, so the touch area stays the same
        // whichever one shows.
        MenuItemSprite* it = MenuItemSprite::create(box(100, 50), box(100, 50), box(100, 50),
                                                    [this, name](Ref*) { activated.push_back(name); });
        it->setPosition(x, 100);
        return it;
    }
    std::vector<std::string> activated;
    std::vector<std::string> reached;
    Menu* menu = nullptr;
    MenuItemSprite* a = nullptr;
    MenuItemSprite* b = nullptr;
};

TEST_F(MenuTest, DefaultPriorityIsMinus128AndItSwallows) {
    EXPECT_EQ(menu->getTouchPriority(), -128);
    Probe shield(&reached, "shield"), below(&reached, "below");
    // A swallowing shield before the menu, a plain handler after it.
    touches()->addTargetedDelegate(&below, 0, false);
    // The menu at -128 is asked before the handler at 0.
    tap({100, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
    EXPECT_TRUE(reached.empty());  // swallowed by the menu

    touches()->addTargetedDelegate(&shield, -180, true);
    tap({100, 100});
    EXPECT_EQ(reached, std::vector<std::string>{"shield"});
    // Still the one activation from the first tap; the shield at -180 kept this touch from the
    // menu.
    EXPECT_EQ(activated.size(), 1u);

    // A menu given a priority below the shield's is served first.
    menu->setHandlerPriority(-200);
    reached.clear();
    tap({300, 100});
    EXPECT_EQ(activated, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(reached.empty());

    // A touch on no item is not claimed and goes on down.
    touches()->removeDelegate(&shield);
    tap({200, 300});
    EXPECT_EQ(reached, std::vector<std::string>{"below"});
    // The probes are locals and must be unregistered before they go out of scope.
    touches()->removeDelegate(&below);
}

TEST_F(MenuTest, IgnoresTouchesWhileHiddenOrDisabled) {
    Probe below(&reached, "below");
    touches()->addTargetedDelegate(&below, 0, false);
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    };
    // Shared by the two lambdas of one row: set creates the node and undo shows it again. The menu
    // stays under it for the rows that follow.
    Node* holder = nullptr;
    const std::vector<Case> cases = {
        {"menu invisible", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
        {"an ancestor invisible",
         [&] {
             // Leaving the scene drops the scene's reference; this one keeps the menu alive until
             // it has its new parent.
             RefPtr<Menu> keep(menu);
             menu->removeFromParentAndCleanup(false);
             holder = Node::create();
             holder->addChild(menu);
             scene->addChild(holder);
             holder->setVisible(false);
         },
         [&] { holder->setVisible(true); }},
        {"item disabled", [&] { a->setEnabled(false); }, [&] { a->setEnabled(true); }},
        {"item invisible", [&] { a->setVisible(false); }, [&] { a->setVisible(true); }},
        {"touch turned off", [&] { menu->setTouchEnabled(false); }, [&] { menu->setTouchEnabled(true); }},
    };
    // Each row is tried twice. While blocked, the touch must pass through to the handler below;
    // once restored, the menu must take it again, which shows that the block was the cause.
    for (const Case& c : cases) {
        c.set();
        reached.clear();
        tap({100, 100});
        EXPECT_TRUE(activated.empty()) << c.what;
        EXPECT_EQ(reached, std::vector<std::string>{"below"}) << c.what;
        c.undo();
        reached.clear();
        tap({100, 100});
        EXPECT_EQ(activated, std::vector<std::string>{"a"}) << c.what << " (restored)";
        EXPECT_TRUE(reached.empty()) << c.what << " (restored)";
        activated.clear();
    }
    touches()->removeDelegate(&below);
}

TEST_F(MenuTest, ActivatesOnlyOnReleaseOverTheSelectedItem) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // began, moves..., ended
        std::vector<std::string> activated;
    };
    // Item a covers x 50 to 150 and y 75 to 125, so (130, 90) is still on it and (100, 200) is
    // not. The path that begins at (200, 100) starts in the gap between the items, so the menu
    // never claims it and sliding onto a later does nothing.
    const std::vector<Case> cases = {
        {"tap", {{100, 100}, {100, 100}}, {"a"}},
        {"small wobble stays on the item", {{100, 100}, {120, 110}, {130, 90}}, {"a"}},
        {"slide off and release outside", {{100, 100}, {100, 200}, {100, 200}}, {}},
        {"released outside without a move", {{100, 100}, {600, 600}}, {}},
        {"slide off and back", {{100, 100}, {100, 200}, {100, 100}, {100, 100}}, {"a"}},
        {"slide over to the other item", {{100, 100}, {300, 100}, {300, 100}}, {"b"}},
        {"begins on empty space", {{200, 100}, {100, 100}, {100, 100}}, {}},
    };
    for (const Case& c : cases) {
        activated.clear();
        touches()->touchBegan(1, c.path.front());
        // Sends the points between the first and the last; a path of two points has no moves.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) touches()->touchMoved(1, c.path[i]);
        touches()->touchEnded(1, c.path.back());
        EXPECT_EQ(activated, c.activated) << c.what;
        EXPECT_FALSE(a->isSelected()) << c.what;
        EXPECT_FALSE(b->isSelected()) << c.what;
        // However the touch ended, the menu must be ready for the next one with nothing left
        // selected.
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.what;
    }
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndShowsTheRightPicture) {
    touches()->touchBegan(1, {100, 100});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    // Straight from a to b in one move: the old item must be dropped and the new one picked up
    // together.
    touches()->touchMoved(1, {300, 100});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), b);
    // Disabling the item under the finger before release: nothing fires.
    b->setEnabled(false);
    // The disabled picture takes over even though b was selected when it was turned off.
    EXPECT_TRUE(b->getDisabledImage()->isVisible());
    EXPECT_FALSE(b->getSelectedImage()->isVisible());
    touches()->touchEnded(1, {300, 100});
    EXPECT_TRUE(activated.empty());
    // A cancelled touch activates nothing.
    touches()->touchBegan(2, {100, 100});
    touches()->touchCancelled(2, {100, 100});
    EXPECT_TRUE(activated.empty());
    EXPECT_FALSE(a->isSelected());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuAndTheSenderIsTheItem) {
    Ref* sender = nullptr;
    a->setTag(7);
    a->setCallback([&](Ref* s) {
        sender = s;
        menu->removeFromParent();  // the menu and item stay valid until the frame ends
        // Uses the item after its menu has left the scene, while its own callback is still
        // running.
        static_cast<MenuItem*>(s)->setTag(8);
    });
    tap({100, 100});
    EXPECT_EQ(sender, a);
    // Read before the next frame, because after it nothing in the test keeps the item alive.
    EXPECT_EQ(a->getTag(), 8);
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap({100, 100});  // nothing registered any more
}

TEST_F(MenuTest, MenuFollowsItsTransformAndTopmostItemWins) {
    menu->setPosition(1000, 500);
    menu->setScale(2);
    // In the menu's own space this is ((100 - 1000) / 2, (100 - 500) / 2) = (-450, -200), far from
    // both items.
    tap({100, 100});
    EXPECT_TRUE(activated.empty());
    tap({1000 + 2 * 300, 500 + 2 * 100});
    EXPECT_EQ(activated, std::vector<std::string>{"b"});
    activated.clear();
    // Overlapping items: the one drawn on top takes the touch.
    menu->setPosition(0, 0);
    menu->setScale(1);
    b->setPosition(120, 100);
    // a covers x 50 to 150 and b now 70 to 170, so 115 is on both. b was added later and is on top
    // until a gets the higher order of 5.
    tap({115, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"b"});
    menu->reorderChild(a, 5);
    activated.clear();
    tap({115, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
}

TEST_F(MenuLayout, AlignsItemsInAColumnOrARow) {
    RefPtr<Menu> m(Menu::create());
    MenuItem* x = MenuItemSprite::create(box(40, 20), nullptr);
    MenuItem* y = MenuItemSprite::create(box(60, 30), nullptr);
    // Layout must use the scaled size: 60x30 counts as 120x60.
    y->setScale(2);
    m->addChild(x);
    m->addChild(y);
    m->alignItemsVerticallyWithPadding(10);
    // Height 20 + 10 + 60 = 90, centred on 0.
    EXPECT_EQ(x->getPosition(), Vec2(0, 35));
    EXPECT_EQ(y->getPosition(), Vec2(0, -15));
    // Without an argument the gap is 5. The row starts at -82.5, which puts x at -62.5 and y at
    // -82.5 + 45 + 60 = 22.5.
    m->alignItemsHorizontally();
    // Width 40 + 5 + 120 = 165.
    EXPECT_EQ(x->getPosition(), Vec2(-62.5f, 0));
    EXPECT_EQ(y->getPosition(), Vec2(22.5f, 0));
    // Aligning moves the items, while the menu itself is in the middle of the window.
    EXPECT_EQ(m->getPosition(), Vec2(Director::getInstance()->getWinSize().width / 2,
                                     Director::getInstance()->getWinSize().height / 2));
}

class MenuItemKinds : public WidgetTest {};

TEST_F(MenuItemKinds, ImageItemsFromFilesAndFrameNamesAndLabelItems) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    // The same surface is used twice, as an image file and as a texture with a named 32x16 frame.
    // The different sizes later tell which source a picture came from.
    const std::string file = std::string(::testing::TempDir()) + "menu_btn_up.png";
    IMG_SavePNG(s, file.c_str());
    Texture* tex = Texture::createWithSurface(s);
    SDL_FreeSurface(s);
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, 32, 16)),
                                                   "btn_down_frame.png");

    int fired = 0;
    // The first name is a file path and the second a frame in the cache; one call must resolve
    // both.
    MenuItemImage* img = MenuItemImage::create(file, "btn_down_frame.png", [&](Ref*) { ++fired; });
    EXPECT_EQ(img->getContentSize(), Size(64, 32));
    ASSERT_NE(img->getSelectedImage(), nullptr);
    EXPECT_EQ(img->getSelectedImage()->getContentSize(), Size(32, 16));
    EXPECT_EQ(img->getDisabledImage(), nullptr);
    img->setEnabled(false);  // no disabled picture: the normal one shows
    EXPECT_TRUE(img->getNormalImage()->isVisible());
    // Calling activate directly must respect the disabled state too, not just touches.
    img->activate();
    EXPECT_EQ(fired, 0);
    img->setEnabled(true);
    img->activate();
    EXPECT_EQ(fired, 1);

    Node* text = box(80, 20);
    // Differs from the grey used when disabled, so the check after enabling proves that the old
    // colour came back.
    text->setColor(Color3B(10, 20, 30));
    MenuItemLabel* label = MenuItemLabel::create(text, [&](Ref*) { ++fired; });
    EXPECT_EQ(label->getContentSize(), Size(80, 20));
    Menu* menu = Menu::create(label);
    // The label grows and shrinks over several frames, so it has to be in the running scene for
    // that to progress.
    scene->addChild(menu);
    label->selected();
    frames(10);
    EXPECT_FLOAT_EQ(label->getScale(), 1.2f);
    label->unselected();
    frames(10);
    EXPECT_FLOAT_EQ(label->getScale(), 1.f);
    label->setEnabled(false);
    EXPECT_EQ(text->getColor(), Color3B(126, 126, 126));
    label->setEnabled(true);
    EXPECT_EQ(text->getColor(), Color3B(10, 20, 30));
    // The cache is shared through getInstance(), so the frame is taken out again to keep it from
    // later tests.
    SpriteFrameCache::getInstance().removeSpriteFrameByName("btn_down_frame.png");
}
