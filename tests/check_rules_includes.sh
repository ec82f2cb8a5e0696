#!/usr/bin/env bash
# The rules folders hold the game's arithmetic and run without a screen (the
# simulator, the tests), so they include nothing of the engine's scenes,
# nodes, layouts, rendering or backends, nor the game's screen folders.
# Every offending include is printed as file:line and the check fails.
#
#   check_rules_includes.sh ROOT     check the tree at ROOT
#   check_rules_includes.sh --self-test
set -u

readonly kRulesDirs=(Classes/data Classes/symbols Classes/outcome Classes/rewards/models Classes/bonus/models
    Classes/classic/models)
# The engine's screen modules and the screen folders; bonus, classic and
# rewards hold screens directly and their rules under models/.
readonly kForbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](([./]*engine/)?(scene|nodes|layout|render|backend|frame|lobby|play)/|(bonus|classic|rewards)/[^/"<>]+[">])'

# Prints the offending lines; status 0 clean, 1 offences, 2 nothing to check.
check() {
    local root=$1 dirs=() d found
    for d in "${kRulesDirs[@]}"; do
        [[ -d $root/$d ]] && dirs+=("$d")
    done
    if ((${#dirs[@]} == 0)); then
        echo "check_rules_includes: no rules folder under $root" >&2
        return 2
    fi
    found=$(cd "$root" && grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
        --include='*.inl' "$kForbidden" "${dirs[@]}" | LC_ALL=C sort -t: -k1,1 -k2,2n)
    if [[ -n $found ]]; then
        sed -E 's/^([^:]+):([0-9]+):[[:space:]]*(.*)$/\1:\2: screen code in a rules folder: \3/' <<<"$found"
        return 1
    fi
    echo "rules folders include no screen code: ${dirs[*]}"
    return 0
}

selfTest() {
    local tree out status failed=0
    tree=$(mktemp -d "${TMPDIR:-/tmp}/rules-includes-XXXXXX") || return 1
    trap 'rm -rf "$tree"' RETURN
    mkdir -p "$tree/Classes/data" "$tree/Classes/symbols" "$tree/Classes/outcome" "$tree/Classes/bonus/models"
    printf '#include "base/Log.h"\n#include "platform/FileUtils.h"\n// not "scene/Node.h": a comment\n' \
        >"$tree/Classes/outcome/Good.cpp"
    printf '#pragma once\n\n#include "scene/Node.h"\n' >"$tree/Classes/symbols/Bad.h"
    printf '#include <vector>\n#  include <nodes/Sprite.h>\n' >"$tree/Classes/data/Worse.cpp"
    printf '#include "../../engine/render/Texture.h"\n#include "play/ReelHost.h"\n#include "bonus/models/Pick.h"\n#include "bonus/BonusScene.h"\n' \
        >"$tree/Classes/bonus/models/Prize.cpp"

    out=$(check "$tree")
    status=$?
    local expected='Classes/bonus/models/Prize.cpp:1: screen code in a rules folder: #include "../../engine/render/Texture.h"
Classes/bonus/models/Prize.cpp:2: screen code in a rules folder: #include "play/ReelHost.h"
Classes/bonus/models/Prize.cpp:4: screen code in a rules folder: #include "bonus/BonusScene.h"
Classes/data/Worse.cpp:2: screen code in a rules folder: #  include <nodes/Sprite.h>
Classes/symbols/Bad.h:3: screen code in a rules folder: #include "scene/Node.h"'
    if ((status != 1)) || [[ $out != "$expected" ]]; then
        printf 'self-test: a tree with offences gave status %d and:\n%s\nexpected status 1 and:\n%s\n' \
            "$status" "$out" "$expected"
        failed=1
    fi
    rm "$tree/Classes/symbols/Bad.h" "$tree/Classes/data/Worse.cpp" "$tree/Classes/bonus/models/Prize.cpp"
    out=$(check "$tree")
    status=$?
    if ((status != 0)); then
        printf 'self-test: a clean tree gave status %d and:\n%s\n' "$status" "$out"
        failed=1
    fi
    ((failed == 0)) && echo "self-test passed"
    return "$failed"
}

case "${1:-}" in
    --self-test) selfTest ;;
    "") echo "usage: $0 ROOT | --self-test" >&2; exit 2 ;;
    *) check "$1" ;;
esac
