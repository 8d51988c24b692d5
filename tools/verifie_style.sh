#!/usr/bin/env bash
# Fails on any difference from .clang-format in the tracked C++ sources, then on any finding of
# the .clang-tidy checks over the compile database of a clang configuration in build-style/.
#   tools/verifie_style.sh           both halves, on the working tree (tools/test.sh)
#   tools/verifie_style.sh --format  the format half on the staged files (the pre-commit hook)
# VIROL_JOBS sets the parallel clang-tidy runs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
tidy=clang-tidy-14

if [ "${1:-}" = --format ]; then
  fautes=0
  while IFS= read -r -d '' f; do
    git show ":$f" | "$format" --assume-filename="$f" --dry-run --Werror 2>&1 | sed "s#^<stdin>#$f#" || fautes=1
  done < <(git diff --cached --name-only -z --diff-filter=ACMR -- '*.cpp' '*.h')
  [ "$fautes" -eq 0 ] || echo "clang-format : $format -i sur les fichiers cités" >&2
  exit "$fautes"
fi

if ! git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run --Werror; then
  echo "clang-format : $format -i sur les fichiers cités" >&2
  exit 1
fi

dossier=build-style
CC=clang CXX=clang++ cmake -S . -B "$dossier" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Only the moc outputs the sources include need building.
mapfile -t mocs < <(ninja -C "$dossier" -t targets all | sed -n 's/^\([A-Za-z0-9_.-]*_autogen\): .*/\1/p')
ninja -C "$dossier" "${mocs[@]}" >/dev/null
git ls-files -z '*.cpp' | xargs -0 -P "${VIROL_JOBS:-$(nproc)}" -n 4 \
  "$tidy" -p "$dossier" --quiet --header-filter="^$PWD/(src|tests|bench|data)/" 2> >(grep -v ' warnings\? generated\.$' >&2)
