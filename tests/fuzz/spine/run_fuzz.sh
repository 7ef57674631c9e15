#!/usr/bin/env bash
# Fuzzes the skeleton JSON and atlas loaders for a while each, starting from the corpus.
# Usage: tests/fuzz/spine/run_fuzz.sh <clang build dir> [seconds per target]
# New interesting inputs go to a scratch folder; crashes are written as crash-* files here.
set -euo pipefail
build=${1:?clang build directory}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$here/ubsan.supp"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in json atlas; do
  exe="$build/tests/fuzz/spine/fuzz_spine_$target"
  mkdir -p "$scratch/$target"
  "$exe" -max_total_time="$seconds" -max_len=8192 -timeout=10 -dict="$here/spine.dict" \
    -artifact_prefix="$here/crash-$target-" "$scratch/$target" "$here/corpus/$target"
done
