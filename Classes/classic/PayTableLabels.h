// What both pay tables do to their layouts: fill every text label below a
// node by its tag, and, when a layout cannot be read, build plain pages in
// code with the same tags so the same filling works.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Node;
}

class PayTableLabels {
public:
    // text(tag) for every label below `root` (itself included); a label
    // whose tag gives "" keeps its text. Returns the labels set.
    static int fill(eng::Node* root, const std::function<std::string(int tag)>& text);

    struct Row {
        std::string caption;
        int tag;  // of the value label
    };
    // A plain page: a title and rows of caption and value label, centred
    // at (0, 0).
    static eng::Node* plainPage(const std::string& title, const std::vector<Row>& rows);
    static std::string number(long long v);
};
