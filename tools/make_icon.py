#!/usr/bin/env python3
"""Draws the program's icon into packaging/icons/: kvt-serovanta.svg and
kvt-serovanta-<size>.png at 16, 32, 48, 64, 128 and 256 pixels. Five drawn
balls, the gold one in the middle, on a blue tile. Plain Python, no
libraries: the same shapes are written as SVG and rasterised by hand, each
edge smoothed from its distance to the pixel's centre, and written as PNG.
The output is the same on every run."""
import math
import os
import struct
import sys
import zlib

UNITS = 256  # the drawing's own square, scaled to each size
SIZES = (16, 32, 48, 64, 128, 256)

TILE = (16, 16, 240, 240, 44)  # x0, y0, x1, y1, corner radius
TILE_COLOUR = (29, 78, 137)
EDGE_COLOUR = (15, 45, 88)
EDGE = 8
WHITE = (255, 255, 255)
GOLD = (242, 183, 5)
BAND = (200, 40, 40)
# (cx, cy, r, colour): the four corners and the middle of a five on a die.
BALLS = [(70, 70, 32, WHITE), (186, 70, 32, WHITE), (70, 186, 32, WHITE), (186, 186, 32, WHITE),
         (128, 128, 38, GOLD)]
BAND_HALF = 0.34  # of the radius: the band across each white ball


def rounded_box(x, y, box, inset=0.0):
    x0, y0, x1, y1, r = box
    r -= inset
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r - inset, (y1 - y0) / 2 - r - inset
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def layers():
    """Each layer: a distance function (negative inside) and its colour."""
    out = [(lambda x, y: rounded_box(x, y, TILE), EDGE_COLOUR),
           (lambda x, y: rounded_box(x, y, TILE, EDGE), TILE_COLOUR)]
    for cx, cy, r, colour in BALLS:
        out.append((lambda x, y, cx=cx, cy=cy, r=r: circle(x, y, cx, cy, r), colour))
        if colour == WHITE:
            half = r * BAND_HALF
            out.append((lambda x, y, cx=cx, cy=cy, r=r, half=half:
                        max(circle(x, y, cx, cy, r), abs(y - cy) - half), BAND))
    return out


def raster(size):
    scale = size / UNITS
    shapes = layers()
    rows = []
    for py in range(size):
        row = bytearray([0])  # no filter
        for px in range(size):
            x, y = (px + 0.5) / scale, (py + 0.5) / scale
            r = g = b = a = 0.0
            for distance, colour in shapes:
                cover = min(max(0.5 - distance(x, y) * scale, 0.0), 1.0)
                if cover <= 0.0:
                    continue
                # "over", with premultiplied colour
                r = colour[0] * cover + r * (1 - cover)
                g = colour[1] * cover + g * (1 - cover)
                b = colour[2] * cover + b * (1 - cover)
                a = cover + a * (1 - cover)
            if a > 0:
                row += bytes((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
            chunk(b"IEND", b""))


def svg():
    def hex_of(c):
        return "#%02x%02x%02x" % c
    x0, y0, x1, y1, r = TILE
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (UNITS, UNITS, UNITS, UNITS),
             '<title>KVT-Serovanta</title>',
             '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
             % (x0, y0, x1 - x0, y1 - y0, r, hex_of(EDGE_COLOUR)),
             '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
             % (x0 + EDGE, y0 + EDGE, x1 - x0 - 2 * EDGE, y1 - y0 - 2 * EDGE, r - EDGE, hex_of(TILE_COLOUR))]
    for i, (cx, cy, rr, colour) in enumerate(BALLS):
        parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, rr, hex_of(colour)))
        if colour == WHITE:
            half = rr * BAND_HALF
            parts.append('<clipPath id="b%d"><circle cx="%g" cy="%g" r="%g"/></clipPath>' % (i, cx, cy, rr))
            parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s" clip-path="url(#b%d)"/>'
                         % (cx - rr, cy - half, 2 * rr, 2 * half, hex_of(BAND), i))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main(out):
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "kvt-serovanta.svg"), "w", encoding="ascii", newline="\n") as f:
        f.write(svg())
    for size in SIZES:
        with open(os.path.join(out, "kvt-serovanta-%d.png" % size), "wb") as f:
            f.write(png(size, raster(size)))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "packaging", "icons"))
