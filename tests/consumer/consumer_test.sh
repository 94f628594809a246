#!/usr/bin/env bash
# Configures (with clang also builds) a project that includes vukoxml with add_subdirectory (no tests, benchmarks or
# examples of vukoxml's own there). Installs the build into a temporary prefix and builds the
# examples out of tree against it, once with CMake (find_package, vukoxml_DIR alone) and once
# with pkg-config; their documents must be byte for byte those of the examples built in the
# tree (what scripts/demo runs) and the checked-in ones.
#   consumer_test.sh <cmake> <c++ compiler> <source dir> <build dir> [extra compile and link flags]
set -euo pipefail
cmake_cmd=$1 cxx=$2 source_dir=$3 build_dir=$4
extra_flags=${5:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
"$cmake_cmd" --install "$build_dir" --prefix "$prefix" > "$work/install.log"
cmake_dir=$(dirname "$(find "$prefix" -name vukoxmlConfig.cmake)")
pc_dir=$(dirname "$(find "$prefix" -name vukoxml.pc)")
libdir=$(dirname "$pc_dir")

fail() { echo "FAILED: $*"; exit 1; }

# The installed library finds the family libraries beside it.
readelf -d "$libdir/libvukoxml.so" | grep -q 'R.*PATH.*\[\$ORIGIN\]' || fail "libvukoxml.so has no \$ORIGIN run path"

# 0. Included with add_subdirectory, vukoxml builds nothing but itself. With clang the parent
# project is also built (without build type, two jobs, to keep this short) and its program
# writes the checked-in document: a clang-built parent must compile the library's sources with
# its own flags. (With GCC the dev build compiles them.)
"$cmake_cmd" -S "$source_dir/tests/consumer/subproject" -B "$work/subproject" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
  -DVUKOXML_SOURCE_DIR="$source_dir" > "$work/subproject.log" 2>&1 ||
  { cat "$work/subproject.log"; fail "vukoxml as a subproject"; }
if "$cxx" --version | grep -q clang && [ -z "$extra_flags" ]; then
  "$cmake_cmd" --build "$work/subproject" -j 2 > "$work/subproject-build.log" 2>&1 ||
    { cat "$work/subproject-build.log"; fail "building a clang project that includes vukoxml"; }
  (cd "$work" && "$work/subproject/anmst_beispiel" "$work/anmst_beispiel.subproject.xml" > /dev/null) ||
    fail "anmst_beispiel in a project that includes vukoxml"
  cmp "$source_dir/tests/fixtures/examples/anmst_beispiel.xml" "$work/anmst_beispiel.subproject.xml" ||
    fail "anmst_beispiel in a project that includes vukoxml: not the checked-in document"
  echo "anmst_beispiel: the same bytes built by a clang project that includes vukoxml"
fi

# 1. CMake, vukoxml_DIR alone.
"$cmake_cmd" -S "$source_dir/tests/consumer" -B "$work/cmake" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$extra_flags" -DCMAKE_EXE_LINKER_FLAGS="$extra_flags" \
  -Dvukoxml_DIR="$cmake_dir" -DVUKOXML_EXAMPLES_DIR="$source_dir/examples" > "$work/cmake.log" ||
  { cat "$work/cmake.log"; fail "configuring against the installed package"; }
"$cmake_cmd" --build "$work/cmake" > "$work/cmake-build.log" ||
  { cat "$work/cmake-build.log"; fail "building against the installed package"; }

# 2. pkg-config. The version check links libvukoxml alone, so that the family libraries are
# found only through the library's own run path.
export PKG_CONFIG_PATH="$pc_dir"
mkdir -p "$work/pc"
pc_version=$(pkg-config --modversion vukoxml)
IFS=. read -r major minor patch <<< "$pc_version"
for example in est_beispiel anmst_beispiel; do
  # shellcheck disable=SC2046,SC2086
  "$cxx" -std=c++17 $extra_flags -o "$work/pc/$example" "$source_dir/examples/$example.cpp" \
    $(pkg-config --cflags --libs vukoxml) -Wl,--enable-new-dtags -Wl,-rpath,"$libdir" ||
    fail "building $example with pkg-config"
done
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++17 $extra_flags -DPACKAGE_MAJOR="$major" -DPACKAGE_MINOR="$minor" -DPACKAGE_PATCH="$patch" \
  -o "$work/pc/version_check" "$source_dir/tests/consumer/version_check.cpp" $(pkg-config --cflags vukoxml) \
  -L"$libdir" -lvukoxml -Wl,--enable-new-dtags -Wl,-rpath,"$libdir" || fail "building the version check with pkg-config"

"$work/cmake/version_check" || fail "the version check built with CMake"
"$work/pc/version_check" || fail "the version check built with pkg-config"

# 3. The documents.
for example in est_beispiel anmst_beispiel; do
  (cd "$work" && VUKO_LOG_STDERR=error "$build_dir/examples/$example" "$work/$example.tree.xml" > /dev/null \
    2> "$work/$example.log") || fail "$example in the tree"
  # A successful run logs no error.
  if grep -a '^ERROR ' "$work/$example.log"; then fail "$example logs errors on a successful run"; fi
  "$work/cmake/$example" "$work/$example.cmake.xml" > /dev/null || fail "$example built with CMake"
  "$work/pc/$example" "$work/$example.pc.xml" > /dev/null || fail "$example built with pkg-config"
  cmp "$source_dir/tests/fixtures/examples/$example.xml" "$work/$example.tree.xml" ||
    fail "$example in the tree: not the checked-in document"
  cmp "$work/$example.tree.xml" "$work/$example.cmake.xml" || fail "$example built with CMake: another document"
  cmp "$work/$example.tree.xml" "$work/$example.pc.xml" || fail "$example built with pkg-config: another document"
  echo "$example: the same $(wc -c < "$work/$example.tree.xml") bytes in the tree, with CMake and with pkg-config"
done

# 4. A process that reads all day: 50,000 reads of the advance-return document through the
# installed reading entry, resident memory flat after the first tenth (1 MiB allowed for the
# allocator). Under the sanitizers (whose quarantine holds freed memory) a short run without
# the check.
if [ -z "$extra_flags" ]; then
  "$work/cmake/flat_memory" "$source_dir/tests/fixtures/examples/anmst_beispiel.xml" 50000 1024 ||
    fail "memory grows while reading"
else
  "$work/cmake/flat_memory" "$source_dir/tests/fixtures/examples/anmst_beispiel.xml" 500 0 ||
    fail "reading through the installed package"
fi
