#!/usr/bin/env python3
"""The real program's documents: --format json, csv, html and svg.

Usage: formats_test.py ORVANT SAMPLE_DIR SAMPLE_GED SCHEMA WORK_DIR

The JSON of the sample (its PAF database and its GEDCOM file, with and
without half-relatives) must follow docs/report.schema.json and count each
section's people; the CSV must have one row per person the JSON lists; the
HTML passes tidy and has a row per person, a link of the index per person
that lands on an anchor, and a map whose cells count what the sections
list, as does the SVG; a document replaces the --output file instead of
appending to it; the printer takes text only.
"""
import csv
import io
import json
import os
import subprocess
import sys

import jsonschema

from page_check import check_page, check_svg

orvant, sample_dir, sample_ged, schema_path, work = sys.argv[1:6]
os.makedirs(work, exist_ok=True)
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*arguments):
    return subprocess.run([orvant, "--date", "12-22-2026", *arguments],
                          capture_output=True)


with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

for source in (sample_dir, sample_ged):
    for half in ([], ["--half"]):
        arguments = ["--report", "1,5,23,48", *half]
        where = f"{os.path.basename(source)} {' '.join(arguments)}"
        result = run(*arguments, "--format", "json", source)
        check(result.returncode == 0, f"{where}: json exit {result.returncode}")
        document = json.loads(result.stdout.decode("utf-8"))
        for error in validator.iter_errors(document):
            failures.append(f"{where}: {error.json_path}: {error.message}")
        check([r["start"]["rin"] for r in document["reports"]] == [1, 5, 23, 48],
              f"{where}: the reports' starting persons")
        persons = 0
        for report in document["reports"]:
            listed = {report["start"]["rin"]}
            for section in report["sections"]:
                check(section["count"] == len(section["persons"]),
                      f"{where}: {section['title']} counts its people")
                check(section["half"] == bool(half and section["code"].startswith("h")),
                      f"{where}: {section['title']} is half only with --half")
                listed.update(p["rin"] for p in section["persons"])
                persons += len(section["persons"])
            check(sorted(e["rin"] for e in report["index"]) == sorted(listed),
                  f"{where}: the index names everyone listed, once")

        result = run(*arguments, "--format", "html", source)
        check(result.returncode == 0, f"{where}: html exit {result.returncode}")
        page = os.path.join(work, "page.html")
        with open(page, "wb") as f:
            f.write(result.stdout)
        failures.extend(f"{where}: {problem}"
                        for problem in check_page(result.stdout.decode("utf-8"), document))
        tidy = subprocess.run(["tidy", "-q", "-e", page], capture_output=True)
        check(tidy.returncode in (0, 1),
              f"{where}: tidy exit {tidy.returncode}: {tidy.stderr.decode()[:2000]}")

        result = run(*arguments, "--format", "svg", source)
        check(result.returncode == 0, f"{where}: svg exit {result.returncode}")
        failures.extend(f"{where}: {problem}"
                        for problem in check_svg(result.stdout.decode("utf-8"), document))

        result = run(*arguments, "--format", "csv", source)
        check(result.returncode == 0, f"{where}: csv exit {result.returncode}")
        text = result.stdout.decode("utf-8")
        check(text.count("\r\n") == persons + 1, f"{where}: CSV line ends")
        rows = list(csv.reader(io.StringIO(text, newline="")))
        check(rows[0][:2] == ["start_rin", "section"], f"{where}: CSV header")
        check(len(rows) == persons + 1,
              f"{where}: {len(rows) - 1} CSV rows for {persons} persons")
        check(all(len(row) == len(rows[0]) for row in rows),
              f"{where}: every CSV row has every column")

# A document replaces the output file; a text report is appended to it.
target = os.path.join(work, "replaced.json")
with open(target, "w") as f:
    f.write("old contents\n")
result = run("--report", "1", "--format", "json", "--output", target, sample_ged)
check(result.returncode == 0, f"--output json exit {result.returncode}")
with open(target, "rb") as f:
    written = f.read()
check(written == run("--report", "1", "--format", "json", sample_ged).stdout,
      "--output FILE holds the document alone")

# Usage errors: the printer takes text; a bad RIN is told and exits 1.
result = run("--report", "1", "--format", "csv", "--printer", sample_ged)
check(result.returncode == 2, f"--printer --format csv exit {result.returncode}")
result = run("--report", "1,999", "--format", "json", sample_ged)
check(result.returncode == 1, f"a bad RIN's exit {result.returncode}")
check(b"999" in result.stderr, "a bad RIN is named")
check(len(json.loads(result.stdout)["reports"]) == 1,
      "the good RIN's report is still written")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
