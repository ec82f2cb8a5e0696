#include "classic/ClassicalSymbolSpriteUnit.h"

#include "classic/models/ClassicalLineScore.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"

ClassicalSymbolSpriteUnit* ClassicalSymbolSpriteUnit::create(const SymbolInfo& info, float size) {
    auto* unit = eng::createAutoreleased<ClassicalSymbolSpriteUnit>();
    if (!unit) return nullptr;
    unit->m_size = size;
    unit->m_info.sSymbolName = "\x01";  // differs from every real name: the first set draws
    unit->setSymbol(info);
    return unit;
}

std::string ClassicalSymbolSpriteUnit::faceText(const SymbolInfo& s) {
    switch (s.iSymbolType) {
        case CLASSICAL_SYMBOL_BAR_0:
            return "BAR";
        case CLASSICAL_SYMBOL_BAR_1:
            return "2BAR";
        case CLASSICAL_SYMBOL_BAR_2:
            return "3BAR";
        case CLASSICAL_SYMBOL_SEVEN_0:
        case CLASSICAL_SYMBOL_SEVEN_1:
        case CLASSICAL_SYMBOL_SEVEN_2:
            return "7";
        case CLASSICAL_SYMBOL_JACKPOT:
            return "JACKPOT";
        case CLASSICAL_SYMBOL_BONUS:
            return "BONUS";
        case CLASSICAL_SYMBOL_CHERRY:
            return "CHERRY";
        case CLASSICAL_SYMBOL_WILD: {
            const WildSymbolInfo& w = s.stcWildInfo;
            if (w.iFreeSpinTimes == ClassicalLineScore::kSpinTillWinTimes) return "WILD\nTIL WIN";
            if (w.iFreeSpinTimes > 0) return "WILD\n" + std::to_string(w.iFreeSpinTimes) + " FREE";
            if (w.bWildFill) return "WILD\nFILL";
            if (w.iScoreMultiplyX > 1) return "WILD\nx" + std::to_string(w.iScoreMultiplyX);
            return "WILD";
        }
        default:
            return "";
    }
}

void ClassicalSymbolSpriteUnit::setSymbol(const SymbolInfo& info) {
    const bool same = info.sSymbolName == m_info.sSymbolName && info.iSymbolType == m_info.iSymbolType;
    m_info = info;
    m_freeTimes = info.stcWildInfo.iFreeSpinTimes;
    m_tillWin = false;
    if (m_freeTimes == ClassicalLineScore::kSpinTillWinTimes) {
        m_tillWin = true;
        m_freeTimes = 1;
    }
    if (!same) redraw();
}

void ClassicalSymbolSpriteUnit::redraw() {
    removeAllChildren();
    eng::Color4B face(70, 70, 80, 255);
    eng::Color3B ink(255, 255, 255);
    switch (m_info.iSymbolColor) {
        case SYMBOL_COLOR_RED:
            face = eng::Color4B(196, 36, 44, 255);
            break;
        case SYMBOL_COLOR_WHITE:
            face = eng::Color4B(238, 236, 228, 255);
            ink = eng::Color3B(40, 30, 60);
            break;
        case SYMBOL_COLOR_BLUE:
            face = eng::Color4B(36, 78, 196, 255);
            break;
        default:
            break;
    }
    if (m_info.iSymbolType == CLASSICAL_SYMBOL_WILD) face = eng::Color4B(40, 150, 70, 255);
    if (m_info.iSymbolType == CLASSICAL_SYMBOL_JACKPOT) face = eng::Color4B(214, 164, 32, 255);
    if (m_info.iSymbolType == CLASSICAL_SYMBOL_BONUS) face = eng::Color4B(132, 54, 180, 255);
    const float w = m_size * 0.9f, h = m_size * 0.78f;
    auto* rim = eng::LayerColor::create(eng::Color4B(20, 12, 30, 255), w + 6, h + 6);
    rim->setPosition({-w / 2 - 3, -h / 2 - 3});
    addChild(rim);
    auto* box = eng::LayerColor::create(face, w, h);
    box->setPosition({-w / 2, -h / 2});
    addChild(box);
    const std::string text = faceText(m_info);
    const bool seven = m_info.iSymbolType >= CLASSICAL_SYMBOL_SEVEN_0 && m_info.iSymbolType <= CLASSICAL_SYMBOL_SEVEN_2;
    const float font = seven ? m_size * 0.55f : (text.size() > 5 ? m_size * 0.17f : m_size * 0.26f);
    auto* label = eng::LabelTTF::create(text, "DejaVuSans-Bold.ttf", font);
    label->setFontFillColor(ink);
    addChild(label);
}
