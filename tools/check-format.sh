#!/bin/sh
# The format check: every C++ file as clang-format writes it (.clang-format) and every
# JavaScript file as prettier writes it (.prettierrc.json; prettier is the one package.json
# names, which `npm install` puts in node_modules). To mend what it reports:
#   git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
#   git ls-files -z '*.js' '*.mjs' | xargs -0 node_modules/.bin/prettier --write
set -eu
cd "$(dirname "$0")/.."
for tool in clang-format node_modules/.bin/prettier; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool not found (the README's test command installs it): the formatting cannot be checked" >&2
    exit 1
  fi
done
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
git ls-files -z '*.js' '*.mjs' | xargs -0 node_modules/.bin/prettier --check --log-level warn
