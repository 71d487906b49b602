#!/usr/bin/env bash
# Builds the client and runs its main job on the built-in defaults; extra arguments go to it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default --target lumora-preview
exec build/default/App/lumora-preview "$@"
