/*
 * Shows a modal pay table of up to three pages, taken from a layout file or, failing that, built
 * in code. While a layout is read, the callbacks collect its menu and pages; buildPlain() sets the
 * same members itself. Both routes end in finishLoad(), which tells the pager which pages exist,
 * fills their labels and shows the current one. After that a button goes through onPressBtn() to
 * pressTag(), where the pager's answer either closes the layer or leads to showPage().
 */
#include "classic/PayTableLayer.h"

#include "base/Log.h"
#include "classic/PayTableLabels.h"
#include "classic/models/MachineFigures.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutReader.h"
#include "layout/NodeLoader.h"
#include "layout/NodeLoaderLibrary.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "scene/Director.h"
#include "symbols/Config.h"

PayTableLayer* PayTableLayer::create() { return eng::createAutoreleased<PayTableLayer>(); }

PayTableLayer* PayTableLayer::create(eng::Ref* owner, const std::string& levelName) {
    const std::string file = "PayTableLayer" + levelName + ".ccbi";
    eng::NodeLoaderLibrary* lib = eng::NodeLoaderLibrary::createDefault();
    // Registered before the file is read, so that the reader can make a PayTableLayer for the
    // layout's root; the cast below depends on that class.
    lib->registerNodeLoader(kLoaderName, eng::ClassNodeLoader<PayTableLayer, eng::LayerLoader>::create());
    eng::LayoutReader reader(lib);
    // The name first: the members' filling reads it when the layout is loaded.
    PayTableLayer* layer = nullptr;
    {
        eng::Node* root = reader.readNodeGraphFromFile(file, owner);
        // The cast gives null both for an unread file and for a root of another class, so one
        // fallback serves both cases.
        layer = dynamic_cast<PayTableLayer*>(root);
    }
    if (!layer) {
        eng::log::error("PayTableLayer: \"%s\" gave no pay table; showing plain pages", file.c_str());
        layer = create();
        if (!layer) return nullptr;
        // Set before buildPlain(), which puts the name in the page titles and, through
        // finishLoad(), looks up the machine's figures with it.
        layer->m_levelName = levelName;
        layer->buildPlain();
        return layer;
    }
    layer->m_levelName = levelName;
    // Runs only after the name is set, because the figures are looked up by it.
    layer->finishLoad();
    return layer;
}

bool PayTableLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// A page the layout does not name leaves its slot null, which finishLoad() and showPage() allow
// for.
bool PayTableLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("menu", eng::Menu, m_menu);
    ENG_LAYOUT_MEMBER("node1", eng::Node, m_pages[0]);
    ENG_LAYOUT_MEMBER("node2", eng::Node, m_pages[1]);
    ENG_LAYOUT_MEMBER("node3", eng::Node, m_pages[2]);
    return false;
}

eng::MenuSelector PayTableLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("pressBtn", PayTableLayer::onPressBtn);
    return {};
}

void PayTableLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // Acts for the layer itself and not for other nodes reported here, so a missing menu is not
    // logged for each of them.
    if (node != this) return;
    if (m_menu)
        m_menu->setTouchPriority(kMenuPriority);
    else
        eng::log::error("PayTableLayer: the layout has no \"menu\"; it cannot be leafed through or closed");
}

std::string PayTableLayer::payText(int kind) {
    const Config* c = Config::SharedConfig();
    const long long bet = c->getCurrBetValue();
    std::string s;
    for (int count = 3; count <= 5; ++count) {
        // Widened before multiplying, so the product is formed in 64 bits. A pay of 5 for three
        // symbols at a bet of 50 becomes "3: 250".
        const long long pay = static_cast<long long>(c->getSymbolPay(kind, count)) * bet;
        if (!s.empty()) s += "   ";
        s += std::to_string(count) + ": " + PayTableLabels::number(pay);
    }
    return s;
}

void PayTableLayer::finishLoad() {
    const int lines = Config::SharedConfig()->getGameLineNum();
    const std::string figures = MachineFigures::describe(m_levelName);
    // Built only now, because which of the three slots are filled is not known until loading has
    // ended.
    PayTablePager pager({m_pages[0] != nullptr, m_pages[1] != nullptr, m_pages[2] != nullptr});
    m_pager = pager;
    if (m_pager.pageCount() == 0) eng::log::error("PayTableLayer%s: the layout has no page", m_levelName.c_str());
    for (eng::Node* page : m_pages)
        PayTableLabels::fill(page, [&](int tag) -> std::string {
            // Symbol tags start at 1000, clear of 900 and 901 for figures and lines; tag 1003 asks
            // for the pays of kind 3.
            if (tag >= payTag(0) && tag < payTag(kSymbolKindCount)) return payText(tag - payTag(0));
            if (tag == kFiguresTag) return figures.empty() ? std::string("Measured return not available") : figures;
            if (tag == kLinesTag) return std::to_string(lines) + " lines";
            // An empty answer makes fill() keep the label's text, which is how titles and captions
            // survive.
            return {};
        });
    showPage();
}

void PayTableLayer::buildPlain() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::LayerColor::create(eng::Color4B(8, 4, 16, 210)));
    const char* names[kSymbolTableSize] = {"Symbol 1", "Symbol 2", "Symbol 3", "Symbol 4", "Symbol 5", "Symbol 6",
                                           "Symbol 7", "Symbol 8", "Symbol 9", "Scatter",  "Bonus",    "Wild"};
    std::vector<PayTableLabels::Row> first, second;
    // Kinds 0 to 4 go on the first page and 5 to 8 on the second, tagged with payTag() so that
    // finishLoad() fills them just as it fills a loaded layout.
    for (int k = 0; k < 5; ++k) first.push_back({names[k], payTag(k)});
    for (int k = 5; k < 9; ++k) second.push_back({names[k], payTag(k)});
    const std::vector<PayTableLabels::Row> third = {{"Lines", kLinesTag}, {"", kFiguresTag}};
    m_pages[0] = PayTableLabels::plainPage(m_levelName + ": pays at your bet", first);
    m_pages[1] = PayTableLabels::plainPage(m_levelName + ": pays at your bet", second);
    m_pages[2] = PayTableLabels::plainPage(m_levelName + ": the machine", third);
    for (eng::Node* p : m_pages) {
        p->setPosition({win.width / 2, win.height / 2});
        addChild(p);
    }
    // The item's tag is what onPressBtn() hands on: -1 and 1 to leaf, 0 to close.
    auto button = [this](const char* text, int tag) {
        auto* item = eng::MenuItemLabel::create(eng::LabelTTF::create(text, "DejaVuSans-Bold.ttf", 30),
                                                [this](eng::Ref* s) { onPressBtn(s); });
        item->setTag(tag);
        return item;
    };
    m_menu = eng::Menu::create({button("<", -1), button("Close", 0), button(">", 1)});
    m_menu->alignItemsHorizontallyWithPadding(120);
    m_menu->setPosition({win.width / 2, win.height / 2 - 220});
    m_menu->setTouchPriority(kMenuPriority);
    addChild(m_menu);
    // Comes last, since it reads the pages stored above.
    finishLoad();
}

void PayTableLayer::showPage() {
    // The pager's page is compared with the slot index, so at most one page is visible.
    for (int i = 0; i < 3; ++i)
        if (m_pages[i]) m_pages[i]->setVisible(i == m_pager.page());
}

void PayTableLayer::onPressBtn(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
    // A sender that is not a node counts as tag 0, the same as the Close button.
    pressTag(node ? node->getTag() : 0);
}

void PayTableLayer::pressTag(int tag) {
    if (m_pager.press(tag) == PayTablePager::Press::Close) {
        close();
        // Leaving the parent may destroy this layer, so no member may be touched after close().
        return;
    }
    showPage();
}

void PayTableLayer::close() {
    // Without a parent there is nothing to leave, so a repeated call has no effect.
    if (getParent()) removeFromParent();
}
