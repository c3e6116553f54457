#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: the normal build (gcc),
# then the same tests built by clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the Release build (gcc) with its tests and every benchmark run once (no timing
# checked), then each fuzz target for about 20 s (ferramentas/fuzz.sh; PONTARIA_SEM_FUZZ=1
# skips them). The sanitizer tree is also the fuzz build: the library is compiled once for
# both, instrumented for libFuzzer's coverage.
set -euo pipefail
cd "$(dirname "$0")"
. ferramentas/dependencias.sh
pontaria_instalar_dependencias

# PONTARIA_JOBS sets how many compile and test jobs run at once (all cores by default).
JOBS=${PONTARIA_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

construir_e_testar() {
  local pasta=$1; shift
  cmake -S . -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
  cmake --build "$pasta" -j "$JOBS"
  # The fuzz targets (label fuzz, in build/sanitizers) run last, through ferramentas/fuzz.sh.
  ctest --test-dir "$pasta" --output-on-failure -j "$JOBS" -LE fuzz
}

echo "== build/normal"
construir_e_testar build/normal
if [ "${PONTARIA_SEM_SANITIZERS:-0}" != "1" ]; then
  echo "== build/sanitizers (clang, ASan + UBSan, with the fuzz targets)"
  construir_e_testar build/sanitizers -DCMAKE_CXX_COMPILER=clang++ -DPONTARIA_FUZZ=ON
fi
if [ "${PONTARIA_SEM_RELEASE:-0}" != "1" ]; then
  echo "== build/release (Release, benchmarks once each)"
  construir_e_testar build/release -DCMAKE_BUILD_TYPE=Release
  ferramentas/benchmarks/fumaca.sh build/release
fi
if [ "${PONTARIA_SEM_FUZZ:-0}" != "1" ]; then
  echo "== fuzz targets of build/sanitizers (libFuzzer, about 20 s per target)"
  ferramentas/fuzz.sh 20
fi
