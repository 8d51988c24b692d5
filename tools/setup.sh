#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test the program.
set -euo pipefail
paquets=(
  build-essential cmake ninja-build clang libclang-rt-14-dev clang-format-14 clang-tidy-14
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n libgl1-mesa-dev
  libbenchmark-dev fonts-liberation
  xvfb xauth xdotool imagemagick openbox
  desktop-file-utils appstream shared-mime-info libglib2.0-bin man-db dpkg-dev file ghostscript
  parallel libxcb1-dev
  cups printer-driver-cups-pdf
  graphviz python3-networkx
)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if ((${#manquants[@]})); then
  sudo_=""
  [ "$(id -u)" -eq 0 ] || sudo_="sudo"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq "${manquants[@]}"
fi
