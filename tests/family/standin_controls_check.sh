#!/usr/bin/env bash
# The stand-ins' normal headers hold only what the real family libraries offer: every test
# control is declared in a header under standin/ (free functions in vuko::standin).
#   standin_controls_check.sh <include dir>...
set -euo pipefail

status=0
while IFS= read -r -d '' h; do
  if grep -nHiE 'stand-in controls|controls of the stand-in|test clock|namespace standin' "$h"; then
    status=1
  fi
done < <(find "$@" -name '*.h' -not -path '*/standin/*' -print0)
if [ $status -ne 0 ]; then
  echo "test controls above belong in a standin/ header"
else
  echo "no test control in the normal headers"
fi
exit $status
