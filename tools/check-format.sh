#!/bin/sh
# The format check: every C++ file as clang-format writes it (.clang-format), and every
# JavaScript file one that node can parse. web/sw.js is a template the build fills in before it
# is JavaScript, so the built copy is the one the browser tests load. To mend the C++:
#   git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
set -eu
cd "$(dirname "$0")/.."
for tool in clang-format node; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool not found (the README's test command installs it): the formatting cannot be checked" >&2
    exit 1
  fi
done
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
git ls-files '*.js' '*.mjs' | grep -vx 'web/sw.js' | while read -r file; do
  node --check "$file"
done
