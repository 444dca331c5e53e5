#!/usr/bin/env python3
"""Fails when a document names a file or folder of the repository that is not there.

Reads every Markdown file git tracks (README.md, CONTRIBUTING.md, docs/, the
folders' README.md) and checks two kinds of reference:
  - Markdown links [text](target), relative to the document's folder;
  - repository paths in backticks (`ui/CustomGrid.h`, `bash scripts/run.sh`),
    relative to the repository root: a word whose first part is a top-level
    entry of the repository; a bare picture name (`news.png`) is a
    screenshot in docs/screens/. A path naming a class beside its files
    (`panels/account/core/PnlReply`) counts when its .h or .cpp is there.
A renamed or removed file then cannot leave a dead reference behind.
  scripts/check-doc-links.py [--root DIR]
"""
import argparse
import pathlib
import re
import subprocess
import sys

LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
CODE = re.compile(r"`([^`\n]+)`")
PATH_WORD = re.compile(r"^[A-Za-z0-9_.\-/]+$")


def tracked_markdown(root):
    out = subprocess.run(["git", "-C", str(root), "ls-files", "*.md"], check=True, capture_output=True, text=True)
    return [root / line for line in out.stdout.splitlines() if line]


def exists(path):
    if path.exists():
        return True
    text = str(path).rstrip("/")
    return any(pathlib.Path(text + ext).exists() for ext in (".h", ".cpp"))


def problems_of(doc, root, top_entries):
    found = []
    in_fence = False
    for number, line in enumerate(doc.read_text(encoding="utf-8").splitlines(), 1):
        if line.lstrip().startswith("```"):
            in_fence = not in_fence
            continue
        if in_fence:
            continue
        for target in LINK.findall(line):
            if re.match(r"^[a-z]+:", target) or target.startswith("#"):
                continue
            path = (doc.parent / target.split("#", 1)[0]).resolve()
            if not exists(path):
                found.append(f"{doc.relative_to(root)}:{number}: link to a missing file: {target}")
        for code in CODE.findall(line):
            for word in code.split():
                word = word.rstrip(".,;:)")
                if word.endswith(".png") and "/" not in word and PATH_WORD.match(word):
                    if not (root / "docs" / "screens" / word).exists():
                        found.append(f"{doc.relative_to(root)}:{number}: names a missing screenshot: {word}")
                    continue
                if "/" not in word or not PATH_WORD.match(word) or word.startswith("/"):
                    continue
                if word.split("/", 1)[0] not in top_entries:
                    continue
                if not exists(root / word):
                    found.append(f"{doc.relative_to(root)}:{number}: names a missing path: {word}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parent.parent))
    root = pathlib.Path(parser.parse_args().root).resolve()
    top_entries = {p.name for p in root.iterdir() if p.name not in (".git", "build", "run")}
    problems = []
    for doc in tracked_markdown(root):
        problems += problems_of(doc, root, top_entries)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} dead reference(s) in the documents", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
