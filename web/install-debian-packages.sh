#!/bin/sh
# Installs what the web build needs on Debian 12 (run as root): Debian's emscripten and
# chromium, the native tools that draw the asset pack, and a deb-src entry for each deb
# entry, so that the web build can fetch the sources of SDL2 and the file-format libraries.
set -eu
apt-get update
if ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    case $list in */blackjack-deb-src.sources) continue ;; esac
    sed -n '/^Types:.*\bdeb\b/,/^$/p' "$list" | sed 's/^Types:.*/Types: deb-src/'
    echo
  done > /etc/apt/sources.list.d/blackjack-deb-src.sources
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb\s/deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/blackjack-deb-src.list
  fi
  apt-get update
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y emscripten chromium dpkg-dev nodejs \
  cmake g++ pkg-config zlib1g-dev libminizip-dev libtinyxml2-dev libsdl2-dev libsdl2-image-dev \
  libsdl2-ttf-dev libsdl2-mixer-dev libcurl4-openssl-dev libcairo2-dev libgtest-dev \
  fonts-dejavu-core imagemagick
