// One page of the lobby map: the machines (big levels) along the road, each
// showing its play, lock or download button by the player's level and the
// machine's download status; the level points with a mark on each one
// passed; the arrows to the neighbouring pages; the promotion billboard on
// the first page.
//
// On the desktop a gold focus ring stands on one machine (or arrow): Left
// and Right move it (again and again while held) and scroll the map to keep
// it in view, Return presses it. It starts on the player's current machine, or on the arrow towards
// it when that machine is on another page.
#pragma once
#include <string>
#include <vector>

#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class LabelAtlas;
class MenuItem;
class Sprite;
}  // namespace eng
class DDScrollViewLayer;

class MainMenuSceneScrollLayer : public eng::Layer,
                                 public eng::LayoutMemberAssigner,
                                 public eng::LayoutSelectorResolver,
                                 public eng::LayoutNodeListener {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr int kMaxBigLevels = 8;
    static constexpr int kPromTag = 99;
    static constexpr int kMarkZOrder = 100;
    static constexpr int kFocusZOrder = 150;
    static constexpr float kPromInterval = 15.0f;
    // Kept between a focused button and the window's edge.
    static constexpr float kFocusMargin = 60.0f;
    // Finger distance Left or Right scrolls when the focus cannot move on.
    static constexpr float kKeyScrollStep = 320.0f;
    // A held Left or Right moves on after this, then at this pace.
    static constexpr float kKeyRepeatDelay = 0.4f;
    static constexpr float kKeyRepeatInterval = 0.15f;
    static constexpr const char* kMarkPicture = "lottery_treasure_box_icon.png";
    static constexpr const char* kFocusPicture = "lobby_focus_ring.png";
    static constexpr const char* kDigitSheet = "download_num.png";
    static constexpr const char* kClickSound = "sound_slots_click.mp3";

    // What the remote configuration says about the promotion; its index
    // moves on with every picture shown.
    struct Promotion {
        bool on = false;
        std::vector<std::string> pictures;  // "prom_<name>.png" in the writable directory
        std::vector<std::string> trackers;  // the link of each promoted game, by picture
    };
    static void setPromotion(Promotion promotion);
    static const Promotion& getPromotion();
    static int getPromotionIndex();

    static MainMenuSceneScrollLayer* create() { return eng::createAutoreleased<MainMenuSceneScrollLayer>(); }
    bool init() override;
    const char* getClassName() const override { return "MainMenuSceneScrollLayer"; }

    void levelButton(eng::Ref* sender);
    void transferNextLayerButton(eng::Ref* sender = nullptr);
    void transferBeforeLayerButton(eng::Ref* sender = nullptr);
    void comingSoonButton(eng::Ref* sender = nullptr);
    void updataLevelScrollView();
    void showLevelPlayBtn(int i);
    void showLevelLockBtn(int i);
    void showDownloadBtn(int i);
    // The running download's "NN%" on its machine's badge.
    void showDownloadProgress(float dt = 0);
    void drawSmallLevelPoint();
    void displayPromStatus();
    void enablePromBtn();
    void changePromPic(float dt = 0);

    // Keyboard focus.
    void moveFocus(int step);
    void activateFocus();
    // The focused button, or null.
    eng::MenuItem* getFocusedItem() const;
    eng::Sprite* getFocusRing() const { return m_focusRing; }

    // Big level i of the page (0-based): its three buttons and two labels.
    int getBigLevelCount() const { return m_levelCount; }
    eng::MenuItem* getPlayButton(int i) const;
    eng::MenuItem* getLockButton(int i) const;
    eng::MenuItem* getDownloadButton(int i) const;
    // The one of the three that shows, or null.
    eng::MenuItem* getShownButton(int i) const;
    eng::LabelAtlas* getUnlockLevelLabel(int i) const;
    eng::LabelAtlas* getProgressLabel(int i) const;
    const std::vector<eng::Node*>& getGradeArray() const { return m_gradeArray; }
    const std::vector<eng::Node*>& getPassedMarks() const { return m_marks; }
    eng::MenuItem* getNextButton() const { return m_next; }
    eng::MenuItem* getBeforeButton() const { return m_before; }
    eng::MenuItem* getComingSoonButton() const { return m_comingSoon; }
    eng::MenuItem* getPromButton() const { return m_prom; }
    eng::Node* getPromNode() const { return m_promNode; }
    bool isPromotionRunning() const { return m_bIsRunSchedulePromFlag; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
    void keyPressed(eng::KeyCode key) override;
    void keyDown(eng::KeyCode key) override;
    void keyUp(eng::KeyCode key) override;
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

private:
    struct BigLevel {
        eng::MenuItem* play = nullptr;  // the buttons are in the tree below this layer
        eng::MenuItem* lock = nullptr;
        eng::MenuItem* download = nullptr;
        eng::LabelAtlas* unlockLevel = nullptr;
        eng::LabelAtlas* progress = nullptr;
    };
    // A place the focus can stand: an arrow, a machine, the coming-soon sign.
    enum class Slot { Before, Level, After };
    struct FocusSlot {
        Slot kind;
        int index;
    };
    void show(int i, eng::MenuItem* item);
    void makeLabels(int i);
    std::vector<FocusSlot> focusSlots() const;
    eng::MenuItem* itemOf(const FocusSlot& slot) const;
    void startFocus();
    void setFocus(size_t slot);
    void placeFocusRing();
    bool isOnScreen(eng::MenuItem* item) const;
    void keepInView(eng::MenuItem* item, bool smooth);
    DDScrollViewLayer* scrollView() const;
    // The window shows page x from -offset to -offset + width.
    float viewOffset() const;
    bool busy() const;
    void repeatHeldKey(float dt);

    BigLevel m_levels[kMaxBigLevels];
    int m_levelCount = 0;
    int m_page = 0;
    eng::Node* m_levelPoint = nullptr;
    eng::MenuItem* m_prom = nullptr;
    eng::Node* m_promNode = nullptr;
    eng::MenuItem* m_next = nullptr;
    eng::MenuItem* m_before = nullptr;
    eng::MenuItem* m_comingSoon = nullptr;
    std::vector<eng::Node*> m_gradeArray;  // children of "level_point"
    std::vector<eng::Node*> m_marks;
    bool m_bIsRunSchedulePromFlag = false;
    eng::Sprite* m_focusRing = nullptr;
    size_t m_focus = 0;
    bool m_focusStarted = false;
    eng::Vec2 m_touchStart;
    int m_heldStep = 0;  // -1 Left held, 1 Right held
};
