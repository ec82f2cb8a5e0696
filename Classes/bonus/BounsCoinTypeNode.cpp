/*
 * Makes a cell whose picture and amount label come from a layout file chosen by theme. create()
 * calls initWith(), which reads the file with the cell itself as member assigner and makes an
 * empty sprite if none was assigned. The label has no such substitute and can also be removed
 * later, so getScoreLabel() may return null.
 */
#include "bonus/BounsCoinTypeNode.h"

#include "base/Log.h"
#include "data/DataCenter.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"

std::string BounsCoinTypeNode::layoutFor(const std::string& theme) {
    if (theme == "Tamboro") return "BounsGameCoinScoreTamboro.ccbi";
    if (theme == "Egpyt" || theme == "Japan" || theme == "Submarine") return "BounsGameCoinScore.ccbi";
    eng::log::error("BounsCoinTypeNode: no cell layout for theme \"%s\"", theme.c_str());
    return "";
}

// The cell comes back autoreleased, so the caller has to add it to a parent or retain it.
BounsCoinTypeNode* BounsCoinTypeNode::create(const std::string& theme, int lineCount) {
    auto* n = new BounsCoinTypeNode();
    if (n->initWith(theme, lineCount)) {
        n->autorelease();
        return n;
    }
    delete n;
    return nullptr;
}

bool BounsCoinTypeNode::initWith(const std::string& theme, int lineCount) {
    if (!eng::Node::init()) return false;
    m_lineCount = lineCount;
    const std::string file = layoutFor(theme);
    if (!file.empty()) {
        eng::LayoutReader reader;
        if (eng::Node* root = reader.readNodeGraphFromFile(file, this)) addChild(root);
    }
    if (!m_sprite) {
        // Without a layout the cell still shows its picture when revealed.
        if (!file.empty()) eng::log::error("BounsCoinTypeNode: \"%s\" gave no prize picture", file.c_str());
        m_sprite = eng::Sprite::create();
        m_sprite->setScale(0);
        addChild(m_sprite);
    }
    return true;
}

bool BounsCoinTypeNode::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("spr_coin_type", eng::Sprite, m_sprite);
    ENG_LAYOUT_MEMBER("label_coin_score", eng::LabelBMFont, m_label);
    return false;
}

void BounsCoinTypeNode::setLabelScoreNum(int n) {
    if (!m_label) return;
    // With 20 lines the limit is 6 x 20 = 120: an amount of 119 is shown, while 120 removes the
    // label.
    if (n != 0 && n < 6 * m_lineCount) {
        m_label->setString(DataCenter::groupDigits(std::to_string(n), false));
    } else {
        // The removal is final: a later call finds no label and returns at once, so a cell cannot
        // go from a top prize back to an amount.
        m_label->removeFromParentAndCleanup(true);
        m_label = nullptr;
    }
}

void BounsCoinTypeNode::setSprTypeName(const std::string& name) {
    if (!m_sprite) return;
    // A new picture keeps the cell hidden until its reveal.
    const float sx = m_sprite->getScaleX(), sy = m_sprite->getScaleY();
    if (!m_sprite->initWithFile(name)) eng::log::error("BounsCoinTypeNode: no picture \"%s\"", name.c_str());
    m_sprite->setScaleX(sx);
    m_sprite->setScaleY(sy);
}
