#!/usr/bin/env bash
# Installs, builds, prepares a data folder and starts the program.
#   ZARN_DATE  the data folder (default: ~/ZarnDate). An existing database there is
#              used as it is; a new one is made from db/schema.sql only when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instaleaza.sh
bash scripts/construieste.sh
DATE="${ZARN_DATE:-$HOME/ZarnDate}"
mkdir -p "$DATE/Acte"
if [ ! -f "$DATE/Zarn2000.db" ]; then
  sqlite3 "$DATE/Zarn2000.db" < db/schema.sql
  echo "Baza de date noua: $DATE/Zarn2000.db"
fi
# Sample templates the program reads from the data folder (never overwriting the user's).
if [ -d sabloane/date ]; then
  cp -rn sabloane/date/. "$DATE/" 2>/dev/null || true
fi
if [ -d sabloane/program ]; then
  cp -rn sabloane/program/. build/ 2>/dev/null || true
fi
# The settings file beside the executable names the data folder (a new one also
# gives the columns a clerk needs from the first start, scripts/setari-noi.sh).
if [ ! -f build/setari.ini ]; then
  bash scripts/setari-noi.sh build/setari.ini "$DATE"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Nu exista ecran (DISPLAY). Porniti programul sub un ecran virtual:"
  echo "  xvfb-run -a $(pwd)/build/zarn"
  exit 0
fi
exec ./build/zarn
