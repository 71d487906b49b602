#!/usr/bin/env bash
# The whole test suite: unit and integration tests and the layer check of the library graph, then
# every fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
ctest --preset default
if [ -d fuzz ] && [ "${LUMORA_SKIP_FUZZ:-0}" != 1 ]; then
  bash scripts/fuzz.sh "${LUMORA_FUZZ_SECONDS:-30}"
fi
