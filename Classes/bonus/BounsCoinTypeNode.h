// One prize cell of the pick games, loaded from the theme's cell layout: the
// prize picture (hidden at scale 0 until the game reveals it) and the prize
// in line units. Japan and Submarine share Egpyt's cell layout.
#pragma once
#include <string>

#include "layout/LayoutOwner.h"
#include "scene/Node.h"

namespace eng {
class LabelBMFont;
class Sprite;
}  // namespace eng

class BounsCoinTypeNode : public eng::Node, public eng::LayoutMemberAssigner {
public:
    // The cell layout of a theme: "" (logged) for a theme without cells.
    static std::string layoutFor(const std::string& theme);
    // `theme` picks the layout; `lineCount` decides which amounts show a label.
    static BounsCoinTypeNode* create(const std::string& theme, int lineCount);
    const char* getClassName() const override { return "BounsCoinTypeNode"; }

    // n in line units: shown when 0 < n < 6 x lines, else the label goes
    // (the empty cell and the top prizes show only their picture).
    void setLabelScoreNum(int n);
    void setSprTypeName(const std::string& name);
    eng::Sprite* getCoinSprite() const { return m_sprite; }
    eng::LabelBMFont* getScoreLabel() const { return m_label; }

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;

private:
    bool initWith(const std::string& theme, int lineCount);

    eng::Sprite* m_sprite = nullptr;
    eng::LabelBMFont* m_label = nullptr;
    int m_lineCount = 0;
};
