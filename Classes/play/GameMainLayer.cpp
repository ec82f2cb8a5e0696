/*
 * Runs the slot machine's play screen: it binds the layout, fits bars, spin button and reels to
 * the window, and carries a spin from the button to the last effect. SpinBtnEnProc starts a spin
 * through the round and the reel controller; onReelsStopped settles it and builds lines and win
 * frames; showNewAllEffect then presents the effects one after another until none is left. A new
 * spin needs both m_reelsDone and m_effectsDone, and whoever claims it clears both at once. The
 * bonus game and the rotary table interrupt the effects, and onEnter takes them up again on
 * return.
 */
#include "play/GameMainLayer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bonus/BonusContext.h"
#include "bonus/BonusLauncher.h"
#include "bonus/models/PendingBonusPrize.h"
#include "bridge/AppRaterAndAdsControl.h"
#include "classic/PayTableLayer.h"
#include "bridge/JniGameForAndroidNS.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "frame/SoundEffectControl.h"
#include "frame/TransitionLayer.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "lobby/NewWorldUnlockedLayer.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/SlotServices.h"
#include "outcome/SpinLedger.h"
#include "outcome/SpinRound.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "play/AutoSpinPanel.h"
#include "play/BigAndMegaLayer.h"
#include "play/BlockTouchLayer.h"
#include "play/DrawLineLayer.h"
#include "play/FiveOfKindAnima.h"
#include "play/FreeSpinLayer.h"
#include "play/FreespinOver.h"
#include "play/LableNumManage.h"
#include "play/LevelUp.h"
#include "play/ParticleCoin3DLayer.h"
#include "play/PlayRecord.h"
#include "rewards/RouletteScene.h"
#include "rewards/models/RotaryTable.h"
#include "play/ProgressBar.h"
#include "play/SlotGameModeOne.h"
#include "play/SlotGameModeTwo.h"
#include "play/SlotReelLayer.h"
#include "play/SpinBtn.h"
#include "play/SpinBtnNode.h"
#include "play/SymbolSpriteUnit.h"
#include "rewards/CoinStoreLayer.h"
#include "scene/Actions.h"
#include "scene/Director.h"
#include "frame/AppRaterLayerNew.h"
#include "frame/OptionsLayer.h"
#include "rewards/GoTreasureLayer.h"
#include "rewards/TreasureLayer.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"
#include "symbols/SpinSettlement.h"

namespace {

// Notifications the screen observes.
constexpr const char* kUpdateGameSceneNum = "update_gamescene_num";
constexpr const char* kBigMegaWinAfterRate = "msg_big_mega_win_after_rate";
// The multiplier-wild animation every theme without one of its own shares.
constexpr const char* kSharedMultiWildTheme = "Sparta";
// Sounds.
constexpr const char* kClickSound = "sound_slots_click.mp3";
constexpr const char* kBetUpSound = "increase_bet.mp3";
constexpr const char* kBetDownSound = "decrease_bet.mp3";
constexpr const char* kSpinSound = "spin.mp3";
// Stored keys.
constexpr const char* kShowGoTurntableKey = "show_goturntable";
constexpr const char* kAppRateKey = "app_rate_new";
// Layout nodes that are not members.
constexpr const char* kPreviewNode = "preview";
constexpr const char* kReelFrameNode = "reel_frame";
constexpr const char* kTopBandNode = "top_band";
constexpr const char* kBottomBandNode = "bottom_band";
constexpr const char* kTopLeftGroup = "top_left";
constexpr const char* kTopRightGroup = "top_right";
constexpr const char* kTopCentreGroup = "top_centre";
constexpr const char* kPaidSpinTimeline = "xing";
constexpr int kExpBarZ = 62;
// The Space key stands for a finger on the spin button.
constexpr int kKeyTouchId = 9000;

// Returns the pointer by reference so that useServices can replace it. It is null at first, and
// the constructor then falls back to sharedServices. Services meant for a layer must be set before
// that layer is made, since the constructor is where the pointer is read.
const GameMainLayer::Services*& injectedServices() {
    static const GameMainLayer::Services* s = nullptr;
    return s;
}

// World box of a node.
eng::Rect worldBox(const eng::Node* n) {
    const eng::Size size = n->getContentSize();
    return n->nodeToWorldTransform().applyBounds(eng::Rect(0, 0, size.width, size.height));
}

eng::Vec2 worldPos(const eng::Node* n) {
    return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
}

void setWorldPos(eng::Node* n, eng::Vec2 world) {
    n->setPosition(n->getParent() ? n->getParent()->convertToNodeSpace(world) : world);
}

// A node's scale in world units (uniform scales only).
float worldScale(const eng::Node* n) {
    // The length of the transformed x axis, which a rotation does not change: a node scaled 0.5
    // inside a parent scaled 0.8 gives a = 0.4 and b = 0, so 0.4; turned by 90 degrees the length
    // moves from a to b and the result is still 0.4.
    const eng::AffineTransform t = n->nodeToWorldTransform();
    return std::sqrt(t.a * t.a + t.b * t.b);
}

std::string amountText(long long v) { return DataCenter::changeNumberToString(std::max(0LL, v)); }

}  // namespace

GameMainLayer::Services GameMainLayer::Services::from(SlotServices& slot, SoundEffectControl& sound) {
    // Filled by position: the order here must follow the order of the fields in Services, so a
    // field added or moved there has to be added or moved here too.
    return Services{slot.config(), slot.lines(), slot.prob(), slot.data(), slot.round(),
                    slot.ledger(), slot.csv(),   sound,       slot.store()};
}

GameMainLayer::Services GameMainLayer::sharedServices() {
    return Services::from(SlotServices::shared(), *SoundEffectControl::SharedSoundEffectControl());
}

void GameMainLayer::useServices(const Services* services) { injectedServices() = services; }

GameMainLayer* GameMainLayer::create() { return eng::createAutoreleased<GameMainLayer>(); }

GameMainLayer::GameMainLayer() : m_s(injectedServices() ? *injectedServices() : sharedServices()) {}

GameMainLayer::~GameMainLayer() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

bool GameMainLayer::init() {
    if (!eng::Layer::init()) return false;
    m_s.data.setSceneType(SCENE_TYPE_GAME);
    // Kept by the layer itself, since backToLobby clears the level info it came from. Layout names
    // are built from it: on Arab, a change to wild reads Arab_ToWild.ccbi.
    m_levelName = m_s.csv.levelInfo().sLevelName;
    m_slotMode = m_s.config.getSlotMode();
    // A machine opens outside any series: free spins stay with the machine that gave them.
    m_s.data.setCurrSpinMode(SPIN_MODE_NORMAL);
    setKeypadEnabled(true);
    return true;
}

// ---------------------------------------------------------------------------
// Layout binding

bool GameMainLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    // The reel frames share one naming rule, reel_unit plus the column number, so reel_unit0 to
    // reel_unit4 land in m_reelFrames in column order. The later loops rely on slot i being column
    // i.
    for (int i = 0; i < kReelCols; ++i) {
        const std::string name = "reel_unit" + std::to_string(i);
        if (memberName == name)
            return eng::assignLayoutMember<eng::Sprite>(node, m_reelFrames[static_cast<size_t>(i)], name.c_str(),
                                                        "Sprite", __FILE__, __func__, __LINE__);
    }
    ENG_LAYOUT_MEMBER("menu_spin", eng::Menu, m_pSpinMenu);
    ENG_LAYOUT_MEMBER("power_bar", eng::Node, m_pPowerBar);
    ENG_LAYOUT_MEMBER("font_last_win_value", eng::LabelBMFont, m_pLastWinLabel);
    ENG_LAYOUT_MEMBER("font_level_value", eng::LabelBMFont, m_pLevelLabel);
    ENG_LAYOUT_MEMBER("font_total_bet_value", eng::LabelBMFont, m_pTotalBetLabel);
    ENG_LAYOUT_MEMBER("font_total_coin_value", eng::LabelBMFont, m_pTotalCoinLabel);
    ENG_LAYOUT_MEMBER("background", eng::Sprite, m_pBackground);
    ENG_LAYOUT_MEMBER("game_spr_left_bg", eng::Sprite, m_pLeftBg);
    ENG_LAYOUT_MEMBER("game_spr_middle_bg", eng::Sprite, m_pMiddleBg);
    ENG_LAYOUT_MEMBER("game_spr_right_bg", eng::Sprite, m_pRightBg);
    ENG_LAYOUT_MEMBER("game_spr_coin", eng::Sprite, m_pCoinSpr);
    ENG_LAYOUT_MEMBER("game_spr_top_slot", eng::Sprite, m_pTopSlot);
    ENG_LAYOUT_MEMBER("game_spr_top_left", eng::Sprite, m_pTopLeft);
    ENG_LAYOUT_MEMBER("game_spr_top_right", eng::Sprite, m_pTopRight);
    ENG_LAYOUT_MEMBER("game_spr_level", eng::Sprite, m_pLevelSpr);
    ENG_LAYOUT_MEMBER("menu_turntable_game", eng::Menu, m_pTurntableMenu);
    ENG_LAYOUT_MEMBER("spr_gamble", eng::Sprite, m_pGamble);
    return false;
}

eng::MenuSelector GameMainLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR(kSelectorName, onButtonClicked);
    return {};
}

void GameMainLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // The set-up below creates children and positions them, so it may run only once and only for
    // the layer's own node. backButtonLive also reads m_loaded and stays false until then.
    if (node != this || m_loaded) return;
    m_loaded = true;
    // What the layout showed in place of the buttons this layer makes.
    if (eng::Node* preview = getChildByName(kPreviewNode)) preview->removeFromParent();
    for (auto& frame : m_reelFrames)
        if (frame) frame->setCascadeColorEnabled(false);  // a free-spin tint is the frame's, not the symbols'
    // Reel 0's parent stands for the node that holds all the reels: fitReels scales and moves it,
    // and the controller is added to it. Without it the fitting is skipped and the controller goes
    // straight on this layer.
    if (m_reelFrames[0]) m_reelsNode = m_reelFrames[0]->getParent();

    // 1. The rotary-table offer waits for a winning spin.
    inVisibleTurntableBtn();
    if (m_pTurntableMenu) m_pTurntableMenu->setTouchPriority(kTurntablePriority);

    // The bars follow the window; the reels fit between them, clear of the
    // spin button.
    layOutForWindow();
    // 2. Reel origins and the experience bar's origin.
    computeReelOrigins();

    // 3. The reel window from reel 0's frame.
    if (m_reelFrames[0]) {
        const eng::Size window = m_reelFrames[0]->getContentSize();
        m_s.config.setReelHeigth(window.height);
        m_s.config.setReelWidth(window.width);
        m_s.config.updataReelSymbolInterval();
    } else {
        eng::log::error("GameMainLayer: the layout has no reel_unit0; the reel window stays %.0f x %.0f",
                        m_s.config.getReelWidth(), m_s.config.getReelHeigth());
    }
    // 4. The machine's paylines, 5. every cell's place on screen.
    m_s.lines.updateLineTypeByCsv();
    // The cells' places are taken once, from frames that already stand at their fitted scale and
    // position. Moving or scaling the reels after this line would leave the stored places, and the
    // lines drawn through them, behind.
    initAllSymbolBlockPos();
    // 6. The first result was built when the machine was opened; its line
    // points follow the cells' places and the reels want their lengths.
    if (m_slotMode != SLOT_MODE_DOWN) {
        m_s.round.setReelLengthsWanted(true);
        m_s.round.reevaluatePrepared();
    }
    // 7. The reels, 8. the counters.
    createReels();
    // Needs createReels before it, so that the stored turbo setting reaches the controller, and
    // layOutForWindow before that, because the button looks for a place clear of the reel frame
    // and inside the window.
    createTurboButton();
    initGameSceenData();
    // 12. The square machines read their square once.
    if (m_slotMode == SLOT_MODE_SQUARE) {
        const std::string square = "Socre_" + m_levelName + "_11.ccbi";
        if (eng::FileUtils::getInstance().isFileExist(eng::LayoutReader::layoutFileName(square))) {
            eng::LayoutReader reader;
            // The graph is dropped at once and has no owner; playSquareAnimation reads its own
            // copy when the square is shown.
            reader.readNodeGraphFromFile(square, nullptr);
        }
    }
}

// ---------------------------------------------------------------------------
// Placement for the window

void GameMainLayer::layOutForWindow() {
    // The order matters. Both bars and the spin button must stand before fitReels, which measures
    // the room between them, and the rotary-table button comes after it because it fills space the
    // fitted reels leave free.
    initFootBtnPosition();
    initTopBtnPosition();
    createSpinButton();
    fitReels();
    placeTurntableBtn();
    // Full-width pictures cover any width.
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The larger of the two needs wins, with one percent extra on the width, and a larger laid-out
    // scale is kept. A 1024 x 768 picture at scale 1 in a 1280 x 720 window needs 1.2625 across
    // and 0.9375 upwards, so it gets 1.2625.
    if (m_pBackground) {
        const eng::Size size = m_pBackground->getContentSize();
        if (size.width > 0 && size.height > 0)
            m_pBackground->setScale(
                std::max({m_pBackground->getScale(), win.width / size.width * 1.01f, win.height / size.height}));
    }
}

void GameMainLayer::initFootBtnPosition() {
    if (!m_pLeftBg || !m_pMiddleBg || !m_pRightBg) {
        eng::log::error("GameMainLayer: the bottom bar's pieces are missing; left as laid out");
        return;
    }
    const float w = eng::Director::getInstance()->getWinSize().width;
    const float mw = m_pMiddleBg->getContentSize().width;
    const float mh = m_pMiddleBg->getContentSize().height;
    const float lw = m_pLeftBg->getContentSize().width;
    const float rw = m_pRightBg->getContentSize().width;
    // Three pieces leave four gaps. When a gap would be under 15, it is fixed at 15 and the pieces
    // shrink into the remaining w - 60. For w = 900 and pieces 300 wide the gap would be 0, so s =
    // 840 / 3 / 300 = 0.933, and three pieces of 280 plus 60 fill 900.
    float g = (w - mw - lw - rw) / 4;
    float s = 1;
    if (g < 15) {
        g = 15;
        s = (w - 60) / 3 / mw;
    }
    m_bottomScale = s;
    for (eng::Sprite* piece : {m_pLeftBg.get(), m_pMiddleBg.get(), m_pRightBg.get()}) piece->setScale(s);
    const float y = 0.3f * s * mh;
    m_pMiddleBg->setPosition(w / 2, y);
    // The left and right pieces use the middle piece's width for their offset, so the gaps are
    // even only when all three are equally wide.
    m_pRightBg->setPosition(w - s * mw / 2 - g, y);
    if (m_pRightBg->getParent()) m_pRightBg->getParent()->reorderChild(m_pRightBg.get(), 100);
    m_pLeftBg->setPosition(s * mw / 2 + g, y);
    if (eng::Node* band = getChildByName(kBottomBandNode)) {
        band->setScaleY(s);
        const float bw = band->getContentSize().width;
        if (bw > 0) band->setScaleX(std::max(band->getScaleX(), w / bw * 1.01f));
    }
}

void GameMainLayer::initTopBtnPosition() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A narrow window shrinks the top bar about its corners.
    m_topScale = std::min(1.0f, win.width / kReferenceWidth);
    const float t = m_topScale;
    // The laid-out scale is multiplied, not replaced, so a group the layout draws at 0.8 stands at
    // 0.4 when the window is half the reference width.
    for (const char* group : {kTopLeftGroup, kTopRightGroup, kTopCentreGroup})
        if (eng::Node* g = getChildByName(group)) g->setScale(g->getScale() * t);
    if (eng::Node* band = getChildByName(kTopBandNode)) {
        band->setScaleY(band->getScaleY() * t);
        const float bw = band->getContentSize().width;
        if (bw > 0) band->setScaleX(std::max(band->getScaleX(), win.width / bw * 1.01f));
    }
    // Made before the plates are checked, so the back and options buttons exist even when a
    // missing plate ends the placement early. The experience bar is made after that check, so
    // m_progressBar can stay null and its users test it.
    createTopButtons();
    if (!m_pTopLeft || !m_pTopRight || !m_pTopSlot) {
        eng::log::error("GameMainLayer: the top bar's plates are missing; left as laid out");
        return;
    }
    // The right plate mirrors the left one about the crest.
    const eng::Vec2 left = worldPos(m_pTopLeft.get());
    const eng::Vec2 slot = worldPos(m_pTopSlot.get());
    // The crest lies halfway between the plates: with the left one at x = 200 and the crest at
    // 480, the right one goes to 2 * 480 - 200 = 760. Its own height is kept.
    setWorldPos(m_pTopRight.get(), eng::Vec2(2 * slot.x - left.x, worldPos(m_pTopRight.get()).y));
    if (m_pTopSlot->getParent()) m_pTopSlot->getParent()->reorderChild(m_pTopSlot.get(), 50);

    const eng::Rect leftBox = worldBox(m_pTopLeft.get());
    const eng::Rect rightBox = worldBox(m_pTopRight.get());
    // The common height of the row: a little above the left plate's position, then lowered until
    // each button clears the window's top by 2. In a window 640 high, a button 80 high on screen
    // allows at most 640 - 40 - 2 = 598.
    float y = left.y + 6 * t;
    // Never past the top edge.
    for (eng::Node* item : {static_cast<eng::Node*>(m_backItem), static_cast<eng::Node*>(m_optionsItem)})
        if (item) y = std::min(y, win.height - item->getContentSize().height * item->getScale() / 2 - 2);
    if (m_backItem) {
        const float bw = m_backItem->getContentSize().width * t;
        m_backItem->setPosition(leftBox.getMinX() + bw / 2 + 8 * t, y);
        if (m_pCoinSpr) {
            const float cw = worldBox(m_pCoinSpr.get()).size.width;
            setWorldPos(m_pCoinSpr.get(), eng::Vec2(m_backItem->getPositionX() + bw / 2 + 20 * t + cw / 2, y));
        }
    }
    float optionsLeft = rightBox.getMaxX();
    if (m_optionsItem) {
        const float ow = m_optionsItem->getContentSize().width * m_optionsItem->getScale();
        m_optionsItem->setPosition(rightBox.getMaxX() - ow / 2 - 8 * t, y);
        optionsLeft = m_optionsItem->getPositionX() - ow / 2;
    }

    // The experience bar, from the level badge's right edge to short of the
    // options button.
    m_progressBar = ProgressBar::create(&m_s.data);
    if (!m_progressBar) return;
    eng::Vec2 at = m_pPowerBar ? worldPos(m_pPowerBar.get()) : eng::Vec2(win.width / 2, win.height - 40);
    if (m_pLevelSpr) {
        const eng::Rect badge = worldBox(m_pLevelSpr.get());
        at = eng::Vec2(badge.getMaxX(), worldPos(m_pLevelSpr.get()).y + 8 * t);
    }
    m_progressBar->setPosition(at);
    m_progressBar->setScale(t);
    const float barWidth = m_progressBar->getproBarSize().width * t;
    // The bar may run from its start to 20 scaled units short of the options button. A bar 300
    // wide with room for 240 is scaled by 0.8; the floor of 0.1 holds the scale positive when
    // there is no room at all.
    const float room = optionsLeft - 20 * t - at.x;
    if (barWidth > 0 && room < barWidth) m_progressBar->setProScale(std::max(0.1f, room / barWidth));
    addChild(m_progressBar, kExpBarZ);
}

void GameMainLayer::createTopButtons() {
    // The tag, not the callback, tells the buttons apart: both call onButtonClicked, and
    // keyBackClicked sends the back item there too. The menu stands at 0, 0, so initTopBtnPosition
    // can place the items in this layer's own coordinates.
    const float t = m_topScale;
    m_backItem = eng::MenuItemImage::create("back_main_btn_up.png", "back_main_btn_down.png",
                                            [this](eng::Ref* sender) { onButtonClicked(sender); });
    m_backItem->setTag(kBtnBack);
    m_backItem->setScale(t);
    m_optionsItem = eng::MenuItemImage::create("set_btn.png", "set_down.png",
                                               [this](eng::Ref* sender) { onButtonClicked(sender); });
    m_optionsItem->setTag(kBtnOptions);
    m_optionsItem->setScale(0.9f * t);
    m_topMenu = eng::Menu::create(m_backItem, m_optionsItem);
    m_topMenu->setPosition(0, 0);
    addChild(m_topMenu, kTopMenuZ);
}

void GameMainLayer::createSpinButton() {
    if (!m_pSpinMenu || !m_pSpinMenu->getParent()) {
        eng::log::error("GameMainLayer: the layout has no menu_spin; the spin button stands bottom right");
    }
    // The layout's menu_spin only marks the place: the new button takes over its parent, position
    // and scale, and the menu is hidden. Without it the button goes on this layer, 130 in from the
    // right and 130 up.
    eng::Node* parent = m_pSpinMenu && m_pSpinMenu->getParent() ? m_pSpinMenu->getParent() : this;
    eng::Vec2 at = m_pSpinMenu ? m_pSpinMenu->getPosition() : eng::Vec2(getContentSize().width - 130, 130);
    const float scale = m_pSpinMenu ? m_pSpinMenu->getScale() : 1.0f;
    if (m_pSpinMenu) m_pSpinMenu->setVisible(false);
    m_spinBtn = SpinBtnNode::create(m_levelName, m_s.data, m_s.lines, m_s.sound);
    m_spinBtn->setPosition(at);
    m_spinBtn->setScale(scale);
    m_spinBtn->setGameLayer(this);
    parent->addChild(m_spinBtn, kSpinBtnZ);
    // Position and scale are kept in world units, because the button may sit inside a scaled
    // parent, while fitReels, createTurboButton and the Space key's touch work in the window's
    // coordinates.
    m_spinBtnPos = parent->convertToWorldSpace(at);
    m_spinBtnScale = worldScale(m_spinBtn);
}

// The reel area, its frame included, between the bars and clear of the
// spin button, as large as fits up to its laid-out size, centred across.
void GameMainLayer::fitReels() {
    if (!m_reelsNode) return;
    eng::Node* frame = m_reelsNode->getChildByName(kReelFrameNode);
    eng::Node* sizing = frame ? frame : m_reelFrames[0].get();
    if (!sizing) return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    float top = win.height;
    for (eng::Node* n : {static_cast<eng::Node*>(m_pTopLeft.get()), static_cast<eng::Node*>(m_pTopRight.get()),
                         static_cast<eng::Node*>(m_pTopSlot.get())})
        if (n) top = std::min(top, worldBox(n).getMinY());
    float bottom = 0;
    for (eng::Node* n : {static_cast<eng::Node*>(m_pLeftBg.get()), static_cast<eng::Node*>(m_pMiddleBg.get()),
                         static_cast<eng::Node*>(m_pRightBg.get())})
        if (n) bottom = std::max(bottom, worldBox(n).getMaxY());
    top -= kReelGap;
    bottom += kReelGap;

    // The frame's box in the reels' node at scale 1.
    m_reelsNode->setScale(1);
    const eng::Rect box = sizing->boundingBox();
    if (box.size.width <= 0 || box.size.height <= 0) return;
    const float side = kReelGap + 2;
    const float widthRoom = win.width - 2 * side;
    auto fit = [&](float w, float h) { return std::min({1.0f, w / box.size.width, h / box.size.height}); };

    // Clear of the spin button: above it across the whole width, or beside
    // it with the reels still centred.
    float scale = fit(widthRoom, top - bottom);
    float low = bottom;
    if (m_spinBtn) {
        const float r = m_spinBtn->getItem()->getContentSize().width / 2 * m_spinBtnScale;
        const eng::Rect spin(m_spinBtnPos.x - r, m_spinBtnPos.y - r, 2 * r, 2 * r);
        // There are two ways to avoid the button. Above it, the floor rises to the button's top
        // plus the gap. Beside it, the reels stay centred, so the usable width is twice the
        // distance from the middle to the button: with a window 960 wide, a gap of 10 and the
        // button's left edge at 800, that is 2 * (800 - 10 - 480) = 620.
        const float aboveLow = std::max(bottom, spin.getMaxY() + kReelGap);
        const float above = fit(widthRoom, top - aboveLow);
        const float beside = fit(2 * (spin.getMinX() - kReelGap - win.width / 2), top - bottom);
        const float unhindered = scale;
        const eng::Rect placed(win.width / 2 - box.size.width * unhindered / 2,
                               (bottom + top) / 2 - box.size.height * unhindered / 2, box.size.width * unhindered,
                               box.size.height * unhindered);
        if (placed.intersectsRect(spin)) {
            // Of the two ways the larger scale wins, and a tie goes above. A button left of the
            // middle makes beside negative, so it loses to any room above.
            if (above >= beside) {
                scale = above;
                low = aboveLow;
            } else {
                scale = beside;
            }
        }
    }
    m_reelScale = std::max(0.1f, scale);
    m_reelsNode->setScale(m_reelScale);
    // The frame's centre to the middle of the room.
    const eng::Vec2 centre(win.width / 2, (low + top) / 2);
    const eng::Vec2 frameMid(box.getMidX(), box.getMidY());
    // The node is shifted so that the frame's middle, not the node's origin, lands on the centre.
    // With the centre at x = 480, the frame's middle at 300 in the node and a scale of 0.8, the
    // node goes to 480 - 240 = 240.
    setWorldPos(m_reelsNode, eng::Vec2(centre.x - frameMid.x * m_reelScale, centre.y - frameMid.y * m_reelScale));
}

// The rotary-table offer beside the reels, where the window leaves room:
// left of the frame, or below it over the bet panel, whichever is larger.
void GameMainLayer::placeTurntableBtn() {
    if (!m_pTurntableMenu || !m_reelsNode || !m_pLeftBg) return;
    eng::Node* item = m_pTurntableMenu->getChildren().empty() ? nullptr : m_pTurntableMenu->getChildren().front();
    eng::Node* frame = m_reelsNode->getChildByName(kReelFrameNode);
    if (!item || !frame) return;
    const float d = std::max(item->getContentSize().width, item->getContentSize().height);
    if (d <= 0) return;
    const eng::Rect reels = worldBox(frame);
    const eng::Rect bet = worldBox(m_pLeftBg.get());
    const float side = reels.getMinX() - 2 * kReelGap;
    const float below = reels.getMinY() - bet.getMaxY() - 2 * kReelGap;
    // Each scale is the free length over the button's size, at most 1. For a size of 100, 60 free
    // at the side and 80 below give 0.6 and 0.8, so the button goes below; on a tie it stays at
    // the side. With little room in either place the floor of 0.4 applies.
    const float sideScale = std::min(1.0f, side / d);
    const float belowScale = std::min(1.0f, below / d);
    eng::Vec2 at(reels.getMinX() / 2, reels.getMidY());
    float scale = sideScale;
    if (belowScale > sideScale) {
        scale = belowScale;
        at = eng::Vec2(bet.getMidX(), (reels.getMinY() + bet.getMaxY()) / 2);
    }
    scale = std::max(scale, 0.4f);
    setWorldPos(item, at);
    item->setScale(scale);
    if (m_pGamble) {
        // The glow reaches a little beyond the button, not across the reels.
        const float glow = m_pGamble->getContentSize().width;
        setWorldPos(m_pGamble.get(), at);
        // The glow is at most 1.2 times as wide as the button on screen. A button of 100 at scale
        // 0.8 with a glow picture 200 wide gives 1.2 * 80 / 200 = 0.48, so 96 against 80.
        m_pGamble->setScale(glow > 0 ? std::min(scale, 1.2f * scale * d / glow) : scale);
    }
}

void GameMainLayer::computeReelOrigins() {
    // The reel frames' own origins in world coordinates, right only once fitReels has run. The
    // wild and square animations are placed from them; a missing frame leaves its entry as it was.
    for (int i = 0; i < kReelCols; ++i)
        if (eng::Sprite* frame = m_reelFrames[static_cast<size_t>(i)].get())
            m_reelOrigins[static_cast<size_t>(i)] = frame->convertToWorldSpace(eng::Vec2(0, 0));
    if (m_pPowerBar) m_barOrigin = worldPos(m_pPowerBar.get());
}

// Cell centres as the reels draw them: R equal cells over the window.
void GameMainLayer::initAllSymbolBlockPos() {
    const int rows = std::clamp(m_s.config.getReelRowNum(), 1, kMaxReelRows);
    for (int i = 0; i < kReelCols; ++i) {
        eng::Sprite* frame = m_reelFrames[static_cast<size_t>(i)].get();
        if (!frame) continue;
        const eng::Size window = frame->getContentSize();
        // Row 0 is the lowest. A window 360 high with 3 rows has cells of 120 and centres at 60,
        // 180 and 300.
        const float cell = window.height / static_cast<float>(rows);
        for (int row = 0; row < rows; ++row) {
            // Goes through world coordinates into this layer's space, because the payline layers
            // and win frames drawn at these places are children of this layer, not of the scaled
            // reels' node.
            const eng::Vec2 world =
                frame->convertToWorldSpace(eng::Vec2(window.width / 2, cell * static_cast<float>(row) + cell / 2));
            m_s.config.saveValidSymbolPos(row, i, convertToNodeSpace(world));
        }
    }
}

void GameMainLayer::createReels() {
    // An unknown mode leaves both controllers null. reelsReady then refuses every spin before a
    // bet is taken.
    if (static_cast<int>(m_slotMode) < 0 || static_cast<int>(m_slotMode) > 7) {
        eng::log::error("no find slotgamemode!");
        return;
    }
    SlotGameModeOne::ReelFrames frames{};
    SlotGameModeOne::ReelOrigins origins{};
    for (int i = 0; i < kReelCols; ++i) {
        eng::Sprite* frame = m_reelFrames[static_cast<size_t>(i)].get();
        frames[static_cast<size_t>(i)] = frame;
        // In the reels' node, where the controller draws its anticipation.
        origins[static_cast<size_t>(i)] = frame ? frame->getPosition() : m_reelOrigins[static_cast<size_t>(i)];
    }
    const ReelServices reels{m_s.config, m_s.lines, m_s.prob, m_s.data, m_s.round, m_s.sound, m_levelName};
    eng::Node* parent = m_reelsNode ? m_reelsNode : this;
    // Only one of the two controllers is made. A drop machine has no m_controller, which is why
    // code that needs it tests it first and why getSpinStage reports idle there.
    if (m_slotMode == SLOT_MODE_DOWN) {
        m_dropController = SlotGameModeTwo::create(frames, origins, this, reels);
        parent->addChild(m_dropController.get(), kReelsZ);
        return;
    }
    m_controller = SlotGameModeOne::create(frames, origins, m_slotMode, this, reels);
    parent->addChild(m_controller.get(), kReelsZ);
}

void GameMainLayer::initGameSceenData() {
    // The return value is unused: the call stands for its effect on the config, ahead of the
    // clamp, which reads the ladder through getCurrBetList. refreshAfterLevelUp does the same.
    m_s.config.getBetCoinNum();
    m_s.data.setLastBetValueIdx(m_s.data.calculateMaxBetValueIdx());
    clampBetIndex();
    if (m_pTotalCoinLabel) {
        m_pTotalCoinLabel->setString("0");
        LableNumManage* counter = LableNumManage::create();
        addChild(counter);
        counter->setTTFlableIncrease(m_pTotalCoinLabel.get(), "0", m_s.data.getTotalCoinNum());
    }
    showLastWin();
    showLevel();
    showTotalBet();
}

// ---------------------------------------------------------------------------
// Entering and leaving

void GameMainLayer::registerObservers() {
    // Called on every onEnter and undone in onExit, so a return from the bonus game does not
    // register a callback twice. While another screen is on top this one hears nothing.
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, SpinBtnNode::kTouchSpinBtn, [this](eng::Ref*) { normalSpinBtnCall(); });
    nc->addObserver(this, kUpdateGameSceneNum, [this](eng::Ref*) { updateCoin(); });
    nc->addObserver(this, SpinBtn::kStarAutoSpinGenerator, [this](eng::Ref*) { autoSpinStarGenerator(); });
    nc->addObserver(this, SpinBtnNode::kOverAutoSpinGenerator, [this](eng::Ref*) { overAutoSpinGenerator(); });
    nc->addObserver(this, kBigMegaWinAfterRate, [this](eng::Ref*) { bigmegaWinAfterRate(); });
}

void GameMainLayer::onEnter() {
    eng::Layer::onEnter();
    registerObservers();
    showLastWin();
    m_s.sound.stopBackgroudMusic();
    m_s.config.setCurrGoScreen(TAG_SCREEN_GAME);
    m_s.data.setSceneType(SCENE_TYPE_GAME);
    const TAG_SCREEN_TYPE from = m_s.config.getBeforeGoScreen();
    // The flag is set only when a bonus game has opened and is cleared here first, so a prize is
    // credited once per game even if the screen is entered again.
    if (from == TAG_SCREEN_BONUS && m_bonusPending) {
        m_bonusPending = false;
        if (m_s.data.getCurrLevelIdx() >= kInterstitialMinLevel)
            AppRaterAndAdsControl::SharedAppRaterAndAdsControl()->appAdsLaunchedTimes(3, true);
        // The bonus game's prize, then the rest of the spin's effects.
        const int64_t prize = std::max<int64_t>(0, m_s.data.m_iBonusGameWin);
        m_s.data.m_iBonusGameWin = 0;
        const std::string coins = std::to_string(prize);
        // The prize and the end of its pending record in one commit.
        PendingBonusPrize::clear(m_s.store);
        m_s.ledger.credit(WinAmount::fromInt(prize));
        m_s.data.saveTotalCoinNumToXml();
        if (m_pLastWinLabel) m_pLastWinLabel->setString(DataCenter::groupDigits(coins, false));
        eng::log::info("bonus game paid %s", coins.c_str());
        updataShowCoin();
        // The effect chain stopped when the bonus game was pushed; this call takes the next effect
        // of the spin that opened it.
        showNewAllEffect();
    } else if (from == TAG_SCREEN_ROTARY) {
        // The stake comes back as the rotary table left it, saved with the
        // end of the table's record.
        RotaryTable::creditOnReturn(m_s.data);
        updataShowCoin();
        showNewAllEffect();
    }
    m_s.sound.playSpinBackMusic(m_s.data.getCurrLevelFreeSpinMusic());
}

void GameMainLayer::onExit() {
    m_s.sound.stopBackgroudMusic();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // The key's release may not arrive here once the screen is left, so the held touch is
    // forgotten. Left set, the target would make keySpinDown ignore Space from then on.
    m_keyTouch.reset();
    m_keyTouchTarget.reset();
    eng::Layer::onExit();
}

// ---------------------------------------------------------------------------
// Buttons and keys

void GameMainLayer::onButtonClicked(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int tag = item ? item->getTag() : -1;
    switch (tag) {
        case kBtnBetUp:
            m_s.sound.playEffectMusic(kBetUpSound);
            addBetCoinNum();
            break;
        case kBtnBetDown:
            m_s.sound.playEffectMusic(kBetDownSound);
            subBetCoinNum();
            break;
        case kBtnPayTable:
            m_s.sound.playEffectMusic(kClickSound);
            if (PayTableLayer* table = PayTableLayer::create(this, m_s.data.getcurrLevelCvsName()))
                addChild(table, kTopDialogZ);
            break;
        case kBtnStoreGems:
            m_s.sound.playEffectMusic(kClickSound);
            openCoinStore(1);
            break;
        case kBtnBack:
            backToLobby();
            break;
        case kBtnStoreCoins:
            m_s.sound.playEffectMusic(kClickSound);
            openCoinStore(0);
            break;
        case kBtnOptions:
            m_s.sound.playEffectMusic(kClickSound);
            if (OptionsLayer* options = OptionsLayer::create(this)) addChild(options, kDialogZ);
            break;
        case kBtnTurntable:
            goTurntable();
            break;
        default:
            eng::log::error("onButtonClicked error btn tag!! (%d)", tag);
            break;
    }
}

void GameMainLayer::clampBetIndex() {
    const std::vector<int>& list = m_s.config.getCurrBetList();
    const int idx = m_s.data.getLastBetValueIdx();
    // An empty ladder gives last = 0, so the index becomes 0. With five bets an index of 7 becomes
    // 4 and -1 becomes 0.
    const int last = std::max(0, static_cast<int>(list.size()) - 1);
    if (idx < 0 || idx > last) m_s.data.setLastBetValueIdx(std::clamp(idx, 0, last));
}

void GameMainLayer::addBetCoinNum() {
    const std::vector<int> list = m_s.config.getBetCoinNum();
    if (list.empty()) return;
    int idx = m_s.data.getLastBetValueIdx() + 1;
    if (idx >= static_cast<int>(list.size())) idx = 0;
    m_s.data.setLastBetValueIdx(idx);
    showTotalBet();
}

void GameMainLayer::subBetCoinNum() {
    const std::vector<int> list = m_s.config.getBetCoinNum();
    if (list.empty()) return;
    int idx = m_s.data.getLastBetValueIdx() - 1;
    // Below the first bet the choice wraps to the last. An index beyond a shortened ladder also
    // lands on the last, so the result is a valid entry in both cases.
    if (idx < 0 || idx >= static_cast<int>(list.size())) idx = static_cast<int>(list.size()) - 1;
    m_s.data.setLastBetValueIdx(idx);
    showTotalBet();
}

bool GameMainLayer::backButtonLive() const {
    // True only between spins: the layout is loaded, no shield is up, the reels stand and no
    // effect is playing. The bet keys and the automatic-spin panel use the same test. On a drop
    // machine the stage always reads idle, so the shield and m_effectsDone decide there.
    return m_loaded && !hasShield() && getSpinStage() == SlotGameModeOne::kStageIdle && m_effectsDone;
}

void GameMainLayer::keyDown(eng::KeyCode key) {
    switch (key) {
        case eng::KeyCode::Space:
            keySpinDown();
            break;
        case eng::KeyCode::T:
            toggleTurbo();
            break;
        case eng::KeyCode::A:
            openAutoSpinPanel();
            break;
        case eng::KeyCode::Up:
        case eng::KeyCode::Down:
            // As the buttons: only between spins.
            if (!backButtonLive()) break;
            m_s.sound.playEffectMusic(key == eng::KeyCode::Up ? kBetUpSound : kBetDownSound);
            if (key == eng::KeyCode::Up)
                addBetCoinNum();
            else
                subBetCoinNum();
            break;
        default:
            break;
    }
}

void GameMainLayer::keyUp(eng::KeyCode key) {
    if (key == eng::KeyCode::Space) keySpinUp();
}

void GameMainLayer::keyBackClicked() {
    if (!backButtonLive() || !m_backItem) return;
    onButtonClicked(m_backItem);
}

// Space is a finger on the spin button: down presses, up releases, a hold
// of a second starts automatic spins. During automatic spins it ends them.
void GameMainLayer::keySpinDown() {
    // A target still held means Space is already down, so a repeated key event does not press
    // twice.
    if (m_keyTouchTarget || !m_spinBtn) return;
    // In automatic mode the key ends the series and drops a spin already scheduled. No touch is
    // made, so the later key up finds no target and does nothing.
    if (getSpinMode() == SPIN_MODE_AUTO) {
        eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kAutoSpinOver);
        cancelPendingAutoSpin();
        return;
    }
    // While the reels run, Space asks them to stop early. If that is refused, the press goes on as
    // a normal touch.
    if (getSpinStage() != SlotGameModeOne::kStageIdle && quickStopSpin()) return;
    m_keyTouch = eng::RefPtr<eng::Touch>(new eng::Touch(kKeyTouchId, m_spinBtnPos));
    m_keyTouch->release();
    // With a shield up, the touch goes to the shield instead of the button. The receiver is
    // remembered, because the shield may be gone by the time the key comes up, and the release
    // belongs to whoever got the press.
    if (auto* shield = dynamic_cast<BlockTouchLayer*>(getChildByTag(kShieldTag))) {
        m_keyTouchTarget = shield;
        shield->ccTouchBegan(m_keyTouch.get());
    } else {
        m_keyTouchTarget = m_spinBtn;
        m_spinBtn->touchBegin(m_keyTouch.get());
    }
}

void GameMainLayer::keySpinUp() {
    // Both members are emptied before the release is delivered, so whatever it sets off already
    // sees the key as up.
    eng::RefPtr<eng::Ref> target = std::move(m_keyTouchTarget);
    eng::RefPtr<eng::Touch> touch = std::move(m_keyTouch);
    if (!target || !touch) return;
    if (auto* shield = dynamic_cast<BlockTouchLayer*>(target.get()))
        shield->ccTouchEnded(touch.get());
    else if (target.get() == m_spinBtn)
        m_spinBtn->touchEnd(touch.get());
}

// ---------------------------------------------------------------------------
// The spin cycle

void GameMainLayer::normalSpinBtnCall() {
    // Both flags must be up, and both fall before the spin starts. A second request in the
    // meantime is dropped, not queued.
    if (!m_effectsDone || !m_reelsDone) return;
    m_effectsDone = false;
    m_reelsDone = false;
    SpinBtnEnProc(nullptr);
}

int GameMainLayer::getSpinStage() const {
    return m_controller ? m_controller->getSpinStage() : SlotGameModeOne::kStageIdle;
}

SPIN_MODE GameMainLayer::getSpinMode() const { return m_s.data.getCurrSpinMode(); }

void GameMainLayer::SpinBtnEnProc(eng::Ref*) {
    // A spin is starting, whoever asked for it, so the generators' pending mark is cleared;
    // cancelPendingAutoSpin then has nothing to undo.
    m_pendingSpin = false;
    m_s.sound.playEffectMusic(kSpinSound);
    addShieldLayer();
    inVisibleTurntableBtn();
    // Each spin renews the offer, and gamingBtnStatus uses it up at the end of a winning spin
    // outside free spins.
    m_turntableOffer = true;
    m_effectsDone = false;
    m_reelsDone = false;
    const bool idle = m_slotMode == SLOT_MODE_DOWN || getSpinStage() == SlotGameModeOne::kStageIdle;
    if (getSpinMode() == SPIN_MODE_FREE) {
        if (idle) freeSpinProc();
    } else if (idle) {
        normalSpinProc();
    }
    // For a paid spin the round has taken the bet by now, so the balance label moves to what is
    // left.
    updataShowCoin();
}

void GameMainLayer::normalSpinProc() {
    if (!reelsReady()) return;
    // Nothing about the spin is shown, counted or recorded until the round has accepted it. A
    // refusal for lack of coins leads to an offer or the store; any other just puts the screen
    // back to idle.
    const SpinRound::SpinStart start = m_s.round.beginSpin();
    if (!start.bPlayed) {
        if (start.bShortOfCoins)
            notEnoughCoins();
        else
            spinNotPlayed();
        return;
    }
    recordSpinStart(start);
    autoSeriesSpinStarted();
    if (m_progressBar) {
        // The bar takes an int, so a larger total bet is capped: 3,000,000,000 becomes
        // 2,147,483,647.
        m_progressBar->noteProgress(static_cast<int>(std::min<int64_t>(start.lTotalBet, INT_MAX)), start.bLevelUp);
        m_progressBar->showProgressBarEffect();
    }
    if (eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(this))
        if (anim->hasSequenceNamed(kPaidSpinTimeline)) anim->runAnimationsForSequenceNamed(kPaidSpinTimeline);
    startReels();
}

void GameMainLayer::freeSpinProc() {
    if (!reelsReady()) return;
    const SpinRound::SpinStart start = m_s.round.beginSpin();
    if (!start.bPlayed) {
        // The refusal raises both flags again, so a generator left running would ask for the same
        // spin over and over.
        unschedule(&GameMainLayer::generatorFreeSpin);
        spinNotPlayed();
        return;
    }
    recordSpinStart(start);
    eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kShowFreeSpinNum);
    // The last one: no further free spins are generated.
    if (start.bSeriesEnd) unschedule(&GameMainLayer::generatorFreeSpin);
    startReels();
}

// The round refused the spin (logged there): back to idle.
void GameMainLayer::spinNotPlayed() {
    if (getSpinMode() == SPIN_MODE_AUTO)
        eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kAutoSpinOver);
    // The flags cleared by whoever asked for the spin go up again; without this no later spin
    // could start.
    m_effectsDone = true;
    m_reelsDone = true;
    if (getSpinMode() != SPIN_MODE_FREE) removeShieldLayer();
    eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kShowFreeSpinNum);
}

// A machine without reels (drop mode, not on this screen yet) takes no
// bet: nothing would show the spin.
bool GameMainLayer::reelsReady() {
    if (m_controller || m_dropController) return true;
    // Shared by all layers of this class, so the message is logged once per run of the program,
    // while every attempt is still turned back to idle.
    static bool said = false;
    if (!said) eng::log::error("GameMainLayer: %s has no reels here; it does not spin", m_levelName.c_str());
    said = true;
    spinNotPlayed();
    return false;
}

void GameMainLayer::startReels() {
    resetSpriteBlock();
    if (m_dropController)
        m_dropController->SpinBtnEnProc();
    else
        m_controller->SpinBtnEnProc();
}

// Every symbol on show back to its idle loop (multiplier wilds keep theirs).
void GameMainLayer::resetSpriteBlock() {
    std::set<eng::Ref*> seen;
    for (int reel = 0; reel < kReelCols; ++reel)
        for (int row = 0; row < kMaxReelRows; ++row) {
            eng::Ref* ref = m_s.data.getSprite(reel, row);
            // One sprite may be returned for several cells; the set lets its animation start only
            // once.
            if (!ref || !seen.insert(ref).second) continue;
            auto* unit = dynamic_cast<SymbolSpriteUnit*>(ref);
            if (!unit) continue;
            unit->runAnimation(unit->getTag() == SlotReelLayer::kMultiWildTag ? 1 : 0);
        }
}

void GameMainLayer::notEnoughCoins() {
    eng::log::info("balance %s does not cover the bet of %lld: no spin", m_s.data.getTotalCoinNum().c_str(),
                   totalBet());
    // Stored before the notification goes out, because overAutoSpinGenerator ends a running series
    // with this reason if there is one and puts it down to the player otherwise.
    if (m_autoPlan.isRunning()) m_autoStopDue = AutoSpinPlan::StopReason::ShortOfCoins;
    if (getSpinMode() == SPIN_MODE_AUTO)
        eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kAutoSpinOver);
    m_effectsDone = true;
    m_reelsDone = true;
    removeShieldLayer();
    // The treasure offer takes at least 2 diamonds and gets one chance: the stored key is set
    // whether or not the layer could be made, and from then on a lack of coins opens the coin
    // store.
    if (m_s.data.getTotalDiamondNum() > 1 && !m_s.store.getBoolForKey(kShowGoTurntableKey)) {
        if (GoTreasureLayer* offer = GoTreasureLayer::create(this)) {
            offer->setOnGo([this] { goTreasure(); });
            addChild(offer, kDialogZ);
        }
        m_s.store.setBoolForKey(kShowGoTurntableKey, true);
        m_s.store.flush();
    } else {
        openCoinStore(0);
    }
}

void GameMainLayer::autoSpinStarGenerator() {
    eng::recordEvent("auto_spin", nlohmann::json{{"on", true}});
    // The polling interval shrinks with the pause between spins: without turbo the quotient is 1,
    // with turbo it is kTurboFactor. It is fixed when the generator starts; a later turbo toggle
    // changes only the pause.
    schedule(&GameMainLayer::generatorAutoSpin, kGeneratorInterval * autoSpinDelay() / kNextSpinDelay);
}

void GameMainLayer::overAutoSpinGenerator() {
    // A second call records nothing, because the generator is no longer scheduled, and closes no
    // series, because none is running.
    if (isScheduled(eng::ScheduleKey::fromMember(&GameMainLayer::generatorAutoSpin)))
        eng::recordEvent("auto_spin", nlohmann::json{{"on", false}});
    unschedule(&GameMainLayer::generatorAutoSpin);
    if (m_autoPlan.isRunning())
        endAutoSeries(m_autoStopDue != AutoSpinPlan::StopReason::None ? m_autoStopDue
                                                                      : AutoSpinPlan::StopReason::Player);
}

void GameMainLayer::generatorAutoSpin(float) {
    if (getSpinMode() != SPIN_MODE_AUTO || !m_effectsDone || !m_reelsDone) return;
    // A stop found at settling is carried out only now, when the spin's effects have played, and
    // no further spin is scheduled.
    if (m_autoStopDue != AutoSpinPlan::StopReason::None) {
        endAutoSeries(m_autoStopDue);
        return;
    }
    // Claiming both flags here keeps the next poll from scheduling a second spin during the pause.
    m_effectsDone = false;
    m_reelsDone = false;
    m_pendingSpin = true;
    scheduleOnce(&GameMainLayer::startPendingSpin, autoSpinDelay());
}

void GameMainLayer::startPendingSpin(float) {
    if (!m_pendingSpin) return;
    SpinBtnEnProc(nullptr);
}

// A spin the generator had scheduled does not come; the screen is idle.
void GameMainLayer::cancelPendingAutoSpin() {
    if (!m_pendingSpin) return;
    unschedule(&GameMainLayer::startPendingSpin);
    m_pendingSpin = false;
    // The generator took both flags when it scheduled the spin. With the spin gone they must be
    // given back, or the screen would never count as idle again.
    m_effectsDone = true;
    m_reelsDone = true;
}

// The award has been shown (and counted when it was taken off the queue):
// the series (re)starts in free-spin mode.
void GameMainLayer::initFreeSpinTime() {
    const int awarded = m_s.lines.getCurrFreeSpinEffectTimes();
    const int left = m_s.lines.getFreeSpinCount();
    eng::log::info("free spins: %d awarded, %d to play", awarded, left);
    eng::recordEvent("free_spins", nlohmann::json{{"awarded", awarded}, {"left", left}});
    eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kShowFreeSpinNum);
    const eng::Color3B tint = m_s.data.getCurrLevelFreeSpinReelColor();
    for (auto& frame : m_reelFrames)
        if (frame) frame->setColor(tint);
    m_s.sound.playFreeSpinBackMusic(m_s.data.getCurrLevelFreeSpinMusic());
    // From here the generator asks for the spins. The first one waits until showNewAllEffect has
    // presented the rest of this spin's effects and raised m_effectsDone.
    schedule(&GameMainLayer::generatorFreeSpin, kGeneratorInterval);
    addShieldLayer();
    showNewAllEffect();
}

void GameMainLayer::generatorFreeSpin(float) {
    // Works as generatorAutoSpin does, but the pause is always kNextSpinDelay: turbo does not
    // shorten it, and no stop limits are looked at.
    if (getSpinMode() != SPIN_MODE_FREE || !m_effectsDone || !m_reelsDone) return;
    m_effectsDone = false;
    m_reelsDone = false;
    m_pendingSpin = true;
    scheduleOnce(&GameMainLayer::freeSpinAction, kNextSpinDelay);
}

void GameMainLayer::freeSpinAction(float) {
    if (!m_pendingSpin) return;
    SpinBtnEnProc(nullptr);
}

void GameMainLayer::resetFreeSpinLook() {
    for (auto& frame : m_reelFrames)
        if (frame) frame->setColor(eng::Color3B::white());
    if (m_pBackground) m_pBackground->setColor(eng::Color3B::white());
    m_s.sound.playSpinBackMusic(m_s.data.getCurrLevelFreeSpinMusic());
    eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kShowFreeSpinNum);
}

void GameMainLayer::updateCoin() { updataShowCoin(); }

void GameMainLayer::bigmegaWinAfterRate() {
    m_s.store.setBoolForKey(kAppRateKey, true);
    m_s.store.flush();
    if (AppRaterLayerNew* rater = AppRaterLayerNew::create(this)) addChild(rater, AppRaterLayerNew::kZOrder);
}

// ---------------------------------------------------------------------------
// The reels' hand-over and the presentation

// ---------------------------------------------------------------------------
// The reels' hand-over

// A new spin: the last one's frames, square and lines go.
void GameMainLayer::clearBeforeSpin() {
    cleanValidSymbolFrameInfo();
    clearBeforLineInfo();
}

void GameMainLayer::onReelsStopped() {
    // The generator's multiplier wilds are this spin's until settling
    // prepares the next result.
    m_multiWilds = m_s.prob.getVecStructChangeMultiWild();
    // Settling prepares the next result, so what the effects need from this spin is copied around
    // this call: the wilds before it, the win ratio, the changing reels and the square after it.
    const SpinRound::SpinResult settled = m_s.round.settle();
    m_lastWinRatio = settled.fWinRatio;
    m_changeWildReels = m_s.lines.getCurrChangeWildReelIdx();
    m_square = m_s.lines.getHaveSquareAnimation();
    if (settled.bSettled) recordSpinSettled(settled);
    // A drop machine settles once for each step of a cascade. The series is judged at the last
    // step, on the sum of the steps, so three steps of 100 count as a win of 300.
    if (m_slotMode != SLOT_MODE_DOWN) {
        autoSeriesSettled(settled);
    } else if (settled.bCascadeOver) {
        // Automatic spins judge the whole cascade.
        SpinRound::SpinResult cascade = settled;
        cascade.lWin = settled.cascadeWin.toInt64Saturated();
        autoSeriesSettled(cascade);
    }
    // A level-up's ladder may hold other bets.
    if (settled.bBetLadderChanged) showTotalBet();
    // Lines first, then frames: prepareValidSymbolFrame makes frames only for as many lines as
    // there are line layers. Both are made hidden, and the effects decide when they show.
    prepareSpinAfterValidLine();
    prepareValidSymbolFrame();
    showNewAllEffect();
}

// The reels' half of the gate; showNewAllEffect raises the other half, m_effectsDone, when no
// effect is left.
void GameMainLayer::setDoneCallBackOver(bool done) { m_reelsDone = done; }

// ---------------------------------------------------------------------------
// Line layers and win frames

void GameMainLayer::prepareSpinAfterValidLine() {
    clearBeforLineInfo();
    const std::vector<LineInfoTag>& lines = m_s.round.settledLines();
    for (size_t k = 0; k < lines.size(); ++k) {
        m_s.data.setLineColorNum(static_cast<int>(k));
        DrawLineLayer* layer = DrawLineLayer::create(lines[k], m_s.data.getLineColorNum());
        if (!layer) continue;
        layer->setVisible(false);
        addChild(layer, kLineZ, static_cast<int>(k));
        m_lineLayers.emplace_back(layer);
    }
}

void GameMainLayer::prepareValidSymbolFrame() {
    cleanValidSymbolFrameInfo();
    SymbolInfoTag frame;
    frame.sSymbolName = "WinFrame" + m_levelName;
    frame.sIdleFrame.clear();
    frame.sActionFrame.clear();
    frame.sActionFrame1.clear();
    const std::vector<LineInfoTag>& lines = m_s.round.settledLines();
    for (size_t k = 0; k < m_lineLayers.size() && k < lines.size(); ++k) {
        const LineInfoTag& line = lines[k];
        // Scatter and bonus entries have all their cells marked, while a payline marks only its
        // first iSymbolNum cells. With iSymbolNum = 3 the loop takes the cells counted 0, 1 and 2
        // and leaves at the fourth.
        const bool trigger = line.iSymbolType == SYMBOL_TYPE_SCATTER || line.iSymbolType == SYMBOL_TYPE_BONUS;
        std::vector<MatrixPos> cells;
        int n = 0;
        for (const MatrixPos& cell : line.vecMatrixPos) {
            if (!trigger && n++ >= line.iSymbolNum) break;
            // A column outside the reels would read past the end of vecLinePoint below.
            if (cell.iReel < 0 || cell.iReel >= kReelCols) continue;
            cells.push_back(cell);
        }
        std::vector<eng::RefPtr<SymbolSpriteUnit>> sprites;
        for (const MatrixPos& cell : cells) {
            SymbolSpriteUnit* unit = SymbolSpriteUnit::create(frame);
            if (!unit) continue;
            unit->setPosition(line.vecLinePoint[static_cast<size_t>(cell.iReel)]);
            unit->setVisible(false);
            addChild(unit, trigger ? kTriggerFrameZ : kFrameZ);
            sprites.emplace_back(unit);
        }
        // m_markedCells and m_winFrames grow together, so index k means the same line in both. The
        // cells are kept even where a frame sprite could not be made.
        m_markedCells.push_back(std::move(cells));
        m_winFrames.push_back(std::move(sprites));
    }
}

void GameMainLayer::cleanValidSymbolFrameInfo() {
    // The sprites leave the layer before the lists let go of them; clearing the lists alone would
    // leave them on screen, since the layer holds them as children.
    for (auto& frames : m_winFrames)
        for (auto& f : frames) f->removeFromParent();
    m_winFrames.clear();
    m_markedCells.clear();
    removeChildByTag(kSquareTag);
}

void GameMainLayer::clearBeforLineInfo() {
    // The blink or the sequence of the last spin ends with its lines.
    stopAllActions();
    for (auto& layer : m_lineLayers) layer->removeFromParent();
    m_lineLayers.clear();
}

// ---------------------------------------------------------------------------
// The line display

void GameMainLayer::displayValidLine() {
    // Automatic and free spins blink all lines at once, a square shows them all for
    // kSquareLinesTime, and any other spin goes through them one by one.
    if (m_lineLayers.empty()) return;
    const SPIN_MODE mode = getSpinMode();
    if (mode == SPIN_MODE_AUTO || mode == SPIN_MODE_FREE) {
        displayAllValidLine();
        return;
    }
    if (m_square != SQUARE_NULL) {
        for (size_t k = 0; k < m_lineLayers.size(); ++k) DisplayLineSequenceBack(static_cast<int>(k));
        PlayRecord::linesShown("all", static_cast<int>(m_lineLayers.size()));
        runAction(eng::Sequence::create(eng::DelayTime::create(kSquareLinesTime),
                                        eng::CallFunc::create([this] { hideAllValidLine(); })));
        return;
    }
    displayValidLineSequence();
}

// Blinks every line until the next spin: a second on, a second off.
void GameMainLayer::displayAllValidLine() {
    // A blink already running is stopped first; two of them would show and hide the lines out of
    // step.
    stopActionByTag(kBlinkActionTag);
    PlayRecord::linesShown("blink", static_cast<int>(m_lineLayers.size()));
    auto show = eng::CallFunc::create([this] {
        for (size_t k = 0; k < m_lineLayers.size(); ++k) DisplayLineSequenceBack(static_cast<int>(k));
    });
    auto hide = eng::CallFunc::create([this] { hideAllValidLine(); });
    eng::Action* blink = eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(kBlinkTime), show, eng::DelayTime::create(kBlinkTime), hide));
    blink->setTag(kBlinkActionTag);
    runAction(blink);
}

// One line at a time, 3 s each; the cycle starts again 0.5 s after the last.
void GameMainLayer::displayValidLineSequence() {
    if (m_slotMode == SLOT_MODE_DOWN) return;
    const int n = static_cast<int>(m_lineLayers.size());
    PlayRecord::linesShown("sequence", n);
    for (int k = 0; k < n; ++k) {
        DrawLineLayer* layer = m_lineLayers[static_cast<size_t>(k)].get();
        layer->stopAllActions();
        auto show = eng::CallFunc::create([this, k] { DisplayLineSequenceBack(k); });
        auto hide = eng::CallFunc::create([this, k] { HideLineSequenceBack(k); });
        const float after = kLineShowTime * static_cast<float>(n - k - 1) + kLineCycleGap;
        layer->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(kLineShowTime * static_cast<float>(k)), show,
                                  eng::DelayTime::create(kLineShowTime), hide, eng::DelayTime::create(after))));
    }
}

void GameMainLayer::DisplayLineSequenceBack(int line) {
    // The scheduled callbacks carry a plain index and may run after the lists have changed, so the
    // index is checked on each call.
    if (line < 0 || line >= static_cast<int>(m_lineLayers.size())) return;
    const size_t k = static_cast<size_t>(line);
    // On a drop machine this call starts the symbols' animation but hides the frames and the line,
    // which playDownModeExplosionEffect has shown shortly before.
    const bool drop = m_slotMode == SLOT_MODE_DOWN;
    if (k < m_winFrames.size())
        for (auto& f : m_winFrames[k]) f->setVisible(!drop);
    if (k < m_markedCells.size())
        for (const MatrixPos& cell : m_markedCells[k])
            if (auto* unit = dynamic_cast<SymbolSpriteUnit*>(m_s.data.getSprite(cell.iReel, cell.iRow)))
                unit->runAnimation(1);
    m_lineLayers[k]->setVisible(!drop);
}

void GameMainLayer::HideLineSequenceBack(int line) {
    if (line < 0 || line >= static_cast<int>(m_lineLayers.size())) return;
    const size_t k = static_cast<size_t>(line);
    if (k < m_winFrames.size())
        for (auto& f : m_winFrames[k]) f->setVisible(false);
    m_lineLayers[k]->setVisible(false);
    if (k >= m_markedCells.size()) return;
    for (const MatrixPos& cell : m_markedCells[k]) {
        auto* unit = dynamic_cast<SymbolSpriteUnit*>(m_s.data.getSprite(cell.iReel, cell.iRow));
        if (!unit) continue;
        // On machines that turn small symbols into multiplier wilds, those wilds keep animation 1
        // when a line goes off; every other symbol returns to 0.
        const bool multiWild =
            m_slotMode == SLOT_MODE_CHANGE_TO_SMALL_WILD && unit->getTag() == SlotReelLayer::kMultiWildTag;
        unit->runAnimation(multiWild ? 1 : 0);
    }
}

void GameMainLayer::hideAllValidLine() {
    for (size_t k = 0; k < m_lineLayers.size(); ++k) HideLineSequenceBack(static_cast<int>(k));
}

// ---------------------------------------------------------------------------
// The dispatcher

void GameMainLayer::scheduleDispatch(float delay) {
    // Goes through the scheduler rather than calling directly, so the handler that asks for the
    // next effect has returned before that effect starts.
    scheduleOnce(
        eng::ScheduleKey("dispatch"), [this](float) { showNewAllEffect(); }, delay);
}

void GameMainLayer::removeBeforeEffectNode() {
    // Relies on the effect overlays having tags from kToWildTag to kFreeSpinOverTag, with no
    // unrelated child in that range. The inner loop removes several children that share one tag.
    for (int tag = kToWildTag; tag <= kFreeSpinOverTag; ++tag)
        while (getChildByTag(tag)) removeChildByTag(tag);
    while (getChildByTag(kMultiWildAnimTag)) removeChildByTag(kMultiWildAnimTag);
}

void GameMainLayer::showNewAllEffect() {
    // A dispatch still waiting is dropped, since this call does its work; left in place it would
    // take a further effect off the queue while this one plays.
    unschedule(eng::ScheduleKey("dispatch"));
    m_playingEffect = true;
    removeBeforeEffectNode();
    // Takes one effect off the round. Each handler must lead back to this function, by a
    // hand-back, by scheduleDispatch, by the settling of the next drop or by the return from a
    // pushed screen. A handler that did not would leave m_effectsDone false and the machine unable
    // to spin.
    const SymbolLinkTypeTag next = m_s.round.nextEffect();
    if (next != EFFECT_IDLE) {
        // Automatic spins end before a free-spin award turns the mode to free spins.
        if (next == EFFECT_FREE_SPIN && getSpinMode() == SPIN_MODE_AUTO)
            eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kAutoSpinOver);
        reportEffect(next);
        eng::recordEvent("effect", nlohmann::json{{"name", PlayRecord::effectName(next)}});
        switch (next) {
            case CHANGET_TO_MULTI_WILD:
                playChangeToMultiWildEffect();
                return;
            case CHANGET_TO_WILD:
                playChangeToWildEffect();
                return;
            case ANIMATION_SQUARE:
                playSquareAnimation();
                return;
            case EFFECT_FIVE_OF_KIND:
                playFiveOfKindEffect();
                return;
            case EFFECT_BONUS:
                playBonusEffect();
                return;
            case EFFECT_DOWN_MODE_EXPLOSION:
                playDownModeExplosionEffect();
                return;
            case EFFECT_BIGWIN:
                playBigWinEffect();
                return;
            case EFFECT_MEGAWIN:
                playMegaWinEffect();
                return;
            case EFFECT_LEVELUP:
                playLevelUpEffect();
                return;
            case EFFECT_FREE_SPIN:
                playFreeSpinEffect();
                return;
            case EFFECT_FREE_SPIN_OVER:
                playFreeSpinOverEffect();
                return;
            case EFFECT_NORMAL_WIN:
                playNormalWinEffect();
                return;
            default:
                eng::log::error("GameMainLayer: effect %d has no handler; it passes", static_cast<int>(next));
                scheduleDispatch(0);
                return;
        }
    }
    // The sequence is over.
    m_effectsDone = true;
    m_playingEffect = false;
    // The balance is saved here only after a win; the two amounts are compared as text.
    if (NumAddAndSub::compare(m_s.data.getLastWin(), "0") > 0) m_s.data.saveTotalCoinNumToXml();
    gamingBtnStatus();
    if (getSpinMode() != SPIN_MODE_FREE) removeShieldLayer();
    showLastWin();
    eng::recordEvent("effects_done", nlohmann::json::object());
}

void GameMainLayer::reportEffect(SymbolLinkTypeTag effect) { m_s.round.effectPresented(effect); }

// ---------------------------------------------------------------------------
// Wild transformations and the square

void GameMainLayer::playChangeToMultiWildEffect() { playChangeToMultiWildEffectAnima(); }

void GameMainLayer::playChangeToMultiWildEffectAnima() {
    // Called once for each wild and once more at the end. With two wilds, the first call makes the
    // animation and, after a delay, one wild is placed; the second plays actionframe and the other
    // is placed when it completes; the third finds the list empty and finishes. An animation
    // without that timeline waits kMultiWildFirstDelay each time.
    eng::Node* anim = getChildByTag(kMultiWildAnimTag);
    eng::LayoutAnimationManager* timeline = anim ? eng::LayoutAnimationManager::forNode(anim) : nullptr;
    // All wilds have been placed. The next effect waits for the closing timeline if the animation
    // has one, while the lines appear after kAfterWildTime on a schedule of their own.
    if (m_multiWilds.empty()) {
        if (timeline && timeline->hasSequenceNamed("idleframe2")) {
            timeline->setAnimationCompletedCallback([this] { scheduleDispatch(0); });
            timeline->runAnimationsForSequenceNamed("idleframe2");
        } else {
            scheduleDispatch(0);
        }
        scheduleOnce(
            eng::ScheduleKey("lines"), [this](float) { displayValidLine(); }, kAfterWildTime);
        m_s.lines.setCurrChangeMultiWildNum(0);
        return;
    }
    if (timeline && timeline->hasSequenceNamed("actionframe")) {
        m_s.sound.playEffectMusic("sparta_anima_two.mp3");
        timeline->setAnimationCompletedCallback([this] { changeSmallSymbolToMultiWild(); });
        timeline->runAnimationsForSequenceNamed("actionframe");
        return;
    }
    if (!anim) {
        // A theme without its own animation throws the game's shared one (Sparta's).
        std::string file = m_levelName + "_MultiWild.ccbi";
        if (!eng::FileUtils::getInstance().isFileExist(eng::LayoutReader::layoutFileName(file)))
            file = std::string(kSharedMultiWildTheme) + "_MultiWild.ccbi";
        eng::LayoutReader reader;
        if (eng::Node* made = reader.readNodeGraphFromFile(file, this)) {
            made->setPosition(0, m_reelOrigins[0].y);
            addChild(made, kMultiWildAnimZ, kMultiWildAnimTag);
        } else {
            eng::log::error("GameMainLayer: %s has no multiplier-wild animation; the wilds come without it",
                            m_levelName.c_str());
        }
    }
    m_s.sound.playEffectMusic("sparta_anima_one.mp3");
    scheduleOnce(
        eng::ScheduleKey("multi_wild"), [this](float) { changeSmallSymbolToMultiWild(); }, kMultiWildFirstDelay);
}

void GameMainLayer::changeSmallSymbolToMultiWild() {
    m_s.sound.playEffectMusic("sparta_anima_three.mp3");
    if (!m_multiWilds.empty()) {
        // Copied before the erase, which would leave a reference to the front element dangling.
        const structChangeMultiWild w = m_multiWilds.front();
        m_multiWilds.erase(m_multiWilds.begin());
        if (SlotReelLayer* reel = m_controller ? m_controller->getReel(w.iReel) : nullptr)
            reel->setChangeSmallMultiWild(w.iRow, w.iMulti);
    }
    scheduleOnce(
        eng::ScheduleKey("multi_wild"), [this](float) { playChangeToMultiWildEffectAnima(); }, kMultiWildStepDelay);
}

void GameMainLayer::playChangeToWildEffect() {
    if (m_changeWildReels.empty()) {
        eng::log::error("GameMainLayer: a change to wild without reels; it passes");
        displayValidLine();
        scheduleDispatch(0);
        return;
    }
    // At most three reels get an animation, but changeSymbolToWild later goes through every reel
    // in the list.
    const size_t n = std::min<size_t>(m_changeWildReels.size(), 3);
    for (size_t i = 0; i < n; ++i) {
        if (i == 0) {
            startToWildAnimation(0);
        } else {
            // Each delayed reel has a key of its own, to_wild_1 or to_wild_2, so the two timers
            // stay apart.
            scheduleOnce(
                eng::ScheduleKey("to_wild_" + std::to_string(i)), [this, i](float) { startToWildAnimation(i); },
                kToWildStagger * static_cast<float>(i));
        }
    }
}

void GameMainLayer::startToWildAnimation(size_t i) {
    if (i >= m_changeWildReels.size()) return;
    const int reel = std::clamp(m_changeWildReels[i], 0, kReelCols - 1);
    const SquareModeInfo square = m_s.data.getSquareModeInfo();
    // Only the airplane of War and the light of Arab exist; other themes go on after the delay.
    if (m_levelName == "War" || m_levelName == "Arab") {
        eng::LayoutReader reader;
        if (eng::Node* anim = reader.readNodeGraphFromFile(m_levelName + "_ToWild.ccbi", this)) {
            anim->setPosition(convertToNodeSpace(m_reelOrigins[static_cast<size_t>(reel)]));
            addChild(anim, kOverlayZ, kToWildTag + static_cast<int>(i));
        } else {
            eng::log::error("GameMainLayer: %s has no change-to-wild animation", m_levelName.c_str());
        }
    }
    if (!square.sSoundName.empty()) m_s.sound.playEffectMusic(square.sSoundName);
    // Only the last animated entry starts the timer, so the reels change together and once. With 5
    // reels listed, last is 2, and the change comes iDelayTime seconds after the animation of
    // entry 2 starts.
    const size_t last = std::min<size_t>(m_changeWildReels.size(), 3) - 1;
    if (i == last)
        scheduleOnce(
            eng::ScheduleKey("to_wild"), [this](float) { changeSymbolToWild(); },
            static_cast<float>(std::max(0, square.iDelayTime)));
}

void GameMainLayer::changeSymbolToWild() {
    for (int reel : m_changeWildReels)
        if (SlotReelLayer* r = m_controller ? m_controller->getReel(reel) : nullptr) r->setChangeWildAnmia();
    scheduleDispatch(kAfterWildTime);
    scheduleOnce(
        eng::ScheduleKey("lines"), [this](float) { displayValidLine(); }, kAfterWildTime);
}

void GameMainLayer::playSquareAnimation() {
    const SquareModeInfo square = m_s.data.getSquareModeInfo();
    const char* suffix = nullptr;
    // Values 1 and 2 have layouts of their own, and every other value except 0 uses _11. For 0 no
    // layout is shown, but the sound and the next effect still follow.
    switch (static_cast<int>(m_square)) {
        case 0:
            eng::log::error("ENUM_SQUARE_TYPE is SQUARE_NULL!!!!");
            break;
        case 1:
            suffix = "_13.ccbi";
            break;
        case 2:
            suffix = "_12.ccbi";
            break;
        default:
            suffix = "_11.ccbi";
            break;
    }
    if (suffix) {
        removeChildByTag(kSquareTag);
        eng::LayoutReader reader;
        if (eng::Node* anim = reader.readNodeGraphFromFile("Socre_" + m_levelName + suffix, this)) {
            anim->setPosition(convertToNodeSpace(m_reelOrigins[0]));
            addChild(anim, kSquareZ, kSquareTag);
        } else {
            eng::log::error("GameMainLayer: %s has no square animation %s", m_levelName.c_str(), suffix);
        }
    }
    if (!square.sSoundName.empty()) m_s.sound.playEffectMusic(square.sSoundName);
    scheduleDispatch(static_cast<float>(std::max(0, square.iDelayTime)));
}

// ---------------------------------------------------------------------------
// Overlays

void GameMainLayer::playFiveOfKindEffect() {
    FiveOfKindAnima* overlay = FiveOfKindAnima::create(this);
    // Without an overlay nobody would hand back, so the chain is moved on from here; the other
    // overlay effects have a branch of the same kind.
    if (!overlay) {
        scheduleDispatch(0);
        return;
    }
    overlay->setHandBack([this] { showNewAllEffect(); });
    addChild(overlay, kOverlayZ, kFiveOfKindTag);
}

void GameMainLayer::playBonusEffect() {
    if (getSpinMode() == SPIN_MODE_AUTO)
        eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kAutoSpinOver);
    enterBonusGame();
}

// Goes on when the play screen comes back (onEnter).
void GameMainLayer::enterBonusGame() { pushBonusGame(); }

// The step's lines show, their symbols explode and the columns refill; the
// refill of the last column settles the next step, which goes on presenting.
void GameMainLayer::playDownModeExplosionEffect() {
    if (!m_dropController) {
        eng::log::error("GameMainLayer: a drop-mode explosion on a screen without drops; it passes");
        scheduleDispatch(0);
        return;
    }
    m_s.sound.playEffectMusic(kDropLineSound);
    for (size_t k = 0; k < m_lineLayers.size(); ++k) {
        // Shown by hand, because DisplayLineSequenceBack hides lines and frames on a drop machine.
        // That call follows after kDropLineShowDelay: it puts them away again and starts the
        // symbols' winning animation.
        m_lineLayers[k]->setVisible(true);
        if (k < m_winFrames.size())
            for (auto& f : m_winFrames[k]) f->setVisible(true);
    }
    scheduleOnce(
        eng::ScheduleKey("drop_lines"),
        [this](float) {
            for (size_t k = 0; k < m_lineLayers.size(); ++k) DisplayLineSequenceBack(static_cast<int>(k));
        },
        kDropLineShowDelay);
    m_dropController->destroySymbolOnLine();
}

void GameMainLayer::playBigWinEffect() {
    // The balance is saved before the overlay starts, so the saving does not depend on the overlay
    // running to its end; the label follows at the hand-back. The mega win keeps the same order.
    m_s.data.saveTotalCoinNumToXml();
    BigAndMegaLayer* overlay = BigAndMegaLayer::create(this, EFFECT_BIGWIN);
    if (!overlay) {
        updataShowCoin();
        scheduleDispatch(0);
        return;
    }
    overlay->setHandBack([this] {
        updataShowCoin();
        showNewAllEffect();
    });
    addChild(overlay, kOverlayZ, kBigMegaTag);
}

void GameMainLayer::playMegaWinEffect() {
    m_s.data.saveTotalCoinNumToXml();
    BigAndMegaLayer* overlay = BigAndMegaLayer::create(this, EFFECT_MEGAWIN);
    if (!overlay) {
        updataShowCoin();
        scheduleDispatch(0);
        return;
    }
    overlay->setHandBack([this] {
        updataShowCoin();
        showNewAllEffect();
    });
    addChild(overlay, kOverlayZ, kBigMegaTag);
}

void GameMainLayer::playLevelUpEffect() {
    const LevelUp::Services services{m_s.data, m_s.config, m_s.sound};
    LevelUp* overlay = LevelUp::create(services);
    if (!overlay) {
        // No overlay to close: the reward comes at once.
        LevelUp::collectReward(m_s.data, &m_s.sound);
        // The same steps as with an overlay, but the reward must already be in the balance when
        // the coin label is refreshed.
        levelUpDataProc();
        showNewWorldLayer();
        updataShowCoin();
        scheduleDispatch(0);
        return;
    }
    addChild(overlay, kOverlayZ, kLevelUpTag);
    overlay->setCallBackFunc([this] {
        showNewWorldLayer();
        updataShowCoin();
        showNewAllEffect();
    });
    // Runs while the overlay is showing. It may set m_newWorldOwed, which the overlay's callback
    // reads later, so a new machine is announced only after the overlay has closed.
    levelUpDataProc();
}

void GameMainLayer::levelUpDataProc() {
    refreshAfterLevelUp();
    updataShowCoin();
    const long level = m_s.data.getCurrLevelIdx();
    bool unlocked = false;
    int topLevel = 0;
    // Looks at every slot of every map page for two things: whether a machine opens at exactly
    // this level, and the highest level at which any opens. Slots holding 0 or less are passed
    // over.
    for (int page = 0; page < DataCenter::kMaxMapPages; ++page)
        for (int i = 0; i < DataCenter::kMaxBigLevelsPerPage; ++i) {
            const int at = m_s.data.getBigLevelIdxInfo(page, i);
            topLevel = std::max(topLevel, at);
            if (at <= 0) continue;
            if (at == level) unlocked = true;
            // Machines are packaged with the game: nothing to fetch ahead yet.
            if (at == level + 1) eng::log::info("level up: the machine of level %d comes next", at);
        }
    if (!unlocked) return;
    if (getSpinMode() == SPIN_MODE_AUTO)
        eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kAutoSpinOver);
    const std::string balance = m_s.data.getTotalCoinNum();
    // The tracker takes an int. Up to nine digits always fit, so stoi cannot overflow; a balance
    // of ten digits or more is sent as INT_MAX, and an empty one as 0.
    int value = INT_MAX;
    if (balance.size() < 10) value = std::stoi(balance.empty() ? "0" : balance);
    JniGameForAndroidNS::sendGoogleTrackerMsg("用户数据", "大关等级", std::to_string(level), value);
    if (level < topLevel) m_newWorldOwed = true;
}

// After the level-up overlay has gone.
void GameMainLayer::showNewWorldLayer() {
    if (!m_newWorldOwed) return;
    m_newWorldOwed = false;
    if (NewWorldUnlockedLayer* layer = NewWorldUnlockedLayer::create(this)) addChild(layer, kNewWorldZ);
}

void GameMainLayer::playFreeSpinEffect() {
    FreeSpinLayer* overlay = FreeSpinLayer::create(this);
    // initFreeSpinTime, not a plain dispatch, is the way on in both cases: it starts the series'
    // generator and then shows the next effect.
    if (!overlay) {
        initFreeSpinTime();
        return;
    }
    overlay->setHandBack([this] { initFreeSpinTime(); });
    addChild(overlay, kOverlayZ, kFreeSpinTag);
}

void GameMainLayer::playFreeSpinOverEffect() {
    resetFreeSpinLook();
    eng::recordEvent("free_spins", nlohmann::json{{"awarded", 0}, {"left", 0}});
    removeShieldLayer();
    // A series that won nothing has no total to count, so it skips the overlay and the chain goes
    // on.
    FreespinOver* overlay =
        NumAddAndSub::compare(m_s.data.getLastWin(), "0") > 0 ? FreespinOver::create(this) : nullptr;
    if (!overlay) {
        scheduleDispatch(0);
        return;
    }
    overlay->setHandBack([this] { showNewAllEffect(); });
    addChild(overlay, kOverlayZ, kFreeSpinOverTag);
}

int GameMainLayer::normalWinTier(double ratio) {
    // Written as a negated test so that a ratio that is not a number also gives -1.
    if (!(ratio > 0)) return -1;
    // Each tier below the last covers one whole multiple, upper bound included: 0.5 and 1.0 give
    // 0, 1.2 gives 1, and a ratio just above 6 gives 6, the highest.
    const int tier = static_cast<int>(std::ceil(ratio)) - 1;
    return std::clamp(tier, 0, 6);
}

std::string GameMainLayer::normalWinSound(double ratio) {
    const int tier = normalWinTier(ratio);
    // Tiers count from 0 and the sound files from 1: a ratio of 1.2 is tier 1 and plays
    // sound_last_win_2.mp3.
    return tier < 0 ? std::string() : "sound_last_win_" + std::to_string(tier + 1) + ".mp3";
}

void GameMainLayer::playNormalWinEffect() {
    const int tier = normalWinTier(m_lastWinRatio);
    if (tier >= 0) {
        m_s.sound.playEffectMusic(normalWinSound(m_lastWinRatio));
        coinRain(tier);
    }
    updataShowCoin();
    showNewAllEffect();
}

// The rain of this win replaces the last one's.
void GameMainLayer::coinRain(int tier) {
    while (getChildByTag(kCoinRainTag)) removeChildByTag(kCoinRainTag);
    if (ParticleCoin3DLayer* rain = ParticleCoin3DLayer::create(tier)) addChild(rain, kCoinRainZ, kCoinRainTag);
}

void GameMainLayer::recordSpinStart(const SpinRound::SpinStart& start) {
    eng::recordEvent("spin_start", nlohmann::json{{"free", start.bFree},
                                                  {"bet_per_line", amountText(start.lBetPerLine)},
                                                  {"lines", start.iLines},
                                                  {"total_bet", amountText(start.lTotalBet)},
                                                  {"balance_before", start.sBalanceBefore},
                                                  {"balance_after", start.sBalanceAfter}});
}

void GameMainLayer::recordSpinSettled(const SpinRound::SpinResult& settled) {
    if (!eng::isRecording()) return;
    nlohmann::json effects = nlohmann::json::array();
    for (SymbolLinkTypeTag e : settled.effects) effects.push_back(PlayRecord::effectName(e));
    eng::recordEvent("spin_settled", nlohmann::json{{"free", settled.bFree},
                                                    {"win", settled.winText()},
                                                    {"balance", m_s.ledger.balance()},
                                                    {"winning_lines", settled.iWinningLines},
                                                    {"effects", effects}});
}

// ---------------------------------------------------------------------------
// Shield, rotary table, displays

void GameMainLayer::quicklySpinEffect(eng::Touch* touch) {
    if (m_spinBtn) m_spinBtn->touchBegin(touch);
}

void GameMainLayer::recoverSpinBtn(eng::Touch* touch) {
    if (m_spinBtn) m_spinBtn->touchEnd(touch);
}

void GameMainLayer::addShieldLayer() {
    // The old shield goes first, so there is at most one. SpinBtnEnProc calls this for every spin
    // of a series, while removeShieldLayer takes away a single child.
    removeChildByTag(kShieldTag);
    if (BlockTouchLayer* shield = BlockTouchLayer::create(this)) addChild(shield, kShieldZ, kShieldTag);
}

void GameMainLayer::removeShieldLayer() { removeChildByTag(kShieldTag); }

bool GameMainLayer::hasShield() const { return getChildByTag(kShieldTag) != nullptr; }

void GameMainLayer::enableTurntableBtn() {
    // Enabled and visible are switched together, here and in inVisibleTurntableBtn;
    // isTurntableOffered needs both.
    if (m_pTurntableMenu) {
        m_pTurntableMenu->setEnabled(true);
        m_pTurntableMenu->setVisible(true);
    }
    if (m_pGamble) m_pGamble->setVisible(true);
}

void GameMainLayer::inVisibleTurntableBtn() {
    if (m_pTurntableMenu) {
        m_pTurntableMenu->setEnabled(false);
        m_pTurntableMenu->setVisible(false);
    }
    if (m_pGamble) m_pGamble->setVisible(false);
}

bool GameMainLayer::isTurntableOffered() const {
    return m_pTurntableMenu && m_pTurntableMenu->isVisible() && m_pTurntableMenu->isEnabled();
}

void GameMainLayer::gamingBtnStatus() {
    // One offer per spin, none during free spins, and only after a win, because the last win is
    // the stake goTurntable puts up.
    if (!m_turntableOffer || getSpinMode() == SPIN_MODE_FREE) return;
    if (NumAddAndSub::compare(m_s.data.getLastWin(), "0") <= 0) return;
    enableTurntableBtn();
    m_turntableOffer = false;
}

void GameMainLayer::goTurntable() {
    m_s.sound.playEffectMusic(kClickSound);
    // The series ends here and a spin it had scheduled does not come.
    cancelPendingAutoSpin();
    if (getSpinMode() == SPIN_MODE_AUTO)
        eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kAutoSpinOver);
    // The last win is the table's stake.
    m_s.data.subTotalCoinNum(m_s.data.getLastWin());
    inVisibleTurntableBtn();
    // The screen type must be set before the push: onEnter tells by it, on the way back, that the
    // stake has to be credited.
    m_s.config.setCurrGoScreen(TAG_SCREEN_ROTARY);
    m_s.data.setSceneType(SCENE_TYPE_ROTARY);
    pushRotaryTable();
}

void GameMainLayer::backToLobby() {
    m_s.sound.playEffectMusic(kClickSound);
    unschedule(&GameMainLayer::startPendingSpin);
    unschedule(&GameMainLayer::generatorAutoSpin);
    m_s.data.cleanLastWin();
    // Free spins stay with their machine: the series ends when it is left.
    m_s.data.setCurrSpinMode(SPIN_MODE_NORMAL);
    unschedule(&GameMainLayer::generatorFreeSpin);
    // Saved after the last win and the spin mode are reset and before the level's data are cleared
    // below.
    m_s.data.saveAllToXml();
    if (m_s.data.getCurrLevelIdx() >= kInterstitialMinLevel)
        AppRaterAndAdsControl::SharedAppRaterAndAdsControl()->appAdsLaunchedTimes(3, false);
    m_s.csv.clearCsvLevelInfo();
    m_s.lines.gameOverBackHomeClear();
    m_s.config.setCurrGoScreen(TAG_SCREEN_MAP);
    m_s.data.setIsBackToMap(true);
    eng::Director::getInstance()->replaceScene(TransitionLayer::scene());
}

void GameMainLayer::goTreasure() {
    unschedule(&GameMainLayer::startPendingSpin);
    unschedule(&GameMainLayer::generatorAutoSpin);
    m_s.data.cleanLastWin();
    m_s.data.setCurrSpinMode(SPIN_MODE_NORMAL);
    m_s.data.saveAllToXml();
    m_s.csv.clearCsvLevelInfo();
    m_s.lines.gameOverBackHomeClear();
    eng::Director::getInstance()->replaceScene(TreasureLayer::scene());
}

void GameMainLayer::updataShowCoin() {
    showLastWin();
    if (!m_pTotalCoinLabel) return;
    LableNumManage* counter = LableNumManage::create();
    addChild(counter);
    // Counts from the number now on the label, its group separators removed, to the current
    // balance. The label, not a stored value, is the starting point.
    counter->setTTFlableIncrease(m_pTotalCoinLabel.get(),
                                 DataCenter::removeDivideOfString(m_pTotalCoinLabel->getString(), false),
                                 m_s.data.getTotalCoinNum());
}

void GameMainLayer::showLastWin() {
    if (m_pLastWinLabel) m_pLastWinLabel->setString(DataCenter::groupDigits(m_s.data.getLastWin(), false));
}

void GameMainLayer::showLevel() {
    if (m_pLevelLabel) m_pLevelLabel->setString(std::to_string(m_s.data.getCurrLevelIdx()));
}

void GameMainLayer::showTotalBet() {
    if (m_pTotalBetLabel) m_pTotalBetLabel->setString(DataCenter::groupDigits(amountText(totalBet()), false));
}

long long GameMainLayer::totalBet() const { return m_s.round.totalBet(); }

void GameMainLayer::refreshAfterLevelUp() {
    showLevel();
    if (m_progressBar) m_progressBar->updataLeveUpProgBar();
    // A new level can bring another bet ladder, so the index is clamped before the bet is shown.
    m_s.config.getBetCoinNum();
    clampBetIndex();
    showTotalBet();
}

// ---------------------------------------------------------------------------
// Dialogs and pushed screens

void GameMainLayer::openCoinStore(int page) {
    m_s.data.setStorePage(page);
    CoinStoreLayer::open(this, page);
}

void GameMainLayer::pushBonusGame() {
    m_s.config.setCurrGoScreen(TAG_SCREEN_BONUS);
    if (!BonusLauncher::setCurrLevelBonusGame(BonusContext{m_s.config, m_s.data, m_s.store})) {
        // No game for this theme: nothing is paid and the effects go on.
        eng::log::error("GameMainLayer: no bonus game to open; its effect passes");
        // On failure the screen type goes back and the effect chain moves on from here; with
        // nothing pushed, onEnter will not come to do it.
        m_s.data.m_iBonusGameWin = 0;
        m_s.config.setCurrGoScreen(TAG_SCREEN_GAME);
        showNewAllEffect();
        return;
    }
    // Tells onEnter that a prize is to be collected. It is set only after the game has opened.
    m_bonusPending = true;
}

void GameMainLayer::pushRotaryTable() {
    RouletteScene* scene = RouletteScene::create();
    if (!scene) {
        eng::log::error("GameMainLayer: no rotary table to open; the stake goes back");
        // Undoes two steps goTurntable has already taken: the screen type and the stake subtracted
        // from the balance.
        m_s.config.setCurrGoScreen(TAG_SCREEN_GAME);
        m_s.data.addTotalCoinNum(m_s.data.getLastWin());
        return;
    }
    eng::Director::getInstance()->pushScene(scene);
}

// ---------------------------------------------------------------------------
// Quick stop, turbo and automatic series

namespace {
constexpr int kTurboPriority = -129;  // before the shield: a toggle mid-spin ends no series
constexpr float kTurboSize = 84;      // on screen at a spin button scale of 1

int64_t wholeCoins(const std::string& amount) {
    // errno must be cleared first, because strtoll sets it on overflow but never resets it. An
    // amount too large for 64 bits then counts as the largest one; text without leading digits and
    // small negative amounts count as 0.
    errno = 0;
    const long long v = std::strtoll(amount.c_str(), nullptr, 10);
    return errno == ERANGE ? INT64_MAX : std::max<long long>(0, v);
}
}  // namespace

bool GameMainLayer::quickStopSpin() {
    if (!m_controller || m_slotMode == SLOT_MODE_DOWN) return false;
    int running = 0;
    // Counted before the stop is asked for, since afterwards the reels may already count as
    // landed. The event is recorded only if the controller agreed.
    for (int i = 0; i < kReelCols; ++i) running += m_controller->hasReelLanded(i) ? 0 : 1;
    if (!m_controller->quickStop()) return false;
    eng::recordEvent("quick_stop", nlohmann::json{{"reels", running}});
    return true;
}

void GameMainLayer::createTurboButton() {
    m_turbo = m_s.store.getBoolForKey(kTurboKey, false);
    if (m_controller) m_controller->setTurbo(m_turbo);
    if (m_spinBtn) {
        m_spinBtn->getSpinBtn()->setLongPressHandler([this] { openAutoSpinPanel(); });
        m_turboItem = eng::MenuItemSprite::create(eng::Sprite::create("turbo_btn_off.png"),
                                                  eng::Sprite::create("turbo_btn_off_down.png"),
                                                  [this](eng::Ref*) { toggleTurbo(); });
        m_turboItem->setTag(kTurboTag);
        // On the spin button's rim, up and a little to the left, clear of
        // the bottom bar's boxes.
        const float r = m_spinBtn->getItem()->getContentSize().width / 2 * m_spinBtnScale;
        const float w = m_turboItem->getContentSize().width;
        // The button is 84 units wide on screen and shrinks with the spin button but does not grow
        // with it: with a picture 120 wide and a spin button scale of 0.8 the scale is 84 * 0.8 /
        // 120 = 0.56, which is 67.2 on screen.
        const float scale = w > 0 ? kTurboSize * std::min(1.0f, m_spinBtnScale) / w : 1.0f;
        m_turboItem->setScale(scale);
        const float size = w * scale;
        // The distance between the two centres: both radii and 4 units between the rims. For r =
        // 100 and a size of 67.2 it is 137.6.
        const float reach = r + size * 0.5f + 4;
        // The first place round the rim that keeps off the reels and inside the window.
        eng::Node* frame = m_reelsNode ? m_reelsNode->getChildByName(kReelFrameNode) : nullptr;
        const eng::Rect reels = frame ? worldBox(frame) : eng::Rect();
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        auto onRim = [&](float degrees) {
            const float a = degrees * 3.14159265f / 180.0f;
            return eng::Vec2(m_spinBtnPos.x + reach * std::cos(a), m_spinBtnPos.y + reach * std::sin(a));
        };
        eng::Vec2 at = onRim(115);
        // Angles run anticlockwise from the right, so 90 is straight up. They are tried in this
        // order, and if none fits the button stays at 115. The bottom edge is not tested, as all
        // five angles lie above the spin button's centre.
        for (float degrees : {115.0f, 95.0f, 75.0f, 135.0f, 155.0f}) {
            const eng::Vec2 p = onRim(degrees);
            const eng::Rect box(p.x - size / 2, p.y - size / 2, size, size);
            const bool inside = box.getMinX() >= 0 && box.getMaxX() <= win.width && box.getMaxY() <= win.height;
            if (inside && !(frame && box.intersectsRect(reels))) {
                at = p;
                break;
            }
        }
        m_turboItem->setPosition(at);
        eng::Menu* menu = eng::Menu::create(m_turboItem);
        menu->setPosition(0, 0);
        menu->setTouchPriority(kTurboPriority);
        addChild(menu, kSpinBtnZ);
    }
    // The item is made with the off pictures, so a stored on needs this call to show.
    showTurbo();
    eng::recordEvent("turbo", nlohmann::json{{"on", m_turbo}, {"by", "store"}});
}

void GameMainLayer::showTurbo() {
    if (!m_turboItem) return;
    const std::string face = m_turbo ? "turbo_btn_on" : "turbo_btn_off";
    m_turboItem->setNormalImage(eng::Sprite::create(face + ".png"));
    m_turboItem->setSelectedImage(eng::Sprite::create(face + "_down.png"));
}

void GameMainLayer::toggleTurbo() {
    m_turbo = !m_turbo;
    m_s.sound.playEffectMusic(kClickSound);
    if (m_controller) m_controller->setTurbo(m_turbo);
    m_s.store.setBoolForKey(kTurboKey, m_turbo);
    m_s.store.flush();
    showTurbo();
    eng::log::info("turbo %s", m_turbo ? "on" : "off");
    eng::recordEvent("turbo", nlohmann::json{{"on", m_turbo}, {"by", "player"}});
}

float GameMainLayer::autoSpinDelay() const {
    // Shortens only the pause of automatic spins; free spins use kNextSpinDelay as it is.
    return m_turbo ? kNextSpinDelay * SlotGameModeOne::kTurboFactor : kNextSpinDelay;
}

AutoSpinPanel* GameMainLayer::getAutoSpinPanel() const {
    return m_autoPanel && !m_autoPanel->isClosed() ? m_autoPanel.get() : nullptr;
}

void GameMainLayer::openAutoSpinPanel() {
    // Opens once at a time, only between spins and only in normal mode. The long press on the spin
    // button and the A key both come here.
    if (getAutoSpinPanel() || !backButtonLive() || getSpinMode() != SPIN_MODE_NORMAL) return;
    m_s.sound.playEffectMusic(kClickSound);
    AutoSpinPanel* panel = AutoSpinPanel::create(
        [this](const AutoSpinPlan::Settings& settings) {
            m_autoPanel.reset();
            startAutoSeries(settings);
        },
        [this] { m_autoPanel.reset(); });
    if (!panel) return;
    m_autoPanel = panel;
    addChild(panel, kTopDialogZ);
}

void GameMainLayer::startAutoSeries(const AutoSpinPlan::Settings& settings) {
    // Checked again, because the state may have changed while the panel was open.
    if (!backButtonLive() || getSpinMode() != SPIN_MODE_NORMAL) return;
    m_autoPlan.start(settings);
    m_autoStopDue = AutoSpinPlan::StopReason::None;
    const AutoSpinPlan::Settings& s = m_autoPlan.settings();
    eng::log::info("automatic spins: %d (-1: until stopped), stop above %dx, below %dx", s.iSpins, s.iWinAboveBets,
                   s.iBalanceBelowBets);
    eng::recordEvent("auto_series", nlohmann::json{{"on", true},
                                                   {"spins", s.iSpins},
                                                   {"win_above_bets", s.iWinAboveBets},
                                                   {"balance_below_bets", s.iBalanceBelowBets},
                                                   {"total_bet", amountText(totalBet())}});
    // As a held spin button: automatic mode, the generator, and a spin at once.
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    // The order counts: automatic mode first, then the generator, then a spin without waiting for
    // the first poll. With the mode still normal, autoSeriesSpinStarted would not count that spin.
    nc->postNotification(SpinBtn::kAutoSpinStar);
    nc->postNotification(SpinBtn::kStarAutoSpinGenerator);
    normalSpinBtnCall();
}

void GameMainLayer::autoSeriesSpinStarted() {
    if (!m_autoPlan.isRunning() || getSpinMode() != SPIN_MODE_AUTO) return;
    m_autoPlan.takeSpin();
    if (m_spinBtn) m_spinBtn->showAutoSpinsLeft(m_autoPlan.remaining());
}

void GameMainLayer::autoSeriesSettled(const SpinRound::SpinResult& settled) {
    if (!settled.bSettled || settled.bFree || !m_autoPlan.isRunning()) return;
    AutoSpinPlan::Settled spin;
    spin.lWin = settled.lWin;
    // The balance after the round has settled, so the lower limit is checked against what the next
    // bet can draw on.
    spin.lBalance = wholeCoins(m_s.ledger.balance());
    spin.lTotalBet = totalBet();
    // The bet stays unless a level-up gave other bets.
    spin.lNextTotalBet = settled.lNextTotalBet > 0 ? settled.lNextTotalBet : totalBet();
    spin.bBonus = settled.bBonus;
    spin.iFreeSpinsAwarded = settled.iFreeSpinsAwarded;
    // Told when the next spin would come (or when the screen ends the
    // series itself): the spin's effects play first.
    m_autoStopDue = m_autoPlan.shouldStop(spin);
}

void GameMainLayer::endAutoSeries(AutoSpinPlan::StopReason reason) {
    // This can be reached twice: generatorAutoSpin ends the series, and the notification below can
    // lead back through overAutoSpinGenerator. The plan is stopped before that notification goes
    // out, so the second call ends here.
    if (!m_autoPlan.isRunning()) return;
    m_autoPlan.stop(reason);
    m_autoStopDue = AutoSpinPlan::StopReason::None;
    eng::log::info("automatic spins end after %d: %s", m_autoPlan.played(), AutoSpinPlan::reasonName(reason));
    eng::recordEvent(
        "auto_series",
        nlohmann::json{{"on", false}, {"reason", AutoSpinPlan::reasonName(reason)}, {"played", m_autoPlan.played()}});
    if (m_spinBtn) m_spinBtn->showAutoSpinsLeft(-1);
    if (getSpinMode() == SPIN_MODE_AUTO)
        eng::NotificationCenter::getInstance()->postNotification(SpinBtnNode::kAutoSpinOver);
}
