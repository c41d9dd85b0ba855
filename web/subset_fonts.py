#!/usr/bin/python3
"""Cuts the game's two faces down to the glyphs it can draw.

usage: subset_fonts.py OUT_DIR SOURCE...

The game's texts are printable ASCII (scores, labels, prices) plus the few
other characters its sources spell out (arrows, signs, the coin); every
character outside ASCII that appears in a source file is kept, so a new
label keeps its glyphs without a list to update.
"""
import pathlib
import sys

from fontTools import subset

FACES = {
    "regular.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "bold.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
}


def characters(sources):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for source in sources:
        text = pathlib.Path(source).read_text(encoding="utf-8", errors="ignore")
        chars.update(c for c in text if ord(c) > 0x7F)
    # The replacement character stands in for anything unforeseen.
    chars.add("\ufffd")
    return chars


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    unicodes = sorted(ord(c) for c in characters(sys.argv[2:]))
    for name, face in FACES.items():
        options = subset.Options()
        options.layout_features = ["kern", "liga"]
        options.hinting = False
        options.name_IDs = []
        options.notdef_outline = True
        font = subset.load_font(face, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=unicodes)
        subsetter.subset(font)
        subset.save_font(font, str(out / name), options)


if __name__ == "__main__":
    main()
