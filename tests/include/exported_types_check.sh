#!/usr/bin/env bash
# Every type that a method of the installed headers takes or returns is defined in an
# installed header, or in Xerces-C. A type the installed headers only declare ("class X;")
# and never define may sit in a private member, but a method that names it must be kept out
# of the library's exports (VUKOXML_NO_EXPORT): a caller could never call it.
#   exported_types_check.sh <installed header dir>...
set -euo pipefail

headers=()
while IFS= read -r -d '' h; do headers+=("$h"); done < <(find "$@" -name '*.h' -print0)

# Names defined (class/struct/union/enum with a body or a base, typedef, using) in the headers.
defined=$(cat "${headers[@]}" | sed 's://.*$::' |
  grep -oP '^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct|union|enum(?:\s+class)?)\s+(?:\w+_EXPORT\s+)?\K\w+(?=\s*(?:final\s*)?(?::|\{|<|$))|\btypedef\b[^;]*\b\K\w+(?=\s*;)|\busing\s+\K\w+(?=\s*=)' |
  sort -u)
# Names declared without a body, outside the Xerces-C namespace blocks.
declared=$(cat "${headers[@]}" | sed 's://.*$::' |
  awk '/XERCES_CPP_NAMESPACE_BEGIN/ { x = 1 } /XERCES_CPP_NAMESPACE_END/ { x = 0 } !x' |
  grep -oP '^\s*(?:class|struct)\s+\K\w+(?=\s*;)' | sort -u)

mapfile -t internal < <(comm -23 <(echo "$declared") <(echo "$defined"))
if [ ${#internal[@]} -eq 0 ]; then
  echo "every declared type is defined in an installed header"
  exit 0
fi
echo "declared in the installed headers, defined elsewhere: ${internal[*]}"
pattern="\\b($(IFS='|'; echo "${internal[*]}"))\\b"

status=0
for h in "${headers[@]}"; do
  # One declaration at a time: comments dropped, lines joined, cut at ";", "{" and "}".
  while IFS= read -r statement; do
    if grep -qP "$pattern" <<< "$statement" && grep -q '(' <<< "$statement" &&
       ! grep -q 'VUKOXML_NO_EXPORT' <<< "$statement"; then
      echo "$h: exported method names a type whose header is not installed:"
      echo "    $(sed 's/  */ /g; s/^ //' <<< "$statement")"
      status=1
    fi
  done < <(sed 's://.*$::' "$h" | tr '\n' ' ' | tr ';{}' '\n\n\n')
done
[ $status -eq 0 ] && echo "no exported method names them"
exit $status
