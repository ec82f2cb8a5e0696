// Set of effect kinds of one spin, as bits: no allocation, O(1) tests.
#pragma once
#include <cstdint>

#include "symbols/SymbolTypes.h"

// Each kind's enum value is its bit position, shared by all operations through one mask helper, so
// scanning bits() from the lowest bit up yields the kinds in ascending enum order.
class EffectSet {
public:
    bool insert(SymbolLinkTypeTag e) {
        const uint32_t b = bit(e);
        // Tested before the OR, after which a new kind would look already present.
        const bool added = !(m_bits & b);
        m_bits |= b;
        return added;
    }
    bool erase(SymbolLinkTypeTag e) {
        const uint32_t b = bit(e);
        const bool had = (m_bits & b) != 0;
        m_bits &= ~b;
        return had;
    }
    bool contains(SymbolLinkTypeTag e) const { return (m_bits & bit(e)) != 0; }
    bool empty() const { return m_bits == 0; }
    void clear() { m_bits = 0; }
    uint32_t bits() const { return m_bits; }

private:
    // Shifting by 32 or more is undefined, so such values get an empty mask and contains() reports
    // them absent; value 3 gives 8.
    static uint32_t bit(SymbolLinkTypeTag e) {
        return static_cast<unsigned>(e) < 32 ? (1u << static_cast<unsigned>(e)) : 0u;
    }
    uint32_t m_bits = 0;
};
