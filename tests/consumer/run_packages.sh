#!/usr/bin/env bash
# The Debian packages as a user gets them: built by scripts/package, unpacked
# into a scratch root with dpkg -x, and used from that root only by the CMake
# project of project/, a plain g++ build through pkg-config, Python (with the
# Designer plugin loaded by Qt's plugin loader), QML and the tool.
#   run_packages.sh SOURCE_DIR PACKAGE_BUILD_DIR WORK_DIR
set -euo pipefail
source_dir=$1
build=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "run_packages: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
"$source_dir/scripts/package" --build-dir "$build" --out "$work/debs"

root=$work/root
for deb in "$work"/debs/*.deb; do
  dpkg -x "$deb" "$root"
done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=$root/usr/lib/$multiarch

# Every package, its licence, and dependencies that dpkg-shlibdeps found.
depends() {
  dpkg-deb -f "$work"/debs/"$1"_*.deb Depends
}
# Outputs are taken whole before grep -q looks at them: under pipefail a grep
# that stops early breaks the writer's pipe and fails the check.
for package in liborvled3 liborvled-dev orvled-designer-plugin qml6-module-orvled python3-orvled orvled; do
  [ -f "$work"/debs/"$package"_*.deb ] || fail "no package $package"
  copyright=$root/usr/share/doc/$package/copyright
  grep -q '^License: Expat' "$copyright" && grep -q '^ MIT License' "$copyright" ||
    fail "$copyright does not give the MIT licence"
  [ -f "$root/usr/share/doc/$package/changelog.gz" ] || fail "$package has no changelog"
done
soname=$(objdump -p "$lib/liborvled.so.3" | awk '$1 == "SONAME" { print $2 }')
[ "$soname" = liborvled.so.3 ] || fail "liborvled's SONAME is $soname"
[ "$(dpkg-deb -I "$work"/debs/liborvled3_*.deb shlibs)" = "liborvled 3 liborvled3 (>= 3.0.0)" ] ||
  fail "liborvled3's shlibs entry is wrong"
for want in "liborvled3:libqt6widgets6" "orvled-designer-plugin:libqt6designer6" \
            "qml6-module-orvled:libqt6quick6" "python3-orvled:python3-pyqt6" \
            "orvled-designer-plugin:liborvled3 (= 3.0.0)" "liborvled-dev:liborvled3 (= 3.0.0)" \
            "orvled:libqt6widgets6"; do
  package=${want%%:*}
  list=$(depends "$package")
  grep -qF "${want#*:}" <<<"$list" || fail "$package does not depend on ${want#*:}: $list"
done
# Nothing installed points back into the source or build tree.
if grep -rlIF -e "$source_dir" -e "$(cd "$build" && pwd)" "$root"; then
  fail "the files above refer to the source or build tree"
fi

# Only the scratch root: its libraries first, its pkg-config, CMake, Python
# and QML folders, and no user package registry.
export LD_LIBRARY_PATH=$lib
export QT_QPA_PLATFORM=offscreen
export CMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON

# CMake: find_package(orvled 3) in the root.
cmake -S "$here/project" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$root/usr" \
  ${ORV_CONSUMER_CMAKE_ARGS:-} >/dev/null
grep -q "^orvled_DIR:PATH=$lib/cmake/orvled\$" "$work/cmake/CMakeCache.txt" ||
  fail "find_package(orvled) did not find the package in the root"
cmake --build "$work/cmake" >/dev/null
"$work/cmake/consumer" "$work/cmake.png"
"$work/cmake/led_rows_test" >/dev/null
loads_packaged_library() {
  local libraries
  libraries=$(ldd "$1")
  grep -qF "$lib/liborvled.so.3" <<<"$libraries"
}
loads_packaged_library "$work/cmake/consumer" || fail "the consumer did not load the packaged liborvled"

# pkg-config and plain g++.
export PKG_CONFIG_PATH=$lib/pkgconfig
[ "$(pkg-config --modversion orvled)" = 3.0.0 ] || fail "pkg-config gives the wrong version"
# shellcheck disable=SC2046 # the flags are words
g++ -std=c++20 -o "$work/pkgconfig_consumer" "$here/project/main.cpp" $(pkg-config --cflags --libs orvled)
"$work/pkgconfig_consumer" "$work/pkgconfig.png"
loads_packaged_library "$work/pkgconfig_consumer" || fail "the g++ program did not load the packaged liborvled"

# Python, and the Designer plugin through Qt's plugin loader.
PYTHONPATH=$root/usr/lib/python3/dist-packages PYTHONDONTWRITEBYTECODE=1 \
  /usr/bin/python3 "$here/packaged_python.py" "$root" "$lib/qt6/plugins/designer/liborvled_designer.so"

# QML: the module from the root's QML folder.
out=$(QML_IMPORT_PATH=$lib/qt6/qml /usr/lib/qt6/bin/qml "$here/packaged.qml" 2>&1) ||
  fail "the QML program failed: $out"
grep -q "Orvled LedIndicator 12 5" <<<"$out" || fail "the QML program did not report the item: $out"

# The tool.
[ "$("$root/usr/bin/orvled" --version)" = "orvled 3.0.0" ] || fail "orvled --version: $("$root/usr/bin/orvled" --version)"
"$root/usr/bin/orvled" render --set LedNum=16 --out "$work/tool.png"
[ -s "$work/tool.png" ] || fail "the tool wrote no picture"
echo "run_packages: the packages install and build, link and run from $root"
