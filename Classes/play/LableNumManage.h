// Counts a coin or diamond label from the amount it shows to a new one: a
// tenth of the difference every 0.05 s, so a count takes about half a
// second whatever the amounts. Amounts are digit strings of any length.
// The node removes itself when the count is done; add it to a node of the
// running scene, since its timer only runs there.
#pragma once
#include <string>
#include <vector>

#include "base/Ref.h"
#include "scene/Node.h"

namespace eng {
class LabelProtocol;
}

class LableNumManage : public eng::Node {
public:
    static constexpr float kTickInterval = 0.05f;

    static LableNumManage* create();
    ~LableNumManage() override;
    const char* getClassName() const override { return "LableNumManage"; }

    // `label` is a system-font, character-map or bitmap-font label; `from`
    // and `to` are coin amounts. A target at or below the start, or less
    // than 10 above it, is shown at once. A counter already running on the
    // same label stops, so the label ends on the newest target.
    void setTTFlableIncrease(eng::Node* label, const std::string& from, const std::string& to);

    // One tick: adds the step, shows the value, stops at the target.
    void StrlableIncreaseUpdate(float dt);
    // Stops counting and removes the node (on the next frame if it is not
    // in a running scene yet).
    void endAll();

    const std::string& getCurrent() const { return m_current; }
    const std::string& getTarget() const { return m_target; }
    const std::string& getStep() const { return m_step; }
    bool isCounting() const { return m_counting; }
    // Character-map labels group with ':', the others with ','.
    bool usesColon() const { return m_colon; }

    void onEnter() override;

private:
    void show(const std::string& amount);
    void removeSelf(float);
    static std::vector<LableNumManage*>& running();

    eng::RefPtr<eng::Node> m_label;  // kept alive while counting
    eng::LabelProtocol* m_text = nullptr;
    bool m_colon = false;
    bool m_counting = false;
    bool m_removeOnEnter = false;
    std::string m_current = "0";
    std::string m_target = "0";
    std::string m_step = "0";
};
