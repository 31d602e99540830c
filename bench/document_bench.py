#!/usr/bin/env python3
"""The documents against the text report, and the folder's pages in a browser.

Usage: document_bench.py ORVANT SOURCE RIN WORK_DIR [--rounds N]

Times `orvant --report RIN` from SOURCE (a PAF database directory or a
GEDCOM file) as text and as each document (html, json, csv, svg, and html
written as a folder with --output DIR/), each the best of N runs (3 unless
given) as a whole process, and prints each one's ratio to the text report.
Then opens in headless Chromium the folder's contents page and a sample of
its pages (the first, middle and last page of the largest section, the
first and last page of the largest letter of the index) and prints the time
each takes until its DOM is built (--dump-dom returns at DOMContentLoaded
and after; the time of a blank page, the browser's own start, is measured
alike and taken off). The aim is 5 s a page. Needs chromium on the PATH.
"""
import os
import re
import shutil
import subprocess
import sys
import time

orvant, source, rin, work, *rest = sys.argv[1:]
rounds = int(rest[rest.index("--rounds") + 1]) if "--rounds" in rest else 3
os.makedirs(work, exist_ok=True)


def best(command, before=None):
    times = []
    for _ in range(rounds):
        if before:
            before()
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return min(times)


def report(form, output):
    return [orvant, "--date", "12-22-2026", "--report", rin, "--format", form,
            "--output", output, source]


def remove(path):
    if os.path.isdir(path):
        shutil.rmtree(path)
    elif os.path.exists(path):
        os.remove(path)


text_path = os.path.join(work, "report.txt")
text = best(report("text", text_path), lambda: remove(text_path))
print(f"text        {text:8.3f} s  {os.path.getsize(text_path):>12} bytes")
for form in ["html", "json", "csv", "svg"]:
    path = os.path.join(work, "report." + form)
    seconds = best(report(form, path), lambda: remove(path))
    print(f"{form:<11} {seconds:8.3f} s  {os.path.getsize(path):>12} bytes  "
          f"{seconds / text:5.2f} x text")
folder = os.path.join(work, "site")
seconds = best(report("html", folder + "/"), lambda: remove(folder))
pages = sorted(os.listdir(folder))
size = sum(os.path.getsize(os.path.join(folder, p)) for p in pages)
print(f"html folder {seconds:8.3f} s  {size:>12} bytes  {seconds / text:5.2f} x text"
      f"  ({len(pages)} pages)")

chromium = shutil.which("chromium")
if chromium is None:
    print("chromium is not installed: no page times")
    sys.exit(0)


def natural(name):
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name)]


def runs(prefix):
    """The pages of each section or letter, in order, by their first page."""
    groups = {}
    for page in pages:
        match = re.fullmatch(prefix + r"(.+?)(-(\d+))?\.html", page)
        if match:
            groups.setdefault(match.group(1), []).append(page)
    return [sorted(group, key=natural) for group in groups.values()]


def biggest(groups):
    return max(groups, key=lambda g: (len(g), sum(os.path.getsize(os.path.join(folder, p)) for p in g)))


sections = biggest(runs(r"r1-s"))
letters = biggest(runs(r"r1-i-"))
sample = ["index.html", sections[0], sections[len(sections) // 2], sections[-1],
          letters[0], letters[-1]]
blank = os.path.join(work, "blank.html")
with open(blank, "w") as f:
    f.write("<!DOCTYPE html><title>blank</title>")


def open_time(path):
    command = [chromium, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", f"--user-data-dir={os.path.join(work, 'profile')}",
               "--dump-dom", "file://" + path]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=600)
        times.append(time.perf_counter() - start)
    return min(times)


start = open_time(blank)
print(f"browser start (a blank page) {start:.3f} s, taken off each page below")
worst = 0.0
for page in dict.fromkeys(sample):
    path = os.path.join(folder, page)
    seconds = max(open_time(path) - start, 0.0)
    worst = max(worst, seconds)
    print(f"  {page:<24} {os.path.getsize(path):>10} bytes  {seconds:7.3f} s")
print(f"slowest page {worst:.3f} s (aim: 5 s)")
