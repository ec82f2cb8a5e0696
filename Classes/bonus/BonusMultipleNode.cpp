/*
 * Builds a reel face from two children, the "X" picture and the number's label, and keeps the
 * number both as a member and as the node's tag.
 */
#include "bonus/BonusMultipleNode.h"

#include <string>

#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"

BonusMultipleNode* BonusMultipleNode::createBonusMultioleNodeByTag(int n) {
    auto* node = new BonusMultipleNode();
    if (node->initWith(n)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool BonusMultipleNode::initWith(int n) {
    if (!eng::Node::init()) return false;
    m_number = n;
    setTag(n);
    addChild(eng::Sprite::create("X.png"));
    addChild(eng::LabelBMFont::create(std::to_string(n), "x_font.fnt"));
    return true;
}
