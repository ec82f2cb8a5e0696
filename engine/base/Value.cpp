/*
 * Backs the number parsing of String and the removal side of Array, where each element taken out
 * gives back the one reference that addObject took.
 */
#include "base/Value.h"

#include <algorithm>
#include <cstdlib>

namespace eng {

int String::intValue() const { return std::atoi(m_str.c_str()); }
long long String::longLongValue() const { return std::atoll(m_str.c_str()); }

void Array::removeObjectAtIndex(size_t i) {
    if (i >= m_items.size()) return;
    Ref* obj = m_items[i];
    m_items.erase(m_items.begin() + static_cast<long>(i));
    obj->release();
}

void Array::removeObject(Ref* obj) {
    auto it = std::find(m_items.begin(), m_items.end(), obj);
    if (it == m_items.end()) return;
    m_items.erase(it);
    obj->release();
}

void Array::removeAllObjects() {
    // Emptying m_items before the releases means a destructor that calls back into this array
    // finds it already empty.
    std::vector<Ref*> items;
    items.swap(m_items);
    for (Ref* obj : items) obj->release();
}

bool Array::containsObject(const Ref* obj) const {
    return std::find(m_items.begin(), m_items.end(), obj) != m_items.end();
}

}  // namespace eng
