#!/usr/bin/env bash
# Runs every benchmark once from a Release build folder, on small generated catalogues,
# so that the code only the benchmarks use keeps building and running. No timing is
# checked: a benchmark fails the run only by failing to run.
#   ferramentas/benchmarks/fumaca.sh build/release
set -euo pipefail
cd "$(dirname "$0")/../.."
pasta=${1:-build/release}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*.debug=false;pontaria.*=false'

python3 ferramentas/catalogo/gerar_amostra.py --tenis 300 --saida "$tmp/grande" >/dev/null
python3 ferramentas/catalogo/gerar_amostra.py --tenis 60 --saida "$tmp/pequeno" >/dev/null
python3 ferramentas/catalogo/gerar_amostra.py --tenis 40 --vestuario 300 --saida "$tmp/vgrande" >/dev/null

for bench in "$pasta"/tests/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  nome=$(basename "$bench")
  echo "-- $nome"
  case "$nome" in
    bench_catalogo) "$bench" "$tmp/grande" 2 ;;
    bench_produtolista) "$bench" "$tmp/grande" "$tmp/pequeno" 1 ;;
    bench_buscalista) "$bench" "$tmp/grande" "$tmp/pequeno" 1 ;;
    bench_vestuariolista) "$bench" "$tmp/vgrande" "$tmp/pequeno" 1 ;;
    bench_inicio) "$bench" "$tmp/grande" 1 ;;
    bench_ranking) "$bench" 1 ;;
    bench_conteudo) "$bench" 1 ;;
    bench_poolimagens) "$bench" 20 --rodadas 1 && "$bench" 20 --rodadas 1 --python ;;
    *) "$bench" ;;
  esac
done
