/*
 * Turns the player's level and the stored download statuses into what the classic lobby's machines
 * show and how they take a press. updataLevelScrollView asks stateFor about each machine, draws
 * the answer and stores the press rule through setTouch; clickGameModeByTag reads that rule back,
 * so a press follows the latest refresh. Taps and the keyboard's focus both press machines through
 * that method. m_pressGuard drops further presses while a machine opens or the download dialog is
 * up; the download notices observed between onEnter and onExit release it and refresh the page.
 * The layout must bind the sprites and nodes before any of this works.
 */
#include "lobby/CMainMenuSceneScrollLayer.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bridge/PlatformService.h"
#include "data/DataCenter.h"
#include "frame/LaunchMachine.h"
#include "frame/SoundEffectControl.h"
#include "frame/TransitionLayer.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutReader.h"
#include "layout/NodeLoader.h"
#include "layout/NodeLoaderLibrary.h"
#include "lobby/CDDScrollViewLayer.h"
#include "lobby/CMainScrollBgLayer.h"
#include "lobby/DownloadLayer.h"
#include "lobby/DownloadResourceClass.h"
#include "lobby/LobbyDialogLayer.h"
#include "lobby/LobbyRoutes.h"
#include "lobby/MainMenuSceneScrollLayer.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "outcome/SlotServices.h"
#include "platform/FileUtils.h"
#include "scene/Actions.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "symbols/Config.h"

namespace {
constexpr int kOffset = DownloadResourceClass::kClassicOffset;
constexpr float kLabelSize = 28;
const eng::Color3B kLabelOutline{28, 15, 20};
// The focus ring's picture round a node of this size.
constexpr float kRingWidth = 286, kRingHeight = 330, kRingPad = 40;

// The page and the hall behind it use the same loader name, so the name is bound to T right before
// each read. The root is cast to T, and a layout whose root is another class is logged and comes
// back as null, which callers must expect.
template <class T>
T* loadLayout(const char* file, const char* loaderName) {
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::createDefault();
    library->registerNodeLoader(loaderName, eng::ClassNodeLoader<T, eng::LayerLoader>::create());
    eng::LayoutReader reader(library);
    T* root = dynamic_cast<T*>(reader.readNodeGraphFromFile(file, nullptr));
    if (!root) eng::log::error("classic lobby: \"%s\" gave no %s", file, loaderName);
    return root;
}

// The anchor is the middle of the top edge, so a label placed at height 0 of its picture hangs
// below it. Null means the label could not be made; the overlays are then shown without text.
eng::LabelTTF* overlayLabel(const std::string& text) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, CMainMenuSceneScrollLayer::kFont, kLabelSize);
    if (!label) return nullptr;
    label->setAnchorPoint({0.5f, 1.0f});
    label->enableStroke(kLabelOutline, 3);
    return label;
}

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }
}  // namespace

// The level is tested before the status: level 19 gives a lock even when the package is ready,
// level 20 with the same package gives Play. Three statuses share Progress because a press is
// ignored in each of them, and a status not named here falls to Wait, where a press offers the
// download.
CMainMenuSceneScrollLayer::MachineState CMainMenuSceneScrollLayer::stateFor(long playerLevel, int status) {
    if (playerLevel < kUnlockLevel) return {Shown::Lock, TOUCH_LEVEL_UNLOCK};
    switch (status) {
        case DOWNLOAD_STATUS_READY:
            return {Shown::Play, TOUCH_LEVEL_PLAY};
        case DOWNLOAD_STATUS_WAIT:
        case DOWNLOAD_STATUS_LOADING:
        case DOWNLOAD_STATUS_LOADED:
            return {Shown::Progress, TOUCH_LEVEL_DOWNLOADING};
        default:
            return {Shown::Wait, TOUCH_LEVEL_DOWNLOAD};
    }
}

// Tags start at 1 and the table at 0, so tag 2 reads entry 1, "Bonus". A tag outside 1 to 4 gives
// an empty string. A change of kMachines needs a matching change of the table, or the index can
// run past its end.
std::string CMainMenuSceneScrollLayer::machineTitle(int tag) {
    static const char* const kTitles[] = {"Jackpot", "Bonus", "Five Free", "Seven Pay"};
    return tag >= 1 && tag <= kMachines ? kTitles[tag - 1] : std::string();
}

// The hall goes into the scene before the view, so the page is drawn over it. A missing hall is
// tolerated, but without the page no view is made and the caller gets null, with the hall possibly
// added already.
CMainMenuSceneScrollLayer* CMainMenuSceneScrollLayer::addTo(eng::Scene* scene) {
    if (CMainScrollBgLayer* bg =
            loadLayout<CMainScrollBgLayer>(CMainScrollBgLayer::kLayout, CMainScrollBgLayer::kLoaderName))
        scene->addChild(bg);
    CMainMenuSceneScrollLayer* page = loadLayout<CMainMenuSceneScrollLayer>(kLayout, kLoaderName);
    if (!page) return nullptr;
    CDDScrollViewLayer* view = CDDScrollViewLayer::create();
    view->setContainer(page, TAG_Direction_Horizontal);
    // The view needs the page's full width to know how far it may scroll.
    view->setScrollLayerWidth(page->getContentSize().width);
    scene->addChild(view);
    return page;
}

bool CMainMenuSceneScrollLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    // The scroll view at the same priority must see every touch too.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// ---------------------------------------------------------------------------
// Binding

bool CMainMenuSceneScrollLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("game_node_levels", eng::Node, m_levels);
    ENG_LAYOUT_MEMBER("menu", eng::Menu, m_menu);
    ENG_LAYOUT_MEMBER("Prom_Node", eng::Node, m_promNode);
    ENG_LAYOUT_MEMBER("transfer_next", eng::MenuItem, m_videoButton);
    int n = 0;
    char rest = 0;
    // The extra %c catches trailing characters: "spr_level3" converts one value and fills
    // m_sprites[2], while "spr_level3x" converts two and is refused. The range check keeps the
    // number inside the array.
    if (std::sscanf(memberName.c_str(), "spr_level%d%c", &n, &rest) == 1 && n >= 1 && n <= kMaxSprites) {
        m_sprites[n - 1] = dynamic_cast<eng::Sprite*>(node);
        if (!m_sprites[n - 1])
            eng::log::error("CMainMenuSceneScrollLayer: member '%s' is a %s, not a sprite", memberName.c_str(),
                            node->getClassName());
        // A node of the wrong class still counts as handled; its slot stays null, and the users of
        // m_sprites test for that.
        return true;
    }
    return false;
}

eng::MenuSelector CMainMenuSceneScrollLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("transfer_next_btn", CMainMenuSceneScrollLayer::transferNextLayerButton);
    return {};
}

void CMainMenuSceneScrollLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // The work below reads the bound members, so it waits for the call about this page itself and
    // ignores those about other nodes.
    if (node != this) return;
    m_gameMode = Config::SharedConfig()->getEnumGameMode();
    // A gap in the layout is only logged. The getters return null for such a machine and the
    // drawing methods skip it.
    for (int t = 1; t <= kMachines; ++t)
        if (!getMachineSprite(t) || !getMachineNode(t))
            eng::log::error(
                "CMainMenuSceneScrollLayer: the layout lacks machine %d (spr_level%d in "
                "game_node_levels)",
                t, t);
    // A menu that swallowed touches would keep drags that begin on its button from the layers
    // behind it.
    if (m_menu) m_menu->setSwallowsTouches(false);
    checkAndUncompress();
    updataLevelScrollView();
    SoundEffectControl::SharedSoundEffectControl()->playBackgroudMusic(kMusic);
}

// ---------------------------------------------------------------------------
// Machines

eng::Node* CMainMenuSceneScrollLayer::getMachineNode(int tag) const {
    // The machine nodes carry tags from 0, so machine 3 is the child with tag 2. Null covers a
    // layout without the levels node as well as a tag out of range.
    return m_levels && tag >= 1 && tag <= kMachines ? m_levels->getChildByTag(tag - 1) : nullptr;
}

eng::Sprite* CMainMenuSceneScrollLayer::getMachineSprite(int tag) const {
    // The bound here is the array's size, not the number of machines, as the layout may bind up to
    // 20 sprites.
    return tag >= 1 && tag <= kMaxSprites ? m_sprites[tag - 1] : nullptr;
}

eng::Node* CMainMenuSceneScrollLayer::getLockOverlay(int tag) const {
    eng::Node* n = getMachineNode(tag);
    return n ? n->getChildByTag(kLockTag) : nullptr;
}

eng::Node* CMainMenuSceneScrollLayer::getDownloadOverlay(int tag) const {
    eng::Node* n = getMachineNode(tag);
    return n ? n->getChildByTag(kDownloadTag) : nullptr;
}

// Found by tags each time, as no pointer to the label is kept; a machine without a badge gives an
// empty string.
std::string CMainMenuSceneScrollLayer::getDownloadText(int tag) const {
    eng::Node* overlay = getDownloadOverlay(tag);
    auto* label = overlay ? dynamic_cast<eng::LabelTTF*>(overlay->getChildByTag(kDownloadLabelTag)) : nullptr;
    return label ? label->getString() : std::string();
}

// Makes the lock at the first need and finds it by its tag afterwards, so repeated refreshes do
// not stack copies. Null means the machine's node or the picture is missing.
eng::Node* CMainMenuSceneScrollLayer::lockOverlay(int tag) {
    if (eng::Node* existing = getLockOverlay(tag)) return existing;
    eng::Node* machine = getMachineNode(tag);
    eng::Sprite* lock = machine ? eng::Sprite::create(kLockPicture) : nullptr;
    if (!lock) return nullptr;
    lock->setAnchorPoint({0.5f, 0.0f});
    lock->setScale(0.5f);
    if (eng::LabelTTF* label = overlayLabel(kLockText)) {
        label->setPosition({lock->getContentSize().width / 2, 0});
        // The lock is drawn at half size and its children shrink with it: 0.5 times 2 brings the
        // text back to its full size, equal to that under the download badge.
        label->setScale(2.0f);
        lock->addChild(label);
    }
    machine->addChild(lock, 1, kLockTag);
    return lock;
}

// Works like lockOverlay: one badge for each machine, made when first needed. Its label gets a tag
// of its own because showDownload and updataDownloadingProg look it up to change the text.
eng::Node* CMainMenuSceneScrollLayer::downloadOverlay(int tag) {
    if (eng::Node* existing = getDownloadOverlay(tag)) return existing;
    eng::Node* machine = getMachineNode(tag);
    eng::Sprite* badge = machine ? eng::Sprite::create(kDownloadPicture) : nullptr;
    if (!badge) return nullptr;
    badge->setAnchorPoint({0.5f, 0.0f});
    if (eng::LabelTTF* label = overlayLabel(kWaitText)) {
        label->setPosition({badge->getContentSize().width / 2, 0});
        badge->addChild(label, 0, kDownloadLabelTag);
    }
    machine->addChild(badge, 1, kDownloadTag);
    return badge;
}

// The badge is only hidden if it exists, while the lock is made on demand. Each of the three show
// methods sets both overlays and the opacity, so a machine can pass from any state to any other.
void CMainMenuSceneScrollLayer::showLock(int tag) {
    if (eng::Node* d = getDownloadOverlay(tag)) d->setVisible(false);
    if (eng::Node* l = lockOverlay(tag)) l->setVisible(true);
    if (eng::Sprite* s = getMachineSprite(tag)) s->setOpacity(kDimOpacity);
}

void CMainMenuSceneScrollLayer::showDownload(int tag, const std::string& text) {
    if (eng::Node* l = getLockOverlay(tag)) l->setVisible(false);
    if (eng::Node* d = downloadOverlay(tag)) {
        d->setVisible(true);
        auto* label = dynamic_cast<eng::LabelTTF*>(d->getChildByTag(kDownloadLabelTag));
        // Empty text means "leave the label alone", which lets an unpacking machine keep its last
        // percentage.
        if (label && !text.empty()) label->setString(text);
    }
    if (eng::Sprite* s = getMachineSprite(tag)) s->setOpacity(kDimOpacity);
}

// Uses the getters that do not create, so a machine that was ready from the start never gets an
// overlay.
void CMainMenuSceneScrollLayer::showPlay(int tag) {
    if (eng::Node* l = getLockOverlay(tag)) l->setVisible(false);
    if (eng::Node* d = getDownloadOverlay(tag)) d->setVisible(false);
    if (eng::Sprite* s = getMachineSprite(tag)) s->setOpacity(255);
}

// Stores the press rule in the classic list, which the last argument selects. clickGameModeByTag
// reads it from there.
void CMainMenuSceneScrollLayer::setTouch(int tag, int status) {
    DataCenter::SharedDataCenter()->setTouchLevelBtnStatusForTag(static_cast<TagTouchLevelBtnStatus>(status), tag,
                                                                 true);
}

// The queue holds one tag for both lobbies, and classic tags are shifted by kOffset. With an
// offset of 100, tag 103 gives machine 3, while 3 or 105 lies outside the classic range and gives
// 0, meaning no classic download.
int CMainMenuSceneScrollLayer::downloadingClassicTag() const {
    const int tag = DataCenter::SharedDataCenter()->getDownloadingTag();
    return tag > kOffset && tag <= kOffset + kMachines ? tag - kOffset : 0;
}

// Safe to repeat at any moment, since everything shown is worked out anew from the level and the
// stored statuses. It also overwrites the press rules, which is how a machine marked as
// downloading by a press returns to its real state after a cancelled dialog.
void CMainMenuSceneScrollLayer::updataLevelScrollView() {
    DataCenter* data = DataCenter::SharedDataCenter();
    const long level = data->getCurrLevelIdx();
    for (int t = 1; t <= kMachines; ++t) {
        const int status = data->getDownloadStatusForTag(t, true);
        const MachineState s = stateFor(level, status);
        switch (s.shown) {
            case Shown::Lock:
                showLock(t);
                break;
            case Shown::Wait:
                showDownload(t, kWaitText);
                break;
            case Shown::Progress:
                // A finished package being unpacked keeps the figure it had.
                showDownload(t, status == DOWNLOAD_STATUS_LOADED ? std::string() : std::string("0%"));
                break;
            case Shown::Play:
                showPlay(t);
                break;
        }
        setTouch(t, s.touch);
    }
    // Must follow the loop, which has just written "0%" on a loading machine; this puts the real
    // figure there at once instead of on the next tick.
    updataDownloadingProg();
    placeFocusRing();
}

// Runs on every tick but does work only for a classic machine whose status is loading. It never
// makes a badge: until updataLevelScrollView has made one there is no label to write to.
void CMainMenuSceneScrollLayer::updataDownloadingProg(float) {
    const int t = downloadingClassicTag();
    if (t == 0 || DataCenter::SharedDataCenter()->getDownloadStatusForTag(t, true) != DOWNLOAD_STATUS_LOADING) return;
    eng::Node* overlay = getDownloadOverlay(t);
    auto* label = overlay ? dynamic_cast<eng::LabelTTF*>(overlay->getChildByTag(kDownloadLabelTag)) : nullptr;
    if (!label) return;
    // The longest int takes 11 characters with its sign, so with the percent sign and the
    // terminator 13 of the 16 are used.
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", DownloadResourceClass::shared()->getProgress());
    // The label is touched only when the figure has changed, since most ticks bring the same one.
    if (label->getString() != text) label->setString(text);
}

void CMainMenuSceneScrollLayer::checkAndUncompress() { DownloadResourceClass::shared()->checkAndUncompress(); }

// ---------------------------------------------------------------------------
// Presses

void CMainMenuSceneScrollLayer::clickGameModeByTag(int s) {
    // Each path below must either free the guard or leave that to a later event. One that does
    // neither leaves the page deaf to presses.
    if (m_pressGuard) return;
    m_pressGuard = true;
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
    if (s == kPromTag) {
        const auto& trackers = MainMenuSceneScrollLayer::getPromotion().trackers;
        const int index = MainMenuSceneScrollLayer::getPromotionIndex();
        // The index comes from elsewhere and the list may be empty or shorter, so it is checked
        // before use.
        if (index >= 0 && index < static_cast<int>(trackers.size()))
            PlatformService::shared().promAction(trackers[static_cast<size_t>(index)]);
        m_pressGuard = false;
        return;
    }
    // Sprite tags start at 0 and classic tags at 1: a sprite with tag 2 is machine 3. The model
    // lookup further down takes the sprite's tag, not this one.
    const int t = s + 1;
    if (t < 1 || t > kMachines) {
        m_pressGuard = false;
        return;
    }
    DataCenter* data = DataCenter::SharedDataCenter();
    // The rule comes from the store rather than from stateFor, so it is the one written at the
    // last refresh or press.
    const TagTouchLevelBtnStatus status = data->getTouchLevelBtnStatus(t, true);
    data->setCurrTouchLevelIdxTag(t, true);
    eng::recordEvent("classic_press", nlohmann::json{{"tag", t}, {"touch", static_cast<int>(status)}});
    switch (status) {
        case TOUCH_LEVEL_PLAY: {
            const int model = Config::getClassicalGameMode(s);
            eng::log::info("classic lobby: machine %d opens model %d", t, model);
            // The guard holds until the scene goes; a machine that cannot
            // open leaves the lobby as it was.
            if (!LaunchMachine::openClassicModel(SlotServices::shared(), model)) {
                // Without this release a failed opening would leave the page refusing every later
                // press.
                Config::SharedConfig()->setEnumGameMode(GAME_MODE_CLASSICAL);
                m_pressGuard = false;
            }
            break;
        }
        case TOUCH_LEVEL_UNLOCK:
            post("unlock_new_level");
            m_pressGuard = false;
            break;
        case TOUCH_LEVEL_DOWNLOAD:
            // The guard stays set while the dialog is up. The download notices and the dialog's
            // cancel notice, all observed in onEnter, free it.
            setTouch(t, TOUCH_LEVEL_DOWNLOADING);
            // Over this lobby's own scene: while the fade that brought it
            // in still runs, the running scene is the fade.
            LobbyRoutes::showDownloadDialog(root());
            break;
        case TOUCH_LEVEL_DOWNLOADING:
            // A running or queued download takes no action beyond the click sound.
            m_pressGuard = false;
            break;
    }
}

// The arrow, Escape and Enter with the focus at 0 all leave this way. The mode and the target
// screen are stored before the transition scene is made. The guard is not tested here, so the key
// handlers test it themselves.
void CMainMenuSceneScrollLayer::transferNextLayerButton(eng::Ref*) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound);
    Config* config = Config::SharedConfig();
    config->setEnumGameMode(GAME_MODE_VIDEO);
    config->setCurrGoScreen(TAG_SCREEN_MAP);
    DataCenter::SharedDataCenter()->setIsBackToMap(true);
    eng::Director::getInstance()->replaceScene(TransitionLayer::scene());
}

// ---------------------------------------------------------------------------
// Download news

void CMainMenuSceneScrollLayer::starDownload() {
    // Every download notice gets the same treatment: the guard set by the press that opened the
    // dialog is freed, and the page is drawn from the store instead of from anything the notice
    // carries.
    m_pressGuard = false;
    updataLevelScrollView();
}

void CMainMenuSceneScrollLayer::waitDownload() {
    m_pressGuard = false;
    updataLevelScrollView();
}

void CMainMenuSceneScrollLayer::followDownload() {
    m_pressGuard = false;
    updataLevelScrollView();
}

void CMainMenuSceneScrollLayer::downloadOver() {
    m_pressGuard = false;
    updataLevelScrollView();
}

void CMainMenuSceneScrollLayer::cleanDownload() {
    // The failed machine and everything queued are back at "not
    // downloaded" in the store already.
    m_pressGuard = false;
    updataLevelScrollView();
}

// ---------------------------------------------------------------------------
// Promotion

void CMainMenuSceneScrollLayer::enablePromBtn() {
    m_pressGuard = false;
    // Besides a running promotion this needs map layer type 0 and a bound node. The flag turns a
    // repeated notice away, so the timer is started once.
    if (!MainMenuSceneScrollLayer::getPromotion().on || DataCenter::SharedDataCenter()->getMapLayerType() != 0 ||
        m_bIsRunSchedulePromFlag || !m_promNode)
        return;
    m_promNode->setVisible(true);
    m_bIsRunSchedulePromFlag = true;
    // Called directly because the timer's first call comes only after kPromInterval, 15 seconds.
    changePromPic();
    schedule(&CMainMenuSceneScrollLayer::changePromPic, kPromInterval);
}

void CMainMenuSceneScrollLayer::changePromPic(float) {
    const auto& pictures = MainMenuSceneScrollLayer::getPromotion().pictures;
    if (pictures.empty() || !m_promNode) return;
    const int index = (MainMenuSceneScrollLayer::getPromotionIndex() + 1) % static_cast<int>(pictures.size());
    m_promNode->removeAllChildren();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + "prom_" + pictures[static_cast<size_t>(index)] + ".png";
    // With no file for the picture the node stays empty, the old picture having been removed, and
    // there is nothing to tap until a later change finds one.
    if (!files.isFileExist(path)) return;
    if (eng::Sprite* picture = eng::Sprite::create(path)) {
        // ccTouchEnded finds the picture by this tag, and the same number tells clickGameModeByTag
        // that the press is for the promotion.
        picture->setTag(kPromTag);
        m_promNode->addChild(picture);
    }
}

// ---------------------------------------------------------------------------
// On stage

void CMainMenuSceneScrollLayer::onEnter() {
    eng::Layer::onEnter();
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    // The callbacks hold a bare pointer to this page, so onExit has to remove them before the page
    // can go.
    nc->addObserver(this, "star_level_dowload", [this](eng::Ref*) { starDownload(); });
    nc->addObserver(this, "wait_level_download", [this](eng::Ref*) { waitDownload(); });
    nc->addObserver(this, "push_level_dowload", [this](eng::Ref*) { followDownload(); });
    nc->addObserver(this, "classical_download_over", [this](eng::Ref*) { downloadOver(); });
    nc->addObserver(this, "clean_level_download", [this](eng::Ref*) { cleanDownload(); });
    nc->addObserver(this, "enable_prom_btn", [this](eng::Ref*) { enablePromBtn(); });
    // Closed without a download: the machine offers it again.
    nc->addObserver(this, DownloadLayer::kCancelled, [this](eng::Ref*) {
        m_pressGuard = false;
        updataLevelScrollView();
    });
    DataCenter::SharedDataCenter()->setLevelInitOk(true);
    DownloadResourceClass::addReadyMachinesToSearch();
    schedule(&CMainMenuSceneScrollLayer::updataDownloadingProg, 0);
    // The ring is made once and kept if the page enters again. If its picture cannot be loaded the
    // focus stays where it was and the keys work without a visible ring.
    if (!m_focusRing && (m_focusRing = eng::Sprite::create(kFocusPicture))) {
        addChild(m_focusRing, kFocusZOrder);
        // One pulse takes 1.2 seconds, 0.6 down to opacity 140 and 0.6 back to 255, repeated
        // without end.
        m_focusRing->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.6f, 140), eng::FadeTo::create(0.6f, 255))));
        m_focus = 1;
    }
    // The refresh during loading came before the ring existed and could not place it, so it is
    // placed here.
    placeFocusRing();
    if (eng::isRecording()) {
        nlohmann::json machines = nlohmann::json::array();
        for (int t = 1; t <= kMachines; ++t) {
            eng::Node* lock = getLockOverlay(t);
            eng::Node* badge = getDownloadOverlay(t);
            // Reads the visible overlays rather than the store, so the record tells what is on
            // screen: "lock", the badge's text such as "45%", or "play".
            machines.push_back(lock && lock->isVisible()     ? "lock"
                               : badge && badge->isVisible() ? getDownloadText(t)
                                                             : "play");
        }
        eng::recordEvent("classic_lobby", nlohmann::json{{"level", DataCenter::SharedDataCenter()->getCurrLevelIdx()},
                                                         {"machines", machines}});
    }
}

void CMainMenuSceneScrollLayer::onExit() {
    // Undoes what onEnter registered; otherwise a notice could reach a page that has left the
    // stage, and a new entry would register each callback again.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unschedule(&CMainMenuSceneScrollLayer::updataDownloadingProg);
    unschedule(&CMainMenuSceneScrollLayer::changePromPic);
    eng::Layer::onExit();
}

// Accepts every touch, wherever it falls, because only an accepted touch brings the matching end,
// where tap and drag are told apart.
bool CMainMenuSceneScrollLayer::ccTouchBegan(eng::Touch* touch) {
    m_touchStart = touch->getLocation();
    return true;
}

void CMainMenuSceneScrollLayer::ccTouchEnded(eng::Touch* touch) {
    const eng::Vec2 at = touch->getLocation();
    // The straight distance counts: a move of 30 across and 40 up is exactly 50 and already a
    // drag.
    if (std::hypot(at.x - m_touchStart.x, at.y - m_touchStart.y) >= kTapDistance) return;
    for (int t = 1; t <= kMaxSprites; ++t) {
        eng::Sprite* s = m_sprites[t - 1];
        if (!s || !s->getParent() || !s->isVisible()) continue;
        // A bounding box is given in the parent's space, so the point is converted to the parent
        // of this sprite and not to the page.
        if (s->boundingBox().containsPoint(s->getParent()->convertToNodeSpace(at))) {
            // Only the four machines can hold the focus; a tap on a further sprite leaves the ring
            // alone.
            m_focus = t <= kMachines ? t : m_focus;
            placeFocusRing();
            clickGameModeByTag(s->getTag());
        }
    }
    if (m_promNode && m_promNode->isVisible())
        if (eng::Node* picture = m_promNode->getChildByTag(kPromTag))
            if (picture->boundingBox().containsPoint(m_promNode->convertToNodeSpace(at))) clickGameModeByTag(kPromTag);
}

// ---------------------------------------------------------------------------
// Keys and focus

eng::Node* CMainMenuSceneScrollLayer::root() {
    // The topmost ancestor is the scene this page was added to, or the page itself while it has no
    // parent.
    eng::Node* n = this;
    while (n->getParent()) n = n->getParent();
    return n;
}

bool CMainMenuSceneScrollLayer::dialogOpen() const {
    const eng::Node* root = this;
    while (root->getParent()) root = root->getParent();
    // Only direct children of the root are examined, so a dialog must be added right there, as the
    // download dialog is handed root(), to hold back the keys.
    for (const eng::Node* n : root->getChildren())
        if (dynamic_cast<const LobbyDialogLayer*>(n)) return true;
    return false;
}

bool CMainMenuSceneScrollLayer::keyClaimed(eng::KeyCode key) {
    // Escape here is the way back to the video lobby, not the quit question.
    return key == eng::KeyCode::Back && !dialogOpen();
}

void CMainMenuSceneScrollLayer::keyBackClicked() {
    // The guard test keeps Escape from replacing the scene while a machine is opening.
    if (m_pressGuard || dialogOpen()) return;
    transferNextLayerButton();
}

void CMainMenuSceneScrollLayer::keyPressed(eng::KeyCode key) {
    if (dialogOpen()) return;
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

// The focus runs from 0, the arrow, to 4 and stops at both ends without wrapping. The halfway test
// is m_focus > 2, so 0 to 2 ask for one end of the page and 3 and 4 for the other.
void CMainMenuSceneScrollLayer::moveFocus(int step) {
    const int next = m_focus + step;
    if (next < 0 || next > kMachines) return;
    m_focus = next;
    placeFocusRing();
    // The page rests at one of its ends: the one that shows the focus.
    if (CDDScrollViewLayer* view = scrollView()) view->snapToEnd(m_focus > kMachines / 2);
}

void CMainMenuSceneScrollLayer::activateFocus() {
    if (m_focus == 0) {
        if (!m_pressGuard) transferNextLayerButton();
        return;
    }
    // Focus 3 becomes sprite tag 2, which clickGameModeByTag turns back into machine 3.
    clickGameModeByTag(m_focus - 1);
}

void CMainMenuSceneScrollLayer::placeFocusRing() {
    if (!m_focusRing) return;
    eng::Node* target = m_focus == 0 ? static_cast<eng::Node*>(m_videoButton) : getMachineSprite(m_focus);
    // A target without a parent has no place on screen, so the ring is hidden and nothing further
    // is computed.
    m_focusRing->setVisible(target && target->getParent());
    if (!target || !target->getParent()) return;
    // The target may sit at any depth, so its position goes from its parent's space to the world
    // and from there into the page's, where the ring is a child.
    m_focusRing->setPosition(convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition())));
    const eng::Size size = target->getContentSize();
    // The ring's picture is stretched to the target's scaled size plus the padding: a target 246
    // wide at scale 1 gives (246 + 40) / 286 = 1, and a wider one stretches it.
    m_focusRing->setScaleX((size.width * target->getScaleX() + kRingPad) / kRingWidth);
    m_focusRing->setScaleY((size.height * target->getScaleY() + kRingPad) / kRingHeight);
}

// Null while the page's parent is no such view; moveFocus then moves only the ring.
CDDScrollViewLayer* CMainMenuSceneScrollLayer::scrollView() const {
    return dynamic_cast<CDDScrollViewLayer*>(getParent());
}
