#!/usr/bin/env bash
# Builds the Debian package lumora_<version>_amd64.deb:
#   scripts/package.sh [OUTDIR]
# from a clean copy of the source tree in a temporary folder (build folders
# left out), so nothing in the tree is written but OUTDIR (default build-deb/).
# The package's version is the first two parts of the project's
# (CMakeLists.txt); debian/changelog and the newest release of the AppStream
# metadata must name the same. lintian checks the package when it is installed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build-deb}
case "$out" in
  /*) ;;
  *) out="$PWD/$out" ;;
esac
[ -n "${LUMORA_SKIP_DEPS:-}" ] || "$top/scripts/deps.sh"

version=$(sed -n 's/^project(Lumora VERSION \([0-9]*\.[0-9]*\).*/\1/p' "$top/CMakeLists.txt")
packaged=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
if [ "$version" != "$packaged" ]; then
  echo "debian/changelog sürümü ($packaged) projenin sürümüyle ($version) aynı değil." >&2
  exit 1
fi
released=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$top/desktop/lumora.metainfo.xml" | head -n 1)
if [ "$version" != "$released" ]; then
  echo "lumora.metainfo.xml sürümü ($released) projenin sürümüyle ($version) aynı değil." >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src="$work/lumora-$version"
mkdir "$src"
tar -C "$top" --exclude='./build*' --exclude=./.git --exclude=./.cache \
  --exclude=./debian/build --exclude=./debian/tmp -cf - . | tar -C "$src" -xf -

(
  cd "$src"
  export DEB_BUILD_OPTIONS="parallel=$(nproc) noddebs ${DEB_BUILD_OPTIONS:-}"
  dpkg-buildpackage -us -uc -b
)
mkdir -p "$out"
deb="lumora_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
cp "$work/$deb" "$out/"
if command -v lintian >/dev/null; then
  lintian --info "$out/$deb"
fi
echo "Paket hazır: $out/$deb"
