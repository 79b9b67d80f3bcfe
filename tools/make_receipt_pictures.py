#!/usr/bin/env python3
"""Draws the receipt pictures shipped in data/: two small GIF pictures per
picture category under data/immagini/<category>/ and the two line pictures
data/zemo/Na_line20.gif and Na_line2.gif, and the crossword receipt's strip
data/zemo/Ln_snail3.gif. Plain Python, no libraries:
simple shapes rasterised by hand and written as LZW-compressed GIF."""
import math
import os
import sys

PALETTE = [
    (255, 255, 255), (0, 0, 0), (220, 30, 30), (30, 140, 40), (40, 80, 200), (250, 210, 30),
    (250, 140, 20), (150, 60, 170), (120, 70, 30), (200, 200, 200), (90, 90, 90), (255, 170, 200),
    (120, 200, 250), (20, 110, 60), (240, 240, 150), (180, 20, 90),
]
W, H = 100, 98


class Canvas:
    def __init__(self, w, h, bg=0):
        self.w, self.h = w, h
        self.px = [bg] * (w * h)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                    self.put(x, y, c)

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for i in range(len(pts)):
                (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % len(pts)]
                if (y1 <= y < y2) or (y2 <= y < y1):
                    xs.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a)), int(b) + 1):
                    self.put(x, y, c)

    def star(self, cx, cy, r, c, points=5):
        pts = []
        for i in range(points * 2):
            rr = r if i % 2 == 0 else r * 0.45
            a = -math.pi / 2 + i * math.pi / points
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.polygon(pts, c)

    def heart(self, cx, cy, r, c):
        self.ellipse(cx - r * 0.5, cy - r * 0.2, r * 0.55, r * 0.55, c)
        self.ellipse(cx + r * 0.5, cy - r * 0.2, r * 0.55, r * 0.55, c)
        self.polygon([(cx - r * 1.02, cy), (cx + r * 1.02, cy), (cx, cy + r * 1.1)], c)


def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = {(i,): i for i in range(clear)}
    nxt, size = end + 1, min_size + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    cur = ()
    for p in indices:
        key = cur + (p,)
        if key in table:
            cur = key
            continue
        emit(table[cur])
        if nxt < 4096:
            table[key] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            nxt, size = end + 1, min_size + 1
        cur = (p,)
    emit(table[cur])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, canvas):
    data = bytearray(b"GIF89a")
    data += canvas.w.to_bytes(2, "little") + canvas.h.to_bytes(2, "little")
    data += bytes([0xF3, 0, 0])  # global table of 16 colours
    for r, g, b in PALETTE:
        data += bytes([r, g, b])
    data += b"\x2c" + (0).to_bytes(2, "little") * 2
    data += canvas.w.to_bytes(2, "little") + canvas.h.to_bytes(2, "little") + b"\x00"
    data += b"\x04"
    stream = lzw(canvas.px, 4)
    for i in range(0, len(stream), 255):
        block = stream[i:i + 255]
        data += bytes([len(block)]) + block
    data += b"\x00\x3b"
    with open(path, "wb") as f:
        f.write(data)


def ball(c, k):
    c.ellipse(50, 49, 40, 40, 1)
    c.ellipse(50, 49, 37, 37, 0)
    c.polygon([(50 + 13 * math.cos(a), 49 + 13 * math.sin(a)) for a in [-math.pi / 2 + i * 2 * math.pi / 5 for i in range(5)]], 1)
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5 + math.pi / 5 * k
        c.ellipse(50 + 30 * math.cos(a), 49 + 30 * math.sin(a), 7, 7, 1)
    c.rect(5, 92, 95, 96, 3)


def mask(c, k):
    col = [7, 15][k]
    c.ellipse(50, 50, 42, 24, col)
    c.ellipse(32, 47, 10, 7, 0)
    c.ellipse(68, 47, 10, 7, 0)
    for i in range(8):
        c.ellipse(10 + i * 11, 12 + (i % 2) * 8, 3, 3, [2, 5, 3, 4][i % 4])
    c.rect(46, 74, 54, 96, 8)


def cake(c, k):
    c.rect(20, 55, 80, 88, 11 if k else 8)
    c.rect(20, 55, 80, 62, 0)
    c.rect(12, 88, 88, 92, 9)
    for i in range(3 + k):
        x = 30 + i * (40 // (2 + k))
        c.rect(x, 36, x + 4, 55, 4)
        c.ellipse(x + 2, 31, 3, 5, 6)


def star_sky(c, k):
    c.rect(0, 0, W, H, 4 if k == 0 else 10)
    c.star(50, 45, 30, 5)
    for x, y in [(12, 14), (85, 20), (20, 80), (80, 78), (60, 90)]:
        c.star(x, y, 5, 14)


def tree(c, k):
    for i, (top, half) in enumerate([(10, 18), (28, 28), (46, 38)]):
        c.polygon([(50, top), (50 - half, top + 30), (50 + half, top + 30)], 13 if k else 3)
    c.rect(44, 76, 56, 92, 8)
    c.star(50, 10, 8, 5)
    for x, y, col in [(42, 36, 2), (60, 52, 4), (38, 64, 5), (66, 70, 2)]:
        c.ellipse(x, y, 3, 3, col)


def hearts(c, k):
    c.heart(50, 48, 30, 2 if k == 0 else 15)
    c.heart(22, 20, 10, 11)
    c.heart(80, 76, 10, 11)


def holiday(c, k):
    c.rect(0, 0, W, 60, 12)
    c.ellipse(75 - 50 * k, 22, 14, 14, 5)
    c.rect(0, 60, W, 80, 4)
    c.rect(0, 80, W, H, 14)
    c.polygon([(30, 52), (50, 52), (44, 60), (34, 60)], 8)
    c.polygon([(40, 30), (40, 52), (54, 50)], 0)


def coins(c, k):
    if k == 0:
        for i, (x, y) in enumerate([(30, 70), (50, 62), (70, 70), (40, 45), (60, 45), (50, 28)]):
            c.ellipse(x, y, 14, 14, 6)
            c.ellipse(x, y, 11, 11, 5)
    else:
        c.polygon([(25, 15), (75, 15), (68, 50), (32, 50)], 5)
        c.rect(45, 50, 55, 74, 5)
        c.rect(32, 74, 68, 84, 8)
        c.star(50, 32, 10, 0)


def zodiac(c, k, n):
    c.ellipse(50, 49, 44, 44, [4, 7, 13][n])
    c.ellipse(50, 49, 38, 38, 0)
    for i in range(12):
        a = i * math.pi / 6 + k * 0.26
        c.ellipse(50 + 41 * math.cos(a), 49 + 41 * math.sin(a), 2.5, 2.5, 5)
    # one simple sign per picture
    if (n + k) % 3 == 0:  # waves
        for y in (38, 56):
            for x in range(22, 78):
                c.rect(x, y + 5 * math.sin(x / 4), x + 1, y + 3 + 5 * math.sin(x / 4), 4)
    elif (n + k) % 3 == 1:  # two circles
        c.ellipse(38, 49, 10, 10, 2)
        c.ellipse(62, 49, 10, 10, 4)
    else:  # horns
        c.ellipse(50, 60, 14, 14, 8)
        c.ellipse(50, 60, 9, 9, 0)
        c.ellipse(34, 34, 9, 9, 8)
        c.ellipse(66, 34, 9, 9, 8)


def shapes(c, k, n):
    cols = [2, 3, 4, 5, 6, 7, 12, 15]
    for i in range(4):
        col = cols[(n * 3 + k + i) % len(cols)]
        x, y = 26 + (i % 2) * 48, 26 + (i // 2) * 46
        if (i + n + k) % 3 == 0:
            c.ellipse(x, y, 18, 18, col)
        elif (i + n + k) % 3 == 1:
            c.rect(x - 17, y - 17, x + 17, y + 17, col)
        else:
            c.star(x, y, 20, col)


DRAW = {
    "Calcio": ball, "Carnevale": mask, "Compleanno": cake, "Epifania": star_sky, "Natale": tree,
    "San Valentino": hearts, "Vacanze": holiday, "Vincite": coins,
    "Zodiaco1": lambda c, k: zodiac(c, k, 0), "Zodiaco2": lambda c, k: zodiac(c, k, 1),
    "Zodiaco3": lambda c, k: zodiac(c, k, 2),
}
for i, name in enumerate(["Varie", "Varie2", "Varie3", "Varie4", "Varie5"]):
    DRAW[name] = (lambda n: (lambda c, k: shapes(c, k, n)))(i)


def line_picture(path, w, h):
    c = Canvas(w, h)
    for x in range(w):
        col = [2, 6, 5, 3, 4, 7][(x * 6) // w]
        c.rect(x, h // 2 - 2, x + 1, h // 2 + 2, col)
    for x in range(0, w, 24):
        c.star(x + 12, h / 2, h / 2 - 1, 5)
    write_gif(path, c)


def main(data):
    for name, draw in DRAW.items():
        folder = os.path.join(data, "immagini", name)
        os.makedirs(folder, exist_ok=True)
        stem = name.lower().replace(" ", "")[:10]
        for k in range(2):
            c = Canvas(W, H)
            draw(c, k)
            write_gif(os.path.join(folder, f"{stem}{k + 1}.gif"), c)
    line_picture(os.path.join(data, "zemo", "Na_line20.gif"), 550, 21)
    line_picture(os.path.join(data, "zemo", "Na_line2.gif"), 157, 17)
    # The crossword receipt's strip beside its print button.
    line_picture(os.path.join(data, "zemo", "Ln_snail3.gif"), 78, 21)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data"))
