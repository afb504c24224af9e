# Sourced by scripts/test and scripts/web: `step NAME` ends the step before (printing its wall time
# and the processor time of the commands it ran) and starts NAME; `step` alone ends the last one.
# With PELMORA_STEP_LOG naming a file, each step's line is appended there too, so scripts/test can
# list the web build's own steps in its summary.
step_ticks=$(getconf CLK_TCK)
step_name=
step_mark() { # wall seconds, then the processor ticks of this shell's finished children
  echo "$(date +%s) $(awk '{ print $16 + $17 }' "/proc/$$/stat")"
}
step() {
  local now
  now=$(step_mark)
  if [ -n "$step_name" ]; then
    local line
    line=$(awk -v a="$step_start" -v b="$now" -v t="$step_ticks" -v name="${step_name%% (*}" 'BEGIN {
      split(a, x, " "); split(b, y, " ")
      printf "%-58s %6.1f min wall %7.1f min processor", name, (y[1] - x[1]) / 60, (y[2] - x[2]) / t / 60 }')
    echo "-- $line"
    [ -z "${PELMORA_STEP_LOG:-}" ] || echo "$line" >>"$PELMORA_STEP_LOG"
  fi
  step_name=${1:-}
  step_start=$now
  [ -z "$step_name" ] || echo "== $step_name"
}
