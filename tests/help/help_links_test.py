#!/usr/bin/env python3
"""The manual in help/ works offline as a whole: every link and picture of every page
resolves to a file of the manual (and an anchor to an id of its page), every page can be
reached from the contents, every picture is shown somewhere, is a PNG and stays small.

    help_links_test.py HELP_DIR
"""
import html.parser
import os
import sys
import urllib.parse

PICTURE_LIMIT = 150_000  # bytes: the pictures live in the repository


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []  # (tag, attribute, value)
        self.ids = set()
        self.title = ""
        self.in_title = False
        self.pictures_without_alt = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("id", "name") if tag == "a" else ("id",):
            if attrs.get(name):
                self.ids.add(attrs[name])
        for attribute in ("href", "src"):
            if attribute in attrs:
                self.links.append((tag, attribute, attrs[attribute] or ""))
        if tag == "img" and not (attrs.get("alt") or "").strip():
            self.pictures_without_alt.append(attrs.get("src"))
        if tag == "title":
            self.in_title = True

    def handle_endtag(self, tag):
        if tag == "title":
            self.in_title = False

    def handle_data(self, data):
        if self.in_title:
            self.title += data


def main(root):
    root = os.path.realpath(root)
    problems = []
    files = set()
    for folder, _, names in os.walk(root):
        for name in names:
            files.add(os.path.relpath(os.path.join(folder, name), root))
    pages = {}
    for name in sorted(f for f in files if f.endswith(".html")):
        page = Page()
        with open(os.path.join(root, name), encoding="utf-8") as text:
            page.feed(text.read())
        pages[name] = page
        if not page.title.strip():
            problems.append(f"{name}: no title")
        for src in page.pictures_without_alt:
            problems.append(f"{name}: picture {src} has no alt text")
    if "index.html" not in pages:
        return ["no index.html"]

    used = set()
    for name, page in pages.items():
        for tag, attribute, value in page.links:
            where = f"{name}: <{tag} {attribute}=\"{value}\">"
            url = urllib.parse.urlsplit(value)
            if url.scheme or url.netloc or value.startswith("/"):
                problems.append(f"{where} leaves the manual (it must work offline)")
                continue
            if not url.path:  # an anchor on the same page
                target = name
            else:
                target = os.path.normpath(
                    os.path.join(os.path.dirname(name), urllib.parse.unquote(url.path)))
                if target.startswith(".."):
                    problems.append(f"{where} points outside the manual")
                    continue
                if target not in files:
                    problems.append(f"{where}: no file {target}")
                    continue
            used.add(target)
            if url.fragment and url.fragment not in pages.get(target, Page()).ids:
                problems.append(f"{where}: {target} has no id \"{url.fragment}\"")

    # Every page can be reached from the contents.
    reached, todo = {"index.html"}, ["index.html"]
    while todo:
        page = todo.pop()
        for tag, _, value in pages[page].links:
            path = urllib.parse.urlsplit(value).path
            target = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else ""
            if tag == "a" and target in pages and target not in reached:
                reached.add(target)
                todo.append(target)
    for name in sorted(set(pages) - reached):
        problems.append(f"{name} cannot be reached from index.html")

    for name in sorted(f for f in files if not f.endswith(".html")):
        if name not in used:
            problems.append(f"{name} is shown nowhere")
        if name.startswith("pictures/"):
            with open(os.path.join(root, name), "rb") as picture:
                if picture.read(8) != b"\x89PNG\r\n\x1a\n":
                    problems.append(f"{name} is not a PNG")
            size = os.path.getsize(os.path.join(root, name))
            if size > PICTURE_LIMIT:
                problems.append(f"{name} has {size} bytes, more than {PICTURE_LIMIT}")
    return problems


if __name__ == "__main__":
    found = main(sys.argv[1])
    for problem in found:
        print("FAIL:", problem, file=sys.stderr)
    if not found:
        print("help pages ok")
    sys.exit(1 if found else 0)
