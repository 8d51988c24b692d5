#!/usr/bin/env bash
# Configures and builds into a folder: tools/build.sh [folder] [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dossier=${1:-build}
shift || true
cmake -S . -B "$dossier" -G Ninja "$@" >/dev/null
cmake --build "$dossier" --parallel "${VIROL_JOBS:-$(nproc)}"
