/*
 * Runs the lobby's overlay: balances, level and experience along the top, the timed number roll,
 * the offer and the social rewards. Loading the layout binds the members, then onNodeLoaded()
 * builds the remaining nodes and puts the roll into its ready or waiting state. Presses, keys and
 * notifications end in the same handlers; balances change in the shared data first and the labels
 * count up to them afterwards. m_dialog names the open modal dialog and a shield child stops
 * touches beneath it; the shield also stands alone during a roll. Observers and delayed checks
 * start on entering and stop when leaving begins.
 */
#include "lobby/MainMenuSceneFixLayer.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "bridge/PlatformService.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "base/Value.h"
#include "bridge/AppRaterAndAdsControl.h"
#include "bridge/PlatformStatus.h"
#include "bridge/PurchaseCatalog.h"
#include "bridge/PurchaseLedger.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "frame/SoundEffectControl.h"
#include "frame/SwallowTouchLayer.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "lobby/LobbyCoinBurst.h"
#include "lobby/LobbyRoutes.h"
#include "nodes/ClippingRectangleNode.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/LabelProtocol.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "nodes/SpriteFrameCache.h"
#include "platform/KeyValueStore.h"
#include "play/LableNumManage.h"
#include "rewards/CoinStoreLayer.h"
#include "frame/OptionsLayer.h"
#include "frame/QuitGameLayer.h"
#include "rewards/DailyRewardLayer.h"
#include "rewards/FaceBookReward.h"
#include "rewards/TreasureLayer.h"
#include "rewards/RewardedVideo.h"
#include "rewards/VideoReward.h"
#include "rewards/models/SocialReward.h"
#include "rewards/models/DailyReward.h"
#include "scene/Actions.h"
#include "scene/Director.h"

namespace {

constexpr const char* kBalanceFont = "gold_font_42pt.fnt";
constexpr float kBalanceLabelScale = 0.78f;
constexpr float kBarIconScale = 0.8f;
constexpr float kBarButtonScale = 0.62f;
constexpr float kBarValueBoxScale = 0.72f;
// Offsets from the outer margin along the top bar (design units).
constexpr float kCoinBoxX = 148, kCoinLabelX = 240, kCoinStoreX = 290;
// These are taken off the right edge, while the coin offsets above are added to the left margin.
// Both are multiplied by the narrow-screen factor when used.
constexpr float kOptionsX = 0, kDiamondStoreX = 68, kDiamondLabelX = 118, kDiamondBoxX = 208, kDiamondIconX = 322;
// The bar's face centre lies this far below its top edge.
constexpr float kBarFaceBelowTop = 40;

// Stays true until the first daily check, which clears it whether the reward or the offer comes
// up. newSession() sets it again.
bool s_firstLobbyEntry = true;
// The local date the daily reward was last shown on in this run: it opens
// once a day even if it could not pay.
int64_t s_dailyShownDay = -1;
// Holds the replaceable ad counter. While it is empty, countAdOpportunity() turns to
// AppRaterAndAdsControl instead.
MainMenuSceneFixLayer::AdCounter& adCounter() {
    static MainMenuSceneFixLayer::AdCounter fn;
    return fn;
}

std::string digitFrame(int d) { return "roll_num" + std::to_string(d) + ".png"; }

// Gives null for a null node as well as for one that is no label, so callers need a single test.
eng::LabelProtocol* textOf(eng::Node* n) { return dynamic_cast<eng::LabelProtocol*>(n); }

void setText(eng::Node* n, const std::string& text) {
    if (eng::LabelProtocol* l = textOf(n)) l->setString(text);
}

// A notification's flag: a String "1"/"true" (or a number above 0).
bool flagOf(eng::Ref* object) {
    // Text counts as true unless it is empty, "0" or "false". A null object or one that is not a
    // String is false.
    auto* s = dynamic_cast<eng::String*>(object);
    if (!s) return false;
    const std::string& v = s->getString();
    return v == "true" || (!v.empty() && v != "0" && v != "false");
}

// A platform answer: its status (PlatformStatus), or a flag as text.
bool succeeded(eng::Ref* object) { return PlatformStatus::of(object) != 0 || flagOf(object); }

// Walks the whole subtree, so menus nested in layout nodes are reached too. A menu added later
// keeps its own priority until this runs again.
void setMenusPriority(eng::Node* node, int priority) {
    if (auto* menu = dynamic_cast<eng::Menu*>(node)) menu->setTouchPriority(priority);
    for (eng::Node* c : node->getChildren()) setMenusPriority(c, priority);
}

}  // namespace

MainMenuSceneFixLayer* MainMenuSceneFixLayer::create() { return eng::createAutoreleased<MainMenuSceneFixLayer>(); }

// The observer callbacks capture this layer, so none may outlive it.
MainMenuSceneFixLayer::~MainMenuSceneFixLayer() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

bool MainMenuSceneFixLayer::init() {
    if (!eng::Layer::init()) return false;
    // The loading screen loads the roll's frames; a lobby made without it
    // (tests, tools) loads them here.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("FixLayer.plist");
    setKeypadEnabled(true);
    DataCenter::SharedDataCenter()->setSceneType(SCENE_TYPE_LOBBY);
    // The roll must exist before the layout is finished, because onNodeLoaded() asks it for the
    // remaining wait.
    m_roll = std::make_unique<RollReward>(*DataCenter::SharedDataCenter());
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    // Together with ccTouchBegan() returning false, this lets a touch on the bare overlay go on to
    // the map.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void MainMenuSceneFixLayer::setFirstLobbyEntry(bool first) { s_firstLobbyEntry = first; }

void MainMenuSceneFixLayer::newSession() {
    s_firstLobbyEntry = true;
    s_dailyShownDay = -1;
}
bool MainMenuSceneFixLayer::isFirstLobbyEntry() { return s_firstLobbyEntry; }
void MainMenuSceneFixLayer::setAdCounter(AdCounter fn) { adCounter() = std::move(fn); }

// ---------------------------------------------------------------------------
// Layout binding

bool MainMenuSceneFixLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    struct Slot {
        const char* name;
        eng::Node** slot;
    };
    // Pairs each layout name with the address of the field it fills. These are plain nodes, so no
    // type is checked here; code that needs a sprite casts later and skips a mismatch.
    const Slot nodes[] = {
        {"slot_spr_middle", &m_topBar},
        {"current", &m_current},
        {"spr_level", &m_levelBadge},
        {"spr_baoxiang", &m_treasureIcon},
        {"spr_fb_connect", &m_fbConnect},
        {"spr_fb_reward", &m_fbReward},
        {"spr_g_connect", &m_gConnect},
        {"spr_g_reward", &m_gReward},
        {"promotion", &m_promotion},
        {"facebook", &m_facebook},
        {"first_reward", &m_firstReward},
        {"tiaofu", &m_tiaofu},
        {"font_table_lable_bg_bai", &m_digitBg[0]},
        {"font_table_lable_bg_shi", &m_digitBg[1]},
        {"font_table_lable_bg_ge", &m_digitBg[2]},
        {"progress", &m_progress},
        {"progress_bg", &m_progressBg},
        {"spr_table_list", &m_tableList},
        {"table_bg", &m_tableBg},
    };
    for (const Slot& s : nodes) {
        if (memberName == s.name) {
            *s.slot = node;
            return true;
        }
    }
    if (memberName == "table_time_lable") {
        // Kept only when it can take text. The name is claimed even for a wrong type, and later
        // writes through setText() then do nothing.
        m_timeLabel = textOf(node) ? node : nullptr;
        if (!m_timeLabel)
            eng::log::error("MainMenuSceneFixLayer: member 'table_time_lable' is a %s, not a label",
                            node->getClassName());
        return true;
    }
    ENG_LAYOUT_MEMBER("normal_menu", eng::Menu, m_normalMenu);
    ENG_LAYOUT_MEMBER("menu_spin", eng::MenuItem, m_spinItem);
    ENG_LAYOUT_MEMBER("menu_speed_up", eng::MenuItem, m_speedUpItem);
    ENG_LAYOUT_MEMBER("menu_try_next", eng::Menu, m_tryNextMenu);
    ENG_LAYOUT_MEMBER("menu_first_roll", eng::Menu, m_firstRollMenu);
    ENG_LAYOUT_MEMBER("time_limit", eng::Menu, m_timeLimitMenu);
    // The two offer names come from a second layout, which addPromotion() reads with this layer as
    // its owner.
    if (memberName == "offer_panel") {
        m_offerPanel = node;
        return true;
    }
    ENG_LAYOUT_MEMBER("offer_menu", eng::Menu, m_offerMenu);
    return false;
}

eng::MenuSelector MainMenuSceneFixLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    // The same resolver serves the overlay's layout and the offer's. Both kinds of close button
    // lead to pressClose(), which shuts whatever is open.
    ENG_LAYOUT_MENU_SELECTOR("button", MainMenuSceneFixLayer::buttonClicked);
    ENG_LAYOUT_MENU_SELECTOR("pressTry", MainMenuSceneFixLayer::pressTry);
    ENG_LAYOUT_MENU_SELECTOR("pressNext", MainMenuSceneFixLayer::pressNext);
    ENG_LAYOUT_MENU_SELECTOR("promotion_buy", MainMenuSceneFixLayer::pressOfferBuy);
    ENG_LAYOUT_MENU_SELECTOR("promotion_close", MainMenuSceneFixLayer::pressClose);
    ENG_LAYOUT_MENU_SELECTOR("facebook_londen", MainMenuSceneFixLayer::pressSocialLogin);
    ENG_LAYOUT_MENU_SELECTOR("facebook_close", MainMenuSceneFixLayer::pressClose);
    ENG_LAYOUT_MENU_SELECTOR("watch_video", MainMenuSceneFixLayer::pressWatchVideo);
    return {};
}

void MainMenuSceneFixLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // Building must happen once, after all members are bound, so reports about other nodes are
    // passed over. The order below matters: the top bar creates a menu, the digits need their
    // windows, and menu priorities come after both.
    if (node != this) return;
    // What the layout shows until this code runs.
    if (eng::Node* preview = getChildByName("preview")) removeChild(preview);
    reportMissingMembers();
    layoutTopBar();
    fitBottomRow();
    setUpRoll();
    // Runs after layoutTopBar() so that the top menu made there is included. The offer's menu does
    // not exist yet and gets its priority in addPromotion().
    setMenusPriority(this, kMenuPriority);

    // The stored flags only choose pictures here; rewards are paid by the log-in observers.
    eng::KeyValueStore& store = DataCenter::SharedDataCenter()->user().store();
    // A service signed in now invites or shares; a player who logged in
    // before and is not signed in now sees the connect picture.
    PlatformService& platform = PlatformService::shared();
    if (platform.getFbLoginStatus()) {
        showSocialState(true, "invite_fix.png");
    } else if (store.getBoolForKey("fb_first_login")) {
        for (eng::Node* n : {m_fbConnect, m_fbReward})
            if (auto* s = dynamic_cast<eng::Sprite*>(n)) s->setSpriteFrame("connect_fix.png");
    }
    if (platform.getGoogleConnectState()) showSocialState(false, "share_fix.png");
    // After a purchase the first-purchase pictures stay hidden on each later entry; offerPaid()
    // hides them on the spot.
    if (store.getBoolForKey("buy_something_success")) {
        if (m_firstReward) m_firstReward->setVisible(false);
        if (m_tiaofu) m_tiaofu->setVisible(false);
    }
}

// The members this code works with; each missing one is reported and the
// part it carries is left out.
void MainMenuSceneFixLayer::reportMissingMembers() const {
    // The fields differ in type, so they are compared as untyped pointers. A gap is only logged:
    // the code that uses each member tests it again.
    const std::pair<const char*, const void*> members[] = {
        {"slot_spr_middle", m_topBar},
        {"current", m_current},
        {"normal_menu", m_normalMenu},
        {"table_bg", m_tableBg},
        {"font_table_lable_bg_bai", m_digitBg[0]},
        {"font_table_lable_bg_shi", m_digitBg[1]},
        {"font_table_lable_bg_ge", m_digitBg[2]},
        {"table_time_lable", m_timeLabel},
        {"progress", m_progress},
        {"spr_table_list", m_tableList},
        {"menu_spin", m_spinItem},
        {"menu_speed_up", m_speedUpItem},
        {"menu_try_next", m_tryNextMenu},
        {"menu_first_roll", m_firstRollMenu},
    };
    for (const auto& [name, member] : members)
        if (!member) eng::log::error("MainMenuSceneFixLayer: layout member '%s' is missing", name);
}

// ---------------------------------------------------------------------------
// Top bar

void MainMenuSceneFixLayer::layoutTopBar() {
    DataCenter* data = DataCenter::SharedDataCenter();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A screen of exactly 4:3 does not count as wide. 1024 by 768 keeps the narrow margin, while
    // 1280 by 720 gets the extra one.
    const float margin = kNarrowMargin + (win.width / win.height > 1.3333334f ? kWideExtraMargin : 0);
    // Without the layout's bar the window's top edge stands in for it, so the balances still
    // appear.
    const float y = (m_topBar ? m_topBar->getPosition().y : win.height) - kBarFaceBelowTop;
    const float right = win.width - margin;
    // Narrower than the reference screen: the groups close up beside the
    // level plaque.
    const float k = narrowScale();

    // Applies the narrow factor to the size only; positions passed in must already include it. The
    // names let other code find these nodes.
    auto place = [this, k](eng::Node* n, float x, float y, const char* name, float scale, int z = 5) {
        n->setPosition({x, y});
        n->setScale(scale * k);
        n->setName(name);
        addChild(n, z);
        return n;
    };
    place(eng::Sprite::create("coin_dollar.png"), margin, y, "coin_icon", kBarIconScale, 6);
    place(eng::Sprite::create("ui_value_box.png"), margin + kCoinBoxX * k, y, "coin_box", kBarValueBoxScale);
    place(eng::Sprite::create("top_diamond.png"), right - kDiamondIconX * k, y, "diamond_icon", kBarIconScale, 6);
    auto* diamondBox = place(eng::Sprite::create("ui_value_box.png"), right - kDiamondBoxX * k, y, "diamond_box", 1);
    // The helper gave the box one even scale; the two axes are set afterwards because this box is
    // narrower than the coin one.
    diamondBox->setScaleX(0.6f * k);
    diamondBox->setScaleY(kBarValueBoxScale * k);

    auto* coin = eng::LabelBMFont::create("0", kBalanceFont);
    // Anchored at its right end, the number grows to the left as digits are added and does not run
    // into the plus button beside it.
    coin->setAnchorPoint({1, 0.6f});
    m_coinLabel = place(coin, margin + kCoinLabelX * k, y, "coin_label", kBalanceLabelScale, 6);
    auto* diamond = eng::LabelBMFont::create("0", kBalanceFont);
    diamond->setAnchorPoint({1, 0.6f});
    m_diamondLabel = place(diamond, right - kDiamondLabelX * k, y, "diamond_label", kBalanceLabelScale, 6);

    // Buttons made here share buttonClicked() with the layout's own, so the tag alone decides what
    // a press does.
    auto button = [this, k](const char* up, const char* down, int tag, float x, float y, const char* name,
                            float scale) {
        auto* item = eng::MenuItemImage::create(up, down, [this](eng::Ref* s) { buttonClicked(s); });
        item->setTag(tag);
        item->setName(name);
        item->setPosition({x, y});
        item->setScale(scale * k);
        return item;
    };
    m_topMenu = eng::Menu::create(
        {button("map_add_btn.png", "map_add_btn_down.png", kTagCoinStore, margin + kCoinStoreX * k, y, "coin_store",
                kBarButtonScale),
         button("map_add_btn.png", "map_add_btn_down.png", kTagDiamondStore, right - kDiamondStoreX * k, y,
                "diamond_store", kBarButtonScale),
         button("map_set_btn.png", "map_set_down.png", kTagOptions, right - kOptionsX * k, y, "options", 0.64f)});
    m_topMenu->setPosition({0, 0});
    m_topMenu->setName("top_menu");
    addChild(m_topMenu, 7);

    // The level, where the layout's placeholder digit sits.
    const long level = data->getCurrLevelIdx();
    char text[24];
    std::snprintf(text, sizeof text, "%ld", level);
    // The digit picture starts at '0' with cells of 58 by 60, so the text may hold digits only.
    auto* levelLabel = eng::LabelAtlas::create(text, "level_num.png", 58, 60, '0');
    levelLabel->setAnchorPoint({0.5f, 0.5f});
    levelLabel->setName("level_label");
    if (m_current && m_current->getParent()) {
        levelLabel->setPosition(m_current->getPosition());
        // A second digit needs room: level 9 is drawn at the placeholder's full scale, level 10 at
        // 0.8 of it. The placeholder is hidden only once its position and scale are taken over.
        levelLabel->setScale(m_current->getScaleX() * (level > 9 ? 0.8f : 1.0f));
        m_current->getParent()->addChild(levelLabel, m_current->getZOrder() + 1);
        m_current->setVisible(false);
    } else {
        levelLabel->setPosition({win.width / 2, y});
        levelLabel->setScale(level > 9 ? 0.8f : 1.0f);
        addChild(levelLabel, 6);
    }
    m_levelLabel = levelLabel;

    // The experience bar of the lobby shows the level's progress.
    if (m_topBar) {
        if (eng::Node* track = m_topBar->getChildByName("exp_bar")) {
            if (auto* fill = dynamic_cast<eng::ProgressTimer*>(track->getChildByName("exp_progress"))) {
                // With 50 gathered of 200 needed the bar stands at 25 percent. A need of zero or
                // less gives an empty bar instead of a division by zero.
                const long long need = data->getCurrLevelRow().lNeedExperience;
                const long long have = data->getCurrLevelExper();
                fill->setPercentage(
                    need > 0 ? static_cast<float>(100.0 * static_cast<double>(have) / static_cast<double>(need))
                             : 0.0f);
                m_expFill = fill;
            }
            // The figure, readable on the bar's middle.
            auto* figure = eng::LabelBMFont::create(expFigureText(), "screen_caption_font.fnt");
            figure->setAnchorPoint({0.5f, 0.5f});
            const eng::Size size = track->getContentSize();
            figure->setPosition({size.width / 2, size.height / 2});
            // The bar is stretched sideways; the text keeps its shape.
            const float sx = track->getScaleX();
            // The figure is a child of the track and inherits its stretch. A track scaled by 2
            // gets a figure scaled by 0.5, which cancels out.
            figure->setScaleX(sx > 0 ? 1.0f / sx : 1.0f);
            figure->setName("exp_figure");
            track->addChild(figure, 5);
            m_expFigure = figure;
        }
    }

    // Both labels were made with "0", so on entering the lobby the balances run up from nothing.
    countLabel(m_coinLabel, data->getTotalCoinNum());
    countLabel(m_diamondLabel, std::to_string(data->getTotalDiamondNum()));
}

std::string MainMenuSceneFixLayer::expFigureText() const {
    DataCenter* data = DataCenter::SharedDataCenter();
    const long long need = data->getCurrLevelRow().lNeedExperience;
    const long long have = data->getCurrLevelExper();
    // Without a positive need there is nothing to measure against, so only the gathered amount is
    // shown.
    if (need <= 0) return DataCenter::groupDigits(DataCenter::changeNumberToString(have), false);
    return DataCenter::groupDigits(DataCenter::changeNumberToString(have), false) + " / " +
           DataCenter::groupDigits(DataCenter::changeNumberToString(need), false);
}

float MainMenuSceneFixLayer::narrowScale() {
    const float width = eng::Director::getInstance()->getWinSize().width;
    // A screen three quarters as wide as the full row gives 0.75. The lower bound stops at 0.5, so
    // very narrow screens keep buttons of a usable size but may crowd them.
    return std::clamp(width / kFullRowWidth, 0.5f, 1.0f);
}

void MainMenuSceneFixLayer::fitBottomRow() {
    const float k = narrowScale();
    // The scaling below multiplies the current positions and sizes, so it must run once per loaded
    // layout; a second pass would shrink the row again.
    if (k >= 1) return;
    const float width = eng::Director::getInstance()->getWinSize().width;
    if (m_tableBg) m_tableBg->setScale(m_tableBg->getScaleX() * k);
    if (eng::Node* cue = getChildByName("roll_cue")) cue->setScale(cue->getScaleX() * k);
    if (m_tableList) m_tableList->setPosition({m_tableList->getPosition().x, m_tableList->getPosition().y * k});
    if (!m_normalMenu) return;
    // Each button keeps to its side, closer to its edge.
    for (eng::Node* item : m_normalMenu->getChildren()) {
        eng::Vec2 p = item->getPosition();
        // At width 800 and factor 0.8, a button at x 100 moves to 80. One at x 700 lies 100 from
        // the right edge and moves to 720.
        p.x = p.x < width / 2 ? p.x * k : width - (width - p.x) * k;
        p.y *= k;
        item->setPosition(p);
        item->setScaleX(item->getScaleX() * k);
        item->setScaleY(item->getScaleY() * k);
    }
}

void MainMenuSceneFixLayer::countLabel(eng::Node* label, const std::string& to) {
    // Starts from the text on show, with its digit separators removed, so a new count continues
    // from what the player sees. A missing label is passed over without creating a counter.
    eng::LabelProtocol* text = textOf(label);
    if (!text) return;
    LableNumManage* counter = LableNumManage::create();
    addChild(counter);
    counter->setTTFlableIncrease(label, DataCenter::removeDivideOfString(text->getString(), false), to);
}

// ---------------------------------------------------------------------------
// The roll: set-up and the wait

void MainMenuSceneFixLayer::setUpRoll() {
    // Digits and bar are built first because the two state functions write to them. settleClock()
    // comes before the ready test, so that the test works on a settled time.
    buildDigits();
    buildBar();
    const int64_t now = DataCenter::getCurrSystemTime();
    m_roll->settleClock(now);
    if (m_roll->isReady(now)) {
        showReady();
    } else {
        showWaiting(now);
    }
}

void MainMenuSceneFixLayer::buildDigits() {
    for (size_t i = 0; i < m_digits.size(); ++i) {
        DigitReel& d = m_digits[i];
        // A digit without its window keeps no holder, and startRoll() leaves it out while the
        // others turn.
        d.window = m_digitBg[i];
        if (!d.window) {
            eng::log::error("MainMenuSceneFixLayer: no background for roll digit %zu; the digit is not shown", i);
            continue;
        }
        const eng::Size size = d.window->getContentSize();
        // The clip cuts off the parts of a digit that move past the window's edge during a turn.
        auto* clip = eng::ClippingRectangleNode::create({0, 0, size.width, size.height});
        clip->setName("digit_clip");
        d.window->addChild(clip, 9999);
        d.holder = clip;
        // Each window holds two sprites that take turns: one in the middle, one parked above it,
        // hidden and flattened. endDigitStep() swaps their roles, so no sprite is created during a
        // roll.
        for (eng::Sprite** slot : {&d.shown, &d.waiting}) {
            eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(digitFrame(7));
            s->setScale(kDigitScale);
            clip->addChild(s, 9999);
            *slot = s;
        }
        d.shown->setName("digit_shown");
        d.waiting->setName("digit_waiting");
        d.shown->setPosition({size.width / 2, size.height / 2});
        d.waiting->setPosition({size.width / 2, size.height / 2 + kDigitWait});
        d.waiting->setVisible(false);
        d.waiting->setScaleY(0);
    }
}

void MainMenuSceneFixLayer::buildBar() {
    if (!m_progress) {
        eng::log::error("MainMenuSceneFixLayer: no 'progress' node; the roll's bar is not shown");
        return;
    }
    eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName("table_progress.png");
    m_bar = eng::ProgressTimer::create(fill);
    m_bar->setType(eng::ProgressTimer::Type::Bar);
    // The midpoint at the left and a change along x only make the bar fill from left to right.
    m_bar->setMidpoint({0, 0});
    m_bar->setBarChangeRate({1, 0});
    m_bar->setAnchorPoint({0, 0});
    m_bar->setPosition({0, 0});
    m_bar->setName("roll_bar");
    m_progress->addChild(m_bar);
}

void MainMenuSceneFixLayer::showReady() {
    setText(m_timeLabel, "READY");
    if (m_speedUpItem) m_speedUpItem->setEnabled(false);
    // Stays off during a roll, so a wait that runs out while the digits turn cannot start a second
    // one.
    if (m_spinItem) m_spinItem->setEnabled(!m_rolling);
    if (m_bar) m_bar->setPercentage(100);
    // -1 marks that no countdown is on show.
    m_shownRemaining = -1;
    // The frame callback has nothing to do once the roll is ready. showWaiting() schedules it
    // again.
    if (m_ticking) {
        unschedule(&MainMenuSceneFixLayer::updateWaitSpinNumTime);
        m_ticking = false;
    }
}

void MainMenuSceneFixLayer::showWaiting(int64_t now) {
    // Remembering the seconds just written lets the frame callback skip its work until they
    // change.
    m_shownRemaining = m_roll->remaining(now);
    setText(m_timeLabel, RollReward::countdownText(m_shownRemaining));
    // No skip while the digits turn: the roll already started the new wait.
    if (m_speedUpItem) m_speedUpItem->setEnabled(!m_rolling);
    if (m_spinItem) m_spinItem->setEnabled(false);
    if (m_bar) m_bar->setPercentage(m_roll->progressPercent(now));
    // May be called while the countdown already runs; the flag keeps it to one schedule.
    if (!m_ticking) {
        // Every frame, so the text changes with the clock's second.
        schedule(&MainMenuSceneFixLayer::updateWaitSpinNumTime, 0);
        m_ticking = true;
    }
}

void MainMenuSceneFixLayer::updateWaitSpinNumTime(float) {
    const int64_t now = DataCenter::getCurrSystemTime();
    if (m_roll->isReady(now)) {
        showReady();
        return;
    }
    const int left = m_roll->remaining(now);
    // Called each frame, but text and bar are touched only when the whole second changes.
    if (left != m_shownRemaining) {
        m_shownRemaining = left;
        setText(m_timeLabel, RollReward::countdownText(left));
        if (m_bar) m_bar->setPercentage(m_roll->progressPercent(now));
    }
}

void MainMenuSceneFixLayer::initTimeEnterForeground() {
    // The stored wait is read again and measured against the present clock, since either may have
    // changed while the app was away. A roll still turning goes on; both state functions look at
    // m_rolling.
    m_roll->reload();
    const int64_t now = DataCenter::getCurrSystemTime();
    m_roll->settleClock(now);
    if (m_roll->isReady(now)) {
        showReady();
    } else {
        showWaiting(now);
    }
}

// ---------------------------------------------------------------------------
// The roll: rolling

void MainMenuSceneFixLayer::startRoll() {
    // The roll button and the Enter key both end here, so a second press during the animation must
    // be turned away.
    if (m_rolling) return;
    const int64_t now = DataCenter::getCurrSystemTime();
    // The shield is taken as the sign that the cue is open. A roll from the plain lobby has none
    // and gets its own.
    if (getChildByTag(kShieldTag)) {
        // The cue was up: it goes, its shield stays for the roll.
        runTimeline("disappear");
        m_dialog = Dialog::None;
    } else {
        addShield();
    }
    // The outcome is settled and credited here, before a digit moves; the animation only plays it
    // back. An empty result means the wait is not over, and the shield has to go again.
    std::optional<RollReward::Roll> roll = m_roll->start(now);
    if (!roll) {
        eng::log::info("roll: not ready, %s left", RollReward::countdownText(m_roll->remaining(now)).c_str());
        removeShield();
        return;
    }
    // Must be stored before the digits start, because each step reads its frames from it.
    m_lastRoll = std::move(roll);
    m_rolling = true;
    if (eng::isRecording()) {
        const RollReward::Roll& r = *m_lastRoll;
        eng::recordEvent("roll_start", nlohmann::json{{"number", r.number},
                                                      {"coins", r.prize.coins},
                                                      {"diamonds", r.prize.diamonds},
                                                      {"forced", r.forced},
                                                      {"daily", r.boost},
                                                      {"balance", r.coinsAfter},
                                                      {"diamond_balance", r.diamondsAfter}});
    }
    // start() began a new wait, so the countdown shows at once. m_rolling is already set, which
    // keeps the skip button off.
    showWaiting(now);
    for (size_t i = 0; i < m_digits.size(); ++i) {
        DigitReel& d = m_digits[i];
        d.step = 0;
        d.time = 0;
        // Only digits that have a window take part; updateDigits() waits for these alone.
        d.running = d.holder != nullptr;
        if (d.running) beginDigitStep(static_cast<int>(i));
    }
    // Without any digit on screen the prize is shown at once.
    if (std::none_of(m_digits.begin(), m_digits.end(), [](const DigitReel& d) { return d.running; })) {
        rollFinished();
        return;
    }
    // Driven by the frame's time rather than chained actions, so the digits
    // land at the same moments whatever the frame rate.
    schedule(&MainMenuSceneFixLayer::updateDigits, 0);
}

float MainMenuSceneFixLayer::stepSeconds(int i, size_t step) const {
    // Only the final frame uses the other duration: with ten frames that is step 9, as 9 + 1
    // reaches 10, while step 8 still takes kStepSeconds.
    return step + 1 >= m_lastRoll->frames[static_cast<size_t>(i)].size() ? kLastStepSeconds : kStepSeconds;
}

void MainMenuSceneFixLayer::beginDigitStep(int i) {
    DigitReel& d = m_digits[static_cast<size_t>(i)];
    // d.step is the index of the frame about to come in. The sprite is made visible and put at its
    // start position at once, so it does not flash in the middle.
    d.waiting->setSpriteFrame(digitFrame(m_lastRoll->frames[static_cast<size_t>(i)][d.step]));
    d.waiting->setVisible(true);
    showDigitStep(i, 0);
}

// The waiting digit comes down into the window, growing, while the shown
// one goes down by its own height, flattening: a drum turning one notch.
void MainMenuSceneFixLayer::showDigitStep(int i, float progress) {
    DigitReel& d = m_digits[static_cast<size_t>(i)];
    const eng::Size size = d.window->getContentSize();
    const eng::Vec2 centre{size.width / 2, size.height / 2};
    // Progress runs from 0 to 1. At 0.5 the incoming digit has covered half its way at half
    // height, and the outgoing one has sunk by half its height and is half flattened.
    const float height = d.shown->getContentSize().height * kDigitScale;
    d.waiting->setPosition({centre.x, centre.y + kDigitWait * (1 - progress)});
    d.waiting->setScaleX(kDigitScale);
    d.waiting->setScaleY(kDigitScale * progress);
    d.shown->setPosition({centre.x, centre.y - height * progress});
    d.shown->setScaleX(kDigitScale);
    d.shown->setScaleY(kDigitScale * (1 - progress));
}

void MainMenuSceneFixLayer::endDigitStep(int i) {
    DigitReel& d = m_digits[static_cast<size_t>(i)];
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kDigitSound);
    const eng::Size size = d.window->getContentSize();
    // Both sprites are put exactly into their end positions, whatever the last drawn progress was.
    // After the swap the landed digit is the shown one, and the old one waits above, hidden.
    d.shown->setVisible(false);
    d.shown->setPosition({size.width / 2, size.height / 2 + kDigitWait});
    d.shown->setScaleY(0);
    d.waiting->setPosition({size.width / 2, size.height / 2});
    d.waiting->setScale(kDigitScale);
    std::swap(d.shown, d.waiting);
    // From here on step counts the landed frames, which shownDigitFrame() relies on.
    ++d.step;
}

void MainMenuSceneFixLayer::updateDigits(float dt) {
    if (!m_lastRoll) return;
    bool any = false;
    for (size_t n = 0; n < m_digits.size(); ++n) {
        DigitReel& d = m_digits[n];
        if (!d.running) continue;
        const int i = static_cast<int>(n);
        d.time += dt;
        // One long frame may cover several steps. If a step with its pause took 0.1 s, a frame of
        // 0.25 s would land two digits and start the third with 0.05 s already spent.
        for (;;) {
            const float seconds = stepSeconds(i, d.step);
            if (d.time < seconds + kStepPause) {
                // During the pause the time exceeds the step's length; the limit of 1 holds the
                // digit still in the middle.
                showDigitStep(i, std::min(d.time / seconds, 1.0f));
                break;
            }
            // The leftover time is carried into the next step rather than dropped, so the digits
            // keep to the clock.
            d.time -= seconds + kStepPause;
            endDigitStep(i);
            // All frames have landed, so no further step may begin: it would read past the end of
            // the list.
            if (d.step >= m_lastRoll->frames[n].size()) {
                d.running = false;
                break;
            }
            beginDigitStep(i);
        }
        any = any || d.running;
    }
    // The digits may have lists of different lengths; the roll ends with the slowest one.
    if (any) return;
    unschedule(&MainMenuSceneFixLayer::updateDigits);
    rollFinished();
}

void MainMenuSceneFixLayer::rollFinished() {
    // Cleared before the state functions run, because they read it to decide which button is
    // enabled. Left set, both spin and skip would stay off.
    m_rolling = false;
    removeShield();
    const int64_t now = DataCenter::getCurrSystemTime();
    if (m_roll->isReady(now)) {
        showReady();
    } else {
        showWaiting(now);
    }
    payPrize();
}

void MainMenuSceneFixLayer::payPrize() {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kPrizeSound);
    // A burst left over from an earlier prize goes first, so only one holds this tag.
    removeChildByTag(kCoinBurstTag);
    if (LobbyCoinBurst* burst = LobbyCoinBurst::create(LobbyCoinBurst::Kind::Prize))
        addChild(burst, kCoinBurstZ, kCoinBurstTag);
    // The prize was credited and saved when the roll started; the labels
    // catch up now.
    DataCenter* data = DataCenter::SharedDataCenter();
    if (m_lastRoll && m_lastRoll->prize.diamonds > 0)
        countLabel(m_diamondLabel, std::to_string(data->getTotalDiamondNum()));
    // The coins are counted after each roll, the diamonds only when the prize had some.
    countLabel(m_coinLabel, data->getTotalCoinNum());
}

eng::Sprite* MainMenuSceneFixLayer::getShownDigit(int i) const {
    if (i < 0 || i >= static_cast<int>(m_digits.size())) return nullptr;
    return m_digits[static_cast<size_t>(i)].shown;
}

std::string MainMenuSceneFixLayer::shownDigitFrame(int i) const {
    if (!getShownDigit(i)) return {};
    const DigitReel& d = m_digits[static_cast<size_t>(i)];
    if (!m_lastRoll || d.step == 0) return digitFrame(7);
    // step counts landed frames, so the one on show lies just before it: with step 3 it is
    // frames[2].
    return digitFrame(m_lastRoll->frames[static_cast<size_t>(i)][d.step - 1]);
}

// ---------------------------------------------------------------------------
// The roll: skip, prize list, cue

void MainMenuSceneFixLayer::speedUp() {
    const int64_t now = DataCenter::getCurrSystemTime();
    // There is nothing to skip once the roll is ready, and during a roll the skip would apply to
    // the wait that has just begun.
    if (m_rolling || m_roll->isReady(now) || m_dialog == Dialog::Confirm) return;
    if (m_tryNextMenu) m_tryNextMenu->setEnabled(true);
    runTimeline("speed_up");
    if (!getChildByTag(kShieldTag)) addShield();
    m_dialog = Dialog::Confirm;
}

void MainMenuSceneFixLayer::pressTry(eng::Ref*) {
    if (m_dialog != Dialog::Confirm) return;
    const int64_t now = DataCenter::getCurrSystemTime();
    DataCenter* data = DataCenter::SharedDataCenter();
    // Read before skip(), which takes the diamonds; afterwards the old amount would be lost.
    const std::string diamondsBefore = std::to_string(data->getTotalDiamondNum());
    switch (m_roll->skip(now)) {
        case RollReward::SkipResult::TooFewDiamonds:
            // The confirmation is closed before the store opens, so its shield and its state do
            // not linger beneath the store.
            removeSwallowLayer();
            openCoinStore(0);
            return;
        case RollReward::SkipResult::AlreadyReady:
            removeSwallowLayer();
            showReady();
            return;
        case RollReward::SkipResult::Skipped:
            break;
    }
    // Puts the old amount back on the label first, because countLabel() starts from the text on
    // show. The player sees the price being counted off.
    setText(m_diamondLabel, diamondsBefore);
    countLabel(m_diamondLabel, std::to_string(data->getTotalDiamondNum()));
    if (m_tryNextMenu) m_tryNextMenu->setEnabled(false);
    removeSwallowLayer();
    showReady();
}

void MainMenuSceneFixLayer::pressNext(eng::Ref*) {
    // Also reached from the Back key, so it checks the state itself instead of relying on the menu
    // being disabled.
    if (m_dialog != Dialog::Confirm) return;
    if (m_tryNextMenu) m_tryNextMenu->setEnabled(false);
    removeSwallowLayer();
}

void MainMenuSceneFixLayer::removeSwallowLayer() {
    // The common way to close the offer and the confirmation. It may run with nothing open, as
    // after a log-in: the removals then find nothing, though the click still sounds.
    removeOffer();
    removeShield();
    playClick();
    runTimeline("defaultRun");
    m_dialog = Dialog::None;
    m_listShown = false;
    // A height of zero folds the list away.
    if (m_tableList) m_tableList->setScaleY(0);
}

void MainMenuSceneFixLayer::showPrizeList(bool show) {
    // Nearly every button and each touch on the overlay asks for the list to be hidden. Without
    // this test each of them would start "defaultRun" and cut off the timeline then playing.
    if (show == m_listShown) return;
    if (show) {
        runTimeline("play_table_list");
        m_listShown = true;
        return;
    }
    runTimeline("defaultRun");
    m_listShown = false;
    if (m_tableList) m_tableList->setScaleY(0);
}

void MainMenuSceneFixLayer::afterDailyReward() {
    const int64_t now = DataCenter::getCurrSystemTime();
    // The cue invites a roll; with the wait still running there is nothing
    // to invite to.
    if (m_rolling || !m_roll->isReady(now) || m_dialog != Dialog::None) return;
    addShield();
    // The first cue plays the longer story once and records that; later ones play "normal".
    if (!m_roll->introShown()) {
        runTimeline("rollNum");
        m_roll->setIntroShown();
    } else {
        runTimeline("normal");
    }
    m_dialog = Dialog::Cue;
}

void MainMenuSceneFixLayer::closeCue() {
    if (m_dialog != Dialog::Cue) return;
    // Plays its own closing timeline, so it does not go through removeSwallowLayer(), which would
    // start "defaultRun".
    runTimeline("disappear");
    removeShield();
    playClick();
    m_dialog = Dialog::None;
}

// A layer without an animation manager just skips the timeline; the callers still change their
// state, so the dialogs work without motion.
void MainMenuSceneFixLayer::runTimeline(const char* name) {
    if (eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(this))
        anim->runAnimationsForSequenceNamed(name);
}

void MainMenuSceneFixLayer::addShield() {
    // One shield serves the dialogs and the roll alike, so whoever removes it ends the blocking
    // for all of them.
    if (getChildByTag(kShieldTag)) return;
    if (SwallowTouchLayer* shield = SwallowTouchLayer::create()) addChild(shield, 0, kShieldTag);
}

void MainMenuSceneFixLayer::removeShield() { removeChildByTag(kShieldTag); }

// ---------------------------------------------------------------------------
// Buttons

void MainMenuSceneFixLayer::playClick() {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
}

void MainMenuSceneFixLayer::buttonClicked(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    // A sender that is no node gets -1 and ends in the error case below.
    const int tag = item ? item->getTag() : -1;
    // The list's own button is left out: if it closed the list here, its toggle below would find
    // it closed and open it again.
    if (tag != kTagPrizeList) showPrizeList(false);
    // The range test depends on how the tags are numbered: a new tag placed between these two
    // clicks as well.
    if ((tag >= kTagCoinStore && tag <= kTagTreasure) || tag == kTagOffer) playClick();
    eng::KeyValueStore& store = DataCenter::SharedDataCenter()->user().store();
    switch (tag) {
        case kTagCoinStore:
            removeShield();
            openCoinStore(0);
            break;
        case kTagDiamondStore:
            openCoinStore(1);
            break;
        case kTagOptions:
            if (OptionsLayer* options = OptionsLayer::create(this)) addDialog(options, kDialogZ, -1);
            break;
        case kTagPrizeList:
            showPrizeList(!m_listShown);
            break;
        case kTagRoll:
            // The confirmation has to be answered first; otherwise the roll would take its shield
            // for the cue's.
            if (m_dialog == Dialog::Confirm) break;
            startRoll();
            break;
        case kTagSkip:
            speedUp();
            break;
        case kTagCurrentLevel:
            goCurrentLevel();
            break;
        case kTagSocial:
            PlatformService::shared().fbLoginOrInvite();
            break;
        case kTagTreasure:
            eng::Director::getInstance()->replaceScene(TreasureLayer::scene());
            break;
        case kTagNothing:
            break;
        case kTagOffer:
            // Once anything is bought the offer is gone; the store has the rest.
            if (store.getBoolForKey(PurchaseLedger::kBoughtKey)) {
                openCoinStore(0);
            } else {
                addPromotion();
            }
            break;
        case kTagSecondSocial:
            PlatformService::shared().googleLoginOrShare();
            break;
        default:
            eng::log::error("onSpinButtonClicked error btn tag!! (%d)", tag);
            break;
    }
}

void MainMenuSceneFixLayer::addPromotion() {
    if (m_dialog == Dialog::Offer) return;
    // dailyReward() calls this without looking at the flag, so the test is needed here as well as
    // at the button.
    if (DataCenter::SharedDataCenter()->user().store().getBoolForKey(PurchaseLedger::kBoughtKey)) {
        eng::log::info("lobby: something was bought before; no first-purchase offer");
        return;
    }
    if (m_dialog != Dialog::None) return;
    // Cleared before reading, so that a menu found afterwards is sure to come from this layout.
    m_offerPanel = nullptr;
    m_offerMenu = nullptr;
    eng::LayoutReader reader;
    eng::Node* offer = reader.readNodeGraphFromFile(kOfferLayout, this);
    // An offer without its menu could be neither bought nor closed by touch, so it is dropped
    // before any shield or state is set.
    if (!offer || !m_offerMenu) {
        eng::log::error("lobby: \"%s\" gave no offer with its buttons; the offer is not shown", kOfferLayout);
        m_offerPanel = nullptr;
        m_offerMenu = nullptr;
        return;
    }
    addShield();
    // One step ahead of the overlay's other menus.
    m_offerMenu->setTouchPriority(kMenuPriority - 1);
    addChild(offer, kDialogZ, kOfferPanelTag);
    enableOverlayMenus(false);
    m_dialog = Dialog::Offer;
    eng::recordEvent("offer_shown", nlohmann::json{{"product", PurchaseCatalog::kFirstPurchase}});
}

void MainMenuSceneFixLayer::pressOfferBuy(eng::Ref*) {
    // The Enter key calls this directly, past the menu's own check, so the disabled state has to
    // be tested here.
    if (m_dialog != Dialog::Offer || !m_offerMenu || !m_offerMenu->isEnabled()) return;
    playClick();
    DataCenter* data = DataCenter::SharedDataCenter();
    if (data->user().store().getBoolForKey(PurchaseLedger::kBoughtKey)) {
        // Paid already (another screen bought meanwhile): nothing to sell.
        removeSwallowLayer();
        return;
    }
    // Disabled until the answer arrives, so a second press cannot order twice. It is enabled again
    // at once when the purchase does not start, or by offerAnswer() when it fails.
    m_offerMenu->setEnabled(false);
    // The ledger sets the offer-purchase flag before asking the platform.
    if (!PurchaseLedger::shared().buy(PurchaseCatalog::kFirstPurchase, PurchaseOrigin::LobbyOffer))
        m_offerMenu->setEnabled(true);
}

void MainMenuSceneFixLayer::offerAnswer(eng::Ref* status) {
    // A status of zero means no purchase: the offer stays open and can be tried again.
    if (!PlatformStatus::of(status)) {
        if (m_offerMenu) m_offerMenu->setEnabled(true);
        return;
    }
    // Credited, flagged and saved by the ledger; the overlay shows it.
    scheduleOnce(&MainMenuSceneFixLayer::offerPaid, kOfferPaidDelay);
}

void MainMenuSceneFixLayer::offerPaid(float) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kRewardSound);
    DataCenter* data = DataCenter::SharedDataCenter();
    // The labels are refreshed even if the player has closed the offer meanwhile. Only the closing
    // below depends on its still being open.
    countLabel(m_coinLabel, data->getTotalCoinNum());
    countLabel(m_diamondLabel, std::to_string(data->getTotalDiamondNum()));
    if (m_firstReward) m_firstReward->setVisible(false);
    if (m_tiaofu) m_tiaofu->setVisible(false);
    if (m_dialog == Dialog::Offer) {
        removeOffer();
        removeShield();
        m_dialog = Dialog::None;
    }
}

void MainMenuSceneFixLayer::removeOffer() {
    // The menus are enabled again only if an offer was really there, since this also runs when
    // other dialogs close.
    if (eng::Node* offer = getChildByTag(kOfferPanelTag)) {
        offer->removeFromParent();
        enableOverlayMenus(true);
    }
    // Both pointed into the removed panel and must not be used after it.
    m_offerPanel = nullptr;
    m_offerMenu = nullptr;
}

void MainMenuSceneFixLayer::enableOverlayMenus(bool enabled) {
    // The offer's shield lies under the overlay's own menus: they stop too.
    if (m_topMenu) m_topMenu->setEnabled(enabled);
    if (m_normalMenu) m_normalMenu->setEnabled(enabled);
}

void MainMenuSceneFixLayer::pressClose(eng::Ref*) { removeSwallowLayer(); }

void MainMenuSceneFixLayer::showSocialState(bool first, const char* picture) {
    // A moment after the answer, as the service's own dialog goes.
    runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([this, first, picture] {
        eng::Node* const nodes[] = {first ? m_fbConnect : m_gConnect, first ? m_fbReward : m_gReward};
        for (eng::Node* n : nodes)
            if (auto* sprite = dynamic_cast<eng::Sprite*>(n)) sprite->setSpriteFrame(picture);
    })}));
}

void MainMenuSceneFixLayer::pressSocialLogin(eng::Ref*) { PlatformService::shared().fbLoginOrInvite(); }

void MainMenuSceneFixLayer::pressWatchVideo(eng::Ref*) {
    playClick();
    // The video is refused while a modal dialog is open, because its reward dialog would come up
    // over that one.
    if (m_dialog != Dialog::None) return;
    showPrizeList(false);
    RewardedVideo::shared().start();
}

void MainMenuSceneFixLayer::openCoinStore(int page) { CoinStoreLayer::open(this, page); }

void MainMenuSceneFixLayer::goCurrentLevel() { LobbyRoutes::goCurrentLevel(); }

void MainMenuSceneFixLayer::addDialog(eng::Node* dialog, int z, int tag) { addChild(dialog, z, tag); }

// ---------------------------------------------------------------------------
// Stage, notifications and scheduled checks

void MainMenuSceneFixLayer::onEnter() {
    eng::Layer::onEnter();
    // Scheduled anew on each entry; stopDelayedCalls() cancels it if the player leaves before it
    // fires.
    scheduleOnce(&MainMenuSceneFixLayer::dailyReward, kDailyCheckDelay);
    observe();
    if (DataCenter::SharedDataCenter()->getCurrLevelIdx() >= kAdMinLevel)
        scheduleOnce(&MainMenuSceneFixLayer::countAdOpportunity, kAdCountDelay);
}

void MainMenuSceneFixLayer::onExitTransitionDidStart() {
    // Leaving starts here: nothing of the lobby may open on the way out.
    stopDelayedCalls();
    eng::Layer::onExitTransitionDidStart();
}

void MainMenuSceneFixLayer::onExit() {
    stopDelayedCalls();
    eng::Layer::onExit();
}

void MainMenuSceneFixLayer::stopDelayedCalls() {
    unschedule(&MainMenuSceneFixLayer::dailyReward);
    unschedule(&MainMenuSceneFixLayer::countAdOpportunity);
    // The delayed end of a purchase is dropped too. That loses only the display, as the ledger has
    // already credited it.
    unschedule(&MainMenuSceneFixLayer::offerPaid);
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // Lets observe() register again if the layer comes back on stage.
    m_observing = false;
}

void MainMenuSceneFixLayer::observe() {
    // Without this guard a second call would register each callback twice, and a video would then
    // be paid twice for one answer.
    if (m_observing) return;
    m_observing = true;
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    // Both labels are refreshed in any case; the value only places the coin burst. Status 1 puts
    // it at the diamonds, 0 and 2 at the coins.
    nc->addObserver(this, "update_coin_diamond", [this](eng::Ref* o) {
        // The ledger says 0 coins, 1 diamonds, 2 both; other screens a flag.
        updateCoinOrDiamond(dynamic_cast<PlatformStatus*>(o) ? PlatformStatus::of(o) == 1 : flagOf(o));
    });
    nc->addObserver(this, PurchaseLedger::kOfferAnswer, [this](eng::Ref* o) { offerAnswer(o); });
    nc->addObserver(this, "update_wait_time", [this](eng::Ref*) { initTimeEnterForeground(); });
    nc->addObserver(this, "after_daily_reward", [this](eng::Ref*) { afterDailyReward(); });
    // "unlock_new_level" and "comingsoonlayer" open the map's own dialogs
    // (MainMenuScene, LobbyRoutes).
    // A first log-in is paid with its flag as soon as it is reported; the
    // dialog only shows it.
    nc->addObserver(this, "msg_fb_login_status", [this](eng::Ref* o) {
        if (!succeeded(o)) return;
        // The log-in may have been started from an open dialog, which has served its purpose now.
        removeSwallowLayer();
        showSocialState(true, "invite_fix.png");
        // An empty result means no first log-in reward was due. The picture has changed by then
        // all the same.
        if (const auto paid = SocialReward::payFirstLogin(*DataCenter::SharedDataCenter(),
                                                          SocialReward::Service::Facebook)) {
            eng::recordEvent("social_reward", nlohmann::json{{"service", "facebook"}, {"coins", paid->coins},
                                                             {"balance", paid->balance}});
            runAction(eng::Sequence::create({eng::DelayTime::create(1.0f), eng::CallFunc::create([this, coins = paid->coins] {
                if (FaceBookReward* d = FaceBookReward::create(this, coins)) addDialog(d, kDialogZ, -1);
            })}));
        }
    });
    // Pays like the log-in above but opens no dialog. It posts "update_coin_diamond" instead,
    // which this layer itself observes; "false" puts the burst at the coins.
    nc->addObserver(this, "msg_gg_login_status", [this](eng::Ref* o) {
        if (!succeeded(o)) return;
        showSocialState(false, "share_fix.png");
        if (const auto paid = SocialReward::payFirstLogin(*DataCenter::SharedDataCenter(),
                                                          SocialReward::Service::Google)) {
            eng::recordEvent("social_reward", nlohmann::json{{"service", "google"}, {"coins", paid->coins},
                                                             {"balance", paid->balance}});
            SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_daily_reward.mp3");
            eng::NotificationCenter::getInstance()->postNotification("update_coin_diamond",
                                                                    eng::String::create("false"));
        }
    });
    nc->addObserver(this, "msg_vidio_reward", [this](eng::Ref* o) {
        if (!succeeded(o)) return;
        // There is no flag as with the log-ins: each successful answer pays. The amount is copied
        // into the delayed call, because this local is gone when the dialog opens.
        const auto paid = SocialReward::payVideo(*DataCenter::SharedDataCenter());
        eng::recordEvent("video_reward", nlohmann::json{{"coins", paid.coins}, {"balance", paid.balance}});
        runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([this, coins = paid.coins] {
            if (VideoReward* d = VideoReward::create(this, coins)) addDialog(d, kDialogZ, -1);
        })}));
    });
}

void MainMenuSceneFixLayer::updateCoinOrDiamond(bool diamonds) {
    DataCenter* data = DataCenter::SharedDataCenter();
    countLabel(m_coinLabel, data->getTotalCoinNum());
    countLabel(m_diamondLabel, std::to_string(data->getTotalDiamondNum()));
    eng::Node* at = diamonds ? m_diamondLabel : m_coinLabel;
    if (at) {
        if (LobbyCoinBurst* burst = LobbyCoinBurst::create(LobbyCoinBurst::Kind::Balance)) {
            // The label is anchored at its right end, so its position is not its middle; the burst
            // takes the centre of the box instead.
            const eng::Rect box = at->boundingBox();
            burst->setPosition({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
            addChild(burst, kBalanceBurstZ);
        }
    }
    // Other screens may have changed the balances before posting, so both are written to storage
    // here.
    data->saveTotalCoinNumToXml();
    data->saveTotalDiamondNumToXml();
}

void MainMenuSceneFixLayer::dailyReward(float) {
    const int64_t now = DataCenter::getCurrSystemTime();
    const int64_t today = RollReward::localDayNumber(now);
    // Two tests, because the stored one stays due when paying fails. The day kept in memory stops
    // the dialog from returning on each entry of the same run.
    if (DailyReward(*DataCenter::SharedDataCenter()).isDue(now) && s_dailyShownDay != today) {
        // Noted before the dialog is made, so a failure to build it still counts as shown.
        s_dailyShownDay = today;
        if (DailyRewardLayer* daily = DailyRewardLayer::create()) {
            addDialog(daily, kDailyZ, -1);
        } else {
            // Without its dialog the day's prize is paid at once.
            DailyRewardLayer::collectWithoutDialog(*DataCenter::SharedDataCenter(), now);
        }
        // The daily reward takes the place of the first-entry offer: clearing the flag here means
        // the offer does not follow on the next entry.
        s_firstLobbyEntry = false;
    } else if (s_firstLobbyEntry) {
        s_firstLobbyEntry = false;
        addPromotion();
    }
}

void MainMenuSceneFixLayer::countAdOpportunity(float) {
    if (adCounter()) {
        adCounter()(3, false);
    } else {
        AppRaterAndAdsControl::SharedAppRaterAndAdsControl()->appAdsLaunchedTimes(3, false);
    }
}

// ---------------------------------------------------------------------------
// Touch and keys

bool MainMenuSceneFixLayer::ccTouchBegan(eng::Touch* touch) {
    showPrizeList(false);
    eng::Node* offer = getChildByTag(kOfferTag);
    if (offer && offer->boundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
        openCoinStore(2);
        removeChildByTag(kOfferTag);
        removeChildByTag(kOfferBadgeTag);
        setTouchPriority(kTouchPriority + 1);
    }
    // Refusing the touch passes it on, so the tap that closed the list can also act on the map.
    return false;
}

bool MainMenuSceneFixLayer::keyClaimed(eng::KeyCode key) {
    // The confirmation and the cue are modal; the list only takes the keys
    // that close it. Otherwise the map beneath has its keys too.
    if (m_dialog != Dialog::None) return true;
    // With only the list open, other keys still go to the map.
    return m_listShown && (key == eng::KeyCode::Back || key == eng::KeyCode::Enter);
}

void MainMenuSceneFixLayer::keyBackClicked() {
    // Back closes one thing at a time, from the top down: the modal dialog, then the prize list,
    // and only then does it ask about quitting.
    switch (m_dialog) {
        case Dialog::Confirm:
            pressNext(nullptr);
            return;
        case Dialog::Cue:
            closeCue();
            return;
        case Dialog::Offer:
            pressClose(nullptr);
            return;
        case Dialog::None:
            break;
    }
    if (m_listShown) {
        playClick();
        showPrizeList(false);
        return;
    }
    // A second Back while the question is up must not stack another one.
    if (getChildByTag(kQuitTag)) return;
    if (QuitGameLayer* quit = QuitGameLayer::create(this)) addDialog(quit, kQuitZ, kQuitTag);
}

void MainMenuSceneFixLayer::keyPressed(eng::KeyCode key) {
    if (key != eng::KeyCode::Enter) return;
    // Enter presses the open dialog's main button: it pays for the skip, starts the roll or buys
    // the offer. The handlers ignore the sender, so null will do.
    switch (m_dialog) {
        case Dialog::Confirm:
            pressTry(nullptr);
            return;
        case Dialog::Cue:
            startRoll();
            return;
        case Dialog::Offer:
            pressOfferBuy(nullptr);
            return;
        case Dialog::None:
            break;
    }
    if (m_listShown) {
        playClick();
        showPrizeList(false);
    }
}
