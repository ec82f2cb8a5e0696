/*
 * Sets label texts in a node tree by tag and builds simple pages whose value labels carry such
 * tags. fill() visits a node before its children and asks the callback for each label's text;
 * plainPage() puts "0" in its value labels for that walk to replace.
 */
#include "classic/PayTableLabels.h"

#include <algorithm>
#include <cstdio>

#include "nodes/LabelProtocol.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "scene/Node.h"

int PayTableLabels::fill(eng::Node* root, const std::function<std::string(int tag)>& text) {
    // A null root counts as no labels, so a page slot that was never filled can be passed in.
    if (!root) return 0;
    int n = 0;
    if (auto* label = dynamic_cast<eng::LabelProtocol*>(root)) {
        const std::string s = text(root->getTag());
        if (!s.empty()) {
            label->setString(s);
            ++n;
        }
    }
    for (eng::Node* child : root->getChildren()) n += fill(child, text);
    return n;
}

eng::Node* PayTableLabels::plainPage(const std::string& title, const std::vector<Row>& rows) {
    eng::Node* page = eng::Node::create();
    auto* panel = eng::LayerColor::create(eng::Color4B(58, 26, 90, 235), 760, 520);
    panel->setPosition({-380, -260});
    panel->setCascadeColorEnabled(false);
    page->addChild(panel);
    auto* head = eng::LabelTTF::create(title, "DejaVuSans-Bold.ttf", 34);
    head->setPosition({0, 215});
    page->addChild(head);
    // Up to 10 rows keep the full step of 38; more share a height of 390, so 13 rows get 30 each.
    const float step = rows.empty() ? 0 : std::min(38.0f, 390.0f / static_cast<float>(rows.size()));
    float y = 160;
    for (const Row& r : rows) {
        auto* caption = eng::LabelTTF::create(r.caption, "DejaVuSans-Bold.ttf", 24);
        caption->setAnchorPoint({0, 0.5f});
        caption->setPosition({-320, y});
        page->addChild(caption);
        auto* value = eng::LabelTTF::create("0", "DejaVuSans-Bold.ttf", 24);
        // Anchored at the right edge, so values of different lengths end at x = 320 and grow
        // towards the caption.
        value->setAnchorPoint({1, 0.5f});
        value->setPosition({320, y});
        value->setTag(r.tag);
        page->addChild(value);
        y -= step;
    }
    return page;
}

std::string PayTableLabels::number(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", v);
    return buf;
}
