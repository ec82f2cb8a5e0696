// Which page of a pay table is shown. A layout has up to three pages; the
// arrows move by their tag (1 forward, -1 back) over the pages it has,
// wrapping at either end, and tag 0 closes.
#pragma once
#include <array>

class PayTablePager {
public:
    static constexpr int kMaxPages = 3;
    enum class Press { Close, Moved, Ignored };

    // present[i]: the layout has page i. The first page it has is shown.
    explicit PayTablePager(const std::array<bool, kMaxPages>& present = {true, true, true});

    Press press(int tag);
    // The page shown (0..2); -1 when the layout has none.
    int page() const { return m_page; }
    int pageCount() const;
    bool isLastPage() const;
    bool has(int page) const { return page >= 0 && page < kMaxPages && m_present[page]; }

private:
    std::array<bool, kMaxPages> m_present;
    int m_page = -1;
};
