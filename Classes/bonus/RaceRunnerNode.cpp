/*
 * Builds one race runner and switches what is shown above it: the mark of a backed runner or its
 * finishing place. Both are created hidden in initWith, and either may be missing, so the later
 * methods check for null.
 */
#include "bonus/RaceRunnerNode.h"

#include <string>

#include "base/Log.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"

bool RaceRunnerNode::initWith(const std::string& picture, float scale) {
    if (!eng::Node::init()) return false;
    m_picture = eng::Sprite::create(picture);
    if (!m_picture) {
        eng::log::error("race runner: no picture \"%s\"", picture.c_str());
        // With an empty sprite in place of a missing picture, the runner still joins the race.
        m_picture = eng::Sprite::create();
    }
    m_picture->setScale(scale);
    addChild(m_picture, 1);
    const eng::Size s = m_picture->getContentSize();
    m_mark = eng::Sprite::create("race_backed_mark.png");
    if (m_mark) {
        // The content height is unscaled, hence the factor: a picture 200 high at scale 0.5 puts
        // the mark at 50 + 24 = 74 and the place at 80.
        m_mark->setPosition(eng::Vec2(0, s.height * scale * 0.5f + 24));
        m_mark->setVisible(false);
        addChild(m_mark, 2);
    }
    m_place = eng::LabelBMFont::create("", "gold_font_42pt.fnt");
    if (m_place) {
        m_place->setPosition(eng::Vec2(0, s.height * scale * 0.5f + 30));
        m_place->setVisible(false);
        addChild(m_place, 3);
    }
    return true;
}

bool RaceRunnerNode::hits(const eng::Vec2& worldPoint) const {
    if (!m_picture) return false;
    const eng::Vec2 p = m_picture->convertToNodeSpace(worldPoint);
    const eng::Size s = m_picture->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

void RaceRunnerNode::showPlace(int place) {
    if (!m_place) return;
    m_place->setString(std::to_string(place));
    m_place->setVisible(true);
    // The two nearly overlap, so the mark gives way; hidePlace does not bring it back, setBacked
    // does.
    if (m_mark) m_mark->setVisible(false);
}

void RaceRunnerNode::hidePlace() {
    if (m_place) m_place->setVisible(false);
}

void RaceRunnerNode::setBacked(bool backed) {
    if (m_mark) m_mark->setVisible(backed);
}
