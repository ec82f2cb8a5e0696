#include "lobby/DownloadLayer.h"

#include "data/DataCenter.h"
#include "lobby/DownloadResourceClass.h"
#include "platform/FileUtils.h"

DownloadLayer* DownloadLayer::create(eng::Ref* owner) {
    if (eng::FileUtils::getInstance().isFileExist(kLayout)) return load<DownloadLayer>(kLayout, kLoaderName, owner);
    // No layout of its own yet: the shared plain panel is the dialog.
    DownloadLayer* d = create();
    if (d) d->buildPlain();
    return d;
}

eng::MenuSelector DownloadLayer::resolveSelector(const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("pressOk", DownloadLayer::pressOk);
    ENG_LAYOUT_MENU_SELECTOR("pressCancel", DownloadLayer::cancel);
    return {};
}

void DownloadLayer::finishLoad() {
    m_tag = DataCenter::SharedDataCenter()->getCurrTouchLevelIdxTag();
    m_theme = DownloadResourceClass::themeFor(m_tag);
}

std::vector<std::string> DownloadLayer::plainLines() const {
    return {(m_theme.empty() ? std::string("This machine") : m_theme) + " is not on your device yet.",
            "Download it now?"};
}

std::vector<LobbyDialogLayer::PlainButton> DownloadLayer::plainButtons() {
    return {{"Download", 1, [this](eng::Ref* s) { pressOk(s); }}, {"Later", 2, [this](eng::Ref* s) { cancel(s); }}};
}

void DownloadLayer::pressOk(eng::Ref*) {
    playClick();
    if (m_tag > 0) {
        DataCenter::SharedDataCenter()->setTouchLevelBtnStatusForTag(TOUCH_LEVEL_DOWNLOADING, m_tag, false);
        DownloadResourceClass::shared()->requestLevel(m_tag);
    }
    close();
}

void DownloadLayer::cancel(eng::Ref*) {
    playClick();
    close();
}

bool DownloadLayer::uncompress(int tag, bool classic) { return DownloadResourceClass::shared()->uncompress(tag, classic); }
