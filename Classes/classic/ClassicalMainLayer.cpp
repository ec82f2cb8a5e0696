/*
 * Runs the three-reel classic slot screen: it builds the nodes from a layout or by hand, turns
 * buttons, keys and timers into spins and shows what they won. The charge, the draw and the credit
 * belong to m_round; this layer calls beginSpin, lets the reels run, calls settle once they rest
 * and then presents the result. A spin passes from spinBtnCall through reelStopped, nudgeStep,
 * ActionDoneCallBack and showWinningLines to endSpin, with the multiplier reel in between when one
 * is due. m_state tells whether the player, the automatic timer or the free-spin timer starts the
 * next spin, and m_spinning keeps spins from overlapping. Level-ups and requests to leave are
 * noted in flags and served when the spin has ended.
 */
#include "classic/ClassicalMainLayer.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bonus/BonusMultipleScoreGame.h"
#include "bonus/models/MultiplierReel.h"
#include "classic/ClassicalPayTableLayer.h"
#include "classic/ClassicalSlotReelNode.h"
#include "classic/ClassicalSymbolSpriteUnit.h"
#include "classic/models/ClassicalProbabilityCtrl.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "frame/OptionsLayer.h"
#include "frame/QuitGameLayer.h"
#include "frame/SoundEffectControl.h"
#include "frame/TransitionLayer.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutReader.h"
#include "layout/NodeLoader.h"
#include "layout/NodeLoaderLibrary.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "outcome/SlotServices.h"
#include "outcome/SpinLedger.h"
#include "play/LevelUp.h"
#include "play/ProgressBar.h"
#include "rewards/CoinStoreLayer.h"
#include "scene/Actions.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "symbols/Config.h"

namespace {
constexpr const char* kFont = "DejaVuSans-Bold.ttf";
constexpr const char* kClick = "sound_slots_click.mp3";
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
}  // namespace

// A missing file name, a failed read and a root node of another class all lead to the plain
// screen. If that cannot be made either, the scene comes back without a layer.
eng::Scene* ClassicalMainLayer::scene() {
    eng::Scene* s = eng::Scene::create();
    ClassicalMainLayer* layer = nullptr;
    const std::string file = Config::SharedConfig()->getCCBNameByCurrMode();
    if (!file.empty()) {
        eng::NodeLoaderLibrary* lib = eng::NodeLoaderLibrary::createDefault();
        // The loader has to be registered before the file is read, or the reader could not make
        // this class for the root node.
        lib->registerNodeLoader(kLoaderName, eng::ClassNodeLoader<ClassicalMainLayer, eng::LayerLoader>::create());
        eng::LayoutReader reader(lib);
        layer = dynamic_cast<ClassicalMainLayer*>(reader.readNodeGraphFromFile(file, nullptr));
        if (!layer)
            eng::log::error("ClassicalMainLayer: \"%s\" gave no classic screen; building a plain one", file.c_str());
    }
    if (!layer) layer = createPlain();
    if (layer) s->addChild(layer);
    return s;
}

ClassicalMainLayer* ClassicalMainLayer::create() { return eng::createAutoreleased<ClassicalMainLayer>(); }

// init adds no child nodes, so the labels are still null after create(). buildScreen, or
// buildFromLayout for a layout, must run before refreshLabels is used.
ClassicalMainLayer* ClassicalMainLayer::createPlain() {
    ClassicalMainLayer* layer = create();
    if (layer) layer->buildScreen();
    return layer;
}

bool ClassicalMainLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("reel_unit0", eng::Node, m_reelUnits[0]);
    ENG_LAYOUT_MEMBER("reel_unit1", eng::Node, m_reelUnits[1]);
    ENG_LAYOUT_MEMBER("reel_unit2", eng::Node, m_reelUnits[2]);
    ENG_LAYOUT_MEMBER("headNode", eng::Node, m_headNode);
    ENG_LAYOUT_MEMBER("spr_menu_spin", eng::MenuItem, m_spinItem);
    static const char* const kPlates[] = {"game_spr_top_coin",
                                          "game_spr_level",
                                          "game_spr_middle_win_bg",
                                          "game_spr_foot_bet_bg",
                                          "game_spr_middle_bet_bg",
                                          "game_spr_middle_coin_bg",
                                          "game_spr_top_slot",
                                          "background",
                                          "power_bar",
                                          "lineNode"};
    for (const char* name : kPlates)
        if (memberName == name) {
            // Plates are kept under their layout names; member() finds them again when
            // buildFromLayout places the labels and the experience bar.
            m_members[name] = node;
            return true;
        }
    // Takes "line1" to "line5" as indices 0 to 4: the fifth character of "line3" gives '3' - '1' =
    // 2. A name such as "line9" gives 8, fails the range check and ends up unclaimed.
    if (memberName.rfind("line", 0) == 0 && memberName.size() == 5) {
        const int n = memberName[4] - '1';
        if (n >= 0 && n < 5) {
            m_lineNodes[n] = node;
            return true;
        }
    }
    if (memberName.rfind("spr_menu_", 0) == 0) {
        // A node with this prefix that is no menu item is still claimed, but it does not join the
        // buttons that setButtonsEnabled switches.
        if (auto* item = dynamic_cast<eng::MenuItem*>(node)) m_buttons.push_back(item);
        return true;
    }
    return false;
}

// "botton" passes its sender on, because the tag decides what the press does. The two spin
// selectors drop the sender, and an unknown name gets an empty selector.
eng::MenuSelector ClassicalMainLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("botton", ClassicalMainLayer::botton);
    if (selectorName == "menuSpinCall") return [this](eng::Ref*) { menuSpinCallBack(); };
    if (selectorName == "menuAutoSpinCall") return [this](eng::Ref*) { menuAutoSpinCall(); };
    return {};
}

void ClassicalMainLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // Nodes below the layer are ignored here: the build uses the members the layout has assigned,
    // so it waits for the layer's own call.
    if (node == this) buildFromLayout();
}

eng::Node* ClassicalMainLayer::member(const std::string& name) const {
    // Null means the layout has no such plate; labelOn then uses its fallback position, and the
    // experience bar is left out.
    const auto it = m_members.find(name);
    return it == m_members.end() ? nullptr : it->second;
}

// A label on a plate of the layout (or at `fallback` without one).
eng::LabelTTF* ClassicalMainLayer::labelOn(const std::string& plate, eng::Vec2 fallback, float size) {
    auto* l = eng::LabelTTF::create("", kFont, size);
    if (eng::Node* p = member(plate)) {
        const eng::Size s = p->getContentSize();
        l->setPosition({s.width / 2, s.height / 2});
        // The label inherits the plate's scale, so it gets the inverse: on a plate scaled to 0.5
        // the label is scaled by 2 and keeps its font size. A scale of zero or less is passed
        // over, which also avoids dividing by zero.
        if (p->getScaleX() > 0) l->setScale(1 / p->getScaleX());
        p->addChild(l);
    } else {
        l->setPosition(fallback);
        // Order 5 puts the label above the reels of a layout screen, which are added at 3.
        addChild(l, 5);
    }
    return l;
}

void ClassicalMainLayer::buildFromLayout() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const Config& config = *Config::SharedConfig();
    std::vector<SymbolInfo> all = config.getClassicalSymbolTypeInfo();
    // The count of ordinary symbols goes to the reels along with the full list of symbols.
    const int ordinary = static_cast<int>(config.getNormalSymbolTypeInfo().size());
    for (int i = 0; i < 3; ++i) {
        eng::Node* unit = m_reelUnits[i];
        if (!unit) {
            eng::log::error("ClassicalMainLayer: the layout has no \"reel_unit%d\"; building a plain screen", i);
            // The plain screen starts afresh: reels already added in this loop go with the other
            // children. The button list and the spin item must be emptied too, as they would still
            // point at removed nodes and buildScreen appends to the list.
            removeAllChildren();
            m_buttons.clear();
            m_spinItem = nullptr;
            buildScreen();
            return;
        }
        const eng::Size size = unit->getContentSize();
        // Both corners go through world space into this layer's space, because the reel becomes a
        // child of the layer and not of the unit. The scale of the unit and its parents is thereby
        // contained in w and h.
        const eng::Vec2 lo = convertToNodeSpace(unit->convertToWorldSpace({0, 0}));
        const eng::Vec2 hi = convertToNodeSpace(unit->convertToWorldSpace({size.width, size.height}));
        const float w = hi.x - lo.x, h = hi.y - lo.y;
        // Three rows share the unit's height, so 450 gives rows of 150. The values of the last
        // unit remain in m_interval and m_reelWidth, and playRedWhiteBlue sizes its window by
        // them.
        m_interval = h / 3;
        m_reelWidth = w;
        m_reels[i] = ClassicalSlotReelNode::create(i, w, m_interval, all, ordinary);
        m_reels[i]->setPosition(lo);
        addChild(m_reels[i], 3);
    }
    const size_t active = config.getClassicalLineType().size();
    for (size_t i = 0; i < 5; ++i) {
        eng::Node* line = m_lineNodes[i];
        if (!line) continue;
        line->setVisible(i < active);
        if (i >= active) continue;
        // The picture is the child with tag 1, or the line node itself if there is no such child.
        // The winning picture is centred on it and stays hidden until setMarkerWon shows it.
        eng::Node* picture = line->getChildByTag(1);
        if (!picture) picture = line;
        auto* won = eng::Sprite::create("classic_line_" + std::to_string(i + 1) + "_win.png");
        won->setVisible(false);
        won->setPosition({picture->getContentSize().width / 2, picture->getContentSize().height / 2});
        picture->addChild(won);
        m_lineMarkers.push_back(picture);
    }
    m_coinLabel = labelOn("game_spr_top_coin", {win.width * 0.2f, win.height - 50}, 26);
    m_levelLabel = labelOn("game_spr_level", {win.width * 0.8f, win.height - 50}, 24);
    m_winLabel = labelOn("game_spr_middle_win_bg", {win.width * 0.68f, 54}, 26);
    m_betLabel = labelOn("game_spr_foot_bet_bg", {win.width * 0.42f, 54}, 26);
    m_stateLabel = labelOn("game_spr_middle_bet_bg", {win.width / 2, win.height - 112}, 24);
    m_x9Label = labelOn("game_spr_middle_coin_bg", {win.width * 0.86f, win.height / 2}, 40);
    m_x9Label->setFontFillColor(eng::Color3B(255, 214, 90));
    // Narrower screens than the design: the head closes up.
    const float design = Config::getDesignResolutionScale(), screen = config.getScreenResolutionScale();
    // With a design scale of 1.5 and a screen scale of 1.2 the head shrinks to 0.8. It is not
    // enlarged when the screen scale is the larger one.
    if (m_headNode && design > screen && design > 0) m_headNode->setScale(screen / design);
    if (!m_spinItem) eng::log::error("ClassicalMainLayer: the layout has no \"spr_menu_spin\"; Space still spins");
    // The experience bar where the layout marks it.
    if (eng::Node* at = member("power_bar")) {
        // The plain screen has no experience bar, which is why later uses of m_progressBar check
        // for null.
        m_progressBar = ProgressBar::create(DataCenter::SharedDataCenter());
        if (m_progressBar) {
            // Centred on the mark, no wider than the level plate above it.
            const float w = m_progressBar->getproBarSize().width;
            // A bar twice as wide as kExpBarWidth is scaled to 0.5, a narrower one keeps its size.
            // The x position below is half of the scaled width, so the bar stays centred either
            // way.
            const float scale = w > kExpBarWidth ? kExpBarWidth / w : 1.0f;
            m_progressBar->setScale(scale);
            m_progressBar->setPosition({-w * scale / 2, 0});
            at->addChild(m_progressBar);
        }
    }
    refreshLabels();
}

bool ClassicalMainLayer::init() {
    if (!eng::Layer::init()) return false;
    Config& config = *Config::SharedConfig();
    // m_prob has to be set before the round is made, since the round is given the object it points
    // to.
    m_prob = ClassicalProbabilityCtrl::sharedClassicalProbabilityCtrl();
    m_round = std::make_unique<ClassicalRound>(config, *CsvUtil::sharedCsvUtil(), *DataCenter::SharedDataCenter(),
                                               SlotServices::shared().ledger(), *m_prob);
    const int model = config.getEnumClassicalGameMode();
    // Without a playable model init fails. The round must exist before either build runs, because
    // refreshLabels reads the balance, the bet and the free spins from it.
    if (!m_round->openModel(model)) {
        eng::log::error("ClassicalMainLayer: classic model %d cannot be played", model);
        return false;
    }
    DataCenter::SharedDataCenter()->setCurrSpinMode(SPIN_MODE_NORMAL);
    sound().setSpinAndFreeSpinSound();
    setKeypadEnabled(true);
    return true;
}

void ClassicalMainLayer::onEnter() {
    eng::Layer::onEnter();
    // The observer holds this layer, so onExit has to take it away again; it is added anew each
    // time the layer enters.
    eng::NotificationCenter::getInstance()->addObserver(this, kCoinsChanged, [this](eng::Ref*) { refreshLabels(); });
    eng::recordEvent("classic_open", nlohmann::json{{"model", Config::SharedConfig()->getEnumClassicalGameMode()},
                                                    {"name", CsvUtil::sharedCsvUtil()->modelInfo().iModelIdx}});
}

void ClassicalMainLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // The timers' callbacks hold this layer as well, among them the steps of a spin still under
    // way, so they are dropped on leaving the stage.
    unscheduleAllSelectors();
    eng::Layer::onExit();
}

// ---------------------------------------------------------------------------
// The screen

void ClassicalMainLayer::buildScreen() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The background is added first so that the cabinet, reels and labels that follow are drawn
    // over it.
    addChild(eng::LayerColor::create(eng::Color4B(36, 14, 52, 255)));
    const Config& config = *Config::SharedConfig();
    const std::string name = CsvUtil::sharedCsvUtil()->modelInfo().iModelIdx;

    auto* title = eng::LabelTTF::create(name, kFont, 40);
    title->setFontFillColor(eng::Color3B(255, 214, 90));
    title->setPosition({win.width / 2, win.height - 50});
    addChild(title);

    // Reels: three columns in a cabinet, centred.
    m_interval = std::min(150.0f, (win.height - 300) / 3);
    // On a screen of 1280 by 720 the rows are (720 - 300) / 3 = 140 high and the reels 175 wide,
    // 561 in total with the gaps. That puts x0 at 359.5 and y0 at 160. From a height of 750 on,
    // the rows stay at 150.
    const float reelW = m_interval * 1.25f, gap = 18;
    m_reelWidth = reelW;
    const float totalW = 3 * reelW + 2 * gap;
    const float x0 = (win.width - totalW) / 2, y0 = (win.height - 3 * m_interval) / 2 + 10;
    auto* cabinet = eng::LayerColor::create(eng::Color4B(120, 24, 40, 255), totalW + 40, 3 * m_interval + 40);
    // The cabinet is 40 larger than the reel block both ways, so moving it by 20 leaves an even
    // rim.
    cabinet->setPosition({x0 - 20, y0 - 20});
    addChild(cabinet);
    std::vector<SymbolInfo> all = config.getClassicalSymbolTypeInfo();
    const int ordinary = static_cast<int>(config.getNormalSymbolTypeInfo().size());
    for (int i = 0; i < 3; ++i) {
        m_reels[i] = ClassicalSlotReelNode::create(i, reelW, m_interval, all, ordinary);
        m_reels[i]->setPosition({x0 + static_cast<float>(i) * (reelW + gap), y0});
        addChild(m_reels[i]);
    }
    // Line markers beside the reels: 1 middle, 2 bottom, 3 top, 4 and 5 the diagonals.
    const std::vector<LineTypeTag1>& lines = config.getClassicalLineType();
    // Row 0 is the lowest, as y grows upwards. With y0 at 160 and rows of 140 the centres lie at
    // 230, 370 and 510.
    const float rowY[3] = {y0 + 0.5f * m_interval, y0 + 1.5f * m_interval, y0 + 2.5f * m_interval};
    for (size_t i = 0; i < lines.size(); ++i) {
        // Resting and winning pictures, one shown at a time.
        auto* marker = eng::Sprite::create("classic_line_" + std::to_string(i + 1) + ".png");
        auto* won = eng::Sprite::create("classic_line_" + std::to_string(i + 1) + "_win.png");
        won->setVisible(false);
        // The winning picture must be the marker's first child: setMarkerWon and markerWon look at
        // the front child to show it or to ask for it.
        marker->addChild(won);
        won->setPosition({marker->getContentSize().width / 2, marker->getContentSize().height / 2});
        // The diagonals are marked where they end, right of the reels.
        const bool diagonal = lines[i].iRow[0] != lines[i].iRow[2];
        // A line counts as diagonal when its first and last rows differ. Rows 0, 1, 2 put the
        // marker right of the reels at row 2, rows 1, 1, 1 put it left at row 1. The clamp keeps
        // the index inside rowY.
        const int row = std::clamp(diagonal ? lines[i].iRow[2] : lines[i].iRow[0], 0, 2);
        marker->setPosition({diagonal ? x0 + totalW + 50 : x0 - 50, rowY[row]});
        addChild(marker);
        m_lineMarkers.push_back(marker);
    }

    // Labels start empty; refreshLabels at the end of the build writes their first text.
    auto label = [&](float x, float y, float size) {
        auto* l = eng::LabelTTF::create("", kFont, size);
        l->setPosition({x, y});
        addChild(l);
        return l;
    };
    m_coinLabel = label(win.width * 0.2f, win.height - 110, 26);
    m_levelLabel = label(win.width * 0.8f, win.height - 110, 26);
    m_winLabel = label(win.width / 2, y0 - 50, 30);
    m_betLabel = label(win.width * 0.2f, y0 - 50, 28);
    m_stateLabel = label(win.width / 2, win.height - 110, 26);
    m_x9Label = label(win.width * 0.8f, y0 - 50, 44);
    m_x9Label->setFontFillColor(eng::Color3B(255, 214, 90));

    // The tag is what pressButton later switches on. The button also joins m_buttons, so that it
    // can be disabled while a spin runs.
    auto button = [&](const std::string& text, int tag) {
        auto* t = eng::LabelTTF::create(text, kFont, 30);
        auto* item = eng::MenuItemLabel::create(t, [this](eng::Ref* s) { botton(s); });
        item->setTag(tag);
        m_buttons.push_back(item);
        return item;
    };
    // Made ahead of the menu because m_spinItem has to be remembered: setButtonsEnabled leaves
    // that item out. In the menu's list it still comes last.
    eng::MenuItem* spin = button("SPIN", kBtnSpin);
    m_spinItem = spin;
    m_spinText = dynamic_cast<eng::LabelTTF*>(spin->getChildren().empty() ? nullptr : spin->getChildren().front());
    m_menu = eng::Menu::create({button("BACK", kBtnBack), button("OPTIONS", kBtnOptions), button("STORE", kBtnStore),
                                button("PAYS", kBtnPayTable), button("BET -", kBtnBetDown), button("BET +", kBtnBetUp),
                                button("AUTO", kBtnAuto), spin});
    m_menu->alignItemsHorizontallyWithPadding(30);
    m_menu->setPosition({win.width / 2 + 60, 60});
    addChild(m_menu);
    // This has to wait until the six labels exist, since refreshLabels uses them without a null
    // check.
    refreshLabels();
}

void ClassicalMainLayer::refreshLabels() {
    // Everything is read afresh from the round and the data centre, so a caller changes the data
    // first and then calls this. No text is carried over from an earlier call.
    SpinLedger& ledger = m_round->ledger();
    m_coinLabel->setString("Coins " + ledger.balance());
    m_winLabel->setString("Win " + ledger.lastWin());
    m_betLabel->setString("Bet " + std::to_string(m_round->spinCost()));
    m_levelLabel->setString("Level " + std::to_string(DataCenter::SharedDataCenter()->getCurrLevelIdx()));
    std::string state;
    if (m_state == SPIN_FREE)
        state =
            m_round->spinTillWin() ? "Free spins: Til Win" : "Free spins " + std::to_string(m_round->freeSpinsLeft());
    else if (m_state == SPIN_AUTO)
        state = "Auto";
    m_stateLabel->setString(state);
    // A multiplier of 1 changes nothing and shows as empty text, which also hides the label's
    // plate in a layout.
    m_x9Label->setString(m_round->bonusMultiplier() > 1 ? "x" + std::to_string(m_round->bonusMultiplier()) : "");
    // A plate of the layout shows only with something on it.
    for (eng::LabelTTF* l : {m_stateLabel, m_x9Label})
        if (l->getParent() && l->getParent() != this) l->getParent()->setVisible(!l->getString().empty());
}

ClassicalLinePay ClassicalMainLayer::getLineScore(int, const SymbolInfo* const cells[3]) const {
    // The cells are scored for the first bet of the current list, and betFactor relates the bet in
    // play to that one. An empty list makes the base bet 0. The line number does not enter into
    // the score.
    const std::vector<int>& bets = Config::SharedConfig()->getCurrBetList();
    const int64_t first = bets.empty() ? 0 : bets.front();
    return ClassicalLineScore::getLineScore(cells, first, ClassicalLineScore::betFactor(m_round->currentBet(), first));
}

// ---------------------------------------------------------------------------
// Buttons

void ClassicalMainLayer::botton(eng::Ref* sender) {
    // A sender that is not a node is treated as tag -1.
    auto* node = dynamic_cast<eng::Node*>(sender);
    pressButton(node ? node->getTag() : -1);
}

void ClassicalMainLayer::pressButton(int tag) {
    // Spin and auto are handled ahead of the check for a resting screen, because they also act
    // during play: they can stop the reels or end automatic spins.
    if (tag == kBtnSpin) return menuSpinCallBack();
    if (tag == kBtnAuto) return menuAutoSpinCall();
    // The click is heard even if the press is then ignored. Auto plays its own click in
    // menuAutoSpinCall.
    sound().playEffectMusic(kClick);
    // Only between spins, in the normal state.
    if (m_spinning || m_state != SPIN_NORMAL) return;
    switch (tag) {
        case kBtnBetUp:
            addBet(1);
            break;
        case kBtnBetDown:
            addBet(-1);
            break;
        case kBtnPayTable:
            if (ClassicalPayTableLayer* t = ClassicalPayTableLayer::createClassicalPayTableLayer())
                addChild(t, kPayTableZ);
            break;
        case kBtnStore:
            openCoinStore();
            break;
        case kBtnOptions:
            openOptions();
            break;
        case kBtnBack:
            requestBack(BackTo::Lobby);
            break;
        default:
            eng::log::error("ClassicalMainLayer: no button with tag %d", tag);
            break;
    }
}

void ClassicalMainLayer::addBet(int step) {
    const std::vector<int> list = Config::SharedConfig()->getBetCoinNum();
    if (list.empty()) return;
    const int n = static_cast<int>(list.size());
    DataCenter& d = *DataCenter::SharedDataCenter();
    // The index wraps at both ends. With five bets, one step up from 4 gives 5 and so 0, and one
    // step down from 0 gives -1 and so 4.
    int idx = d.getLastBetValueIdx() + step;
    if (idx >= n) idx = 0;
    if (idx < 0) idx = n - 1;
    d.setLastBetValueIdx(idx);
    refreshLabels();
}

void ClassicalMainLayer::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Space) menuSpinCallBack();
}

// The back key asks to quit the game, while the BACK button asks for the lobby. Both go through
// requestBack and wait by the same rules.
void ClassicalMainLayer::keyBackClicked() { requestBack(BackTo::Quit); }

void ClassicalMainLayer::requestBack(BackTo to) {
    // Further requests are dropped once one is waiting, so the first target stands. With the
    // level-up overlay open the request is not even noted.
    if (m_left || m_backPending || levelUpShowing()) return;
    if (to == BackTo::Quit && (getChildByTag(kQuitTag) || QuitGameLayer::isOpen())) return;
    // At rest with no level-up outstanding there is nothing to wait for, so the request is carried
    // out at once.
    if (!m_spinning && m_state == SPIN_NORMAL && !m_levelUpOwed) {
        goBack(to);
        return;
    }
    // Leaving (or quitting) now would save a balance without the win the
    // reels are about to show (or a series' withheld total): it waits until
    // that is credited. Automatic spins end here; free spins play out.
    m_backPending = true;
    m_backTo = to;
    eng::recordEvent("classic_back_waits", nlohmann::json{{"state", m_state},
                                                          {"spinning", m_spinning},
                                                          {"to", to == BackTo::Quit ? "quit" : "lobby"}});
    // Ending the automatic mode removes its timer, so no further spin starts. Buttons stay
    // disabled if a spin is still running.
    if (m_state == SPIN_AUTO) changeSpinState(SPIN_NORMAL);
    // A press between two automatic spins can leave right here. Otherwise endSpin, or the callback
    // of the level-up overlay, tries again later.
    leaveIfBackPending();
}

bool ClassicalMainLayer::leaveIfBackPending() {
    // The spin, the free series and the level-up must all be over. The state is checked as well as
    // the round, because a spin that wins a series sets both before its first free spin runs.
    if (!m_backPending || m_left || m_spinning || m_state != SPIN_NORMAL || m_round->inFreeSpins()) return false;
    if (m_levelUpOwed || levelUpShowing()) return false;
    goBack(m_backTo);
    return true;
}

void ClassicalMainLayer::goBack(BackTo to) {
    // The request is cleared before the dialog opens; a player who stays could not spin otherwise,
    // as menuSpinCallBack refuses while one is waiting.
    m_backPending = false;
    if (to == BackTo::Lobby) {
        backToLobby();
        return;
    }
    // Everything shown is credited: the dialog's Leave saves it as it stands.
    m_round->ledger().save();
    // endSpin leaves the buttons disabled while a request waits, so they have to be switched on
    // here.
    setButtonsEnabled(true);  // for a player who stays
    if (QuitGameLayer* quit = QuitGameLayer::create(this)) addChild(quit, kQuitZ, kQuitTag);
}

void ClassicalMainLayer::menuSpinCallBack() {
    // One button with several meanings, also reached by the space bar. During an automatic spin
    // the first press ends the automatic mode and lets the reels run on; a second press stops them
    // early. Free spins ignore it.
    if (m_backPending) return;
    if (m_state == SPIN_AUTO) {
        changeSpinState(SPIN_NORMAL);
        return;
    }
    if (m_state == SPIN_FREE) return;
    if (m_spinning) {
        // The reels are told to hurry once per spin, so repeated presses do not replay the stop
        // sound. spinBtnCall resets the flag.
        if (!m_quickStop) {
            m_quickStop = true;
            sound().playEffectMusic(ClassicalSlotReelNode::kStopSound);
            for (ClassicalSlotReelNode* r : m_reels) r->quickStop();
        }
        return;
    }
    spinBtnCall();
}

void ClassicalMainLayer::menuAutoSpinCall() {
    sound().playEffectMusic(kClick);
    // Turning the mode on while a spin runs starts nothing at once, since autoSpinCall skips its
    // calls until that spin has ended. During free spins the state stays as it is.
    if (m_state == SPIN_NORMAL)
        changeSpinState(SPIN_AUTO);
    else if (m_state == SPIN_AUTO)
        changeSpinState(SPIN_NORMAL);
}

void ClassicalMainLayer::setButtonsEnabled(bool on) {
    // The spin item stays enabled throughout, because during play it serves to stop the reels and
    // to end automatic spins.
    for (eng::MenuItem* b : m_buttons)
        if (b != m_spinItem) b->setEnabled(on);
}

// ---------------------------------------------------------------------------
// A spin

void ClassicalMainLayer::spinBtnCall() {
    // The button and both timers start their spins here. m_spinning shuts out a second start until
    // endSpin clears it.
    if (m_spinning || m_left) return;
    // Leaving: only the series under way plays on.
    if (m_backPending && m_state != SPIN_FREE) return;
    // The round settles the charge and the outcome here, before a reel moves; the animation below
    // plays towards a result already known.
    const ClassicalRound::SpinStart s = m_round->beginSpin();
    if (!s.bPlayed) {
        if (s.bShortOfCoins) {
            eng::log::info("ClassicalMainLayer: not enough coins for a spin of %lld",
                           static_cast<long long>(m_round->spinCost()));
            // The automatic mode must end before the store opens, or its timer would come back
            // here and open the store again.
            if (m_state == SPIN_AUTO) changeSpinState(SPIN_NORMAL);
            openCoinStore();
        }
        return;
    }
    m_spinning = true;
    // The round reports a level-up at the start of the spin, but the overlay waits until endSpin
    // so that it does not cover the reels.
    if (s.bLevelUp) m_levelUpOwed = true;
    if (m_progressBar && !s.bFree) {
        // The charge is 64 bits wide and the bar takes an int, so larger amounts are cut to
        // INT_MAX. Free spins do not move the bar.
        m_progressBar->noteProgress(static_cast<int>(std::min<int64_t>(s.lCharged, INT_MAX)), s.bLevelUp);
        m_progressBar->showProgressBarEffect();
    }
    // These flags and the counter belong to one spin. They must be reset before the reels start,
    // as the reels' callbacks count on them.
    m_quickStop = false;
    m_resultsShown = false;
    m_nudgeDone = false;
    m_reelsStopped = 0;
    m_winningLines.clear();
    for (size_t i = 0; i < m_lineMarkers.size(); ++i) setMarkerWon(static_cast<int>(i), false);
    eng::recordEvent("classic_spin_start",
                     nlohmann::json{{"free", s.bFree},
                                    {"charged", s.lCharged},
                                    {"free_left", s.iFreeSpinsLeft},
                                    {"nudges", {m_round->nudge(0), m_round->nudge(1), m_round->nudge(2)}},
                                    {"balance", m_round->ledger().balance()}});
    if (s.bFree)
        sound().playFreeSpinSound();
    else
        sound().playSpinSound();
    // In the automatic and free states changeSpinState has already disabled the buttons.
    if (m_state == SPIN_NORMAL) setButtonsEnabled(false);
    const Sel_symbols_matrix_info& result = m_round->spinResult();
    for (int i = 0; i < 3; ++i) {
        SymbolInfo column[3];
        // The result is stored by row and then reel, while a reel wants its own three symbols, so
        // the column is gathered row by row.
        for (int row = 0; row < 3; ++row) column[row] = result.stcSymbols[row][i];
        m_reels[i]->spinCallBeforeEnd(column, result.iStopDistance[i], m_round->nudge(i));
        // The reel gets its column and stop before it starts. The first argument grows by 0.05 per
        // reel: 0, 0.05 and 0.1.
        m_reels[i]->startSpin(0.05f * static_cast<float>(i), [this] { reelStopped(); });
    }
    showRandomArrows();
    refreshLabels();
}

void ClassicalMainLayer::reelStopped() {
    // Reels may stop in whatever order; the third report moves the spin on.
    if (++m_reelsStopped < 3) return;
    nudgeStep();
}

void ClassicalMainLayer::nudgeStep() {
    // Lets one spin schedule one "settle", even if this step were reached twice.
    if (m_nudgeDone) return;
    m_nudgeDone = true;
    bool last = false;
    // runNudge stands first in the condition on purpose: with the order turned round, reels 0 and
    // 1 would not be nudged at all. Its result counts for the last reel alone.
    for (int i = 0; i < 3; ++i)
        if (m_reels[i]->runNudge() && i == 2) last = true;
    // The wait before settling is 0.5 seconds if the last reel was nudged and 0.2 otherwise.
    scheduleOnce(
        "settle", [this](float) { ActionDoneCallBack(); }, last ? 0.5f : 0.2f);
}

void ClassicalMainLayer::ActionDoneCallBack() {
    // settle credits the win, so a second run for the same spin must be kept out.
    if (m_resultsShown) return;
    m_resultsShown = true;
    // Taken before the state can change below; it tells a first award of free spins from one won
    // inside a series.
    const bool wasFree = m_state == SPIN_FREE;
    const ClassicalRound::SpinResult r = m_round->settle();
    m_lastSpinWin = r.lSpinWin;
    for (const auto& w : r.winningLines) m_winningLines.push_back(w.iLineIdx);
    eng::recordEvent("classic_spin_settled", nlohmann::json{{"free", r.bFree},
                                                            {"line_win", r.lLineWin},
                                                            {"spin_win", r.lSpinWin},
                                                            {"credited", r.lCredited},
                                                            {"lines", m_winningLines},
                                                            {"red_white_blue", r.bRedWhiteBlue},
                                                            {"multiplier", r.iRedWhiteBlueMultiplier},
                                                            {"free_awarded", r.iFreeSpinsAwarded},
                                                            {"series_end", r.bSeriesEnd},
                                                            {"balance", m_round->ledger().balance()}});
    // A first award switches to the free state, also out of the automatic one, which is not
    // resumed afterwards. An award inside a series just plays the sound, as the timer is already
    // running.
    if (r.iFreeSpinsAwarded > 0 && !wasFree) {
        sound().playEffectMusic("triggerFreeSound.mp3");
        changeSpinState(SPIN_FREE);
    } else if (r.iFreeSpinsAwarded > 0) {
        sound().playEffectMusic("triggerFreeSound.mp3");
    }
    // m_spinning is still set here, so the change to the normal state leaves the buttons off until
    // endSpin.
    if (wasFree && !m_round->inFreeSpins()) {
        eng::log::info("ClassicalMainLayer: free spins are over");
        changeSpinState(SPIN_NORMAL);
    }
    if (r.bRedWhiteBlue) {
        // The lines are not forgotten: playRedWhiteBlue calls showWinningLines itself when its
        // reel is done.
        playRedWhiteBlue(r);
        return;
    }
    showWinningLines(r);
}

void ClassicalMainLayer::setMarkerWon(int line, bool won) {
    if (line < 0 || line >= static_cast<int>(m_lineMarkers.size())) return;
    eng::Node* marker = m_lineMarkers[static_cast<size_t>(line)];
    // The front child is the winning picture. Switching a marker off hides that picture and does
    // not touch the symbols.
    if (!marker->getChildren().empty()) marker->getChildren().front()->setVisible(won);
    if (!won) return;
    // The line's symbols play their win.
    const std::vector<LineTypeTag1>& lines = Config::SharedConfig()->getClassicalLineType();
    if (line >= static_cast<int>(lines.size())) return;
    // Sprites are found by strip position: with the reel stopped at 7 and the line on row 2 it is
    // sprite 9. A position without a sprite is skipped.
    for (int reel = 0; reel < 3; ++reel)
        if (ClassicalSymbolSpriteUnit* u =
                m_reels[reel]->spriteAt(m_reels[reel]->stop() + lines[static_cast<size_t>(line)].iRow[reel]))
            u->runAnimation(1);
}

bool ClassicalMainLayer::markerWon(int line) const {
    // An index outside the markers counts as not won, in keeping with setMarkerWon, which ignores
    // it.
    if (line < 0 || line >= static_cast<int>(m_lineMarkers.size())) return false;
    const eng::Node* marker = m_lineMarkers[static_cast<size_t>(line)];
    return !marker->getChildren().empty() && marker->getChildren().front()->isVisible();
}

void ClassicalMainLayer::showWinningLines(const ClassicalRound::SpinResult& r) {
    refreshLabels();
    if (r.winningLines.empty()) {
        // Without a win the player gets the buttons back with no added delay, while automatic and
        // free spins keep a pause of 0.3 seconds.
        endSpin(m_state == SPIN_NORMAL ? 0.0f : 0.3f);
        return;
    }
    if (m_lineMarkers.size() > 1) {
        float t = 0;
        for (const auto& w : r.winningLines) {
            const int idx = w.iLineIdx;
            // The line number is part of the timer's name, which keeps the lines of one spin apart
            // in the scheduler.
            scheduleOnce(
                "line" + std::to_string(idx),
                [this, idx](float) {
                    setMarkerWon(idx, true);
                    sound().playEffectMusic("spinWInOneSound.mp3");
                },
                t);
            t += 0.2f;
        }
        // Three winning lines light up at 0, 0.2 and 0.4 seconds. That leaves t at 0.6, and the
        // spin ends at 1.1.
        endSpin(t + 0.5f);
    } else {
        // With a single marker there is no sequence to play, so it lights at once with its own
        // sound.
        setMarkerWon(0, true);
        sound().playEffectMusic("SpinWinSound.mp3");
        endSpin(0.5f);
    }
}

// A symbol whose way was drawn at random shows it with an arrow.
void ClassicalMainLayer::showRandomArrows() {
    for (int reel = 0; reel < 3; ++reel)
        for (int row = 0; row < 3; ++row) {
            // randomDirection is asked by row and reel, the same order as the result matrix. The
            // sprite for that cell lies at the reel's stop plus the row.
            if (!m_round->randomDirection(row, reel)) continue;
            if (ClassicalSymbolSpriteUnit* u = m_reels[reel]->spriteAt(m_reels[reel]->stop() + row))
                u->showArrow(m_round->spinResult().stcSymbols[row][reel].iMoveDirection);
        }
}

// The x N reel rolls over the middle reel with the screen darkened under
// it; the win it multiplies was credited when the spin settled.
void ClassicalMainLayer::playRedWhiteBlue(const ClassicalRound::SpinResult& r) {
    sound().playEffectMusic("bonusAppearSound.mp3");
    m_multiplierShown = r.iRedWhiteBlueMultiplier;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    auto* shade = eng::LayerColor::create(eng::Color4B(0, 0, 0, 170), win.width, win.height);
    addChild(shade, kShadeZ, kShadeTag);
    // The caller's result is a local variable and is gone by the time the reel has finished, so
    // the callback carries its own copy.
    const ClassicalRound::SpinResult copy = r;
    // Both the normal ending and the failed creation come through here: it clears the reel and the
    // shade, then takes up the usual path to endSpin.
    auto finish = [this, copy] {
        removeChildByTag(kMultiplierReelTag);
        removeChildByTag(kShadeTag);
        showWinningLines(copy);
    };
    // The reel stops its drawn face this far up its window: the window is
    // set so that the face stops on the middle row's centre, and reaches
    // the top of the reel.
    const float stopY = MultiplierReel::kStopFace * MultiplierReel::kFaceSpacing - MultiplierReel::kTravel;
    // With rows of 140 the middle centre is at 210; a stopY of 60 would give a lift of 150. The
    // window is then 420 - 150 = 270 high and ends at 420, the top of the reel.
    const float lift = 1.5f * m_interval - stopY;
    Config& config = *Config::SharedConfig();
    // The window size travels through the shared Config, so both values must be set before the
    // game is created below.
    config.setReelWidth(m_reelWidth);
    config.setReelHeigth(3 * m_interval - lift);
    const eng::Vec2 at = m_reels[1]->getPosition() + eng::Vec2(0, lift);
    BonusMultipleScoreGame* game = BonusMultipleScoreGame::createBonusMutipleScoreGame(at, config);
    if (!game) {
        eng::log::error("ClassicalMainLayer: no x%d reel could be made; the win shows at once",
                        r.iRedWhiteBlueMultiplier);
        finish();
        return;
    }
    // Its own backing, so the faces read on the dark screen; the middle row
    // framed, the rows above and below dimmed (in the reel's rows).
    auto* backing = eng::LayerColor::create(eng::Color4B(40, 16, 58, 255), m_reelWidth, 3 * m_interval);
    // The game node sits higher than the reel by lift. Taking lift off again gives positions in
    // the reel's own rows, here and for the dimming and the frame.
    backing->setPosition({0, -lift});
    game->addChild(backing, -1);
    for (float y : {0.0f, 2 * m_interval}) {
        auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 150), m_reelWidth, m_interval);
        dim->setPosition({0, y - lift});
        game->addChild(dim, 5);
    }
    const float rim = 5;
    const eng::Color4B gold(255, 200, 60, 255);
    // Bottom, top, left and right bar of the middle row. With rows of 140 and a rim of 5 the
    // bottom bar covers 135 to 140 and the top one 280 to 285, outside the row, while the side
    // bars lie within the reel's width.
    const eng::Rect edges[] = {{0, m_interval - rim, m_reelWidth, rim},
                               {0, 2 * m_interval, m_reelWidth, rim},
                               {0, m_interval, rim, m_interval},
                               {m_reelWidth - rim, m_interval, rim, m_interval}};
    for (const eng::Rect& e : edges) {
        auto* edge = eng::LayerColor::create(gold, e.size.width, e.size.height);
        edge->setPosition({e.origin.x, e.origin.y - lift});
        game->addChild(edge, 6);
    }
    game->setCallBackFunc([this, finish](eng::Node*) {
        // The drawn face stays a moment; the reel goes outside its own action.
        scheduleOnce(
            "rwb_end", [finish](float) { finish(); }, 1.0f);
    });
    // One step above the shade, and under the tag by which finish removes it.
    addChild(game, kShadeZ + 1, kMultiplierReelTag);
}

void ClassicalMainLayer::endSpin(float delay) {
    scheduleOnce(
        "end_spin",
        [this](float) {
            // The one place where a spin is declared over. It has to come first, because
            // leaveIfBackPending refuses while m_spinning is set.
            m_spinning = false;
            if (m_state == SPIN_NORMAL && !m_backPending) setButtonsEnabled(true);
            refreshLabels();
            // The level-up goes before the leaving: if an overlay opens, leaveIfBackPending sees
            // it and waits. Without one the request is carried out straight away.
            if (m_levelUpOwed) presentLevelUp();
            leaveIfBackPending();
        },
        delay);
}

// The new level's reward is paid once its spin has been presented; a new
// ladder may have fewer bets.
void ClassicalMainLayer::presentLevelUp() {
    m_levelUpOwed = false;
    DataCenter& d = *DataCenter::SharedDataCenter();
    const std::vector<int> bets = Config::SharedConfig()->getBetCoinNum();
    // A stored index of 6 on a ladder of five bets falls to 4. With no bets at all the limit is 0
    // and not -1.
    const int last = std::max(0, static_cast<int>(bets.size()) - 1);
    if (d.getLastBetValueIdx() > last) d.setLastBetValueIdx(last);
    const long level = d.getCurrLevelIdx();
    const LevelUp::Services services{d, *Config::SharedConfig(), sound()};
    LevelUp* overlay = LevelUp::create(services);
    if (!overlay) {
        // No overlay to close: the reward comes at once.
        const std::string reward = LevelUp::collectReward(d, &sound());
        eng::recordEvent("classic_level_up", nlohmann::json{{"level", level}, {"reward", reward}});
        if (m_progressBar) m_progressBar->updataLeveUpProgBar();
        refreshLabels();
        return;
    }
    // The overlay credits the reward once, however it goes; the spins wait.
    overlay->setCallBackFunc([this, level] {
        eng::recordEvent("classic_level_up", nlohmann::json{{"level", level}});
        if (m_progressBar) m_progressBar->updataLeveUpProgBar();
        refreshLabels();
        // A back key that waited leaves once the overlay has gone.
        if (m_backPending)
            scheduleOnce(
                "back_after_level_up", [this](float) { leaveIfBackPending(); }, 0.0f);
    });
    // The tag is what levelUpShowing looks for, so the overlay holds up both spin timers and the
    // back key for as long as it is a child of this layer.
    addChild(overlay, kLevelUpZ, kLevelUpTag);
    // The bet index may have been lowered above, so the bet label is brought up to date under the
    // overlay.
    refreshLabels();
}

bool ClassicalMainLayer::levelUpShowing() const { return getChildByTag(kLevelUpTag) != nullptr; }

void ClassicalMainLayer::changeSpinState(int state) {
    // Asking for the present state changes nothing, so a running timer is not restarted.
    if (state == m_state) return;
    // Both timers are removed before one is set up, so the free and the automatic timer cannot run
    // side by side.
    unschedule("free_spin_call");
    unschedule("auto_spin_call");
    m_state = state;
    if (state == SPIN_FREE) {
        setButtonsEnabled(false);
        schedule(
            "free_spin_call", [this](float dt) { freeSpinCall(dt); }, kFreeSpinEvery);
    } else if (state == SPIN_AUTO) {
        setButtonsEnabled(false);
        schedule(
            "auto_spin_call", [this](float dt) { autoSpinCall(dt); }, kAutoSpinEvery);
    } else if (!m_spinning) {
        // If a spin is still running, the buttons are left to endSpin, which switches them on when
        // the reels have been presented.
        setButtonsEnabled(true);
    }
    eng::recordEvent("classic_state", nlohmann::json{{"state", state}});
    refreshLabels();
}

void ClassicalMainLayer::freeSpinCall(float) {
    // A call while a spin runs is skipped whole: the series plays each of
    // its spins once, however long a spin takes. A level-up waits for the
    // player.
    if (m_spinning || levelUpShowing()) return;
    // Ends the free state if the round has no series left, for instance when ActionDoneCallBack
    // did not already do so.
    if (!m_round->inFreeSpins()) {
        changeSpinState(SPIN_NORMAL);
        return;
    }
    spinBtnCall();
}

void ClassicalMainLayer::autoSpinCall(float) {
    // Calls during a spin or a level-up are skipped and not made up for. If the coins run short,
    // spinBtnCall ends the mode itself.
    if (!m_spinning && !levelUpShowing()) spinBtnCall();
}

void ClassicalMainLayer::openOptions() {
    if (OptionsLayer* options = OptionsLayer::create(this)) addChild(options, kDialogZ);
}

void ClassicalMainLayer::openCoinStore() {
    DataCenter::SharedDataCenter()->setStorePage(0);
    CoinStoreLayer::open(this, 0);
}

void ClassicalMainLayer::backToLobby() {
    if (m_left) return;
    // Set before anything else: from here on spinBtnCall, requestBack and a second call of this
    // method turn back at once, so the scene is replaced one time.
    m_left = true;
    m_backPending = false;
    DataCenter& d = *DataCenter::SharedDataCenter();
    // The balance is written while the round is still at hand; requestBack made sure that no win
    // is left to credit.
    m_round->ledger().save();
    d.saveTotalDiamondNumToXml();
    d.cleanLastWin();
    // The mode, the target screen and the map flag are set before TransitionLayer::scene() is
    // called, so they already hold their new values when the next scene is built.
    Config::SharedConfig()->setEnumGameMode(GAME_MODE_VIDEO);
    Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_MAP);
    d.setIsBackToMap(true);
    eng::recordEvent("classic_back");
    eng::Director::getInstance()->replaceScene(TransitionLayer::scene());
}
