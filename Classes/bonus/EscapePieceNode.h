// One piece of an escape game on screen, a chest or a route: its picture
// and the value or percentage it shows once opened. SpartaTreasureNode,
// SpartaDoorNode, VampireTreasure and VampireEscapeWay are its looks.
#pragma once
#include <string>

#include "scene/Node.h"

namespace eng {
class LabelBMFont;
class Sprite;
}  // namespace eng

class EscapePieceNode : public eng::Node {
public:
    bool initWith(const std::string& picture, float scale);
    bool hits(const eng::Vec2& worldPoint) const;
    // Shows what the piece held; `good` in gold, else in silver.
    void reveal(const std::string& text, bool good);
    // Shows what stood behind it over its picture (the text, if any, moves
    // below it); false, logged, when the picture is missing.
    bool showFace(const std::string& picture);
    // Another picture of the piece itself (a way once taken); false, logged,
    // when it is missing, and the old one stays.
    bool setPicture(const std::string& picture);
    const eng::Sprite* face() const { return m_face; }
    bool revealed() const { return m_revealed; }

private:
    eng::Sprite* m_picture = nullptr;
    eng::Sprite* m_face = nullptr;
    eng::LabelBMFont* m_label = nullptr;
    float m_scale = 1.0f;
    bool m_revealed = false;
};

// Makes a piece of the given look; nullptr when it cannot be built.
template <class T>
T* makeEscapePiece(const std::string& picture, float scale) {
    auto* p = new T();
    if (!p->initWith(picture, scale)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}
