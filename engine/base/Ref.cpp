/*
 * Ends object lifetimes, either at once when the count reaches zero or later through the pool.
 */
#include "base/Ref.h"

#include <algorithm>
#include <cassert>

namespace eng {

Ref::~Ref() = default;

void Ref::release() {
    assert(m_refCount > 0);
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Swapped out first, because a destructor run below may autorelease more objects and grow
    // m_objects during the loop.
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* obj : objects) obj->release();
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(m_objects.begin(), m_objects.end(), obj) != m_objects.end();
}

}  // namespace eng
