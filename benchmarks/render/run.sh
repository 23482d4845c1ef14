#!/usr/bin/env bash
# Times varnook-render against a peer, x42-plugins' dpl limiter run by lv2file,
# on the same generated stereo 48 kHz float file in the same run, and prints
# the whole-process times (min and median over several runs), their ratios and
# the peak resident memory of each.
#
# Usage: benchmarks/render/run.sh [BUILD_DIR] [RUNS] [SECONDS]
#   BUILD_DIR  a Release build tree (default build/release; built if needed)
#   RUNS       runs of each case (default 5)
#   SECONDS    length of the test file (default 600, 10 minutes)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/release}")
runs=${2:-5}
seconds=${3:-600}

packages=(x42-plugins lv2file python3-numpy time)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi

render=$build/tools/render/varnook-render
if [ ! -x "$render" ]; then
  [ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target varnook_render >/dev/null
fi
dpl='http://gareus.org/oss/lv2/dpl#stereo'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/benchmarks/render/make_signal.py" "$work/in.wav" "$seconds"

# name|command (run in $work, reading in.wav and writing out.wav)
cases=(
  "dpl|lv2file -i in.wav -o out.wav $dpl"
  "dpl true-peak|lv2file -i in.wav -o out.wav -p truepeak:1 $dpl"
  "Limit|$render --quiet --float --set Mode=Limit in.wav out.wav"
  "Limit oversampled|$render --quiet --float --set Mode=Limit --set Oversample=On in.wav out.wav"
  "Clip|$render --quiet --float --set Mode=Clip in.wav out.wav"
  "Clip oversampled|$render --quiet --float --set Mode=Clip --set Oversample=On in.wav out.wav"
  "Off|$render --quiet --float --set Mode=Off in.wav out.wav"
  "Off oversampled|$render --quiet --float --set Mode=Off --set Oversample=On in.wav out.wav"
)

echo "Render benchmark: ${seconds} s stereo 48 kHz float, $runs runs per case, $(nproc) cores"
echo "Load before: $(uptime | sed 's/.*load average: //')"
# The cases take turns, so that a change of machine load touches them alike.
for ((r = 0; r < runs; r++)); do
  for i in "${!cases[@]}"; do
    command=${cases[$i]#*|}
    start=$(date +%s%N)
    (cd "$work" && /usr/bin/time -f "%M" -o "$work/rss" $command >/dev/null 2>"$work/err") ||
      { echo "failed: $command" >&2; cat "$work/err" >&2; exit 1; }
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000 ))" >>"$work/times-$i"
    tail -1 "$work/rss" >>"$work/rss-$i"
  done
done
echo "Load after:  $(uptime | sed 's/.*load average: //')"

# min and median of a file of numbers, one a line
stats() { sort -n "$1" | awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print v[1], m}'; }
read -r dplMin dplMedian < <(stats "$work/times-0")
read -r tpMin tpMedian < <(stats "$work/times-1")

printf '\n%-20s %9s %9s %9s  %-17s %-17s\n' "case" "min s" "median s" "peak MB" "vs dpl min/med" "vs true-peak"
for i in "${!cases[@]}"; do
  name=${cases[$i]%%|*}
  read -r min median < <(stats "$work/times-$i")
  rss=$(sort -n "$work/rss-$i" | tail -1)
  vsDpl=$(awk -v a="$min" -v b="$median" -v c="$dplMin" -v d="$dplMedian" 'BEGIN {printf "%.2f / %.2f", a / c, b / d}')
  vsTp=""
  [[ $name == *oversampled* ]] &&
    vsTp=$(awk -v a="$min" -v b="$median" -v c="$tpMin" -v d="$tpMedian" 'BEGIN {printf "%.2f / %.2f", a / c, b / d}')
  printf '%-20s %9.3f %9.3f %9.1f  %-17s %-17s\n' "$name" "$(awk -v t="$min" 'BEGIN {print t / 1e6}')" \
    "$(awk -v t="$median" 'BEGIN {print t / 1e6}')" "$(awk -v k="$rss" 'BEGIN {print k / 1024}')" "$vsDpl" "$vsTp"
done
