/*
 * Builds and updates one piece of an escape game from up to three child nodes: the picture at the
 * back, a face above it and a text label on top. initWith must run first, since the other methods
 * work on the picture, label and scale it stores. reveal and showFace then change what the player
 * sees, while hits tests touches against the picture alone.
 */
#include "bonus/EscapePieceNode.h"

#include "base/Log.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"
#include "render/Texture.h"

bool EscapePieceNode::initWith(const std::string& picture, float scale) {
    if (!eng::Node::init()) return false;
    m_picture = eng::Sprite::create(picture);
    if (!m_picture) {
        eng::log::error("escape piece: no picture \"%s\"", picture.c_str());
        // An empty sprite takes the missing picture's place, so the piece is still built and
        // m_picture can be scaled and added.
        m_picture = eng::Sprite::create();
    }
    m_scale = scale;
    m_picture->setScale(scale);
    addChild(m_picture);
    m_label = eng::LabelBMFont::create("", "gold_font_42pt.fnt");
    if (m_label) {
        m_label->setScale(scale < 0.7f ? 0.55f : 0.75f);  // ten gates stand close
        addChild(m_label, 2);
    }
    return true;
}

bool EscapePieceNode::hits(const eng::Vec2& worldPoint) const {
    if (!m_picture) return false;
    // In the picture's own space its scale is already undone, so the point is compared with the
    // unscaled size; the edges count as hits.
    const eng::Vec2 p = m_picture->convertToNodeSpace(worldPoint);
    const eng::Size s = m_picture->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

void EscapePieceNode::reveal(const std::string& text, bool good) {
    m_revealed = true;
    if (m_label) {
        m_label->setString(text);
        m_label->setFntFile(good ? "gold_font_42pt.fnt" : "silver_font_42pt.fnt");
    }
    if (m_picture) m_picture->setOpacity(150);
}

bool EscapePieceNode::showFace(const std::string& picture) {
    // The old face goes first, so a failed load below leaves the piece with no face.
    if (m_face) {
        m_face->removeFromParent();
        m_face = nullptr;
    }
    m_face = eng::Sprite::create(picture);
    if (!m_face) {
        eng::log::error("escape piece: no picture \"%s\"", picture.c_str());
        return false;
    }
    // Content size ignores scale: a picture 200 high at scale 0.5 gives h = 100, so the face sits
    // 12 up and the label 30 down.
    const float h = m_picture ? m_picture->getContentSize().height * m_scale : 0.0f;
    m_face->setScale(m_scale);
    m_face->setPosition(eng::Vec2(0, h * 0.12f));
    addChild(m_face, 1);
    if (m_label) m_label->setPosition(eng::Vec2(0, -h * 0.3f));
    return true;
}

bool EscapePieceNode::setPicture(const std::string& picture) {
    // A missing picture is logged by the cache; the old one stays.
    if (!m_picture || !eng::TextureCache::getInstance().addImage(picture)) return false;
    m_picture->setTexture(picture);
    return true;
}
