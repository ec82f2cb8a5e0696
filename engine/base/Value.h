// Reference-counted string and array objects, for APIs that hand engine
// objects around (split results, grouped coin text for labels).
#pragma once
#include <string>
#include <vector>

#include "base/Ref.h"

namespace eng {

class String : public Ref {
public:
    // The object comes back autoreleased, so a caller that wants to keep it must retain it.
    static String* create(std::string s) {
        auto* obj = new String(std::move(s));
        obj->autorelease();
        return obj;
    }
    const std::string& getString() const { return m_str; }
    const char* getCString() const { return m_str.c_str(); }
    int intValue() const;
    long long longLongValue() const;
    size_t length() const { return m_str.size(); }

private:
    explicit String(std::string s) : m_str(std::move(s)) {}
    std::string m_str;
};

// Ordered array that retains its elements.
class Array : public Ref {
public:
    static Array* create() {
        auto* a = new Array();
        a->autorelease();
        return a;
    }
    ~Array() override { removeAllObjects(); }
    // Null is ignored, so the removal code can call release() on an element unchecked. The same
    // object may be added twice, with one retain for each entry; removeObject then drops only the
    // first.
    void addObject(Ref* obj) {
        if (!obj) return;
        obj->retain();
        m_items.push_back(obj);
    }
    void removeObjectAtIndex(size_t i);
    void removeObject(Ref* obj);
    void removeAllObjects();
    size_t count() const { return m_items.size(); }
    // An index past the end gives nullptr. The pointer is borrowed, with no extra retain for the
    // caller.
    Ref* objectAtIndex(size_t i) const { return i < m_items.size() ? m_items[i] : nullptr; }
    bool containsObject(const Ref* obj) const;
    // These are plain vector iterators, so adding or removing elements inside a loop invalidates
    // them.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    Array() = default;
    std::vector<Ref*> m_items;
};

}  // namespace eng
