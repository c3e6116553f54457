#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, ASan, UBSan) in build/sanitizers
# (the tree in which ./test.sh runs the tests under the sanitizers) and runs each for SEGUNDOS
# seconds (20 by default), or only the target named; prints the executions per target at the
# end. Findings go to build/sanitizers/achados/<alvo>/.
#     ferramentas/fuzz.sh [SEGUNDOS] [alvo]        e.g. ferramentas/fuzz.sh 600
# PONTARIA_FUZZ_JOBS targets run side by side (4 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
. ferramentas/dependencias.sh
pontaria_instalar_dependencias

segundos=${1:-20}
alvo=${2:-}
pasta=build/sanitizers
cmake -S . -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DPONTARIA_FUZZ=ON >/dev/null
cmake --build "$pasta" -j "${PONTARIA_JOBS:-$(nproc)}" --target pontaria_fuzz_todos
filtro=()
[ -n "$alvo" ] && filtro=(-R "^fuzz_${alvo}\$")
estado=0
PONTARIA_FUZZ_SEGUNDOS=$segundos ctest --test-dir "$pasta" -L fuzz "${filtro[@]}" --output-on-failure \
  -j "${PONTARIA_FUZZ_JOBS:-4}" || estado=$?
# Executions per target, from each run's final statistics.
awk '/^[0-9]+\/[0-9]+ Testing: /{alvo=$3} /stat::number_of_executed_units:/{print alvo ": " $2 " execuções"}' \
  "$pasta/Testing/Temporary/LastTest.log" || true
exit "$estado"
