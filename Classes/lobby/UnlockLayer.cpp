/*
 * Offers to open a machine ahead of its level for diamonds. finishLoad() settles the target level
 * and the price, and the labels, the plain text and unlockLevel() all use that pair, so what is
 * shown is what is charged. A purchase that goes through leads to the map, and one that is refused
 * leads to the store.
 */
#include "lobby/UnlockLayer.h"

#include "data/DataCenter.h"
#include "lobby/LobbyRoutes.h"
#include "nodes/LabelProtocol.h"
#include "symbols/Config.h"

namespace {
// Does nothing for a null node or one that is not a label, so a layout without one of the labels
// still loads.
void setText(eng::Node* label, long value) {
    if (auto* l = dynamic_cast<eng::LabelProtocol*>(label))
        l->setString(DataCenter::groupDigits(DataCenter::changeNumberToString(value), false));
}
}  // namespace

UnlockLayer* UnlockLayer::create(eng::Ref* owner) { return load<UnlockLayer>(kLayout, kLoaderName, owner); }

bool UnlockLayer::assignMember(const std::string& memberName, eng::Node* node) {
    // Any label will do; a node of another kind is reported.
    auto label = [&](eng::Node*& slot) {
        // A node of the wrong kind leaves the slot null, which setText() accepts. The name still
        // counts as handled, so the result is true.
        slot = dynamic_cast<eng::LabelProtocol*>(node) ? node : nullptr;
        if (!slot)
            eng::log::error("UnlockLayer: member '%s' is a %s, not a label", memberName.c_str(), node->getClassName());
        return true;
    };
    if (memberName == "unlock_level1") return label(m_level1);
    if (memberName == "unlock_level2") return label(m_level2);
    if (memberName == "unlock_gems") return label(m_gems);
    return false;
}

eng::MenuSelector UnlockLayer::resolveSelector(const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("button_ok", UnlockLayer::okButton);
    ENG_LAYOUT_MENU_SELECTOR("button_close", UnlockLayer::closeButton);
    return {};
}

void UnlockLayer::finishLoad() {
    DataCenter* data = DataCenter::SharedDataCenter();
    // In video mode the touched machine's tag gives both level and price; the other modes use one
    // fixed pair.
    if (Config::SharedConfig()->getEnumGameMode() == GAME_MODE_VIDEO) {
        const int tag = data->getCurrTouchLevelIdxTag();
        if (data->isBigLevelTag(tag)) {
            m_targetLevel = data->getCurrTouchBigLevelIdxForTag(tag);
            m_price = DataCenter::getUnlockLevelDiamonds(tag);
        } else {
            // Nothing to open: OK only closes.
            eng::log::error("UnlockLayer: level tag %d is on no page", tag);
            m_targetLevel = 0;
        }
    } else {
        m_targetLevel = kClassicTargetLevel;
        m_price = kClassicPrice;
    }
    // Comes after both branches, since the labels show the values chosen there. Both level labels
    // get the same number.
    setText(m_gems, m_price);
    setText(m_level1, m_targetLevel);
    setText(m_level2, m_targetLevel);
}

std::vector<std::string> UnlockLayer::plainLines() const {
    return {"Open this machine now",
            "at level " + std::to_string(m_targetLevel) + " for " + std::to_string(m_price) + " diamonds?"};
}

std::vector<LobbyDialogLayer::PlainButton> UnlockLayer::plainButtons() {
    return {{"Unlock", 1, [this](eng::Ref*) { unlockLevel(); }}, {"Close", 2, [this](eng::Ref* s) { closeButton(s); }}};
}

void UnlockLayer::unlockLevel() {
    playClick();
    // Level 0 is finishLoad()'s mark for a tag that is no machine; closing here keeps the player
    // from paying for nothing.
    if (m_targetLevel < 1) {
        close();
        return;
    }
    DataCenter* data = DataCenter::SharedDataCenter();
    // The check and the payment are left to this one call. On false the store opens over the same
    // parent and this dialog is not closed here.
    if (!data->unlockBigLevelEarly(m_targetLevel, m_price)) {
        eng::log::info("unlock: %ld diamonds for a price of %ld; to the store", data->getTotalDiamondNum(), m_price);
        LobbyRoutes::openStore(1, getParent());
        return;
    }
    eng::log::info("unlock: level %ld for %ld diamonds", m_targetLevel, m_price);
    // The page is read after the unlock has gone through.
    LobbyRoutes::showMapPage(data->getMapLayerType());
}

void UnlockLayer::closeButton(eng::Ref*) {
    playClick();
    close();
}

void UnlockLayer::onEscape() { closeButton(); }
