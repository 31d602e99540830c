#!/usr/bin/env bash
# The Debian package end to end: built by scripts/build-deb.sh from a release
# build of its own, compared with `cmake --install` into a DESTDIR, unpacked
# into a scratch root and run from there, its manual pages rendered with
# warnings counted as errors, and checked by lintian.
#   package_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
mkdir -p "$work"
rm -rf "$work/destdir" "$work/root" "$work/control" "$work/imported"

fail() {
  echo "FAIL: $*"
  exit 1
}

deb=$("$source_dir/scripts/build-deb.sh" "$work/build")
echo "== $deb"
dpkg-deb -c "$deb"
dpkg-deb -f "$deb"

# The package holds exactly the install tree, which must hold what a user
# needs and nothing of the tests.
DESTDIR="$work/destdir" cmake --install "$work/build" >/dev/null
(cd "$work/destdir" && find . -mindepth 1 | sort) >"$work/installed"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's#/$##' | sort >"$work/packaged"
diff -u "$work/installed" "$work/packaged" ||
  fail "the package and cmake --install into DESTDIR differ"
for path in usr/bin/orvant usr/bin/orvant-import \
    usr/share/man/man1/orvant.1.gz usr/share/man/man1/orvant-import.1.gz \
    usr/share/bash-completion/completions/orvant \
    usr/share/bash-completion/completions/orvant-import \
    usr/share/doc/orvant/README.md usr/share/doc/orvant/copyright \
    usr/share/doc/orvant/changelog.gz \
    usr/share/doc/orvant/sample/INDIV2.DAT \
    usr/share/doc/orvant/sample/MARR2.DAT \
    usr/share/doc/orvant/sample/NAME2.DAT; do
  grep -qx "./$path" "$work/packaged" || fail "$path is not in the package"
done
if grep -Ei 'test|bench|fuzz|\.a$' "$work/packaged"; then
  fail "the package holds test, benchmark or library files"
fi

# Control fields: the version is the changelog's, the library dependencies
# were worked out from the programs.
version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" \
  -S Version)
[[ $version == "$changelog_version" ]] ||
  fail "package version $version, changelog $changelog_version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6 libstdc++6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done

# The unpacked programs run; a report of the unpacked sample writes nothing
# into the unpacked tree and changes none of its files.
root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/control"
[[ $("$root/usr/bin/orvant" --version) == "orvant $version" ]] ||
  fail "orvant --version does not say $version"
sample=$root/usr/share/doc/orvant/sample
"$root/usr/bin/orvant" --report 1 --utf8 --date 12-22-2026 "$sample" \
  >"$work/report.txt" || fail "the batch report failed with status $?"
grep -q 'Relatives of Eleanor Mary ASHDOWN  12-22-2026' "$work/report.txt" ||
  fail "the report has no heading for RIN 1"
grep -q 'Index of Names' "$work/report.txt" || fail "the report has no index"
(cd "$root" && md5sum --quiet -c "$work/control/md5sums") ||
  fail "files of the unpacked package changed"
(cd "$root" && find . -mindepth 1 | sort) | diff -u "$work/packaged" - ||
  fail "the report left files in the unpacked tree"
"$root/usr/bin/orvant-import" "$source_dir/data/sample/sample.ged" \
  "$work/imported" >/dev/null || fail "orvant-import failed"
for file in INDIV2.DAT MARR2.DAT NAME2.DAT; do
  cmp "$work/imported/$file" "$sample/$file" ||
    fail "the unpacked orvant-import makes a different $file"
done

# Manual pages: rendered by man and by groff with every warning, silently,
# with the installed documentation directory filled in.
for page in "$root"/usr/share/man/man1/*.1.gz; do
  MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings=all -E UTF-8 -l "$page" \
    >"$work/page.txt" 2>"$work/page.err" || fail "man -l $page failed"
  zcat "$page" | groff -man -Tutf8 -ww -z 2>>"$work/page.err"
  if [[ -s $work/page.err ]]; then
    cat "$work/page.err"
    fail "$(basename "$page") renders with warnings"
  fi
  grep -q '/usr/share/doc/orvant/sample' "$work/page.txt" ||
    fail "$(basename "$page") does not name the installed sample"
  # The page's own at signs are written \(at, so any "@" in its source is
  # a placeholder the build did not fill in.
  if zcat "$page" | grep -q '@'; then
    fail "$(basename "$page") has a placeholder left"
  fi
done

# lintian: every tag shown; errors fail.
echo "== lintian"
lintian --pedantic --display-experimental --display-info "$deb" \
  2>/dev/null | tee "$work/lintian.txt" || true
if grep -q '^E: ' "$work/lintian.txt"; then
  fail "lintian reports errors"
fi
echo "package test: all checks pass"
