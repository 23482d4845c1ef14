#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need; a no-op when all are there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  juce-modules-source-data
  libfftw3-dev libsndfile1-dev libexpat1-dev
  libfreetype-dev libcairo2-dev libpng-dev libjpeg-dev fonts-roboto-unhinted fonts-dejavu-core
  python3 python3-numpy locales
  ardour
)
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
