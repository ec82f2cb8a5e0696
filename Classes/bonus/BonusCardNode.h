// A card of the card deals: a back picture until turned, then its type's
// face with the coins it is worth. Turning is an edge-on flip (0.25 s to
// the edge, 0.11 s back); a card that is face up turns back to its back.
#pragma once
#include <functional>
#include <string>

#include "bonus/BonusTapPiece.h"

class BonusCardNode : public BonusTapPiece {
public:
    static constexpr float kToEdge = 0.25f;
    static constexpr float kFromEdge = 0.11f;
    static constexpr float kPulse = 0.2f;

    int type() const { return m_type; }
    void setType(int type, int value) { m_type = type, m_value = value; }
    bool isFaceUp() const { return m_faceUp; }
    // Flips the card over; `onDone` runs when it lies flat again.
    void flip(std::function<void()> onDone);
    // Three pulses (x1.2 and back), then `onDone`.
    void pulse(std::function<void()> onDone);
    const char* getClassName() const override { return "BonusCardNode"; }

protected:
    bool initCard(const std::string& back, const std::string& faceFormat);

private:
    std::string m_back;
    std::string m_faceFormat;  // one %d: the type
    int m_type = 0;
    int m_value = 0;
    bool m_faceUp = false;
};
