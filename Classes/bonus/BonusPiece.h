// One tappable piece of a hidden-value bonus game, loaded from its own
// layout: the picture the player taps ("piece_spr"), a value label
// ("value_num", hidden until shown) and the piece's timelines. A piece
// answers one tap: the touch test clears its enabled flag when it accepts.
// Its delayed work is scheduled on the piece itself, so removing the piece
// cancels whatever was still pending.
#pragma once
#include <string>

#include "layout/LayoutOwner.h"
#include "scene/Node.h"

namespace eng {
class LabelBMFont;
class LayoutAnimationManager;
class Sprite;
}  // namespace eng

class BonusPiece : public eng::Node, public eng::LayoutMemberAssigner {
public:
    // `index` is the piece's place in its game (0-based).
    static BonusPiece* create(const std::string& layout, int index) { return make<BonusPiece>(layout, index); }
    // The games' own piece classes are made the same way.
    template <class T>
    static T* make(const std::string& layout, int index) {
        auto* p = new T();
        if (static_cast<BonusPiece*>(p)->initWith(layout, index)) {
            p->autorelease();
            return p;
        }
        delete p;
        return nullptr;
    }
    using Factory = BonusPiece* (*)(const std::string& layout, int index);
    const char* getClassName() const override { return "BonusPiece"; }

    // Converts the design point into the picture's space and tests it
    // against the picture's box; an accepted tap disables the piece.
    bool checkPoint(const eng::Vec2& designPoint);
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    int index() const { return m_index; }
    int value() const { return m_value; }
    void setValue(int v) { m_value = v; }

    // Runs a timeline of the piece's layout; false (quietly) when it has none.
    bool play(const std::string& timeline);
    bool hasTimeline(const std::string& timeline) const;
    // Swaps the picture (logged when missing; the old one stays).
    void setPicture(const std::string& file);
    void showNumber(const std::string& text);
    // Posts `name` with the piece as object after `delay` seconds (cancelled
    // with the piece).
    void postLater(const std::string& name, float delay);

    eng::Sprite* picture() const { return m_sprite; }
    eng::LabelBMFont* number() const { return m_label; }
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;

protected:
    bool initWith(const std::string& layout, int index);

private:
    eng::Sprite* m_sprite = nullptr;
    eng::LabelBMFont* m_label = nullptr;
    eng::LayoutAnimationManager* m_anim = nullptr;
    std::string m_layout;
    int m_index = 0;
    int m_value = 0;
    bool m_enabled = true;
};
