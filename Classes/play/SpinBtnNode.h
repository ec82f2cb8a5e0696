// The spin button of a video machine: the themed button, the SPIN / AUTO /
// FREE SPINS word over it and the free spins left. Pressing it posts
// "touch_spin_btn"; holding it switches to automatic spins.
#pragma once
#include <string>

#include "scene/Node.h"

namespace eng {
class LabelAtlas;
class MenuItemSprite;
class Sprite;
class Touch;
}  // namespace eng
class DataCenter;
class GameLineLogic;
class ReelHost;
class SoundEffectControl;
class SpinBtn;

class SpinBtnNode : public eng::Node {
public:
    static constexpr const char* kTouchSpinBtn = "touch_spin_btn";
    static constexpr const char* kAutoSpinOver = "auto_spin_over";
    static constexpr const char* kOverAutoSpinGenerator = "over_auto_spin_generator";
    static constexpr const char* kShowFreeSpinNum = "show_free_spin_num";
    static constexpr float kPressedScale = 0.98f;

    // levelName is the machine's art name (sLevelName); data keeps the spin
    // mode, lines the free spins left.
    static SpinBtnNode* create(const std::string& levelName, DataCenter& data, GameLineLogic& lines,
                               SoundEffectControl& sound);
    SpinBtnNode(const std::string& levelName, DataCenter& data, GameLineLogic& lines, SoundEffectControl& sound);
    ~SpinBtnNode() override;
    bool init() override;
    const char* getClassName() const override { return "SpinBtnNode"; }

    void setGameLayer(ReelHost* playLayer) { m_gameLayer = playLayer; }
    ReelHost* getGameLayer() const { return m_gameLayer; }

    // Another layer presses and releases the button (the play screen's shield).
    void touchBegin(eng::Touch* touch);
    void touchEnd(eng::Touch* touch);

    void onEnter() override;
    void onExit() override;

    // Automatic spins left in a counted series on the button; below 0 none
    // (an open-ended series, or none running).
    void showAutoSpinsLeft(int left);
    int getAutoSpinsShown() const { return m_autoLeft; }

    SpinBtn* getSpinBtn() const { return m_btn; }
    eng::MenuItemSprite* getItem() const { return m_item; }
    eng::Sprite* getWord() const { return m_word; }
    const std::string& getWordPicture() const { return m_wordPicture; }
    eng::LabelAtlas* getFreeSpinNumber() const { return m_number; }

private:
    void onAutoSpinStar();
    void onAutoSpinOver();
    void onShowFreeSpinNum();
    void showWord(const std::string& picture);

    std::string m_levelName;
    DataCenter& m_data;
    GameLineLogic& m_lines;
    SoundEffectControl& m_sound;
    ReelHost* m_gameLayer = nullptr;
    SpinBtn* m_btn = nullptr;  // children
    eng::MenuItemSprite* m_item = nullptr;
    eng::Sprite* m_word = nullptr;
    eng::LabelAtlas* m_number = nullptr;
    std::string m_wordPicture;
    int m_autoLeft = -1;
};
