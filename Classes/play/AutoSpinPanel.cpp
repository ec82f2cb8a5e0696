/*
 * Puts up a modal panel with rows of choices and hands the picked settings to a callback. Taps and
 * arrow keys change m_row and m_choice, and refresh() redraws the pills and the focus bar from
 * those two, so a change shows only once refresh() has run. START, Enter, the cross and the back
 * key all end in finish(), which acts once: it reads the settings, takes the panel off its parent
 * and then calls either the start or the close callback.
 */
#include "play/AutoSpinPanel.h"

#include <algorithm>
#include <string>

#include "frame/SoundEffectControl.h"
#include "nodes/LabelBMFont.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "scene/ActionEase.h"
#include "scene/Actions.h"
#include "scene/Director.h"

namespace {

constexpr const char* kPanel = "ui_panel.png";
constexpr const char* kRibbon = "ui_title_ribbon.png";
constexpr const char* kTitleFont = "gold_font_42pt.fnt";
constexpr const char* kBodyFont = "DejaVuSans-Bold.ttf";
constexpr const char* kClickSound = "sound_slots_click.mp3";
constexpr const char* kChoiceOff = "ui_btn_blank_blue";
constexpr const char* kChoiceOn = "ui_btn_blank_green";
constexpr float kPanelHeight = 600;
constexpr float kChoiceScale = 0.6f;
constexpr float kChoiceGap = 168;
constexpr float kFocusWidth = 840;
constexpr float kFocusHeight = 104;

const char* rowTitle(int row) {
    switch (row) {
        case 0:
            return "Spins";
        case 1:
            return "Stop when one win is above";
        default:
            return "Stop when the balance falls below";
    }
}

// The special values differ by row: kUntilStopped is looked for in row 0 only, kOff in the others.
// A plain 50 reads "50" in row 0 and "50x BET" elsewhere.
std::string choiceText(int row, int v) {
    if (row == 0) return v == AutoSpinPlan::kUntilStopped ? "UNTIL STOP" : std::to_string(v);
    return v == AutoSpinPlan::kOff ? "OFF" : std::to_string(v) + "x BET";
}

// The holder takes the size of its face, and face and word are both centred from that size. A
// pressed word sits 4 units lower than a resting one, to follow the face.
eng::Node* pillPicture(const std::string& word, bool on, bool down) {
    auto* holder = eng::Node::create();
    eng::Sprite* face = eng::Sprite::create(std::string(on ? kChoiceOn : kChoiceOff) + (down ? "_down.png" : ".png"));
    const eng::Size size = face->getContentSize();
    holder->setContentSize(size);
    face->setPosition(size.width / 2, size.height / 2);
    holder->addChild(face, 0);
    eng::LabelTTF* text = eng::LabelTTF::create(word, kBodyFont, 34);
    text->setFontFillColor(eng::Color3B(255, 250, 235));
    text->enableStroke(eng::Color3B(28, 15, 20), 3);
    // The face's middle sits a little above its box: the shadow is below.
    text->setPosition(size.width / 2 - 2, size.height / 2 + (down ? -2 : 2));
    // Leaves 20 units free on each side and only ever shrinks the word: on a face 240 wide the
    // room is 200, so a word 250 wide is scaled to 0.8.
    const float room = size.width - 40;
    if (text->getContentSize().width > room) text->setScale(room / text->getContentSize().width);
    holder->addChild(text, 1);
    return holder;
}

void click() { SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kClickSound); }

}  // namespace

const std::vector<int>& AutoSpinPanel::choicesOf(int row) {
    if (row == 0) return AutoSpinPlan::spinChoices();
    if (row == 1) return AutoSpinPlan::winAboveChoices();
    return AutoSpinPlan::balanceBelowChoices();
}

AutoSpinPanel* AutoSpinPanel::create(StartFn onStart, std::function<void()> onClose) {
    auto* layer = new AutoSpinPanel(std::move(onStart), std::move(onClose));
    if (!layer->init()) {
        // Not yet autoreleased at this point, so a failed panel has to be deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

AutoSpinPanel::AutoSpinPanel(StartFn onStart, std::function<void()> onClose)
    : m_onStart(std::move(onStart)), m_onClose(std::move(onClose)) {}

bool AutoSpinPanel::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(true);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    build();
    return true;
}

void AutoSpinPanel::build() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::LayerColor::create(eng::Color4B(12, 4, 20, 150)), 0);

    auto* panel = eng::Node::create();
    panel->setPosition(win.width / 2, win.height / 2);
    // Shrinks the panel on low windows and never enlarges it: a height of 480 gives 450 / 600 =
    // 0.75, and from 630 upwards it stays 1.
    const float fit = std::min(1.0f, (win.height - 30) / kPanelHeight);
    addChild(panel, 1);
    panel->addChild(eng::Sprite::create(kPanel), 0);

    eng::Sprite* ribbon = eng::Sprite::create(kRibbon);
    ribbon->setPosition(0, 262);
    panel->addChild(ribbon, 1);
    eng::LabelBMFont* title = eng::LabelBMFont::create("AUTO SPIN", kTitleFont);
    title->setPosition(0, 270);
    panel->addChild(title, 2);

    m_focus = eng::LayerColor::create(eng::Color4B(255, 214, 90, 60), kFocusWidth, kFocusHeight);
    panel->addChild(m_focus, 1);

    eng::Menu* menu = eng::Menu::create();
    menu->setTouchPriority(kMenuPriority);
    menu->setPosition(0, 0);
    panel->addChild(menu, 3);

    for (int row = 0; row < kRows; ++row) {
        // Rows run downwards from the panel's centre: 150, 32, -86.
        const float y = 150 - 118 * static_cast<float>(row);
        m_rowY[static_cast<size_t>(row)] = y;
        eng::LabelTTF* label = eng::LabelTTF::create(rowTitle(row), kBodyFont, 24);
        label->setFontFillColor(eng::Color3B(255, 236, 170));
        label->enableStroke(eng::Color3B(28, 15, 20), 2);
        label->setPosition(0, y + 30);
        panel->addChild(label, 2);
        const std::vector<int>& choices = choicesOf(row);
        // Centres the row on x = 0. Five choices start at -168 * 4 / 2 = -336 and end at +336. The
        // list must not be empty, because size() - 1 is unsigned and would wrap.
        const float left = -kChoiceGap * static_cast<float>(choices.size() - 1) / 2;
        for (size_t i = 0; i < choices.size(); ++i) {
            const int index = static_cast<int>(i);
            // Built in the unselected look; the refresh() that ends build() colours the chosen
            // ones.
            auto* item = eng::MenuItemSprite::create(pillPicture(choiceText(row, choices[i]), false, false),
                                                     pillPicture(choiceText(row, choices[i]), false, true),
                                                     [this, row, index](eng::Ref*) {
                                                         click();
                                                         // Set before choose(), whose refresh() then moves
                                                         // the focus bar to the tapped row as well.
                                                         m_row = row;
                                                         choose(row, index);
                                                     });
            item->setScale(kChoiceScale);
            item->setPosition(left + kChoiceGap * static_cast<float>(i), y - 18);
            menu->addChild(item);
            // Pushed in the order of choicesOf(row), since refresh() and choiceItem() find an item
            // by its choice index.
            m_items[static_cast<size_t>(row)].push_back(item);
        }
    }

    auto* go = eng::MenuItemSprite::create(pillPicture("START", true, false), pillPicture("START", true, true),
                                           [this](eng::Ref*) {
                                               click();
                                               start();
                                           });
    go->setTag(kStartTag);
    go->setPosition(0, -232);
    menu->addChild(go);
    auto* cross = eng::MenuItemImage::create("close_game.png", "close_game_down.png", [this](eng::Ref*) {
        click();
        close();
    });
    cross->setTag(kCloseTag);
    cross->setScale(0.8f);
    cross->setPosition(410, 250);
    menu->addChild(cross);

    // Has to come after the loop and after m_focus is made: it indexes the items of every row and
    // places the bar.
    refresh();
    // Both ends of the pop-in are measured against fit, so a shrunken panel also grows from 85% of
    // its final size.
    panel->setScale(0.85f * fit);
    panel->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.2f, fit)));
}

void AutoSpinPanel::refresh() {
    for (int row = 0; row < kRows; ++row) {
        const std::vector<int>& choices = choicesOf(row);
        for (size_t i = 0; i < choices.size(); ++i) {
            const bool on = static_cast<int>(i) == m_choice[static_cast<size_t>(row)];
            eng::MenuItemSprite* item = m_items[static_cast<size_t>(row)][i];
            // Both pictures are replaced, so a chosen pill stays green while it is held down.
            item->setNormalImage(pillPicture(choiceText(row, choices[i]), on, false));
            item->setSelectedImage(pillPicture(choiceText(row, choices[i]), on, true));
        }
    }
    const float y = m_rowY[static_cast<size_t>(m_row)];
    // The bar is placed by its lower left corner. For the first row, y = 150 gives 150 - 18 - 52 +
    // 12 = 92, so it spans 92 to 196 and takes in the pills at 132 and the title at 180.
    m_focus->setPosition(-kFocusWidth / 2, y - 18 - kFocusHeight / 2 + 12);
}

// Turns choice indices into values. The indices are used unchecked and rely on choose() keeping
// them in range.
AutoSpinPlan::Settings AutoSpinPanel::chosen() const {
    AutoSpinPlan::Settings s;
    s.iSpins = choicesOf(0)[static_cast<size_t>(m_choice[0])];
    s.iWinAboveBets = choicesOf(1)[static_cast<size_t>(m_choice[1])];
    s.iBalanceBelowBets = choicesOf(2)[static_cast<size_t>(m_choice[2])];
    return s;
}

void AutoSpinPanel::choose(int row, int index) {
    if (row < 0 || row >= kRows) return;
    const int n = static_cast<int>(choicesOf(row).size());
    // An index past either end sticks to the nearest choice; clamping needs at least one choice in
    // the row.
    m_choice[static_cast<size_t>(row)] = std::clamp(index, 0, n - 1);
    refresh();
}

// Gives null for a row or index out of range, and for every index before build() has filled the
// row.
eng::MenuItemSprite* AutoSpinPanel::choiceItem(int row, int index) const {
    if (row < 0 || row >= kRows) return nullptr;
    const auto& items = m_items[static_cast<size_t>(row)];
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
}

void AutoSpinPanel::start() { finish(true); }

void AutoSpinPanel::close() { finish(false); }

void AutoSpinPanel::finish(bool started) {
    // A second START, close or key after the first is ignored, so at most one callback runs, and
    // once.
    if (m_closed) return;
    m_closed = true;
    const AutoSpinPlan::Settings settings = chosen();
    // Kept alive until the callback is done.
    eng::RefPtr<AutoSpinPanel> self(this);
    // Both callbacks leave the panel before it is removed, and run only after that, so they find
    // it already off its parent.
    StartFn onStart = std::move(m_onStart);
    std::function<void()> onClose = std::move(m_onClose);
    removeFromParent();
    if (started && onStart) onStart(settings);
    if (!started && onClose) onClose();
}

void AutoSpinPanel::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kShieldPriority, true);
}

// Claims every touch; with swallowing on, a tap on the dimmed surround neither reaches what lies
// below nor closes the panel.
bool AutoSpinPanel::ccTouchBegan(eng::Touch*) { return true; }

// While open, the panel claims even the keys that keyPressed() ignores; once finish() has run it
// claims none.
bool AutoSpinPanel::keyClaimed(eng::KeyCode) { return !m_closed; }

void AutoSpinPanel::keyPressed(eng::KeyCode key) {
    const int n = static_cast<int>(choicesOf(m_row).size());
    const int at = m_choice[static_cast<size_t>(m_row)];
    switch (key) {
        case eng::KeyCode::Enter:
            start();
            break;
        case eng::KeyCode::Up:
            // Adding kRows - 1 steps back without going negative: with three rows, row 0 goes to
            // (0 + 2) % 3 = 2.
            m_row = (m_row + kRows - 1) % kRows;
            refresh();
            break;
        case eng::KeyCode::Down:
            m_row = (m_row + 1) % kRows;
            refresh();
            break;
        case eng::KeyCode::Left:
            // Wraps round here, because choose() would stop at the ends: with four choices, Left
            // from 0 gives 3.
            choose(m_row, (at + n - 1) % n);
            break;
        case eng::KeyCode::Right:
            choose(m_row, (at + 1) % n);
            break;
        default:
            break;
    }
}

void AutoSpinPanel::keyBackClicked() { close(); }
