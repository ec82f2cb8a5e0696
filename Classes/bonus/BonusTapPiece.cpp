/*
 * Builds a picture with a hidden label on it and tests taps against the picture's box. A hit
 * disables the piece, so further taps miss it until setEnabled(true).
 */
#include "bonus/BonusTapPiece.h"

#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"

bool BonusTapPiece::initWith(const std::string& picture, const std::string& font, eng::Vec2 labelAt) {
    if (!eng::Node::init()) return false;
    m_sprite = eng::Sprite::create(picture);
    m_pictureName = picture;
    addChild(m_sprite);
    m_label = eng::LabelBMFont::create("", font);
    m_label->setPosition(labelAt);
    m_label->setVisible(false);
    // As a child of the sprite, the label moves and scales with the picture, and labelAt counts in
    // the sprite's space.
    m_sprite->addChild(m_label, 5);
    return true;
}

bool BonusTapPiece::checkPoint(eng::Vec2 point) {
    if (!m_enabled || !m_sprite) return false;
    const eng::Vec2 p = m_sprite->convertToNodeSpace(point);
    const eng::Size& s = m_sprite->getContentSize();
    // The edges count as hits: a 100 x 80 picture takes (100, 80) but not (101, 80).
    if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
    m_enabled = false;
    return true;
}

void BonusTapPiece::setPicture(const std::string& file) {
    if (!m_sprite || file == m_pictureName) return;
    m_sprite->setTexture(file);
    m_pictureName = file;
}

void BonusTapPiece::setText(const std::string& text) {
    if (!m_label) return;
    m_label->setString(text);
    m_label->setVisible(!text.empty());
}
