/*
 * Reads a piece's layout, collecting the picture and label by name, then serves tap tests,
 * timelines, picture swaps, number display and delayed notifications from what was collected. The
 * label and the timelines are optional: calls that need an absent one return without effect. Only
 * the picture gets a substitute.
 */
#include "bonus/BonusPiece.h"

#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"

bool BonusPiece::initWith(const std::string& layout, int index) {
    if (!eng::Node::init()) return false;
    m_layout = layout;
    m_index = index;
    eng::LayoutReader reader;
    if (eng::Node* root = reader.readNodeGraphFromFile(layout, this)) {
        addChild(root);
        m_anim = reader.getAnimationManager();
    }
    // Members are filled in through onAssignMember while the reader runs, so this test makes sense
    // only after the read.
    if (!m_sprite) {
        // Without its layout the piece is an empty picture that still takes a tap.
        eng::log::error("BonusPiece: \"%s\" gave no piece picture", layout.c_str());
        m_sprite = eng::Sprite::create();
        m_sprite->setContentSize(eng::Size(120, 120));
        addChild(m_sprite);
    }
    if (m_label) m_label->setVisible(false);
    return true;
}

bool BonusPiece::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("piece_spr", eng::Sprite, m_sprite);
    ENG_LAYOUT_MEMBER("value_num", eng::LabelBMFont, m_label);
    return false;
}

bool BonusPiece::checkPoint(const eng::Vec2& designPoint) {
    if (!m_enabled || !m_sprite || !isVisible()) return false;
    // Testing in the picture's own space makes the box follow its position and scale, whatever
    // nodes lie above it.
    const eng::Vec2 p = m_sprite->convertToNodeSpace(designPoint);
    const eng::Size& s = m_sprite->getContentSize();
    if (!eng::Rect(0, 0, s.width, s.height).containsPoint(p)) return false;
    // Cleared on acceptance, so a second tap fails at the first line until setEnabled(true).
    m_enabled = false;
    return true;
}

bool BonusPiece::hasTimeline(const std::string& timeline) const { return m_anim && m_anim->hasSequenceNamed(timeline); }

bool BonusPiece::play(const std::string& timeline) {
    if (!hasTimeline(timeline)) return false;
    return m_anim->runAnimationsForSequenceNamed(timeline);
}

void BonusPiece::setPicture(const std::string& file) {
    if (!m_sprite) return;
    // The layout's scale is saved and put back, so the new picture appears at the old one's scale.
    const float sx = m_sprite->getScaleX(), sy = m_sprite->getScaleY();
    if (!m_sprite->initWithFile(file)) eng::log::error("BonusPiece: no picture \"%s\"", file.c_str());
    m_sprite->setScaleX(sx);
    m_sprite->setScaleY(sy);
}

void BonusPiece::showNumber(const std::string& text) {
    if (!m_label) return;
    m_label->setString(text);
    m_label->setVisible(true);
}

void BonusPiece::postLater(const std::string& name, float delay) {
    // The name is part of the key, so posts with different names can wait side by side.
    scheduleOnce(
        "post_" + name, [this, name](float) { eng::NotificationCenter::getInstance()->postNotification(name, this); },
        delay);
}
