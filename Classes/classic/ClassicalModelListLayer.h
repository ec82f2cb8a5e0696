// The classic models as a plain list over the video lobby, opened by the
// first page's "before" arrow until the classic lobby comes: a button per
// model opens its screen; Close (or Escape) goes back to the map.
#pragma once
#include "scene/Layer.h"

namespace eng {
class Menu;
class Touch;
}  // namespace eng

class ClassicalModelListLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = -140;
    static constexpr int kMenuPriority = -141;
    static constexpr int kZOrder = 100;
    static constexpr int kCloseTag = 100;

    static ClassicalModelListLayer* create();
    const char* getClassName() const override { return "ClassicalModelListLayer"; }
    bool init() override;
    bool ccTouchBegan(eng::Touch*) override { return true; }
    bool keyClaimed(eng::KeyCode) override { return true; }
    void keyBackClicked() override { choose(kCloseTag); }

    // A model's tag (0..10) opens it; kCloseTag closes the list.
    void choose(int tag);
    eng::Menu* menu() const { return m_menu; }

private:
    eng::Menu* m_menu = nullptr;
};
