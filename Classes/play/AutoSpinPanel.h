// The choices of a series of automatic spins, over the play screen: how
// many spins (or until stopped), stop when one win is above N total bets,
// stop when the balance falls below N total bets. Modal: it takes every
// touch and key while it shows. Up and Down pick a row, Left and Right a
// choice in it, Return starts the series as chosen (untouched: until
// stopped, no rules), Escape closes without starting.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "outcome/AutoSpinPlan.h"
#include "scene/Layer.h"

namespace eng {
class LayerColor;
class MenuItemSprite;
class Node;
}  // namespace eng

class AutoSpinPanel : public eng::Layer {
public:
    static constexpr int kShieldPriority = -190;
    static constexpr int kMenuPriority = -191;
    static constexpr int kRows = 3;  // spins, win above, balance below
    static constexpr int kStartTag = 1;
    static constexpr int kCloseTag = 2;

    using StartFn = std::function<void(const AutoSpinPlan::Settings&)>;
    // `onStart` runs with the choice after the panel has left its parent;
    // `onClose` when it closes without starting.
    static AutoSpinPanel* create(StartFn onStart, std::function<void()> onClose);
    AutoSpinPanel(StartFn onStart, std::function<void()> onClose);
    bool init() override;
    const char* getClassName() const override { return "AutoSpinPanel"; }

    AutoSpinPlan::Settings chosen() const;
    int focusedRow() const { return m_row; }
    int choiceIndex(int row) const { return m_choice[static_cast<size_t>(row)]; }
    void choose(int row, int index);
    void start();
    void close();
    bool isClosed() const { return m_closed; }
    // The choice's button (tests press it).
    eng::MenuItemSprite* choiceItem(int row, int index) const;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    bool keyClaimed(eng::KeyCode key) override;
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override;

    static const std::vector<int>& choicesOf(int row);

private:
    void build();
    void refresh();
    void finish(bool started);

    StartFn m_onStart;
    std::function<void()> m_onClose;
    std::array<int, kRows> m_choice{};
    int m_row = 0;
    bool m_closed = false;
    std::array<std::vector<eng::MenuItemSprite*>, kRows> m_items;  // in the tree
    std::array<float, kRows> m_rowY{};
    eng::LayerColor* m_focus = nullptr;
};
