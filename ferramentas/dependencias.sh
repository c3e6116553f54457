#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the app need, when missing.
# Sourced by run.sh and test.sh.
PONTARIA_PACOTES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-httpserver-dev qt6-websockets-dev qt6-svg-dev
  qt6-multimedia-dev qt6-qpa-plugins libqt6svg6 libgl-dev
  libpugixml-dev fonts-roboto-unhinted python3 curl
  clang libclang-rt-dev lld
)

pontaria_instalar_dependencias() {
  local faltando=()
  local p
  for p in "${PONTARIA_PACOTES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando+=("$p")
  done
  [ ${#faltando[@]} -eq 0 ] && return 0
  echo "Instalando pacotes: ${faltando[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${faltando[@]}"
}
