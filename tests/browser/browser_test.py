#!/usr/bin/env python3
"""The HTML report and the SVG map as a real browser makes them.

Usage: browser_test.py ORVANT WORK_DIR NAME SOURCE RINS [--half]

Writes the page, the map and the JSON of the reports of RINS from SOURCE
into WORK_DIR, has headless Chromium build the page's DOM and the map's,
checks them against the JSON (a row per listed person, every link landing
on an anchor, the map's cells counting the sections) and saves screenshots
of the page at desktop and phone widths and of the map as NAME-*.png. The
browser gets a profile of its own in WORK_DIR, fetches nothing and is
started without its sandbox only when the test runs as root, where the
sandbox cannot start.
"""
import json
import os
import shutil
import subprocess
import sys

from page_check import check_page, check_svg

orvant, work, name, source, rins, *extra = sys.argv[1:]
os.makedirs(work, exist_ok=True)
failures = []

chromium = shutil.which("chromium")
if chromium is None:
    print("FAIL: chromium is not installed (scripts/install-deps.sh installs it)")
    sys.exit(1)


def orvant_output(form, path):
    result = subprocess.run([orvant, "--date", "12-22-2026", "--report", rins, *extra,
                             "--format", form, "--output", path, source],
                            capture_output=True)
    if result.returncode != 0:
        failures.append(f"orvant --format {form} exit {result.returncode}: "
                        f"{result.stderr.decode()}")


def browser(*arguments):
    command = [chromium, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--hide-scrollbars",
               f"--user-data-dir={os.path.join(work, 'chromium-profile')}"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    result = subprocess.run(command + list(arguments), capture_output=True, timeout=120)
    if result.returncode != 0:
        failures.append(f"chromium {arguments[0]} exit {result.returncode}: "
                        f"{result.stderr.decode()[-2000:]}")
    return result.stdout.decode("utf-8", "replace")


page = os.path.join(work, f"{name}.html")
svg = os.path.join(work, f"{name}.svg")
document_path = os.path.join(work, f"{name}.json")
orvant_output("html", page)
orvant_output("svg", svg)
orvant_output("json", document_path)
with open(document_path, encoding="utf-8") as f:
    document = json.load(f)

dom = browser("--dump-dom", "file://" + page)
failures.extend(f"page DOM: {problem}" for problem in check_page(dom, document))
svg_dom = browser("--dump-dom", "file://" + svg)
failures.extend(f"map DOM: {problem}" for problem in check_svg(svg_dom, document))

shots = [(f"{name}-page.png", page, "1200,1600"),
         (f"{name}-phone.png", page, "360,1400"),
         (f"{name}-map.png", svg, "1400,900")]
for shot, target, size in shots:
    path = os.path.join(work, shot)
    if os.path.exists(path):
        os.remove(path)
    browser(f"--screenshot={path}", f"--window-size={size}", "file://" + target)
    if not os.path.exists(path) or os.path.getsize(path) < 1000:
        failures.append(f"no screenshot {path}")
    else:
        with open(path, "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                failures.append(f"{path} is no PNG")

for failure in failures:
    print("FAIL:", failure)
print("screenshots in", work)
sys.exit(1 if failures else 0)
