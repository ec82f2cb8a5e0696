// Asks whether to download the machine pressed last (it is not on the
// device yet). OK (Return) starts its download, or queues it behind the one
// under way, and closes; Cancel (Escape) only closes and says so
// (kCancelled), so the machine offers its download again.
#pragma once
#include "lobby/LobbyDialogLayer.h"

namespace eng {
class LabelBMFont;
}

class DownloadLayer : public LobbyDialogLayer {
public:
    static constexpr const char* kLayout = "DownloadLayer.ccbi";
    static constexpr const char* kLoaderName = "DownloadLayer";
    static constexpr const char* kCancelled = "download_dialog_cancelled";
    static constexpr int kTag = 8105;

    static DownloadLayer* create(eng::Ref* owner);
    static DownloadLayer* create() { return eng::createAutoreleased<DownloadLayer>(); }
    const char* getClassName() const override { return "DownloadLayer"; }

    // The OK button.
    void pressOk(eng::Ref* sender = nullptr);
    // Unpacks the level's package now; true when the machine is ready.
    static bool uncompress(int tag, bool classic);
    // The machine's name as the dialog shows it.
    const std::string& machineName() const { return m_name; }

protected:
    void onReturn() override { pressOk(); }
    void onEscape() override { cancel(); }
    bool assignMember(const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector resolveSelector(const std::string& selectorName) override;
    void finishLoad() override;
    std::string plainTitle() const override { return "Download"; }
    std::vector<std::string> plainLines() const override;
    std::vector<PlainButton> plainButtons() override;

private:
    void cancel(eng::Ref* sender = nullptr);
    int m_tag = 0;
    std::string m_name;
    eng::LabelBMFont* m_nameLabel = nullptr;
};
