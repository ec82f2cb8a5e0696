/*
 * Steps around a ring of three page slots, passing over those the layout lacks; with no page at
 * all m_page stays -1, which press and isLastPage test first.
 */
#include "classic/models/PayTablePager.h"

PayTablePager::PayTablePager(const std::array<bool, kMaxPages>& present) : m_present(present) {
    for (int i = 0; i < kMaxPages; ++i)
        if (m_present[i]) {
            m_page = i;
            break;
        }
}

int PayTablePager::pageCount() const {
    int n = 0;
    for (bool p : m_present) n += p ? 1 : 0;
    return n;
}

bool PayTablePager::isLastPage() const {
    if (m_page < 0) return false;
    for (int i = m_page + 1; i < kMaxPages; ++i)
        if (m_present[i]) return false;
    return true;
}

PayTablePager::Press PayTablePager::press(int tag) {
    if (tag == 0) return Press::Close;
    if (m_page < 0) return Press::Ignored;
    const int step = tag > 0 ? 1 : -1;
    // |tag| steps over the pages there are; a step of a whole turn at most.
    const int steps = tag > 0 ? tag : -tag;
    for (int s = 0; s < steps; ++s) {
        int next = m_page;
        // The current page is present, so the search ends within one turn. Adding kMaxPages keeps
        // the sum from going negative: back from page 0 is (0 - 1 + 3) % 3 = 2.
        do {
            next = (next + step + kMaxPages) % kMaxPages;
        } while (!m_present[next]);
        m_page = next;
    }
    return Press::Moved;
}
