#!/usr/bin/env bash
# Runs every benchmark of an existing build (configured with -DVELLOMA_BUILD_BENCH=ON; this
# script builds nothing) at 1,000, 10,000 and 50,000 cards where the benchmark takes a count,
# and prints each ratio with the load average before and after each benchmark.
#
#   bash bench/run-all.sh [BUILD_DIR [COUNT...]]
#
# BUILD_DIR defaults to build, the counts to 1000 10000 50000 (the warm detail view and the
# start-up also run at 20,000 cards, where their targets are set).
#
# Each benchmark runs in its own temporary program, settings and cache folders, on Qt's
# offscreen platform. Counters named ratio_* / *_to_* are the ratios against the floors.
set -euo pipefail

build="${1:-build}"
shift || true
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(1000 10000 50000)
with20k=$(printf '%s\n' "${counts[@]}" 20000 | sort -nu | tr '\n' ' ')
# A benchmark given a minimum time has it after its count in its name.
cardlistFilter="/($(echo $with20k | tr ' ' '|'))(/|\$)"
bench="$build/bench"
for name in bench_cardlist bench_find bench_render bench_thumbs bench_startup; do
    if [[ ! -x "$bench/$name" ]]; then
        echo "missing $bench/$name: configure with -DVELLOMA_BUILD_BENCH=ON and build first" >&2
        exit 1
    fi
done

export QT_QPA_PLATFORM=offscreen

loadavg() { echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"; }

run() {
    echo
    echo "== $*"
    loadavg
    local scratch
    scratch="$(mktemp -d)"
    HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
        XDG_STATE_HOME="$scratch/state" VELLOMA_HOME="$scratch/program" \
        "$@" 2>&1 | grep -v -e '^QStandardPaths' -e '^\*\*\*WARNING' -e 'propagateSizeHints'
    rm -rf "$scratch"
    loadavg
}

echo "Velloma benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
run "$bench/bench_cardlist" --benchmark_filter="$cardlistFilter" --benchmark_counters_tabular=true
for cards in "${counts[@]}"; do
    run "$bench/bench_find" "$cards" --benchmark_filter='FindAgainstFloors' \
        --benchmark_counters_tabular=true
done
run "$bench/bench_render" --benchmark_filter='RenderAgainstFloor' \
    --benchmark_counters_tabular=true
run "$bench/bench_thumbs" --benchmark_counters_tabular=true
# shellcheck disable=SC2086
run "$bench/bench_startup" $with20k
