#!/usr/bin/env python3
"""The report as a folder of linked pages (--output DIR/), checked from outside.

Usage: folder_test.py ORVANT WORK_DIR SOURCE RINS [--half]

Writes the reports of RINS from SOURCE as a folder into WORK_DIR/site and
as JSON, then checks the folder statically: every link of every page lands
on a page of the folder and, when it names one, on an anchor of it; the
sections' rows, page after page, are the JSON's persons in order; the index
pages link once to each entry's person. It checks that a directory that is
not empty is refused and left as it was, and that no work directory is left
beside the folder. Headless Chromium then opens a fixed sample of the pages
(the contents, the first section's first page, the first index page) and
each must give its DOM.
"""
import json
import os
import re
import shutil
import subprocess
import sys
from html.parser import HTMLParser

orvant, work, source, rins, *extra = sys.argv[1:]
failures = []
site = os.path.join(work, "site")
if os.path.exists(work):
    shutil.rmtree(work)
os.makedirs(work)


def orvant_run(form, output):
    return subprocess.run([orvant, "--date", "12-22-2026", "--report", rins, *extra,
                           "--format", form, "--output", output, source],
                          capture_output=True)


result = orvant_run("html", site + "/")
if result.returncode != 0:
    print("FAIL: orvant exit", result.returncode, result.stderr.decode())
    sys.exit(1)
result = orvant_run("json", os.path.join(work, "report.json"))
with open(os.path.join(work, "report.json"), encoding="utf-8") as f:
    document = json.load(f)


class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids = set()
        self.links = []
        self.rows = []

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if "id" in attributes:
            self.ids.add(attributes["id"])
        if tag == "a" and "href" in attributes:
            self.links.append(attributes["href"])
        if tag == "tr" and "id" in attributes:
            self.rows.append(attributes["id"])


pages = {}
for name in sorted(os.listdir(site)):
    if not name.endswith(".html"):
        failures.append(f"a file that is no page: {name}")
        continue
    with open(os.path.join(site, name), encoding="utf-8") as f:
        page = Page()
        page.feed(f.read())
        pages[name] = page

for name, page in pages.items():
    for link in page.links:
        target, _, anchor = link.partition("#")
        target = target or name
        if "/" in target or ":" in target:
            failures.append(f"{name}: a link leaves the folder: {link}")
        elif target not in pages:
            failures.append(f"{name}: a link to no page: {link}")
        elif anchor and anchor not in pages[target].ids:
            failures.append(f"{name}: a link lands nowhere: {link}")


def natural(name):
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name)]


for r, report in enumerate(document["reports"], 1):
    expected_rows = [f"p{p['rin']}" for s in report["sections"] for p in s["persons"]]
    section_pages = sorted((n for n in pages if re.fullmatch(rf"r{r}-s\d+(-\d+)?\.html", n)),
                           key=natural)
    rows = [row for n in section_pages for row in pages[n].rows]
    if rows != expected_rows:
        failures.append(f"report {r}: the {len(rows)} rows are not the "
                        f"{len(expected_rows)} listed persons, in order")
    index_links = [link for n in pages if n.startswith(f"r{r}-i-")
                   for link in pages[n].links if "#p" in link or f"#r{r}-p" in link]
    if len(index_links) != len(report["index"]):
        failures.append(f"report {r}: {len(index_links)} index links for "
                        f"{len(report['index'])} entries")
    contents_links = [link for link in pages["index.html"].links
                      if link.startswith(f"r{r}-s")]
    if not contents_links:
        failures.append(f"report {r}: the contents page links to no section")

if os.path.exists(site + ".new"):
    failures.append("the work directory was left beside the folder")

# A directory that is not empty is refused and left as it was.
crowded = os.path.join(work, "crowded")
os.makedirs(crowded)
with open(os.path.join(crowded, "notes.txt"), "w") as f:
    f.write("mine")
result = orvant_run("html", crowded + "/")
if result.returncode != 2 or os.listdir(crowded) != ["notes.txt"]:
    failures.append(f"a directory that is not empty: exit {result.returncode}, "
                    f"now {os.listdir(crowded)}")

# A folder is pages: another format is refused and nothing is made.
result = orvant_run("json", os.path.join(work, "data") + "/")
if result.returncode != 2 or os.path.exists(os.path.join(work, "data")):
    failures.append(f"a folder of JSON: exit {result.returncode}")

chromium = shutil.which("chromium")
if chromium is None:
    failures.append("chromium is not installed (scripts/install-deps.sh installs it)")
else:
    first_index = min((n for n in pages if n.startswith("r1-i-")), key=natural)
    for name in ["index.html", "r1-s1.html", first_index]:
        command = [chromium, "--headless", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", f"--user-data-dir={os.path.join(work, 'profile')}",
                   "--dump-dom", "file://" + os.path.join(site, name)]
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        opened = subprocess.run(command, capture_output=True, timeout=120)
        dom = opened.stdout.decode("utf-8", "replace")
        if opened.returncode != 0 or "<h1>Relatives of" not in dom:
            failures.append(f"chromium did not build {name}: exit {opened.returncode}")

for failure in failures:
    print("FAIL:", failure)
print(len(pages), "pages checked")
sys.exit(1 if failures else 0)
