// A piece of the tap games: a picture with an amount label on it, taken once.
// The touch test asks the picture's own box, so a scaled or turned piece
// answers where it is drawn. Removing the piece stops its actions, so none
// of its pending callbacks fires after it has gone.
#pragma once
#include <string>

#include "scene/Node.h"

namespace eng {
class LabelBMFont;
class Sprite;
}  // namespace eng

class BonusTapPiece : public eng::Node {
public:
    // True (and the piece is taken) when `point` (design space) lies on the
    // enabled piece's picture.
    bool checkPoint(eng::Vec2 point);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool v) { m_enabled = v; }
    void setPicture(const std::string& file);
    const std::string& picture() const { return m_pictureName; }
    // "" hides the label.
    void setText(const std::string& text);
    eng::Sprite* sprite() const { return m_sprite; }
    eng::LabelBMFont* label() const { return m_label; }
    const char* getClassName() const override { return "BonusTapPiece"; }

protected:
    bool initWith(const std::string& picture, const std::string& font, eng::Vec2 labelAt);

private:
    eng::Sprite* m_sprite = nullptr;
    eng::LabelBMFont* m_label = nullptr;
    std::string m_pictureName;
    bool m_enabled = true;
};
