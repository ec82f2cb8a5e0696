/*
 * Loads one layout, binding.ccbi, with different roots, owners and fallbacks, and checks where its
 * named members and button selectors end up. The reader offers each name to the root or to the
 * owner, as the layout says, and to the reader's own fallbacks when neither claims it; what is
 * left over is logged. The Binding fixture does the standard load with a TestScreen root and a
 * TestOwner, while the last two tests build their own readers. Handlers and the loaded callback
 * write to g_calls, so call order can be compared across both objects.
 */
#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "scene/Layer.h"

using namespace eng;

namespace {
std::vector<std::string> g_calls;

// Stands for a game screen: made by its own loader, binds its members and
// its one button selector, finishes set-up when the layout is loaded.
class TestScreen : public Layer, public LayoutMemberAssigner, public LayoutSelectorResolver, public LayoutNodeListener {
public:
    static TestScreen* create() { return createAutoreleased<TestScreen>(); }
    RefPtr<Sprite> background;
    RefPtr<LabelTTF> levelLabel;
    RefPtr<LabelTTF> coinLabel;  // the layout puts a sprite here: wrong kind
    // A plain pointer that owns nothing: the menu lives as long as the screen keeps it as a child.
    Menu* spinMenu = nullptr;
    bool membersSetWhenLoaded = false;

    // Each macro line handles one name. A matching name with a node of the wrong kind still counts
    // as claimed: it is logged and the field stays null. Returning false tells the reader that
    // nobody here wanted the member.
    bool onAssignMember(Ref* target, const std::string& memberName, Node* node) override {
        EXPECT_EQ(target, this);
        ENG_LAYOUT_MEMBER("background", Sprite, background);
        ENG_LAYOUT_MEMBER("font_level_value", LabelTTF, levelLabel);
        ENG_LAYOUT_MEMBER("font_total_coin_value", LabelTTF, coinLabel);
        ENG_LAYOUT_MEMBER("menu_spin", Menu, spinMenu);
        return false;
    }
    MenuSelector onResolveMenuItemSelector(Ref*, const std::string& selectorName) override {
        ENG_LAYOUT_MENU_SELECTOR("botton", TestScreen::onButtonClicked);
        // An empty selector means not resolved; the reader then logs an error and leaves the item
        // without a callback.
        return {};
    }
    void onButtonClicked(Ref* sender) {
        // The sender is the menu item itself, and its tag is the only thing that tells the buttons
        // sharing this handler apart.
        g_calls.push_back("button " + std::to_string(static_cast<Node*>(sender)->getTag()));
    }
    void onNodeLoaded(Node* node, NodeLoader* loader) override {
        EXPECT_EQ(node, this);
        // The class name comes from LayerLoader, not from the name screen_layer under which the
        // loader is registered.
        EXPECT_STREQ(loader->getClassName(), "Layer");
        // coinLabel is left out because the wrong kind of node keeps it null even in a correct
        // load.
        membersSetWhenLoaded = background && levelLabel && spinMenu;
        g_calls.push_back("loaded");
    }
};

// A root that implements none of the binding interfaces, so it can claim no member and resolve no
// selector.
class OtherScreen : public Layer {
public:
    static OtherScreen* create() { return createAutoreleased<OtherScreen>(); }
};

// The object passed to the reader, for members and selectors meant for "owner".
class TestOwner : public Node, public LayoutMemberAssigner, public LayoutSelectorResolver {
public:
    static TestOwner* create() { return createAutoreleased<TestOwner>(); }
    RefPtr<Node> powerBar;
    bool onAssignMember(Ref*, const std::string& memberName, Node* node) override {
        ENG_LAYOUT_MEMBER("power_bar", Node, powerBar);
        return false;
    }
    MenuSelector onResolveMenuItemSelector(Ref*, const std::string& selectorName) override {
        ENG_LAYOUT_MENU_SELECTOR("pressShare", TestOwner::onShare);
        return {};
    }
    void onShare(Ref*) { g_calls.push_back("share"); }
};

struct Binding : LayoutTest {
    RefPtr<TestOwner> owner;
    RefPtr<TestScreen> screen;
    void SetUp() override {
        LayoutTest::SetUp();
        // Must come before the load, which itself records "loaded" as the first entry.
        g_calls.clear();
        owner = TestOwner::create();
        NodeLoaderLibrary* lib = NodeLoaderLibrary::createDefault();
        lib->registerNodeLoader("screen_layer", ClassNodeLoader<TestScreen, LayerLoader>::create());
        LayoutReader reader(lib);
        Node* root = reader.readNodeGraphFromFile("binding.ccbi", owner.get());
        // The RefPtr keeps the tree alive for the test. The cast gives null if the registered
        // loader was not used, and a fatal failure in SetUp makes googletest skip the test body.
        screen = dynamic_cast<TestScreen*>(root);
        ASSERT_NE(screen.get(), nullptr);
    }
    // Null when the menu was not bound, when it has no child of that name, or when that child is
    // not a menu item.
    MenuItem* item(const char* name) {
        return screen->spinMenu ? dynamic_cast<MenuItem*>(screen->spinMenu->getChildByName(name)) : nullptr;
    }
};
}  // namespace

TEST_F(Binding, MembersReachTheRootAndTheOwnerByName) {
    ASSERT_NE(screen->background.get(), nullptr);
    EXPECT_EQ(screen->background->getTag(), 3);
    ASSERT_NE(screen->levelLabel.get(), nullptr);
    EXPECT_EQ(screen->levelLabel->getString(), "12");
    ASSERT_NE(screen->spinMenu, nullptr);
    EXPECT_EQ(screen->spinMenu->getTouchPriority(), -130);
    ASSERT_NE(owner->powerBar.get(), nullptr);
    EXPECT_EQ(owner->powerBar->getPosition(), Vec2(5, 6));
    EXPECT_EQ(owner->powerBar->getParent(), screen.get()) << "the owner gets the node, the tree keeps it";
}

TEST_F(Binding, AMemberOfTheWrongKindIsLoggedAndStaysNull) {
    EXPECT_EQ(screen->coinLabel.get(), nullptr);
    EXPECT_TRUE(anyWarningContains("layout member 'font_total_coin_value' is a Sprite, expected LabelTTF"));
    // The macro expands inside onAssignMember, so the logged source position is that method of the
    // screen, not the reader.
    EXPECT_TRUE(anyErrorContains("binding_test.cpp function:onAssignMember line:")) << allErrors();
}

TEST_F(Binding, AnUnclaimedMemberIsReportedAndLoadingGoesOn) {
    // Expected until each screen has its class: one info line, no warning.
    EXPECT_FALSE(anyWarningContains("nobody_wants_me"));
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], "layout binding.ccbi: 1 member not claimed (by the root: nobody_wants_me)");
    // All children are in the tree, whether or not their names were claimed.
    EXPECT_EQ(screen->getChildrenCount(), 6u);

    // A member for an owner that was never passed is a real fault and stays a warning.
    infos.clear();
    // The fixture's own load has already written to these lists; without clearing them the checks
    // below would see its messages.
    warnings.clear();
    NodeLoaderLibrary* lib = NodeLoaderLibrary::createDefault();
    lib->registerNodeLoader("screen_layer", ClassNodeLoader<OtherScreen, LayerLoader>::create());
    LayoutReader reader(lib);
    // No owner is passed this time, so power_bar has nowhere to go.
    ASSERT_NE(reader.readNodeGraphFromFile("binding.ccbi"), nullptr);
    EXPECT_TRUE(anyWarningContains("member 'power_bar' is meant for the owner, but there is none"));
    ASSERT_EQ(infos.size(), 1u);
    // OtherScreen claims nothing, so the four names TestScreen takes join nobody_wants_me: five.
    // The sixth member, power_bar, is meant for the owner and is reported by the warning instead.
    EXPECT_NE(infos[0].find("5 members not claimed (by the root: background, font_level_value, "), std::string::npos)
        << infos[0];
}

TEST_F(Binding, ButtonsShareOneSelectorAndAreToldApartByTag) {
    ASSERT_NE(item("bet_up"), nullptr);
    item("bet_up")->activate();
    item("bet_down")->activate();
    item("share")->activate();
    // "loaded" comes from the fixture's load. Both bet buttons reach the screen's handler with
    // tags 1 and 2, while share is resolved by the owner.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"loaded", "button 1", "button 2", "share"}));
}

TEST_F(Binding, AnUnresolvedSelectorNamesFileAndNodePath) {
    ASSERT_NE(item("ghost"), nullptr);
    EXPECT_FALSE(item("ghost")->hasCallback());
    // The path gives the class and quoted name of each node from the root down, enough to find the
    // item in the layout.
    EXPECT_TRUE(anyErrorContains("layout binding.ccbi at /screen_layer'screen'/[5]Menu'menu_spin'/[3]MenuItemImage'ghost': "
                                 "menu selector 'no_such_handler' is not resolved by the root"))
        << allErrors();
}

TEST_F(Binding, TheRootHearsItIsLoadedOnceWithItsMembersInPlace) {
    EXPECT_TRUE(screen->membersSetWhenLoaded);
    // Counts entries because a second notification would leave membersSetWhenLoaded true and go
    // unnoticed.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "loaded"), 1);
}

TEST_F(LayoutTest, OneLoaderNameStandsForWhateverClassEachLoadRegisters) {
    // Every load registers its class in a library of its own, so the two registrations of
    // screen_layer do not meet.
    auto load = [](NodeLoader* loader) {
        NodeLoaderLibrary* lib = NodeLoaderLibrary::createDefault();
        lib->registerNodeLoader("screen_layer", loader);
        return LayoutReader(lib).readNodeGraphFromFile("binding.ccbi");
    };
    Node* a = load(ClassNodeLoader<TestScreen, LayerLoader>::create());
    Node* b = load(ClassNodeLoader<OtherScreen, LayerLoader>::create());
    EXPECT_NE(dynamic_cast<TestScreen*>(a), nullptr);
    EXPECT_NE(dynamic_cast<OtherScreen*>(b), nullptr);
    // Without its loader the class falls back to a plain node that keeps its children.
    Node* c = LayoutReader().readNodeGraphFromFile("binding.ccbi");
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->getClassName(), "Node");
    EXPECT_EQ(c->getChildrenCount(), 6u);
    // The registrations made by the two loads above did not reach the library of a reader built
    // without one.
    EXPECT_TRUE(anyErrorContains("unknown class 'screen_layer'; using a plain Node"));
}

TEST_F(LayoutTest, ReaderFallbacksReceiveWhatNeitherRootNorOwnerClaims) {
    struct Fallback : LayoutMemberAssigner, LayoutSelectorResolver {
        std::vector<std::string> members;
        bool onAssignMember(Ref*, const std::string& name, Node*) override {
            members.push_back(name);
            // Returning true claims the member, so it is not reported as left over.
            return true;
        }
        MenuSelector onResolveMenuItemSelector(Ref*, const std::string& name) override {
            // Answers for this one selector only. The other names stay unresolved, which is why
            // the final check looks for this name and not for an empty error list.
            if (name == "no_such_handler") return [](Ref*) {};
            return {};
        }
    } fallback;
    LayoutReader reader;
    reader.setMemberAssigner(&fallback);
    reader.setSelectorResolver(&fallback);
    // Neither library entry nor owner is given. The fallback gets the five members meant for the
    // root and also power_bar, which makes six.
    ASSERT_NE(reader.readNodeGraphFromFile("binding.ccbi"), nullptr);
    // The root is a plain node here, so every member falls through.
    EXPECT_EQ(fallback.members.size(), 6u);
    EXPECT_FALSE(anyErrorContains("no_such_handler")) << allErrors();
}
