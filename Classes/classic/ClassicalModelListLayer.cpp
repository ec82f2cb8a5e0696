/*
 * Shows a panel with one button per classic model plus Close, and sends each press through
 * choose(). init() tags each item with its model number or kCloseTag, and the press handler reads
 * that tag back, so the tag alone ties a button to its model. choose() then either hands the model
 * to the launch code or switches the game mode back to video and detaches the list.
 */
#include "classic/ClassicalModelListLayer.h"

#include "data/CsvUtil.h"
#include "frame/LaunchMachine.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "outcome/SlotServices.h"
#include "scene/Director.h"
#include "symbols/Config.h"

namespace {
constexpr int kModels = 11;
constexpr const char* kFont = "DejaVuSans-Bold.ttf";
// Model names as their files give them.
std::string modelName(int model) {
    // Parsed into a local CsvUtil rather than the shared one, whose model info the pay table
    // reads.
    CsvUtil probe;
    probe.modelInfoParse(Config::getFileNameByMode(model));
    const std::string& name = probe.modelInfo().iModelIdx;
    return name.empty() ? "Classic " + std::to_string(model) : name;
}
}  // namespace

ClassicalModelListLayer* ClassicalModelListLayer::create() {
    return eng::createAutoreleased<ClassicalModelListLayer>();
}

bool ClassicalModelListLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    addChild(eng::LayerColor::create(eng::Color4B(12, 4, 20, 210)));
    auto* panel = eng::LayerColor::create(eng::Color4B(58, 26, 90, 255), 760, 600);
    panel->setPosition({win.width / 2 - 380, win.height / 2 - 300});
    panel->setCascadeColorEnabled(false);
    addChild(panel);
    auto* title = eng::LabelTTF::create("Classic machines", kFont, 36);
    title->setPosition({380, 560});
    panel->addChild(title);
    std::vector<eng::MenuItem*> items;
    // The extra pass, m == 11, makes Close, which takes the last cell: x 560, y 480 - 76 * 5 =
    // 100.
    for (int m = 0; m <= kModels; ++m) {
        const bool close = m == kModels;
        auto* item =
            eng::MenuItemLabel::create(eng::LabelTTF::create(close ? std::string("Close") : modelName(m), kFont, 28),
                                       [this](eng::Ref* s) { choose(static_cast<eng::Node*>(s)->getTag()); });
        item->setTag(close ? kCloseTag : m);
        // Two columns of six.
        item->setPosition({m < 6 ? 200.0f : 560.0f, 480.0f - 76.0f * static_cast<float>(m % 6)});
        items.push_back(item);
    }
    m_menu = eng::Menu::createWithArray(items);
    m_menu->setPosition({0, 0});
    m_menu->setTouchPriority(kMenuPriority);
    panel->addChild(m_menu);
    return true;
}

void ClassicalModelListLayer::choose(int tag) {
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_slots_click.mp3");
    // Every tag outside 0..10 closes the list, not just kCloseTag.
    if (tag >= 0 && tag < kModels) {
        LaunchMachine::openClassicModel(SlotServices::shared(), tag);
        return;
    }
    Config::SharedConfig()->setEnumGameMode(GAME_MODE_VIDEO);
    // Removal can drop the last reference to this layer, so nothing may touch members after it.
    if (getParent()) removeFromParent();
}
