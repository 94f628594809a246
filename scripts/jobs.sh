# Sourced by every script: sets jobs from JOBS, the number of parallel build and test jobs
# (default, also when empty: the number of processors). Anything but a positive whole number is refused.
jobs=${JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS='$jobs' is not a positive whole number of parallel jobs (for example JOBS=4)" >&2
  exit 2
fi
