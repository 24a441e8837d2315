#!/usr/bin/env bash
# Fails when a C++ file in the tree differs from what clang-format makes of it
# (the project's .clang-format). `scripts/check-format.sh --fix` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$fmt" ]; then
  echo "check-format.sh: clang-format not found (install clang-format-14)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$fmt" -i "${files[@]}"
else
  "$fmt" --dry-run -Werror "${files[@]}"
  echo "check-format.sh: ${#files[@]} files formatted as .clang-format says"
fi
