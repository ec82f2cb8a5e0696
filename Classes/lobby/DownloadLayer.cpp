/*
 * Asks about the machine whose tag DataCenter holds as touched last, and hands a yes to
 * DownloadResourceClass. The tag is read once while loading, so the name shown and the machine
 * requested agree even if that value changes while the dialog is open.
 */
#include "lobby/DownloadLayer.h"

#include "base/NotificationCenter.h"
#include "data/DataCenter.h"
#include "lobby/CMainMenuSceneScrollLayer.h"
#include "lobby/DownloadResourceClass.h"
#include "nodes/LabelBMFont.h"
#include "platform/FileUtils.h"

namespace {
constexpr int kOffset = DownloadResourceClass::kClassicOffset;
}

DownloadLayer* DownloadLayer::create(eng::Ref* owner) { return load<DownloadLayer>(kLayout, kLoaderName, owner); }

bool DownloadLayer::assignMember(const std::string& memberName, eng::Node* node) {
    if (memberName != "machine_name") return false;
    m_nameLabel = dynamic_cast<eng::LabelBMFont*>(node);
    if (!m_nameLabel) eng::log::error("DownloadLayer: \"machine_name\" is a %s, not a label", node->getClassName());
    // The name counts as handled even when the cast fails; the label is then null and finishLoad
    // leaves it alone.
    return true;
}

eng::MenuSelector DownloadLayer::resolveSelector(const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("pressOk", DownloadLayer::pressOk);
    ENG_LAYOUT_MENU_SELECTOR("pressCancel", DownloadLayer::cancel);
    return {};
}

void DownloadLayer::finishLoad() {
    m_tag = DataCenter::SharedDataCenter()->getCurrTouchLevelIdxTag();
    // Tag 103 shows the title of classic machine 3; tag 7 shows level 7's theme, the name its
    // package also carries.
    m_name = m_tag > kOffset ? CMainMenuSceneScrollLayer::machineTitle(m_tag - kOffset)
                             : DownloadResourceClass::themeFor(m_tag);
    if (m_name.empty()) m_name = "This machine";
    if (m_nameLabel) m_nameLabel->setString(m_name);
}

std::vector<std::string> DownloadLayer::plainLines() const {
    return {m_name + " is not on your device yet.", "Download it now?"};
}

std::vector<LobbyDialogLayer::PlainButton> DownloadLayer::plainButtons() {
    return {{"Download", 1, [this](eng::Ref* s) { pressOk(s); }}, {"Later", 2, [this](eng::Ref* s) { cancel(s); }}};
}

void DownloadLayer::pressOk(eng::Ref*) {
    playClick();
    if (m_tag > 0) {
        const bool classic = m_tag > kOffset;
        // The button status takes the plain number and a classic flag (3 and true for tag 103),
        // while requestLevel needs the tag with its offset.
        DataCenter::SharedDataCenter()->setTouchLevelBtnStatusForTag(TOUCH_LEVEL_DOWNLOADING,
                                                                     classic ? m_tag - kOffset : m_tag, classic);
        DownloadResourceClass::shared()->requestLevel(m_tag);
    }
    close();
}

void DownloadLayer::cancel(eng::Ref*) {
    playClick();
    close();
    eng::NotificationCenter::getInstance()->postNotification(kCancelled);
}

bool DownloadLayer::uncompress(int tag, bool classic) {
    return DownloadResourceClass::shared()->uncompress(tag, classic);
}
