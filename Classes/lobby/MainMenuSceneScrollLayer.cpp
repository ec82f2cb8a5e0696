/*
 * Runs one page of the lobby map: it shows a play, lock or download button for each big level,
 * marks the passed level points, rotates a promotion picture and moves a focus ring for keyboard
 * play. The layout binds the buttons first; onNodeLoaded then counts the page's big levels and
 * draws the page from DataCenter's state. On stage, download notices and a scheduled progress
 * update keep the buttons current. Taps and the Enter key end in the same button methods, which go
 * on to LobbyRoutes, a notification or a scene change. Focus is kept as an index into a list
 * rebuilt on each use, so hidden buttons drop out of it.
 */
#include "lobby/MainMenuSceneScrollLayer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bridge/PlatformService.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "frame/TransitionLayer.h"
#include "lobby/DDScrollViewLayer.h"
#include "lobby/DownloadResourceClass.h"
#include "lobby/LobbyDialogLayer.h"
#include "lobby/LobbyRoutes.h"
#include "nodes/LabelAtlas.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"
#include "scene/Actions.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "symbols/Config.h"

namespace {
// Glyphs of the digit sheet: '0'-'9', then ':' drawn as a percent sign.
constexpr int kGlyphWidth = 27;
constexpr int kGlyphHeight = 37;
// Where the labels go when the layout does not say.
const eng::Vec2 kUnlockLevelAt{40, 0};
const eng::Vec2 kProgressAt{0, -6};
// A machine that cannot be played yet looks dimmer than one that can.
const eng::Color3B kLockedTint{112, 106, 132};
const eng::Color3B kDownloadTint{170, 168, 190};
// Share of the normal colour left on the pressed picture: white 255 becomes 204, and the locked
// tint's red of 112 becomes 89 after truncation.
constexpr float kPressedShade = 0.8f;
// Moves shorter than this are taps.
constexpr float kTapDistance = 12.0f;

// The focus ring's picture around a button of this size.
constexpr float kRingWidth = 286, kRingHeight = 330, kRingPadX = 56, kRingPadY = 60;

// Each of these leads to a full refresh of the buttons through updataLevelScrollView; onEnter
// subscribes to them and onExit drops them.
const char* const kDownloadNotices[] = {"star_level_dowload", "push_level_dowload", "wait_level_download",
                                        "clean_level_download", "one_level_download_over"};

// Held in a function static, so the promotion outlives a page and the next page built finds the
// same pictures and links.
MainMenuSceneScrollLayer::Promotion& promotion() {
    static MainMenuSceneScrollLayer::Promotion p;
    return p;
}
// Shared by successive pages like the promotion itself, so the rotation goes on where it stopped.
// It starts at -1 because changePromPic steps before it shows: the first picture is number 0.
int& promotionIndex() {
    static int index = -1;
    return index;
}

eng::Color3B shaded(eng::Color3B c, float k) {
    return {static_cast<uint8_t>(c.r * k), static_cast<uint8_t>(c.g * k), static_cast<uint8_t>(c.b * k)};
}

// Does nothing for a null item or one that is not a sprite button. Both pictures are coloured,
// since the selected one replaces the normal one during a press.
void tint(eng::MenuItem* item, eng::Color3B color) {
    auto* sprite = dynamic_cast<eng::MenuItemSprite*>(item);
    if (!sprite) return;
    if (eng::Node* n = sprite->getNormalImage()) n->setColor(color);
    if (eng::Node* s = sprite->getSelectedImage()) s->setColor(shaded(color, kPressedShade));
}

// Drags that start on a button still move the map: every menu on the page
// lets the touch go on to the scroll view, which cancels the press once the
// finger slides.
void letTouchesThrough(eng::Node* n) {
    // This has to run once the whole tree is loaded; a menu added later would still swallow its
    // touches and block a drag that starts on it.
    if (auto* menu = dynamic_cast<eng::Menu*>(n)) menu->setSwallowsTouches(false);
    for (eng::Node* c : n->getChildren()) letTouchesThrough(c);
}

// A node counts as shown when it and its whole chain of parents are visible, because a layout may
// hide an arrow through the node around it.
bool shown(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
}  // namespace

// The rotation index is left alone here. The next changePromPic brings it into the new list's
// range by its modulo, and levelButton checks it against the links before use.
void MainMenuSceneScrollLayer::setPromotion(Promotion p) { promotion() = std::move(p); }
const MainMenuSceneScrollLayer::Promotion& MainMenuSceneScrollLayer::getPromotion() { return promotion(); }
int MainMenuSceneScrollLayer::getPromotionIndex() { return promotionIndex(); }

// The page number is read from DataCenter once, here, so the wanted page must be set there before
// the layer is made. Later changes to it do not alter which page this layer draws.
bool MainMenuSceneScrollLayer::init() {
    if (!eng::Layer::init()) return false;
    // The writable directory is already first in the file search order
    // (start-up puts it there once).
    m_page = DataCenter::SharedDataCenter()->getMapLayerType();
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    // The layer watches touches just to move the focus; the scroll view behind it has to receive
    // them as well, or the map could not be dragged.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// ---------------------------------------------------------------------------
// Binding

bool MainMenuSceneScrollLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("level_point", eng::Node, m_levelPoint);
    ENG_LAYOUT_MEMBER("Prom", eng::MenuItem, m_prom);
    ENG_LAYOUT_MEMBER("Prom_Node", eng::Node, m_promNode);
    ENG_LAYOUT_MEMBER("transfer_next", eng::MenuItem, m_next);
    ENG_LAYOUT_MEMBER("transfer_before", eng::MenuItem, m_before);
    ENG_LAYOUT_MEMBER("coming_soon", eng::MenuItem, m_comingSoon);
    struct Kind {
        const char* prefix;
        eng::MenuItem* BigLevel::*slot;
    };
    static const Kind kinds[] = {
        {"levelplay", &BigLevel::play}, {"levellock", &BigLevel::lock}, {"download", &BigLevel::download}};
    // The big level buttons are named by a prefix and one digit counted from 1: "levelplay3" fills
    // the play slot of m_levels[2]. The exact length check turns away longer names such as
    // "levelplay12", and a digit outside the slots falls through to the next prefix.
    for (const Kind& k : kinds) {
        const std::string prefix = k.prefix;
        if (memberName.size() != prefix.size() + 1 || memberName.compare(0, prefix.size(), prefix) != 0) continue;
        const int i = memberName.back() - '1';
        if (i < 0 || i >= kMaxBigLevels) continue;
        auto* item = dynamic_cast<eng::MenuItem*>(node);
        if (!item)
            eng::log::error("MainMenuSceneScrollLayer: member '%s' is a %s, not a button", memberName.c_str(),
                            node->getClassName());
        // A node of the wrong type is logged and leaves the slot null, yet the name still counts
        // as handled. Users of the slots therefore test them for null.
        m_levels[i].*k.slot = item;
        return true;
    }
    return false;
}

eng::MenuSelector MainMenuSceneScrollLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("level_btn", MainMenuSceneScrollLayer::levelButton);
    ENG_LAYOUT_MENU_SELECTOR("transfer_next_btn", MainMenuSceneScrollLayer::transferNextLayerButton);
    ENG_LAYOUT_MENU_SELECTOR("transfer_before_btn", MainMenuSceneScrollLayer::transferBeforeLayerButton);
    ENG_LAYOUT_MENU_SELECTOR("coming_soon_btn", MainMenuSceneScrollLayer::comingSoonButton);
    return {};
}

// Called for the nodes of the layout, but the set-up waits for the layer itself, when its members
// are bound. The level count must come first: the refresh loops and the focus list run up to it.
void MainMenuSceneScrollLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    if (node != this) return;
    DataCenter* data = DataCenter::SharedDataCenter();
    // Capped at the number of slots in m_levels, so loops up to m_levelCount stay inside the array
    // whatever DataCenter reports.
    m_levelCount = std::min(data->getBigLevelNumForMap(m_page), static_cast<int>(kMaxBigLevels));
    // Buttons past the page's big levels are not used.
    for (int i = 0; i < m_levelCount; ++i) {
        const BigLevel& b = m_levels[i];
        // A missing button is reported and the page goes on without it; the big level then shows
        // nothing in the state that needs that button.
        if (!b.play || !b.lock || !b.download)
            eng::log::error(
                "MainMenuSceneScrollLayer: page %d lacks a button of big level %d (levelplay%d, "
                "levellock%d, download%d)",
                m_page, i + 1, i + 1, i + 1, i + 1);
    }
    if (!m_levelPoint) eng::log::error("MainMenuSceneScrollLayer: page %d has no \"level_point\"", m_page);
    letTouchesThrough(this);
    displayPromStatus();
    updataLevelScrollView();
    drawSmallLevelPoint();
}

// ---------------------------------------------------------------------------
// Level buttons

eng::MenuItem* MainMenuSceneScrollLayer::getPlayButton(int i) const {
    return i >= 0 && i < kMaxBigLevels ? m_levels[i].play : nullptr;
}
eng::MenuItem* MainMenuSceneScrollLayer::getLockButton(int i) const {
    return i >= 0 && i < kMaxBigLevels ? m_levels[i].lock : nullptr;
}
eng::MenuItem* MainMenuSceneScrollLayer::getDownloadButton(int i) const {
    return i >= 0 && i < kMaxBigLevels ? m_levels[i].download : nullptr;
}
eng::LabelAtlas* MainMenuSceneScrollLayer::getUnlockLevelLabel(int i) const {
    return i >= 0 && i < kMaxBigLevels ? m_levels[i].unlockLevel : nullptr;
}
eng::LabelAtlas* MainMenuSceneScrollLayer::getProgressLabel(int i) const {
    return i >= 0 && i < kMaxBigLevels ? m_levels[i].progress : nullptr;
}

// Returns the one button of the three that show() left visible, or null past the page's big
// levels. Just the button's own flag is tested, not its parents'.
eng::MenuItem* MainMenuSceneScrollLayer::getShownButton(int i) const {
    if (i < 0 || i >= m_levelCount) return nullptr;
    for (eng::MenuItem* item : {m_levels[i].play, m_levels[i].lock, m_levels[i].download})
        if (item && item->isVisible()) return item;
    return nullptr;
}

// Safe to repeat on each refresh: a label is made when its slot is still empty and kept
// afterwards. The labels are children of the download and lock buttons, so they appear and vanish
// with them.
void MainMenuSceneScrollLayer::makeLabels(int i) {
    BigLevel& b = m_levels[i];
    // Placed where the layout marks the spot ("level_at", "progress_at"),
    // at the spot's scale.
    auto place = [](eng::MenuItem* item, eng::LabelAtlas* label, const char* spot, eng::Vec2 fallback) {
        if (!item || !label) return;
        label->setAnchorPoint({0.5f, 0.5f});
        eng::Node* at = item->getChildByName(spot);
        label->setPosition(at ? at->getPosition() : fallback);
        if (at) label->setScale(at->getScale());
        item->addChild(label, at ? at->getZOrder() : 1);
    };
    if (!b.progress) {
        // The sheet draws ':' as a percent sign, so "0:" reads as 0%. showDownloadProgress writes
        // its figures in the same form.
        b.progress = eng::LabelAtlas::create("0:", kDigitSheet, kGlyphWidth, kGlyphHeight, '0');
        place(b.download, b.progress, "progress_at", kProgressAt);
    }
    if (!b.unlockLevel) {
        // The locked button shows the level at which this machine begins, the same figure
        // updataLevelScrollView compares with the player's level.
        const int start = DataCenter::SharedDataCenter()->getBigLevelIdxInfo(m_page, i);
        b.unlockLevel = eng::LabelAtlas::create(std::to_string(start), kDigitSheet, kGlyphWidth, kGlyphHeight, '0');
        place(b.lock, b.unlockLevel, "level_at", kUnlockLevelAt);
    }
}

// Brings the buttons in line with the download status and the player's level. It runs at load and
// again on each download notice. Besides the picture it stores what a press should do, which
// levelButton looks up later, so the two must be changed together.
void MainMenuSceneScrollLayer::updataLevelScrollView() {
    DataCenter* data = DataCenter::SharedDataCenter();
    const long level = data->getCurrLevelIdx();
    for (int i = 0; i < m_levelCount; ++i) {
        makeLabels(i);
        const int start = data->getBigLevelIdxInfo(m_page, i);
        const DataCenter::LevelButtonState state =
            DataCenter::levelButtonFor(data->getDownloadStatusForMap(i), level, start);
        switch (state.button) {
            case DataCenter::LEVEL_BUTTON_PLAY:
                showLevelPlayBtn(i);
                break;
            case DataCenter::LEVEL_BUTTON_LOCK:
                showLevelLockBtn(i);
                break;
            case DataCenter::LEVEL_BUTTON_DOWNLOAD:
                showDownloadBtn(i);
                break;
            case DataCenter::LEVEL_BUTTON_KEEP:
                // Skips the store below too: a kept button keeps both its look and its press
                // action.
                continue;
        }
        data->SetTouchLevelBtnStatus(state.touch, i, false);
    }
    // The visible button of the focused big level may have changed, and with it the size and place
    // the ring must fit.
    if (m_focusStarted) placeFocusRing();
}

// Makes the given button the only visible one of its big level. With a null item the other two are
// hidden as well, so the big level has no shown button and leaves the focus list.
void MainMenuSceneScrollLayer::show(int i, eng::MenuItem* item) {
    if (i < 0 || i >= kMaxBigLevels) return;
    for (eng::MenuItem* b : {m_levels[i].play, m_levels[i].lock, m_levels[i].download})
        if (b) b->setVisible(b == item);
}

void MainMenuSceneScrollLayer::showLevelPlayBtn(int i) {
    if (i < 0 || i >= kMaxBigLevels) return;
    show(i, m_levels[i].play);
    tint(m_levels[i].play, eng::Color3B::white());
}

void MainMenuSceneScrollLayer::showLevelLockBtn(int i) {
    if (i < 0 || i >= kMaxBigLevels) return;
    show(i, m_levels[i].lock);
    tint(m_levels[i].lock, kLockedTint);
}

void MainMenuSceneScrollLayer::showDownloadBtn(int i) {
    if (i < 0 || i >= kMaxBigLevels) return;
    show(i, m_levels[i].download);
    tint(m_levels[i].download, kDownloadTint);
}

// Scheduled with interval 0 while the page is on stage. A single machine downloads at a time as
// far as this display goes: the one whose tag matches shows the service's figure, and other
// visible download buttons show 0%.
void MainMenuSceneScrollLayer::showDownloadProgress(float) {
    DataCenter* data = DataCenter::SharedDataCenter();
    // -1 stands for no download in progress, so the machines fall back to 0%.
    const int downloading = data->getDownloadingFlag() ? data->getDownloadingTag() : -1;
    for (int i = 0; i < m_levelCount; ++i) {
        BigLevel& b = m_levels[i];
        if (!b.progress || !b.download || !b.download->isVisible()) continue;
        const int percent =
            data->getBigLevelIdxTag(i) == downloading ? DownloadResourceClass::shared()->getProgress() : 0;
        const std::string text = std::to_string(percent) + ":";
        // The text is compared first, so the label is rebuilt when the figure moves and not at
        // each call.
        if (b.progress->getString() != text) b.progress->setString(text);
    }
}

// ---------------------------------------------------------------------------
// Level points

void MainMenuSceneScrollLayer::drawSmallLevelPoint() {
    // The old marks leave the page before the list is cleared, so a second call replaces them
    // instead of stacking new ones on top.
    for (eng::Node* mark : m_marks) mark->removeFromParent();
    m_marks.clear();
    m_gradeArray.clear();
    if (!m_levelPoint) return;
    m_gradeArray = m_levelPoint->getChildren();
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. With 7 passed, children 0 to 6 of level_point get a mark, so the order of the
    // children in the layout is the order of the levels.
    size_t passed = static_cast<size_t>(std::max(0, DataCenter::SharedDataCenter()->getCurrMapPointNum()));
    if (passed > m_gradeArray.size()) {
        eng::log::error("=================iCurrMapPointNum>m_gradeArray->count() error! (%zu passed, %zu points)",
                        passed, m_gradeArray.size());
        passed = m_gradeArray.size();
    }
    for (size_t k = 0; k < passed; ++k) {
        eng::Node* point = m_gradeArray[k];
        eng::Sprite* mark = eng::Sprite::create(kMarkPicture);
        if (!mark) continue;
        // The points live in level_point's space while the marks are added to this layer, so the
        // position goes through world space. Copying it directly would shift the marks by
        // level_point's own offset.
        mark->setPosition(convertToNodeSpace(m_levelPoint->convertToWorldSpace(point->getPosition())));
        mark->setOpacity(point->getOpacity());
        addChild(mark, kMarkZOrder);
        m_marks.push_back(mark);
    }
}

// ---------------------------------------------------------------------------
// Presses

bool MainMenuSceneScrollLayer::busy() const {
    // A scene change is under way: this page is on its way out.
    eng::Director* d = eng::Director::getInstance();
    // The top of this page's parent chain is its scene. If that is not the running scene, the page
    // is fading in or out and presses are ignored; a page without a parent counts as busy too.
    const eng::Node* root = this;
    while (root->getParent()) root = root->getParent();
    return d->isInTransition() || d->getRunningScene() != root;
}

// Shared by the machine buttons and the promotion tile; the tag tells them apart. The action comes
// from the status stored by the last refresh, not from which of the three buttons was pressed.
void MainMenuSceneScrollLayer::levelButton(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item || busy()) return;
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
    const int tag = item->getTag();
    if (tag == kPromTag) {
        // The promoted game's link goes to the platform (a store page on a phone; logged on the desktop).
        const auto& trackers = promotion().trackers;
        // Links and pictures are matched by position, so tracker 2 belongs to picture 2. The index
        // is -1 before the first picture, and the list of links may be shorter than that of
        // pictures, hence the range check.
        const int index = promotionIndex();
        if (index >= 0 && index < static_cast<int>(trackers.size())) {
            eng::recordEvent("promotion_tapped", nlohmann::json{{"index", index}, {"link", trackers[index]}});
            PlatformService::shared().promAction(trackers[index]);
        } else {
            eng::log::error("lobby: the promotion tile has no link for picture %d", index);
        }
        return;
    }
    DataCenter* data = DataCenter::SharedDataCenter();
    const TagTouchLevelBtnStatus status = data->getTouchLevelBtnStatus(tag, false);
    data->setCurrTouchLevelIdxTag(tag, false);
    // The pressed machine takes the focus.
    const auto slots = focusSlots();
    // Slots are found by comparing buttons, because a slot's number depends on which other buttons
    // are visible. With the back arrow shown, the first machine is slot 1; without it, slot 0.
    for (size_t k = 0; k < slots.size(); ++k)
        if (itemOf(slots[k]) == item) setFocus(k);
    switch (status) {
        case TOUCH_LEVEL_UNLOCK:
            eng::NotificationCenter::getInstance()->postNotification("unlock_new_level");
            break;
        // Over the whole lobby, the overlay included: this page's own scene,
        // which is not yet the running one while the fade in still runs.
        case TOUCH_LEVEL_DOWNLOAD: {
            eng::Node* root = this;
            while (root->getParent()) root = root->getParent();
            LobbyRoutes::showDownloadDialog(root);
            break;
        }
        case TOUCH_LEVEL_PLAY:
            LobbyRoutes::openMachine(tag);
            break;
        case TOUCH_LEVEL_DOWNLOADING:
            break;
    }
}

void MainMenuSceneScrollLayer::transferNextLayerButton(eng::Ref*) {
    if (busy()) return;
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
    DataCenter* data = DataCenter::SharedDataCenter();
    int page = data->getMapLayerType();
    if (page + 1 < data->getLevelMapNum()) {
        ++page;
    } else {
        eng::log::error("=======have not next page!!!");
    }
    // Ad opportunities count from level 6 on; at level 5 the page changes without one. The back
    // arrow follows the same rule.
    if (data->getCurrLevelIdx() > 5) LobbyRoutes::countAdOpportunity();
    LobbyRoutes::showMapPage(page);
}

void MainMenuSceneScrollLayer::transferBeforeLayerButton(eng::Ref*) {
    if (busy()) return;
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
    DataCenter* data = DataCenter::SharedDataCenter();
    int page = data->getMapLayerType();
    // Leaving for the classic lobby replaces the whole scene and returns at once, so neither the
    // ad count nor showMapPage below is reached.
    if (page == 0) {
        // Back from the first page: the classic lobby.
        Config::SharedConfig()->setEnumGameMode(GAME_MODE_CLASSICAL);
        Config::SharedConfig()->setCurrGoScreen(TAG_SCREEN_MAP);
        eng::Director::getInstance()->replaceScene(TransitionLayer::scene());
        return;
    } else {
        --page;
    }
    if (data->getCurrLevelIdx() > 5) LobbyRoutes::countAdOpportunity();
    LobbyRoutes::showMapPage(page);
}

void MainMenuSceneScrollLayer::comingSoonButton(eng::Ref*) {
    if (busy()) return;
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
    eng::NotificationCenter::getInstance()->postNotification("comingsoonlayer");
}

// ---------------------------------------------------------------------------
// Promotion

void MainMenuSceneScrollLayer::displayPromStatus() {
    if (!promotion().on || m_page != 0 || m_bIsRunSchedulePromFlag || !m_prom) return;
    m_prom->setVisible(true);
    m_bIsRunSchedulePromFlag = true;
    // Called directly so that the first picture appears now instead of after one kPromInterval.
    changePromPic();
    schedule(&MainMenuSceneScrollLayer::changePromPic, kPromInterval);
}

void MainMenuSceneScrollLayer::enablePromBtn() { displayPromStatus(); }

void MainMenuSceneScrollLayer::changePromPic(float) {
    const std::vector<std::string>& pictures = promotion().pictures;
    // Nothing to rotate through: the billboard stays empty.
    if (pictures.empty()) return;
    int& index = promotionIndex();
    // Steps before showing and wraps at the end: with three pictures the index runs from -1 to 0,
    // 1, 2 and back to 0. It is the index levelButton uses for the link, so a tap opens the link
    // of the picture last chosen.
    index = (index + 1) % static_cast<int>(pictures.size());
    if (index < 0) index = 0;
    if (!m_promNode) return;
    // The old picture goes before the new file is looked for, so a picture not yet in the writable
    // directory leaves the billboard empty until the next change, rather than showing one picture
    // with another's link.
    m_promNode->removeAllChildren();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + "prom_" + pictures[static_cast<size_t>(index)] + ".png";
    if (!files.isFileExist(path)) return;
    if (eng::Sprite* picture = eng::Sprite::create(path)) m_promNode->addChild(picture);
}

// ---------------------------------------------------------------------------
// On stage

void MainMenuSceneScrollLayer::onEnter() {
    eng::Layer::onEnter();
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, "enable_prom_btn", [this](eng::Ref*) { enablePromBtn(); });
    // The download service's news changes the buttons' states.
    for (const char* name : kDownloadNotices)
        nc->addObserver(this, name, [this](eng::Ref*) { updataLevelScrollView(); });
    // Packages that finished while no page showed are unpacked now.
    DownloadResourceClass::addReadyMachinesToSearch();
    DownloadResourceClass::shared()->checkAndUncompress();
    schedule(&MainMenuSceneScrollLayer::showDownloadProgress, 0);
    DataCenter::SharedDataCenter()->setLevelInitOk(true);
    // The focus is set up once. A page that comes back on stage keeps its ring and its place, and
    // a page that had no slots yet tries again.
    if (!m_focusStarted) startFocus();
    if (eng::isRecording()) {
        nlohmann::json buttons = nlohmann::json::array();
        for (int i = 0; i < m_levelCount; ++i) {
            eng::MenuItem* b = getShownButton(i);
            buttons.push_back(!b                      ? "none"
                              : b == m_levels[i].play ? "play"
                              : b == m_levels[i].lock ? "lock"
                                                      : "download");
        }
        eng::MenuItem* focus = getFocusedItem();
        std::string focused = !focus                  ? ""
                              : focus == m_next       ? "next"
                              : focus == m_before     ? "before"
                              : focus == m_comingSoon ? "coming_soon"
                                                      : std::to_string(focus->getTag());
        eng::recordEvent("lobby_page", nlohmann::json{{"page", m_page},
                                                      {"level", DataCenter::SharedDataCenter()->getCurrLevelIdx()},
                                                      {"buttons", buttons},
                                                      {"marks", m_marks.size()},
                                                      {"focus", focused}});
    }
}

// Undoes what onEnter set up, so a page off stage no longer reacts to notices.
void MainMenuSceneScrollLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unschedule(&MainMenuSceneScrollLayer::repeatHeldKey);
    unschedule(&MainMenuSceneScrollLayer::showDownloadProgress);
    // The release of a key held now may not reach this page, so the held direction is forgotten
    // here; otherwise it could go on counting as held.
    m_heldStep = 0;
    eng::Layer::onExit();
}

// Taking the touch makes ccTouchEnded follow, where the distance from this starting point tells a
// tap from a drag.
bool MainMenuSceneScrollLayer::ccTouchBegan(eng::Touch* touch) {
    m_touchStart = touch->getLocation();
    return true;
}

void MainMenuSceneScrollLayer::ccTouchEnded(eng::Touch* touch) {
    // A tap on a button moves the focus there too.
    const eng::Vec2 at = touch->getLocation();
    // Only start and end are compared. A finger that ends 8 across and 8 up has moved about 11.3
    // and taps; 9 and 9 make about 12.7, a drag that leaves the focus alone.
    if (std::hypot(at.x - m_touchStart.x, at.y - m_touchStart.y) > kTapDistance) return;
    const auto slots = focusSlots();
    for (size_t k = 0; k < slots.size(); ++k) {
        eng::MenuItem* item = itemOf(slots[k]);
        if (item && item->containsWorldPoint(at)) {
            setFocus(k);
            return;
        }
    }
}

void MainMenuSceneScrollLayer::keyPressed(eng::KeyCode key) {
    if (busy()) return;
    switch (key) {
        case eng::KeyCode::Left:
            moveFocus(-1);
            break;
        case eng::KeyCode::Right:
            moveFocus(1);
            break;
        case eng::KeyCode::Enter:
            activateFocus();
            break;
        default:
            break;
    }
}

void MainMenuSceneScrollLayer::keyDown(eng::KeyCode key) {
    const int step = key == eng::KeyCode::Left ? -1 : key == eng::KeyCode::Right ? 1 : 0;
    if (step == 0) return;
    // The press itself moves once (keyPressed); holding on moves on.
    m_heldStep = step;
    // A timer still running for the other arrow is dropped first, so each new press waits the full
    // kKeyRepeatDelay before it repeats.
    unschedule(&MainMenuSceneScrollLayer::repeatHeldKey);
    schedule(&MainMenuSceneScrollLayer::repeatHeldKey, kKeyRepeatInterval, eng::kRepeatForever, kKeyRepeatDelay);
}

void MainMenuSceneScrollLayer::keyUp(eng::KeyCode key) {
    const int step = key == eng::KeyCode::Left ? -1 : key == eng::KeyCode::Right ? 1 : 0;
    // Releasing an arrow that no longer leads changes nothing: hold Left, press Right, let go of
    // Left, and -1 differs from the held 1, so the map keeps moving right.
    if (step == 0 || step != m_heldStep) return;
    m_heldStep = 0;
    unschedule(&MainMenuSceneScrollLayer::repeatHeldKey);
}

void MainMenuSceneScrollLayer::repeatHeldKey(float) {
    if (m_heldStep == 0 || busy()) return;
    // Not under a dialog that came up meanwhile.
    const eng::Node* root = this;
    while (root->getParent()) root = root->getParent();
    // Dialogs are looked for among the scene's direct children, so a LobbyDialogLayer placed
    // deeper would not stop the repeat.
    for (const eng::Node* n : root->getChildren())
        if (dynamic_cast<const LobbyDialogLayer*>(n)) return;
    moveFocus(m_heldStep);
}

// ---------------------------------------------------------------------------
// Focus

std::vector<MainMenuSceneScrollLayer::FocusSlot> MainMenuSceneScrollLayer::focusSlots() const {
    // The order matters: back arrow, machines by index, then the far end, and moveFocus steps
    // through neighbours in it. A machine is stored by index rather than by button, so its slot
    // survives a change from download to play. The next arrow and the coming-soon button share one
    // slot.
    std::vector<FocusSlot> slots;
    if (m_before && shown(m_before)) slots.push_back({Slot::Before, 0});
    for (int i = 0; i < m_levelCount; ++i)
        if (getShownButton(i)) slots.push_back({Slot::Level, i});
    if ((m_next && shown(m_next)) || (m_comingSoon && shown(m_comingSoon))) slots.push_back({Slot::After, 0});
    return slots;
}

eng::MenuItem* MainMenuSceneScrollLayer::itemOf(const FocusSlot& slot) const {
    switch (slot.kind) {
        case Slot::Before:
            return m_before;
        case Slot::Level:
            return getShownButton(slot.index);
        case Slot::After:
            // The next arrow wins when both are shown, which matches the single slot focusSlots
            // gives them.
            return m_next && shown(m_next) ? m_next : m_comingSoon;
    }
    return nullptr;
}

eng::MenuItem* MainMenuSceneScrollLayer::getFocusedItem() const {
    const auto slots = focusSlots();
    // m_focus can point past the end after buttons disappear; null is returned then, and the ring
    // hides until the focus is moved or set again.
    return m_focusStarted && m_focus < slots.size() ? itemOf(slots[m_focus]) : nullptr;
}

void MainMenuSceneScrollLayer::startFocus() {
    const auto slots = focusSlots();
    // Returns before the flag is set, so a later call can start the focus once there is something
    // to hold it.
    if (slots.empty()) return;
    m_focusStarted = true;
    // The machine the go-to-current-level button would choose; on another
    // page, the arrow towards it.
    DataCenter* data = DataCenter::SharedDataCenter();
    const int tag = data->getBigLevelTagForCurrLevelIdx();
    const int index = data->getMapLevelIdxForTag(tag);
    const int tagPage = data->isBigLevelTag(tag) ? data->getMapIdxForLevelIdxTag(tag) : m_page;
    size_t start = 0;
    for (size_t k = 0; k < slots.size(); ++k) {
        const FocusSlot& s = slots[k];
        // With an index on the page, that machine is chosen. Otherwise a current machine on a
        // later page picks the last slot, and an earlier page or an unknown tag picks the first
        // machine. Slot 0 remains when no slot matches.
        if (index >= 0) {
            if (s.kind == Slot::Level && s.index == index) start = k;
        } else if (tagPage > m_page) {
            start = k;  // the last: the arrow on
        } else if (s.kind == Slot::Level) {
            start = k;  // the first machine
            break;
        }
    }
    m_focus = start;
    m_focusRing = eng::Sprite::create(kFocusPicture);
    if (m_focusRing) {
        addChild(m_focusRing, kFocusZOrder);
        // One pulse lasts 1.2 seconds: 0.6 down to opacity 140 and 0.6 back to full.
        m_focusRing->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.6f, 140), eng::FadeTo::create(0.6f, 255))));
    }
    placeFocusRing();
    // The page has just appeared, so the map jumps to the focus instead of sliding there.
    if (eng::MenuItem* item = getFocusedItem()) keepInView(item, false);
}

void MainMenuSceneScrollLayer::setFocus(size_t slot) {
    if (!m_focusStarted) return;
    m_focus = slot;
    placeFocusRing();
}

// Fits the ring to the focused button, or hides it when there is none.
void MainMenuSceneScrollLayer::placeFocusRing() {
    eng::MenuItem* item = getFocusedItem();
    if (!m_focusRing) return;
    m_focusRing->setVisible(item != nullptr);
    if (!item || !item->getParent()) return;
    // The button may sit in a menu with its own position, while the ring is a child of this layer;
    // going through world space puts both in the same coordinates.
    const eng::Vec2 centre = item->getParent()->convertToWorldSpace(item->getPosition());
    m_focusRing->setPosition(convertToNodeSpace(centre));
    const eng::Size size = item->getContentSize();
    const float sx = item->getScaleX(), sy = item->getScaleY();
    // The ring's picture is stretched to the button's drawn size plus padding. A button of 230 by
    // 270 at scale 1 gives 286/286 and 330/330, so the picture keeps its size; at scale 0.5 the
    // width factor is (115 + 56) / 286, about 0.6.
    m_focusRing->setScaleX((size.width * sx + kRingPadX) / kRingWidth);
    m_focusRing->setScaleY((size.height * sy + kRingPadY) / kRingHeight);
}

void MainMenuSceneScrollLayer::moveFocus(int step) {
    const auto slots = focusSlots();
    if (slots.empty()) return;
    if (!m_focusStarted) startFocus();
    // The list may have become shorter since the last move, so the index is pulled back to the
    // last slot before it is used.
    if (m_focus >= slots.size()) m_focus = slots.size() - 1;
    eng::MenuItem* current = itemOf(slots[m_focus]);
    if (current && !isOnScreen(current)) {
        // The map was moved away from the focus: take the button nearest
        // the middle of the window first.
        const float middle = -viewOffset() + eng::Director::getInstance()->getWinSize().width / 2;
        size_t best = m_focus;
        float bestDistance = 1e9f;
        for (size_t k = 0; k < slots.size(); ++k) {
            eng::MenuItem* item = itemOf(slots[k]);
            if (!item || !isOnScreen(item)) continue;
            const float x = convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition())).x;
            if (std::fabs(x - middle) < bestDistance) {
                bestDistance = std::fabs(x - middle);
                best = k;
            }
        }
        // The off-screen focus is skipped in the search, so best stays equal to m_focus just when
        // no button is in the window. The ordinary step below then runs, and keepInView brings the
        // map to the new focus.
        if (best != m_focus) {
            setFocus(best);
            return;
        }
    }
    const long next = static_cast<long>(m_focus) + step;
    if (next < 0 || next >= static_cast<long>(slots.size())) {
        // Nothing further that way: the map still scrolls to its edge.
        if (DDScrollViewLayer* view = scrollView()) view->scrollByFinger(-step * kKeyScrollStep);
        return;
    }
    setFocus(static_cast<size_t>(next));
    if (eng::MenuItem* item = getFocusedItem()) keepInView(item, true);
}

// Enter goes through the button's own activation, so the press reaches the same selector as a tap,
// with its busy check and click sound.
void MainMenuSceneScrollLayer::activateFocus() {
    eng::MenuItem* item = getFocusedItem();
    if (!item || !item->isEnabled()) return;
    item->activate();
}

DDScrollViewLayer* MainMenuSceneScrollLayer::scrollView() const {
    return dynamic_cast<DDScrollViewLayer*>(getParent());
}

// The scroll offset is negative once the map has moved left: at -500 the window's left edge shows
// the layer's x of 500. Without a scroll view the layer's own position serves instead.
float MainMenuSceneScrollLayer::viewOffset() const {
    DDScrollViewLayer* view = scrollView();
    return view ? view->getTargetOffset() : getPositionX();
}

bool MainMenuSceneScrollLayer::isOnScreen(eng::MenuItem* item) const {
    // Where a smooth move is taking the map counts, not where it is now.
    const float x = convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition())).x + viewOffset();
    const float half = item->getContentSize().width * item->getScaleX() / 2;
    const float width = eng::Director::getInstance()->getWinSize().width;
    // A button partly in the window counts as on screen. With half a width of 115, one centred at
    // -100 still shows 15 and passes; at -115 it just touches the edge and fails.
    return x + half > 0 && x - half < width;
}

void MainMenuSceneScrollLayer::keepInView(eng::MenuItem* item, bool smooth) {
    DDScrollViewLayer* view = scrollView();
    if (!view || !item->getParent()) return;
    const float x = convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition())).x;
    const float half = item->getContentSize().width * item->getScaleX() / 2;
    const float width = eng::Director::getInstance()->getWinSize().width;
    const float offset = viewOffset();
    float target = offset;
    // The window covers the layer from -offset to -offset + width. At offset 0 and width 1280, a
    // button centred at 1500 with half width 100 ends 320 past the right edge, so the map moves
    // left by 320 plus kFocusMargin. If a button sticks out on both sides, the left edge is the
    // one brought in.
    if (x - half - kFocusMargin < -offset) {
        target = -(x - half - kFocusMargin);
    } else if (x + half + kFocusMargin > -offset + width) {
        target = -(x + half + kFocusMargin - width);
    }
    // An exact comparison works here, since target is a plain copy of offset unless a branch above
    // moved it.
    if (target == offset) return;
    if (smooth) {
        view->scrollTo(target);
    } else {
        view->jumpTo(target);
    }
}
