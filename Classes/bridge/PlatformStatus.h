// The integer a platform answer carries, handed to observers as the
// notification's object: a purchase result or log-in state (non-zero means
// success), or which balance changed with "update_coin_diamond".
#pragma once
#include "base/Ref.h"

class PlatformStatus : public eng::Ref {
public:
    static PlatformStatus* create(int value);
    int value() const { return m_value; }
    bool ok() const { return m_value != 0; }
    // The value a notification object carries; 0 for none or another kind.
    static int of(const eng::Ref* object);

private:
    explicit PlatformStatus(int value) : m_value(value) {}
    int m_value;
};
