/*
 * Shows the machine that opens at the player's present level and asks whether to go there. Layout
 * presses and plain buttons meet in button(), which reads the sender's tag; pressed() then turns
 * the tag into goToNewWorld() or close(). Going there settles and saves the player's values before
 * the map page is shown.
 */
#include "lobby/NewWorldUnlockedLayer.h"

#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "lobby/LobbyRoutes.h"
#include "nodes/Sprite.h"
#include "symbols/GameLineLogic.h"

NewWorldUnlockedLayer* NewWorldUnlockedLayer::create(eng::Ref* owner) {
    return load<NewWorldUnlockedLayer>(kLayout, kLoaderName, owner);
}

std::string NewWorldUnlockedLayer::machinePicture() {
    DataCenter* data = DataCenter::SharedDataCenter();
    // Tag 1 stands when no tag matches. The loop does not stop at a match, so the highest one
    // wins: matches at tags 3 and 5 give 5.
    int tag = 1;
    for (int t = 1; t <= data->getMaxLevelIdxTag(); ++t)
        if (data->isBigLevelTag(t) && data->getCurrTouchBigLevelIdxForTag(t) == data->getCurrLevelIdx()) tag = t;
    return "lobby_machine_" + data->getCsvNameByTag(tag, true, false) + ".png";
}

bool NewWorldUnlockedLayer::assignMember(const std::string& memberName, eng::Node* node) {
    if (memberName != "machine") return false;
    m_machine = node;
    return true;
}

eng::MenuSelector NewWorldUnlockedLayer::resolveSelector(const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("button", NewWorldUnlockedLayer::button);
    return {};
}

void NewWorldUnlockedLayer::finishLoad() {
    if (auto* picture = dynamic_cast<eng::Sprite*>(m_machine)) picture->setTexture(machinePicture());
}

std::vector<LobbyDialogLayer::PlainButton> NewWorldUnlockedLayer::plainButtons() {
    return {{"Play now", kTagGo, [this](eng::Ref* s) { button(s); }},
            {"Later", kTagLater, [this](eng::Ref* s) { button(s); }}};
}

void NewWorldUnlockedLayer::button(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    // A sender that is not a node counts as Later, so the dialog closes and no progress is
    // touched.
    pressed(node ? node->getTag() : kTagLater);
}

void NewWorldUnlockedLayer::pressed(int tag) {
    playClick();
    if (tag == kTagGo) {
        goToNewWorld();
    } else {
        close();
    }
}

void NewWorldUnlockedLayer::goToNewWorld() {
    DataCenter* data = DataCenter::SharedDataCenter();
    // The last win is cleared before the save, so the save runs on the cleared values; the map
    // page comes last.
    data->cleanLastWin();
    data->saveAllToXml();
    CsvUtil::sharedCsvUtil()->clearCsvLevelInfo();
    GameLineLogic::SharedLineInfo()->gameOverBackHomeClear();
    data->setCurrSpinMode(SPIN_MODE_NORMAL);
    LobbyRoutes::showMapPage(data->getCurrLevelInMapNum());
}
