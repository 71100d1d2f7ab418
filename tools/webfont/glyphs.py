#!/usr/bin/env python3
"""Lists the characters the game can show, for cutting the browser's font down.

    glyphs.py OUT FILE...

Writes OUT, one code point a line ("U+3042"), for printable ASCII and every
character outside ASCII that the FILEs (the game's sources and its catalogues) hold.
The game's texts are literals in its sources (the word table, the screens) or lines
of its catalogues (the level titles), so the list holds every glyph it draws.
"""
import sys


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    wanted = set(range(0x20, 0x7F))
    wanted.update((0xFFFD, 0x3000))  # the stand-in for malformed text, the ideographic space
    for path in argv[2:]:
        with open(path, encoding="utf-8", errors="replace") as f:
            wanted.update(ord(c) for c in f.read() if ord(c) > 0x7F and c.isprintable())
    with open(argv[1], "w", encoding="ascii") as out:
        for cp in sorted(wanted):
            out.write("U+%04X\n" % cp)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
