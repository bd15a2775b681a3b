#!/bin/sh
# Builds every fuzz target fuzz/NAME_fuzz.cpp with clang's libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz-run/, then
# runs all of them side by side, each from a copy of its seed corpus
# fuzz/corpus/NAME/, for a bounded time. Extra libFuzzer flags for a target
# may stand in fuzz/NAME_fuzz.options, a libFuzzer dictionary in
# fuzz/NAME.dict. Findings are kept in
# build-fuzz-run/findings/; the exit status is non-zero when there is one.
#   fuzz/run.sh                 (FUZZ_SECONDS per target, default 35)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build-fuzz-run
seconds=${FUZZ_SECONDS:-35}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz/run.sh: clang++ is missing (Debian: clang, libclang-rt-14-dev)" >&2
    exit 2
fi
cmake -S "$top/fuzz" -B "$out" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$out" -j "$jobs" >"$out/build.log" 2>&1 || {
    cat "$out/build.log" >&2
    echo "fuzz/run.sh: the fuzz targets do not build" >&2
    exit 2
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orba-fuzz-run-XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM
mkdir -p "$out/findings"

pids=""
names=""
for source in "$top"/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    mkdir -p "$scratch/$name/corpus"
    if [ -d "$top/fuzz/corpus/$name" ]; then
        cp -R "$top/fuzz/corpus/$name/." "$scratch/$name/corpus/"
    fi
    options=""
    if [ -f "$top/fuzz/${name}_fuzz.options" ]; then
        options=$(cat "$top/fuzz/${name}_fuzz.options")
    fi
    if [ -f "$top/fuzz/$name.dict" ]; then
        options="$options -dict=$top/fuzz/$name.dict"
    fi
    # shellcheck disable=SC2086
    (cd "$scratch/$name" &&
        ORBA_FUZZ_TMP="$scratch/$name" "$out/${name}_fuzz" "$scratch/$name/corpus" -max_total_time="$seconds" -timeout=20 \
            -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$out/findings/$name-" $options >"$scratch/$name/log" 2>&1) &
    pids="$pids $!"
    names="$names $name"
done

status=0
set -- $names
for pid in $pids; do
    name=$1
    shift
    if wait "$pid"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name/log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$scratch/$name/log")
        echo "fuzz $name: ${runs:-?} inputs in ${seconds} s (${rate:-?}/s), no finding"
    else
        status=1
        echo "fuzz $name: FINDING (reproducer in $out/findings/)" >&2
        grep -v '^    #[0-9]' "$scratch/$name/log" | tail -n 40 >&2
    fi
done
exit $status
