#!/bin/sh
# Fetches and unpacks Debian's source package PACKAGE into DEST/PACKAGE, once: a directory
# that is already there is kept. Needs a deb-src entry (web/install-debian-packages.sh).
set -eu
package=$1
dest=$2
[ -d "$dest/$package" ] && exit 0
mkdir -p "$dest"
work=$(mktemp -d "$dest/.fetch-$package.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
# apt's own choice first; then every version the index lists, since a mirror may list a
# version (a security update) whose files it does not serve.
for version in "" $(apt-cache showsrc "$package" | awk '/^Version:/ {print $2}'); do
  if apt-get source -qq "$package${version:+=$version}" >/dev/null 2>&1; then
    for dir in */; do
      mv "$dir" "../$package"
      exit 0
    done
  fi
  rm -rf ./*
done
echo "cannot fetch the Debian source package $package (is there a deb-src entry?)" >&2
exit 1
