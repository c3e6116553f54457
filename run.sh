#!/usr/bin/env bash
# Builds the app and runs it against the stand-in server on 127.0.0.1.
#   ./run.sh                 opens the app in a 450x800 portrait window (mouse = finger, Esc = Back)
#   ./run.sh --capturas DIR  runs headless and writes a PNG per step of a scripted walk into DIR
# Any other argument goes to the app (--tablet, --dpi N, --os TEXT, --runtime TEXT, --tamanho LxA).
set -euo pipefail
cd "$(dirname "$0")"
. ferramentas/dependencias.sh
pontaria_instalar_dependencias

cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
# PONTARIA_JOBS sets how many compile jobs run at once (all cores by default).
cmake --build build/normal -j "${PONTARIA_JOBS:-$(nproc)}" --target pontaria servidor-local

# The app reaches the stand-in server at the address fixed when the build was configured
# (PONTARIA_URL_SERVICO, by default port 8765).
PORTA=8765
args=("$@")
capturas=""
for ((i = 0; i < ${#args[@]}; i++)); do
  if [ "${args[$i]}" = "--capturas" ] && [ $((i + 1)) -lt ${#args[@]} ]; then
    capturas=${args[$((i + 1))]}
  fi
done

if [ -n "$capturas" ]; then
  # The walk starts from fresh storage every time, with no display.
  export QT_QPA_PLATFORM=offscreen
  armazenamento=$(mktemp -d)
else
  armazenamento=.dados
  # A window needs a display (X11 or Wayland), unless Qt is told to use another platform.
  if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Sem tela gráfica (DISPLAY e WAYLAND_DISPLAY vazios). Dois caminhos:" >&2
    echo "  ./run.sh --capturas DIR                 imagens do passeio em DIR, sem tela" >&2
    echo "  QT_QPA_PLATFORM=vnc:port=5900 ./run.sh  e um visualizador VNC em localhost:5900" >&2
    exit 2
  fi
  case "${QT_QPA_PLATFORM:-}" in
    vnc*)
      porta_vnc=$(sed -n 's/.*port=\([0-9]*\).*/\1/p' <<<"$QT_QPA_PLATFORM")
      echo "App na plataforma VNC: conecte um visualizador a localhost:${porta_vnc:-5900}" ;;
  esac
fi

servidor_log=$(mktemp)
build/normal/ferramentas/servidor-local/servidor-local --porta "$PORTA" \
  --dados ferramentas/servidor-local/dados >"$servidor_log" 2>&1 &
servidor=$!
parar() {
  kill "$servidor" 2>/dev/null || true
  wait "$servidor" 2>/dev/null || true
  rm -f "$servidor_log"
  if [ -n "$capturas" ]; then rm -rf "$armazenamento"; fi
}
trap parar EXIT

for _ in $(seq 1 100); do
  grep -q '^pronto' "$servidor_log" 2>/dev/null && break
  if ! kill -0 "$servidor" 2>/dev/null; then
    echo "O servidor local não iniciou:" >&2
    cat "$servidor_log" >&2
    exit 1
  fi
  sleep 0.1
done

build/normal/pontaria --armazenamento "$armazenamento" "$@"
