// Styled game-font label. Content names fonts as "xxx.fnt"; we ship no
// bitmap fonts: the name resolves to "xxx.font.json", which picks a TrueType
// face, a size and a look (fill or vertical gradient, outline, shadow); see
// docs/formats.md, "Game fonts". The ".fnt" -> ".font.json" file alias is
// registered the first time a font is loaded.
#pragma once
#include <algorithm>

#include "nodes/TextLabel.h"

namespace eng {

class LabelBMFont : public TextLabel {
public:
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    // width > 0 wraps lines at that width and aligns them inside it.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextHAlign alignment = TextHAlign::Left);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width = 0,
                        TextHAlign alignment = TextHAlign::Left);
    const char* getClassName() const override { return "LabelBMFont"; }

    // Unknown or broken fonts are logged once and drawn in a default style.
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    void setAlignment(TextHAlign alignment) { setBox(m_dimensions, alignment, TextVAlign::Top); }
    void setWidth(float width) { setBox(Size(std::max(0.f, width), 0), m_hAlign, TextVAlign::Top); }
    void setLineBreakWithoutSpace(bool) {}  // lines break at spaces only

    // The style a font name stands for (parsed once per name).
    static TextStyle styleForFont(const std::string& fntFile);
    static void purgeCachedData();

private:
    std::string m_fntFile;
};

}  // namespace eng
