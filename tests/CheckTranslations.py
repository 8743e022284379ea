#!/usr/bin/env python3
"""Checks that the program speaks each of its languages wholly.

Usage: CheckTranslations.py SOURCE_DIR LUPDATE

- Every catalogue (translations/vornask_<language>.ts) holds exactly the
  texts the program's sources mark for translation now (lupdate run over a
  copy finds nothing new and nothing gone), each translated, none left
  unfinished or empty, with the same %1, %2 ... as its source.
- The help page has a translation for each language with as many
  paragraphs as the English one, listed in the resources under that
  language.
- The desktop entry and the AppStream file carry each language's name
  and summary, and each language has its manual page.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FOLDERS = ["paint", "widgets", "desktop", "ui", "data", "extras"]
PLACEHOLDER = re.compile(r"%\d+")


def Messages(ts):
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def CheckCatalogue(root, lupdate, ts, problems):
    with tempfile.TemporaryDirectory() as temp:
        copy = pathlib.Path(temp) / ts.name
        shutil.copy(ts, copy)
        run = subprocess.run([lupdate, "-no-obsolete", "-locations", "none", "-silent",
                              *[str(root / folder) for folder in FOLDERS], "-ts", str(copy)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            problems.append(f"{ts.name}: lupdate failed: {run.stderr.strip()}")
            return 0
        before = {(c, m.findtext("source")) for c, m in Messages(ts)}
        after = {(c, m.findtext("source")) for c, m in Messages(copy)}
    for context, source in sorted(after - before):
        problems.append(f"{ts.name}: not in the catalogue: {context}: {source!r}")
    for context, source in sorted(before - after):
        problems.append(f"{ts.name}: no longer in the program: {context}: {source!r}")
    count = 0
    for context, message in Messages(ts):
        source = message.findtext("source")
        translation = message.find("translation")
        text = translation.text if translation is not None else None
        if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete") or not text:
            problems.append(f"{ts.name}: untranslated: {context}: {source!r}")
            continue
        if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
            problems.append(f"{ts.name}: placeholders differ: {context}: {source!r} -> {text!r}")
        count += 1
    return count


def Paragraphs(page):
    return len(re.findall(r"<p\b", page.read_text(encoding="utf-8")))


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    lupdate = sys.argv[2]
    problems = []
    catalogues = sorted((root / "translations").glob("vornask_*.ts"))
    if not catalogues:
        problems.append("no catalogues in translations/")
    resources = (root / "resources" / "vornask.qrc").read_text(encoding="utf-8")
    desktop = (root / "resources" / "example.kelvadyne.Vornask.desktop").read_text(encoding="utf-8")
    metainfo = (root / "resources" / "example.kelvadyne.Vornask.metainfo.xml.in").read_text(encoding="utf-8")
    english = Paragraphs(root / "resources" / "help.html")
    for ts in catalogues:
        language = ts.stem.split("_", 1)[1]
        count = CheckCatalogue(root, lupdate, ts, problems)
        print(f"{language}: {count} texts translated")
        page = root / "resources" / f"help_{language}.html"
        if not page.is_file():
            problems.append(f"no help page {page.name}")
        elif Paragraphs(page) != english:
            problems.append(f"{page.name}: {Paragraphs(page)} paragraphs, the English page {english}")
        if not re.search(rf'<qresource prefix="/help" lang="{language}">\s*<file alias="help.html">{page.name}</file>',
                         resources):
            problems.append(f"vornask.qrc: {page.name} not listed as the help in {language}")
        for key in ("GenericName", "Comment"):
            if not re.search(rf"^{key}\[{language}\]=\S", desktop, re.M):
                problems.append(f"desktop entry: no {key}[{language}]")
        if not (root / "translations" / "man" / f"vornask.{language}.6.in").is_file():
            problems.append(f"no manual page translations/man/vornask.{language}.6.in")
        if f'<summary xml:lang="{language}">' not in metainfo:
            problems.append(f"metainfo: no summary in {language}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
