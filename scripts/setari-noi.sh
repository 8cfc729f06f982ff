#!/usr/bin/env bash
# Writes the settings file of a new install: the data folder, and what a clerk needs
# from the first start (the estimated receipt's purchase-price and supplier columns
# shown, the reports' two money columns captioned). Every other option keeps the
# program's own default until "Optiuni..." changes it.
#   setari-noi.sh <settings file> <data folder>
set -euo pipefail
FISIER="$1"
DATE="$2"
printf '[Generale]\nCaleBD=%s\n\n[Desfasurator]\nLatPret=60\nLatNrAct=130\n\n[Fonturi]\nDenColoana4=Suma iesita\nDenColoana5=Suma cartele\n' \
  "$DATE" > "$FISIER"
