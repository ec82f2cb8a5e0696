// The remote promotion: at start the list of the player's store is fetched
// from the promotion server, parsed, its pictures fetched when their version
// stamp differs from the one on the device, and then the lobby's promotion
// tile is switched on ("enable_prom_btn"). A failed download ends the
// sequence quietly; the stored stamp changes only once every picture came.
#pragma once
#include <string>

#include "lobby/DownloadCsvInfoTag.h"

class PromotionConfig {
public:
    static constexpr const char* kStampKey = "PromMd5";
    enum Kind { KIND_CONFIG = 0, KIND_PICTURE = 1, KIND_NONE = 2 };

    static PromotionConfig& shared();

    // The list of a store ("google", "amazon", "ios"); "" for any other.
    static std::string fileForMarket(const std::string& market);
    // Fetches the list of `market`; false when there is none to fetch or a
    // transfer holds the line.
    bool startPushNewGame(const std::string& market);
    // Parses a list into the parsing record and, when it switches the
    // promotion on, into the active one.
    void parseDownConfigCsv(const std::string& text);
    void downConfigCsvOk();
    void downPromPicOk();

    const DownloadCsvInfoTag& parsing() const { return m_parsing; }
    const DownloadCsvInfoTag& active() const { return m_active; }
    int getDownloadKind() const { return m_kind; }
    void reset();

private:
    bool fetch(const std::string& name, Kind kind);
    void enable();
    DownloadCsvInfoTag m_parsing;
    DownloadCsvInfoTag m_active;
    std::string m_market;
    int m_kind = KIND_NONE;
};
