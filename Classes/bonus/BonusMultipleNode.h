// One face of the classic machines' x N reel: an "X" and the number.
#pragma once
#include "scene/Node.h"

namespace eng {
class LabelBMFont;
}

class BonusMultipleNode : public eng::Node {
public:
    static BonusMultipleNode* createBonusMultioleNodeByTag(int n);
    const char* getClassName() const override { return "BonusMultipleNode"; }
    int number() const { return m_number; }

private:
    bool initWith(int n);
    int m_number = 0;
};
