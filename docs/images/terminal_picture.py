#!/usr/bin/python3
"""Draws a terminal capture of the suite's 80x25 screen as a PNG, in the PC's text colours.

    tmux capture-pane -t SESSION -p -e > screen.ans
    docs/images/terminal_picture.py screen.ans docs/images/totals-screen.png

Reads the text and the colour codes of `tmux capture-pane -e` (30-37, 90-97, 40-47, 100-107,
0 and 39/49 for the terminal's own colours) and draws each cell 10 x 20 pixels in DejaVu Sans
Mono with pycairo (Debian package python3-cairo).
"""
import re
import sys

import cairo

# The PC palette by ANSI colour number: black, red, green, brown, blue, magenta, cyan, light grey.
NORMAL = [(0x00, 0x00, 0x00), (0xAA, 0x00, 0x00), (0x00, 0xAA, 0x00), (0xAA, 0x55, 0x00),
          (0x00, 0x00, 0xAA), (0xAA, 0x00, 0xAA), (0x00, 0xAA, 0xAA), (0xAA, 0xAA, 0xAA)]
BRIGHT = [(0x55, 0x55, 0x55), (0xFF, 0x55, 0x55), (0x55, 0xFF, 0x55), (0xFF, 0xFF, 0x55),
          (0x55, 0x55, 0xFF), (0xFF, 0x55, 0xFF), (0x55, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF)]
COLUMNS, ROWS, CELL_W, CELL_H = 80, 25, 10, 20
SGR = re.compile(r"\x1b\[([0-9;]*)m")


def cells(text):
    """The rows of (character, foreground, background) cells of a capture."""
    fg, bg = NORMAL[7], NORMAL[0]
    rows = []
    for line in text.split("\n")[:ROWS]:
        row, at = [], 0
        for match in SGR.finditer(line + "\x1b[m"):
            row += [(c, fg, bg) for c in line[at:match.start()]]
            at = match.end()
            for code in [int(c) if c else 0 for c in match.group(1).split(";")]:
                if code == 0:
                    fg, bg = NORMAL[7], NORMAL[0]
                elif 30 <= code <= 37:
                    fg = NORMAL[code - 30]
                elif 90 <= code <= 97:
                    fg = BRIGHT[code - 90]
                elif 40 <= code <= 47:
                    bg = NORMAL[code - 40]
                elif 100 <= code <= 107:
                    bg = BRIGHT[code - 100]
                elif code == 39:
                    fg = NORMAL[7]
                elif code == 49:
                    bg = NORMAL[0]
        rows.append((row + [(" ", NORMAL[7], NORMAL[0])] * COLUMNS)[:COLUMNS])
    while len(rows) < ROWS:
        rows.append([(" ", NORMAL[7], NORMAL[0])] * COLUMNS)
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: terminal_picture.py CAPTURE.ans OUT.png")
    with open(sys.argv[1], encoding="utf-8") as capture:
        rows = cells(capture.read())
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, COLUMNS * CELL_W, ROWS * CELL_H)
    context = cairo.Context(surface)
    context.select_font_face("DejaVu Sans Mono")
    context.set_font_size(CELL_W / 0.602)
    for y, row in enumerate(rows):
        for x, (_, _, bg) in enumerate(row):
            context.set_source_rgb(*(v / 255 for v in bg))
            context.rectangle(x * CELL_W, y * CELL_H, CELL_W, CELL_H)
            context.fill()
        for x, (character, fg, _) in enumerate(row):
            if character == " ":
                continue
            context.set_source_rgb(*(v / 255 for v in fg))
            context.move_to(x * CELL_W, y * CELL_H + 15)
            context.show_text(character)
    surface.write_to_png(sys.argv[2])


if __name__ == "__main__":
    main()
