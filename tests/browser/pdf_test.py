#!/usr/bin/env python3
"""The PDF of --report and of --explain as outside readers take it.

Usage: pdf_test.py ORVANT WORK_DIR SOURCE RINS [--half]

Writes the PDF and the JSON of the reports of RINS from SOURCE into
WORK_DIR and checks, with poppler's pdftotext, that every person each report
lists is in its part of the PDF once and in the report's order; that the
same run gives the same bytes; that every page is headed by its report's
starting person and its number, that no page ends on a section's heading
and that each report's index comes after its sections; that pdftoppm
renders the first page and a page of the index (saved as report-page-1.png
and report-index.png); and that the PDF of an explanation holds its
sentence.
"""
import json
import os
import re
import shutil
import subprocess
import sys

orvant, work, source, rins, *extra = sys.argv[1:]
os.makedirs(work, exist_ok=True)
failures = []

for tool in ("pdftotext", "pdftoppm", "pdfinfo"):
    if shutil.which(tool) is None:
        print(f"FAIL: {tool} is not installed (scripts/install-deps.sh installs "
              "poppler-utils)")
        sys.exit(1)


def run(*arguments):
    result = subprocess.run([orvant, "--date", "12-22-2026", *arguments, source],
                            capture_output=True)
    if result.returncode != 0:
        failures.append(f"orvant {' '.join(arguments)} exit {result.returncode}: "
                        f"{result.stderr.decode()}")
    return result.stdout


def text_of(path, *pages):
    result = subprocess.run(["pdftotext", "-enc", "UTF-8", *pages, path, "-"],
                            capture_output=True)
    if result.returncode != 0:
        failures.append(f"pdftotext {' '.join(pages)} {path} exit {result.returncode}: "
                        f"{result.stderr.decode()[-500:]}")
    return result.stdout.decode("utf-8")


pdf = os.path.join(work, "report.pdf")
document_path = os.path.join(work, "report.json")
run("--report", rins, *extra, "--format", "pdf", "--output", pdf)
run("--report", rins, *extra, "--format", "json", "--output", document_path)
with open(document_path, encoding="utf-8") as f:
    document = json.load(f)
with open(pdf, "rb") as f:
    first_bytes = f.read()

# Each report's part runs from the line under its title to the next one's;
# the layout mode keeps each listed person's RIN, name and years on a line.
text = text_of(pdf, "-layout")
starts = []
for report in document["reports"]:
    at = text.find(f"RIN {report['start']['rin']} ", starts[-1] + 1 if starts else 0)
    if at < 0:
        failures.append(f"no report of RIN {report['start']['rin']}")
    starts.append(max(at, 0))
starts.append(len(text))
for r, report in enumerate(document["reports"]):
    part = text[starts[r]:starts[r + 1]]
    at = 0
    for section in report["sections"]:
        for person in section["persons"]:
            pattern = re.compile(r"(?<![\d])" + str(person["rin"]) + r"\s+"
                                 + re.escape(person["name"]) + r"(?=\s)")
            found = [m.start() for m in pattern.finditer(part)]
            if len(found) != 1:
                failures.append(f"report {r + 1}: {person['rin']} {person['name']} "
                                f"is in its part {len(found)} times")
            elif found[0] < at:
                failures.append(f"report {r + 1}: {person['rin']} {person['name']} "
                                "is out of order")
            else:
                at = found[0]

run("--report", rins, *extra, "--format", "pdf", "--output", pdf)
with open(pdf, "rb") as f:
    if f.read() != first_bytes:
        failures.append("the same run on the same date gave other bytes")

pages = int(re.search(r"Pages:\s+(\d+)", subprocess.run(
    ["pdfinfo", pdf], capture_output=True, check=True).stdout.decode()).group(1))
page_texts = [text_of(pdf, "-layout", "-f", str(n), "-l", str(n))
              for n in range(1, pages + 1)]
headings = {f"{section['title']} ({section['count']})"
            for report in document["reports"] for section in report["sections"]}
titles = [f"Relatives of {report['start']['name']}" for report in document["reports"]]
for n, page_text in enumerate(page_texts, 1):
    lines = [line.strip() for line in page_text.split("\n") if line.strip()]
    if not lines or not any(lines[0].startswith(t) for t in titles) \
            or not lines[0].endswith(f"Page {n}"):
        failures.append(f"page {n} is headed {lines[:1]}")
    if lines and lines[-1] in headings:
        failures.append(f"page {n} ends on the heading {lines[-1]}")
index_pages = [n for n, page_text in enumerate(page_texts, 1)
               if "Index of names" in page_text]
index_page = index_pages[0] if index_pages else None
# Each report's pages run from the one with the line under its title to
# the next report's; its index comes after its last listed person.
first_pages = []
for report in document["reports"]:
    mark = re.compile(r"^\s*RIN " + str(report["start"]["rin"]) + r" ", re.M)
    after = first_pages[-1] if first_pages else 0
    first_pages.append(next((n for n in range(after + 1, pages + 1)
                             if mark.search(page_texts[n - 1])), pages + 1))
first_pages.append(pages + 1)
for r, report in enumerate(document["reports"]):
    own = range(first_pages[r], first_pages[r + 1])
    persons = [p for section in report["sections"] for p in section["persons"]]
    index = [n for n in own if n in index_pages]
    if not persons or not report["index"]:
        continue
    last = re.compile(r"(?<![\d])" + str(persons[-1]["rin"]) + r"\s+"
                      + re.escape(persons[-1]["name"]) + r"(?=\s)")
    on = [n for n in own if last.search(page_texts[n - 1])]
    if not index or not on or on[-1] > index[0]:
        failures.append(f"report {r + 1}: its index is not after its sections")
if index_page is None:
    failures.append("no page of the index")
for page, shot in ((1, "report-page-1"), (index_page or 1, "report-index")):
    stem = os.path.join(work, shot)
    subprocess.run(["pdftoppm", "-png", "-r", "60", "-singlefile", "-f", str(page),
                    "-l", str(page), pdf, stem], check=True)
    with open(stem + ".png", "rb") as f:
        if f.read(8) != b"\x89PNG\r\n\x1a\n":
            failures.append(f"page {page} did not render")

first, second = rins.split(",")[:2] if "," in rins else (rins, rins)
explanation = os.path.join(work, "explain.pdf")
with open(explanation, "wb") as f:
    f.write(run("--explain", f"{first},{second}", "--format", "pdf"))
sentence = run("--explain", f"{first},{second}").decode("utf-8").split("\n")[0]
if " ".join(sentence.split()) not in " ".join(text_of(explanation).split()):
    failures.append(f"the explanation's PDF lacks its sentence: {sentence}")

for failure in failures:
    print("FAIL:", failure)
print(f"{pages} pages; renders in", work)
sys.exit(1 if failures else 0)
