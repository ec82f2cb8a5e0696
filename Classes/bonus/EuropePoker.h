// A barrel of Europe's pairs board: closed until tapped, then it opens on
// its value (or on nothing, for 0) and posts "get_poker_type" (the object
// is the barrel) when its "disappear" timeline ends. A matched barrel
// plays "over"; the barrels left when a board is cleared fade out.
#pragma once
#include "bonus/BonusTapPiece.h"

class EuropePoker : public BonusTapPiece {
public:
    static constexpr const char* kNotification = "get_poker_type";
    static constexpr float kOpenSeconds = 0.6f;
    static constexpr float kFadeSeconds = 0.5f;
    static EuropePoker* create(int index, int value);

    int index() const { return m_index; }
    int value() const { return m_value; }
    bool isOpened() const { return m_opened; }
    // Shows the value and plays "disappear"; posts the notification at its end.
    void open();
    // "over": the matched barrel bounces.
    void over();
    // "fadeout": fades and removes itself.
    void fadeOut();
    const char* getClassName() const override { return "EuropePoker"; }

private:
    int m_index = 0;
    int m_value = 0;
    bool m_opened = false;
};
