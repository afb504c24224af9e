#!/usr/bin/python3
"""Cuts the game's CJK font down to the characters the game can show, for the browser download.

Usage: subset-font.py FONT OUTPUT FOLDER...

Every character of every text file under the FOLDERs counts: the content of both languages, and the
code's own literals (the generated names, the keys shown when a text is missing). Printable ASCII
and the full-width forms are always kept, so a typed or generated number never misses a glyph.
"""

import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_SUFFIXES = {".plist", ".tmx", ".cpp", ".h", ".txt", ".xml"}


def characters(folders):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {chr(c) for c in range(0xFF01, 0xFF5F)}  # full-width punctuation and letters
    chars |= set("\u3000\u3001\u3002\u300a\u300b\u300c\u300d\u2026\u2014\u00b7\u201c\u201d\u2018\u2019")
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.is_file() and path.suffix in TEXT_SUFFIXES:
                chars |= set(path.read_text(encoding="utf-8", errors="replace"))
    return {c for c in chars if c.isprintable() and c != "\ufffd"}


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    font_path, output, folders = argv[1], argv[2], argv[3:]
    with open(font_path, "rb") as f:
        collection = f.read(4) == b"ttcf"
    if collection:
        font = TTCollection(font_path).fonts[0]
    else:
        font = TTFont(font_path)
    options = subset.Options()
    options.layout_features = ["*"]  # keep the shaping and kerning the full font draws with
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = True
    options.drop_tables += ["FFTM"]  # a font editor's time stamp
    wanted = characters(folders)
    missing = sorted(c for c in wanted if ord(c) not in font.getBestCmap() and not c.isspace())
    if missing:  # shown as the font's empty box, in the browser as on the desktop
        print(f"subset-font.py: the font has no glyph for {len(missing)} characters: {''.join(missing)}",
              file=sys.stderr)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(wanted)))
    subsetter.subset(font)
    pathlib.Path(output).parent.mkdir(parents=True, exist_ok=True)
    font.save(output)


if __name__ == "__main__":
    main(sys.argv)
