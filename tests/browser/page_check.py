"""Checks of the HTML page and the SVG map against the run's JSON document,
shared by the tests that read the program's output and the DOM a browser
made of it. Each gives a list of problems, empty when all is well."""
import xml.dom.minidom
from html.parser import HTMLParser


class _Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids = []
        self.links = []
        self.rows = []  # the ids of the people's table rows
        self.cells = []  # (up, down, half, count, href) of the map's cells
        self._href = None

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if "id" in attributes:
            self.ids.append(attributes["id"])
        if tag == "a" and "href" in attributes:
            self.links.append(attributes["href"])
            self._href = attributes["href"]
        if tag == "tr" and "id" in attributes:
            self.rows.append(attributes["id"])
        if tag == "g" and "data-count" in attributes:
            self.cells.append((int(attributes["data-up"]), int(attributes["data-down"]),
                               attributes["data-half"] == "true",
                               int(attributes["data-count"]), self._href))

    def handle_endtag(self, tag):
        if tag == "a":
            self._href = None


def _expected_cells(report):
    return sorted((s["generation"]["up"], s["generation"]["down"], s["half"], s["count"])
                  for s in report["sections"])


def check_page(html, document):
    page = _Page()
    page.feed(html)
    problems = []
    ids = set(page.ids)
    if len(ids) != len(page.ids):
        problems.append("an id is used twice")
    for link in page.links:
        if not link.startswith("#"):
            problems.append(f"a link leaves the page: {link}")
        elif link[1:] not in ids:
            problems.append(f"a link lands nowhere: {link}")
    expected_rows = []
    expected_links = []
    for r, report in enumerate(document["reports"], 1):
        for s, section in enumerate(report["sections"], 1):
            expected_rows += [f"r{r}-p{p['rin']}" for p in section["persons"]]
            if f"r{r}-s{s}" not in ids:
                problems.append(f"no anchor for section r{r}-s{s}")
        expected_links += [f"#r{r}-p{e['rin']}" for e in report["index"]]
        cells = sorted(c[:4] for c in page.cells if c[4] and c[4].startswith(f"#r{r}-"))
        if cells != _expected_cells(report):
            problems.append(f"report {r}: the map's cells do not count the sections")
    if page.rows != expected_rows:
        problems.append(f"the {len(page.rows)} rows are not the {len(expected_rows)} listed persons, in order")
    index_links = [link for link in page.links if "-p" in link]
    if index_links != expected_links:
        problems.append("the index's links are not one per entry, in order")
    if "<script" in html.lower():
        problems.append("the page has a script")
    return problems


def check_svg(svg, document):
    problems = []
    try:
        root = xml.dom.minidom.parseString(svg.encode("utf-8"))
    except Exception as error:  # noqa: BLE001 - any parse failure is the finding
        return [f"the SVG is not XML: {error}"]
    cells = sorted((int(g.getAttribute("data-up")), int(g.getAttribute("data-down")),
                    g.getAttribute("data-half") == "true", int(g.getAttribute("data-count")))
                   for g in root.getElementsByTagName("g") if g.hasAttribute("data-count"))
    expected = sorted(c for report in document["reports"] for c in _expected_cells(report))
    if cells != expected:
        problems.append("the SVG's cells do not count the sections")
    return problems
