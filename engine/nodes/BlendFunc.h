// Blend factors as content names them (the usual GL numbers), mapped onto
// the renderer's blend modes. Our textures hold straight alpha, so the
// "premultiplied" pair draws as ordinary alpha blending.
#pragma once
#include "render/Renderer.h"

namespace eng {

namespace blendfactor {
constexpr unsigned ZERO = 0;
constexpr unsigned ONE = 1;
constexpr unsigned SRC_COLOR = 0x0300;
constexpr unsigned ONE_MINUS_SRC_COLOR = 0x0301;
constexpr unsigned SRC_ALPHA = 0x0302;
constexpr unsigned ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr unsigned DST_ALPHA = 0x0304;
constexpr unsigned ONE_MINUS_DST_ALPHA = 0x0305;
}  // namespace blendfactor

struct BlendFunc {
    unsigned src = blendfactor::SRC_ALPHA;
    unsigned dst = blendfactor::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }

    static constexpr BlendFunc alpha() { return {blendfactor::SRC_ALPHA, blendfactor::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc premultiplied() { return {blendfactor::ONE, blendfactor::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {blendfactor::SRC_ALPHA, blendfactor::ONE}; }

    // Anything adding onto the destination unchanged glows; the rest blends.
    BlendMode toMode() const { return dst == blendfactor::ONE ? BlendMode::Additive : BlendMode::Alpha; }
    static BlendFunc fromMode(BlendMode m) { return m == BlendMode::Additive ? additive() : alpha(); }
};

}  // namespace eng
