#!/usr/bin/env bash
# Checks every #include "..." in the layer folders against the layer order of
# the top-level CMakeLists.txt (ORBA_LAYERS, one level a line, bottom up). A
# file may include headers of its own folder and of folders on lower levels
# only; folders that share a level (the programs, the two at the bottom) may
# not include each other.
# Prints each include that runs against the order and fails when there is one.
#   tools/layercheck.sh [TOP]     (TOP: the source tree, default this checkout)
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
lists=$top/CMakeLists.txt
[ -f "$lists" ] || { echo "layercheck: $lists is missing" >&2; exit 2; }

# The levels: the lines of set(ORBA_LAYERS ...) without comments and quotes.
declare -A level=()
n=0
top_level=0
while IFS= read -r line; do
    line=${line%%#*}
    line=${line//\"/}
    line=${line//)/}
    for folder in $line; do level[$folder]=$n; done
    [ -n "${line// /}" ] && { top_level=$n; n=$((n + 1)); }
done < <(sed -n '/^set(ORBA_LAYERS/,/^)/{/^set(ORBA_LAYERS/d;p}' "$lists")
[ "$n" -gt 0 ] || { echo "layercheck: no ORBA_LAYERS list in $lists" >&2; exit 2; }

bad=0
for folder in "${!level[@]}"; do
    [ -d "$top/$folder" ] || { echo "layercheck: layer folder $folder/ is missing"; bad=1; continue; }
    mine=${level[$folder]}
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        lineno=${rest%%:*}
        header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"${rest#*:}")
        where="${file#"$top"/}:$lineno: #include \"$header\""
        if [[ $header != */* ]]; then
            # A header beside the file, found in its own folder.
            [ -f "$(dirname "$file")/$header" ] && continue
            echo "$where: no such header beside it"
        elif [[ $header == ../* || $header == */../* || $header == ./* ]]; then
            echo "$where: headers are named from the top of the tree"
        else
            other=${header%%/*}
            [ "$other" = "$folder" ] && continue
            if [ -z "${level[$other]+set}" ]; then
                echo "$where: $other/ is no layer"
            elif [ "${level[$other]}" -lt "$mine" ]; then
                continue
            elif [ "${level[$other]}" -eq "$mine" ]; then
                if [ "$mine" -eq "$top_level" ]; then
                    echo "$where: $folder/ and $other/ are programs of the same level"
                else
                    echo "$where: $folder/ and $other/ share a level"
                fi
            else
                echo "$where: $other/ is a layer above $folder/"
            fi
        fi
        bad=1
    done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$top/$folder" || true)
done
if [ "$bad" -ne 0 ]; then
    echo "layercheck: includes run against the layer order of CMakeLists.txt (ORBA_LAYERS)"
    exit 1
fi
