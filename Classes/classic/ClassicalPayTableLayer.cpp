/*
 * Shows the current classic model's scores at the current bet, on a node tree that is either read
 * from the model's layout or built in code. Both ways set the same members and end in
 * initAllLabelTTF(), which writes the texts by label tag below m_node1. In the layout case the
 * members are assigned by name, and onNodeLoaded() relies on that having happened. The texts are
 * worked out when they are filled in, so a later change of model or bet shows only after another
 * initAllLabelTTF().
 */
#include "classic/ClassicalPayTableLayer.h"

#include <algorithm>

#include "base/Log.h"
#include "classic/PayTableLabels.h"
#include "classic/models/ClassicalLineScore.h"
#include "classic/models/ClassicalPayTableScores.h"
#include "classic/models/MachineFigures.h"
#include "data/CsvUtil.h"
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

ClassicalPayTableLayer* ClassicalPayTableLayer::create() { return eng::createAutoreleased<ClassicalPayTableLayer>(); }

ClassicalPayTableLayer* ClassicalPayTableLayer::createClassicalPayTableLayer() {
    const std::string file = Config::SharedConfig()->getPayTableNameByCurrMode();
    ClassicalPayTableLayer* layer = nullptr;
    if (!file.empty()) {
        eng::NodeLoaderLibrary* lib = eng::NodeLoaderLibrary::createDefault();
        // Registered under the layout's class name, so that the reader builds this class for that
        // node and the cast below can succeed.
        lib->registerNodeLoader(kLoaderName, eng::ClassNodeLoader<ClassicalPayTableLayer, eng::LayerLoader>::create());
        eng::LayoutReader reader(lib);
        layer = dynamic_cast<ClassicalPayTableLayer*>(reader.readNodeGraphFromFile(file, nullptr));
    }
    // Three cases arrive here as null: no file name for the mode, a failed read, and a root node
    // of another class.
    if (!layer) {
        eng::log::error("ClassicalPayTableLayer: \"%s\" gave no pay table; showing a plain one", file.c_str());
        layer = create();
        if (layer) layer->buildPlain();
    }
    return layer;
}

bool ClassicalPayTableLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

bool ClassicalPayTableLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("closeBtn", eng::Node, m_closeBtn);
    ENG_LAYOUT_MEMBER("mainNode", eng::Node, m_mainNode);
    ENG_LAYOUT_MEMBER("node1", eng::Node, m_node1);
    ENG_LAYOUT_MEMBER("closeMenu", eng::Menu, m_closeMenu);
    return false;
}

eng::MenuSelector ClassicalPayTableLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("closeBtnCall", ClassicalPayTableLayer::closeBtnCall);
    return {};
}

void ClassicalPayTableLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // Waits for the layer itself, because the steps below need the members found among its
    // children.
    if (node != this) return;
    if (m_closeMenu) m_closeMenu->setTouchPriority(kCloseTouchPriority);
    if (!m_closeBtn) eng::log::error("ClassicalPayTableLayer: the layout has no \"closeBtn\"");
    // Scaled down where the screen is narrower than the design.
    const float design = Config::getDesignResolutionScale();
    const float screen = Config::SharedConfig()->getScreenResolutionScale();
    // Only ever shrinks: scales of 1.5 for the design and 1.2 for the screen give 0.8, while an
    // equal or larger screen scale leaves the node alone. The test for design > 0 also guards the
    // division.
    if (m_mainNode && design > screen && design > 0) m_mainNode->setScale(screen / design);
    initAllLabelTTF();
}

int ClassicalPayTableLayer::getSymbolScoreByTag(int tag) {
    // Takes only the loaded model and the tag; the labels go through shownValue() instead, which
    // is also given the bet factor.
    return ClassicalPayTableScores::getSymbolScoreByTag(CsvUtil::sharedCsvUtil()->modelInfo(), tag);
}

void ClassicalPayTableLayer::initAllLabelTTF() {
    Config* c = Config::SharedConfig();
    const std::vector<int>& bets = c->getCurrBetList();
    // The factor is worked out from the current bet and the first bet of the list; an empty list
    // passes 0 for that first bet, since front() on an empty vector is undefined.
    const int64_t factor = ClassicalLineScore::betFactor(c->getCurrBetValue(), bets.empty() ? 0 : bets.front());
    const CsvModelInfo& model = CsvUtil::sharedCsvUtil()->modelInfo();
    const std::string figures = MachineFigures::describe(MachineFigures::classicKey(c->getEnumClassicalGameMode()));
    if (!m_node1) {
        eng::log::error("ClassicalPayTableLayer: the layout has no \"node1\"; no scores shown");
        return;
    }
    // The lambda gives the text for a tag: a score, the measured figures or a notice that there
    // are none, and an empty string for other tags. It captures locals by reference, so it must
    // not be kept after this call.
    PayTableLabels::fill(m_node1, [&](int tag) -> std::string {
        if (ClassicalPayTableScores::isScoreTag(tag))
            return PayTableLabels::number(ClassicalPayTableScores::shownValue(model, tag, factor));
        if (tag == kFiguresTag) return figures.empty() ? std::string("Measured return not available") : figures;
        return {};
    });
}

void ClassicalPayTableLayer::buildPlain() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::LayerColor::create(eng::Color4B(8, 4, 16, 210)));
    // The tags decide what each row shows, the captions are free text. A new row needs a tag that
    // isScoreTag() accepts, or it gets no number.
    const std::vector<PayTableLabels::Row> rows = {
        {"Three red bars", 1},      {"Three white bars", 2},   {"Three blue bars", 3},   {"Any three bars", 4},
        {"Three red sevens", 5},    {"Three white sevens", 6}, {"Three blue sevens", 7}, {"Any three sevens", 8},
        {"Three of one colour", 9}, {"Three jackpots", 101},   {"Three wilds", 102},     {"", kFiguresTag}};
    // Placed at the screen's centre, so positions below it count from there: the close menu at
    // -300 sits 300 under the middle.
    m_mainNode = eng::Node::create();
    m_mainNode->setPosition({win.width / 2, win.height / 2});
    addChild(m_mainNode);
    m_node1 = PayTableLabels::plainPage(CsvUtil::sharedCsvUtil()->modelInfo().iModelIdx + ": pays at your bet", rows);
    m_mainNode->addChild(m_node1);
    auto* item = eng::MenuItemLabel::create(eng::LabelTTF::create("Close", "DejaVuSans-Bold.ttf", 30),
                                            [this](eng::Ref* s) { closeBtnCall(s); });
    m_closeBtn = item;
    m_closeMenu = eng::Menu::create({item});
    m_closeMenu->setPosition({0, -300});
    m_closeMenu->setTouchPriority(kCloseTouchPriority);
    m_mainNode->addChild(m_closeMenu);
    // Has to follow the assignment of m_node1, without which it only logs an error.
    initAllLabelTTF();
}

void ClassicalPayTableLayer::closeBtnCall(eng::Ref*) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
    close();
}

void ClassicalPayTableLayer::close() {
    if (getParent()) removeFromParent();
}
