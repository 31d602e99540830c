#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++            # the build
  libncurses-dev                   # the terminal (ncursesw)
  libutf8proc-dev                  # Unicode normal form, letters and their widths
  libicu-dev                       # names sorted by the Unicode collation
  libzip-dev                       # GEDZIP archives
  libcairo2-dev libpango1.0-dev    # the PDF: pages drawn by Cairo, text laid out by Pango
  fonts-dejavu-core                # the PDF's fonts: Latin, Greek and Cyrillic
  libgtest-dev libgmock-dev        # unit tests
  libvterm-dev                     # pseudo-terminal screen model for end-to-end tests
  libbenchmark-dev                 # bench/
  clang libclang-rt-14-dev         # libFuzzer targets
  clang-format                     # the formatting check of the sources
  clang-tidy                       # scripts/tidy.sh, the static checks
  dpkg-dev file                    # the Debian package: dpkg-deb, dpkg-shlibdeps
  lintian                          # checks the package
  man-db groff-base                # renders the manual pages
  bash-completion                  # the completion scripts' helpers, in their test
  python3 python3-jsonschema       # the report documents' test: JSON against its schema
  tidy                             # the report documents' test: the HTML page
  chromium                         # the report documents' test: page and map in a browser
  poppler-utils                    # the PDF's test: pdftotext, pdftoppm, pdfinfo
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
