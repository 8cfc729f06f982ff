#!/usr/bin/env bash
# Installs what the program needs to build, run and be tested (Debian, as root).
# Safe to run again: it installs only what is missing.
#   qt6-translations-l10n  Qt's own translations; the program loads qtbase_ro.qm from
#                          there when the package carries it (its own table of the
#                          toolkit's texts stands in meanwhile)
#   libzip-dev             the zip container of spreadsheet templates the program fills
#   libsqlite3-dev         the ad-hoc query window's read-only checks on the engine itself
#   xdg-utils              xdg-open: files the program opens with the desktop's
#                          program ("Lista publicatii" opens a text file that way)
#   libsqlite3-dev         SQLite's own interface, for the test-data generator and the
#                          benchmarks' plain-SQLite floor
#   chromium               a browser the documents test prints the day's HTML pages
#                          with, as a recipient does (the test is skipped without it)
set -euo pipefail
PACHETE=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
  libxlsxwriter-dev libcups2-dev libzip-dev libsqlite3-dev
  libgtest-dev googletest libbenchmark-dev
  sqlite3 libsqlite3-dev xvfb xauth
  fonts-liberation2 fonts-dejavu-core
  qt6-translations-l10n
  xdg-utils
  chromium
)
lipsa=()
for p in "${PACHETE[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || lipsa+=("$p")
done
if [ ${#lipsa[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${lipsa[@]}"
fi
