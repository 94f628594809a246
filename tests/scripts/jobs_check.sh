#!/usr/bin/env bash
# Every script takes its job count from scripts/jobs.sh: a positive whole number is taken, an
# unset JOBS gives the number of processors, anything else is refused before any work.
#   jobs_check.sh <source dir>
set -uo pipefail
source_dir=$1
status=0

# expect <JOBS value or "unset"> <expected jobs, or "refused">
expect() {
  local value=$1 wanted=$2 got rc
  if [ "$value" = unset ]; then
    got=$(cd "$source_dir" && env -u JOBS bash -c 'source scripts/jobs.sh && echo "$jobs"' 2>/dev/null)
  else
    got=$(cd "$source_dir" && JOBS="$value" bash -c 'source scripts/jobs.sh && echo "$jobs"' 2>/dev/null)
  fi
  rc=$?
  if [ "$wanted" = refused ]; then
    if [ $rc -eq 0 ]; then echo "JOBS='$value' was taken as '$got'"; status=1; fi
  elif [ $rc -ne 0 ] || [ "$got" != "$wanted" ]; then
    echo "JOBS='$value': got '$got' (status $rc), wanted $wanted"; status=1
  fi
}

expect 1 1
expect 6 6
expect 16 16
expect unset "$(nproc)"
expect "" "$(nproc)"  # empty as unset
for bad in 0 -3 abc 4x " 4" 2.5 012; do expect "$bad" refused; done

# Every script sources it, and none reads another job variable.
for script in demo test bench fuzz check-aarch64; do
  grep -q '^source scripts/jobs.sh$' "$source_dir/scripts/$script" || { echo "scripts/$script does not source jobs.sh"; status=1; }
  if grep -nE 'FUZZ_JOBS|JOBS:-' "$source_dir/scripts/$script"; then echo "scripts/$script reads another job count"; status=1; fi
done
[ $status -eq 0 ] && echo "every script takes JOBS, a positive whole number"
exit $status
