// One runner of a race game on screen: its picture and the place it
// finished in, shown over it. PenguinNode and Kangaroo are its two looks.
#pragma once
#include <string>

#include "scene/Node.h"

namespace eng {
class LabelBMFont;
class Sprite;
}  // namespace eng

class RaceRunnerNode : public eng::Node {
public:
    // The picture's top-left corner is its touch area too.
    bool initWith(const std::string& picture, float scale);
    bool hits(const eng::Vec2& worldPoint) const;
    void showPlace(int place);
    void hidePlace();
    void setBacked(bool backed);
    eng::Sprite* picture() const { return m_picture; }

private:
    eng::Sprite* m_picture = nullptr;
    eng::Sprite* m_mark = nullptr;
    eng::LabelBMFont* m_place = nullptr;
};
