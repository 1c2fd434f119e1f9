#!/usr/bin/env bash
# Checks that every C and C++ file of the tree is formatted as .clang-format
# says, and that no include climbs out of its folder; with --fix, formats
# them. Exit code 1 lists the files that differ.
set -euo pipefail
cd "$(dirname "$0")/.."

# Files not added yet count too: they are part of the next commit.
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.c' '*.cpp' '*.h')

# A layer sees only the folders its include root links to; an include that
# climbs with "../" would reach past the root to any folder of the tree.
mapfile -t resources < <(git ls-files --cached --others --exclude-standard '*.rc')
if climbing=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*\.\.[/\\]' "${files[@]}" "${resources[@]}"); then
    echo "format: includes name their file from the top of the tree, never with \"../\":" >&2
    echo "$climbing" | sed 's/^/  /' >&2
    exit 1
fi
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi

unformatted=()
for file in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "format: these files differ from .clang-format (make format mends them):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
