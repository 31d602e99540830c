#!/usr/bin/env python3
"""The relationship chart of --explain as headless Chromium builds and draws it.

Usage: chart_test.py ORVANT WORK_DIR NAME SOURCE A,B

Writes the chart page, the SVG file and the JSON answer of how B is related
to A into WORK_DIR, has Chromium build the page's DOM and the file's, and
checks each chart against the JSON: one chart per relationship, and its boxes'
names, in order, the relationship's ancestors, then its line down to A and
its line down to B (each without the ancestor); under a relationship by
blood or adoption, its number of lines. Saves a screenshot of the
page as NAME-chart.png. The browser gets a profile of its own in WORK_DIR
and runs without its sandbox only as root, where the sandbox cannot start.
"""
import json
import os
import shutil
import subprocess
import sys
from html.parser import HTMLParser

orvant, work, name, source, pair = sys.argv[1:]
os.makedirs(work, exist_ok=True)
failures = []

chromium = shutil.which("chromium")
if chromium is None:
    print("FAIL: chromium is not installed (scripts/install-deps.sh installs it)")
    sys.exit(1)


def explain(form):
    result = subprocess.run([orvant, "--explain", pair, "--format", form, source],
                            capture_output=True)
    if result.returncode not in (0, 3):
        failures.append(f"orvant --format {form} exit {result.returncode}: "
                        f"{result.stderr.decode()}")
    path = os.path.join(work, f"{name}.{form}")
    with open(path, "wb") as f:
        f.write(result.stdout)
    return path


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


class Charts(HTMLParser):
    """The names in each chart's boxes, chart by chart."""

    def __init__(self):
        super().__init__()
        self.charts = []
        self.notes = []
        self._in_name = False
        self._in_note = False

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if tag == "svg" and "data-relationship" in attributes:
            self.charts.append([])
        classes = attributes.get("class", "").split()
        if tag == "text" and "name" in classes:
            self._in_name = True
            self.charts[-1].append("")
        if tag == "text" and "note" in classes:
            self._in_note = True
            self.notes.append("")

    def handle_endtag(self, tag):
        if tag == "text":
            self._in_name = False
            self._in_note = False

    def handle_data(self, data):
        if self._in_name:
            self.charts[-1][-1] += data
        if self._in_note:
            self.notes[-1] += data


def expected_charts(answer):
    relationships = answer["relationships"]
    if answer["related"] == "marriage":
        marriage = answer["marriage"]
        relationships = []
        if marriage["relativeOfA"]["rin"] != answer["a"]["rin"]:
            relationships.append(marriage["toRelativeOfA"])
        if marriage["relativeOfB"]["rin"] != answer["b"]["rin"]:
            relationships.append(marriage["fromRelativeOfB"])
    return [[p["name"] for p in r["ancestors"]]
            + [p["name"] for p in r["lineToA"][1:]]
            + [p["name"] for p in r["lineToB"][1:]]
            for r in relationships]


with open(explain("json"), encoding="utf-8") as f:
    answer = json.load(f)
expected = expected_charts(answer)
if answer["related"] == "same":
    expected = [[answer["a"]["name"]]]
page = explain("html")
svg = explain("svg")
for what, path in (("page", page), ("svg file", svg)):
    charts = Charts()
    charts.feed(browser("--dump-dom", "file://" + path))
    if charts.charts != expected:
        failures.append(f"{what}: the boxes {charts.charts} are not the JSON's "
                        f"lines {expected}")
    if answer["related"] in ("blood", "adoption"):
        for note, relationship in zip(charts.notes, answer["relationships"]):
            count = relationship["lines"]
            told = (f"by more than {count - 1:,} lines" if relationship.get("linesAtLeast")
                    else f"by {count:,} line{'s' if count != 1 else ''}")
            if told not in note:
                failures.append(f"{what}: the note {note!r} does not say {told!r}")

shot = os.path.join(work, f"{name}-chart.png")
if os.path.exists(shot):
    os.remove(shot)
browser(f"--screenshot={shot}", "--window-size=800,1200", "file://" + page)
if not os.path.exists(shot) or os.path.getsize(shot) < 1000:
    failures.append(f"no screenshot {shot}")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(expected)} charts; screenshot in", work)
sys.exit(1 if failures else 0)
