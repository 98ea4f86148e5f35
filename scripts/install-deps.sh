#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need, if any is missing.
set -euo pipefail
packages=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev libzip-dev
          libhunspell-dev hunspell-en-us fonts-liberation fonts-dejavu-core fonts-urw-base35 xvfb xauth x11-apps imagemagick libbenchmark-dev
          clang-format python3 poppler-utils libcurl4-openssl-dev python3-aiosmtpd openssl
          qtkeychain-qt6-dev
          appstream shared-mime-info desktop-file-utils qt6-image-formats-plugins)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
