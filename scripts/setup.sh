#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need, when missing; or, given
# package names, those.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-charts-dev libqt6sql6-sqlite libsqlite3-dev qt6-translations-l10n qt6-l10n-tools
    libgl-dev
    fonts-liberation poppler-utils
    dpkg-dev file lintian
    libxlsxwriter-dev python3-openpyxl libreoffice-calc-nogui
    libqpdf-dev qpdf
    xvfb xauth
)
(($#)) && packages=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
