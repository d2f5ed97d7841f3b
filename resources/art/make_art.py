#!/usr/bin/env python3
"""Draws the program's icons, cursor and pictures. Run it to regenerate the files in resources/;
the outputs are committed, so a build never needs Python or ImageMagick."""
import os
import struct
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)

# ---------------------------------------------------------------- drawing

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


class Canvas:
    """RGBA floats, shapes drawn by coverage from 4x4 supersampling."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(w)] for _ in range(h)]

    def shape(self, inside, color, ss=4):
        r, g, b, a = color
        for y in range(self.h):
            for x in range(self.w):
                hits = 0
                for sy in range(ss):
                    for sx in range(ss):
                        if inside(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss):
                            hits += 1
                if hits:
                    self.blend(x, y, (r, g, b, a * hits / (ss * ss)))

    def blend(self, x, y, c):
        r, g, b, a = c
        dr, dg, db, da = self.px[y][x]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        mix = lambda s, d: (s * a + d * da * (1 - a)) / oa
        self.px[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), oa)

    def bytes_bgra(self, premultiply=False):
        rows = []
        for y in range(self.h - 1, -1, -1):  # bottom-up
            row = bytearray()
            for x in range(self.w):
                r, g, b, a = self.px[y][x]
                k = a if premultiply else 1.0
                row += bytes((round(clamp(b * k) * 255), round(clamp(g * k) * 255), round(clamp(r * k) * 255),
                              round(clamp(a) * 255)))
            rows.append(bytes(row))
        return b"".join(rows)


def rgb(hexcode, a=1.0):
    v = int(hexcode.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255, (v >> 8 & 255) / 255, (v & 255) / 255, a)


def rounded_rect(x0, y0, x1, y1, rad):
    def inside(x, y):
        cx = clamp(x, x0 + rad, x1 - rad)
        cy = clamp(y, y0 + rad, y1 - rad)
        return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad
    return inside


def circle(cx, cy, rad):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def capsule(ax, ay, bx, by, rad):
    def inside(x, y):
        vx, vy = bx - ax, by - ay
        t = clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy or 1))
        px, py = ax + t * vx, ay + t * vy
        return (x - px) ** 2 + (y - py) ** 2 <= rad * rad
    return inside


def polygon(points):
    def inside(x, y):
        n, c = len(points), False
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c
    return inside


def scaled(fn, s):
    return lambda *args: fn(*[a * s for a in args])

# ---------------------------------------------------------------- pictures (drawn on a 32-unit grid)

def draw_mouse(size):
    c = Canvas(size, size)
    s = size / 32
    c.shape(rounded_rect(9 * s, 6 * s, 25 * s, 30 * s, 7.5 * s), rgb("#20344f"))
    c.shape(rounded_rect(10 * s, 7 * s, 24 * s, 29 * s, 6.5 * s), rgb("#eef2f7"))
    c.shape(lambda x, y: rounded_rect(10 * s, 7 * s, 24 * s, 29 * s, 6.5 * s)(x, y) and x < 17 * s and y < 16 * s,
            rgb("#2f7be0"))
    c.shape(capsule(17 * s, 7.5 * s, 17 * s, 15.5 * s, 0.6 * s), rgb("#20344f"))
    c.shape(capsule(10.5 * s, 16 * s, 23.5 * s, 16 * s, 0.6 * s), rgb("#20344f"))
    for (ax, ay, bx, by) in ((7, 9, 3, 6), (6, 13, 1.5, 13), (10, 5, 8, 1)):
        c.shape(capsule(ax * s, ay * s, bx * s, by * s, max(0.9 * s, 0.7)), rgb("#ff8a00"))
    return c


def draw_lock(size):
    c = Canvas(size, size)
    s = size / 32
    c.shape(ring(16 * s, 16 * s, 12.5 * s, 14.5 * s), rgb("#d03030"))
    for (ax, ay, bx, by) in ((16, 0.5, 16, 5), (16, 27, 16, 31.5), (0.5, 16, 5, 16), (27, 16, 31.5, 16)):
        c.shape(capsule(ax * s, ay * s, bx * s, by * s, 1.1 * s), rgb("#d03030"))
    c.shape(ring(16 * s, 13 * s, 3.2 * s, 5.2 * s), rgb("#5a6878"))
    c.shape(rounded_rect(9.5 * s, 13 * s, 22.5 * s, 23.5 * s, 1.8 * s), rgb("#e0a800"))
    c.shape(rounded_rect(10.5 * s, 14 * s, 21.5 * s, 22.5 * s, 1.2 * s), rgb("#ffd23a"))
    c.shape(circle(16 * s, 17.3 * s, 1.6 * s), rgb("#6b4a00"))
    c.shape(capsule(16 * s, 17.5 * s, 16 * s, 20.5 * s, 0.8 * s), rgb("#6b4a00"))
    return c


def draw_info(size):
    c = Canvas(size, size)
    s = size / 16
    c.shape(circle(8 * s, 8 * s, 7.5 * s), rgb("#1c5fb8"))
    c.shape(circle(8 * s, 8 * s, 6.6 * s), rgb("#3a86e8"))
    c.shape(circle(8 * s, 4.6 * s, 1.2 * s), rgb("#ffffff"))
    c.shape(rounded_rect(6.9 * s, 6.6 * s, 9.1 * s, 12.5 * s, 0.6 * s), rgb("#ffffff"))
    return c


def draw_search(size):
    c = Canvas(size, size)
    s = size / 16
    c.shape(capsule(10 * s, 10 * s, 14.5 * s, 14.5 * s, 1.7 * s), rgb("#6b4a1e"))
    c.shape(circle(6.5 * s, 6.5 * s, 5.6 * s), rgb("#2a3f5a"))
    c.shape(circle(6.5 * s, 6.5 * s, 4.2 * s), rgb("#cfe6ff"))
    c.shape(circle(5.3 * s, 5.3 * s, 2.0 * s), rgb("#ffffff", 0.8))
    return c


def draw_close(size):
    c = Canvas(size, size)
    s = size / 12
    c.shape(rounded_rect(0.5 * s, 0.5 * s, 11.5 * s, 11.5 * s, 2 * s), rgb("#c83a3a"))
    c.shape(capsule(3.5 * s, 3.5 * s, 8.5 * s, 8.5 * s, 0.9 * s), rgb("#ffffff"))
    c.shape(capsule(8.5 * s, 3.5 * s, 3.5 * s, 8.5 * s, 0.9 * s), rgb("#ffffff"))
    return c


def draw_feedback(size):
    c = Canvas(size, size)
    s = size / 16
    c.shape(rounded_rect(0.5 * s, 1.5 * s, 15.5 * s, 11.5 * s, 2.5 * s), rgb("#1f7a4a"))
    c.shape(polygon([(3.5 * s, 10 * s), (3.5 * s, 15 * s), (8.5 * s, 10 * s)]), rgb("#1f7a4a"))
    c.shape(rounded_rect(1.5 * s, 2.5 * s, 14.5 * s, 10.5 * s, 1.8 * s), rgb("#3fbf78"))
    for y in (4.6, 7.4):
        c.shape(capsule(4 * s, y * s, 12 * s, y * s, 0.7 * s), rgb("#ffffff"))
    return c


def draw_visit(size):
    c = Canvas(size, size)
    s = size / 36
    c.shape(circle(16 * s, 16 * s, 14.5 * s), rgb("#1c5fb8"))
    c.shape(circle(16 * s, 16 * s, 13 * s), rgb("#4a9cf0"))
    c.shape(ring(16 * s, 16 * s, 5.5 * s, 6.6 * s), rgb("#cfe6ff"))
    c.shape(capsule(3.5 * s, 16 * s, 28.5 * s, 16 * s, 0.6 * s), rgb("#cfe6ff"))
    c.shape(capsule(16 * s, 3.5 * s, 16 * s, 28.5 * s, 0.6 * s), rgb("#cfe6ff"))
    # the pointing arrow over the lower right
    c.shape(polygon([(19 * s, 19 * s), (34 * s, 26 * s), (27.5 * s, 28 * s), (31.5 * s, 34 * s),
                     (29 * s, 35.5 * s), (25 * s, 29.5 * s), (21 * s, 34 * s)]), rgb("#20344f"))
    c.shape(polygon([(20.6 * s, 21.3 * s), (31 * s, 26.2 * s), (26 * s, 27.5 * s), (30 * s, 33.6 * s),
                     (29.2 * s, 34 * s), (25.2 * s, 28 * s), (22 * s, 31.5 * s)]), rgb("#ffffff"))
    return c


def draw_play(w, h):
    c = Canvas(w, h)
    c.shape(circle(8, 10, 7.5), rgb("#1f8a3a"))
    c.shape(polygon([(6, 6), (6, 14), (12.5, 10)]), rgb("#ffffff"))
    return c


def draw_stop(w, h):
    c = Canvas(w, h)
    c.shape(circle(8, 10, 7.5), rgb("#c02828"))
    c.shape(rounded_rect(5, 7, 11, 13, 0.8), rgb("#ffffff"))
    return c

# ---------------------------------------------------------------- the hotkey window's icon, in 16 colours

VGA16 = [0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
         0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF]


def keycap_indices(size):
    """A keyboard key with a lightning bolt, as VGA palette indices (None = transparent)."""
    s = size / 48
    key_outer = rounded_rect(3 * s, 5 * s, 45 * s, 44 * s, 7 * s)
    key_face = rounded_rect(7 * s, 7 * s, 41 * s, 36 * s, 5 * s)
    bolt = polygon([(27 * s, 9 * s), (15 * s, 24 * s), (23 * s, 24 * s), (19 * s, 35 * s), (33 * s, 18 * s),
                    (25 * s, 18 * s), (30 * s, 9 * s)])
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            if bolt(px, py):
                idx = 11  # yellow
                if not bolt(px - max(1, s), py) or not bolt(px, py - max(1, s)):
                    idx = 3  # olive edge
            elif key_face(px, py):
                idx = 15 if py < 14 * s else 7
            elif key_outer(px, py):
                idx = 0 if not key_outer(px + max(1, s), py + max(1, s)) or not key_outer(px - max(1, s), py - max(1, s)) else 8
            else:
                idx = None
            row.append(idx)
        out.append(row)
    return out

# ---------------------------------------------------------------- file formats

def bmp_info(w, h, bpp, colors=0):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, 0, 0, 0, colors, 0)


def and_mask(alpha_rows, w, h):
    stride = ((w + 31) // 32) * 4
    data = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if alpha_rows[y][x] < 0.5:
                row[x // 8] |= 0x80 >> (x % 8)
        data += row
    return bytes(data)


def icon_image_indexed(indices, bpp):
    h, w = len(indices), len(indices[0])
    colors = 1 << bpp
    palette = b"".join(struct.pack("<BBBB", c & 255, c >> 8 & 255, c >> 16 & 255, 0) for c in VGA16)
    palette += b"\0" * 4 * (colors - 16)
    stride = ((w * bpp + 31) // 32) * 4
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            v = indices[y][x] or 0
            if bpp == 8:
                row[x] = v
            else:
                row[x // 2] |= v << (4 if x % 2 == 0 else 0)
        pixels += row
    alpha = [[0.0 if v is None else 1.0 for v in row] for row in indices]
    return bmp_info(w, h * 2, bpp, colors) + palette + bytes(pixels) + and_mask(alpha, w, h), colors


def write_icon(path, images, kind=1, hotspots=None):
    """images: list of (width, height, colorcount, bpp, data)."""
    head = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for i, (w, h, colors, bpp, data) in enumerate(images):
        if kind == 2:
            hx, hy = hotspots[i]
            entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, hx, hy, len(data), offset)
        else:
            entries += struct.pack("<BBBBHHII", w % 256, h % 256, colors % 256, 0, 1, bpp, len(data), offset)
        blobs += data
        offset += len(data)
    with open(path, "wb") as f:
        f.write(head + entries + blobs)


def write_bmp32(path, canvas):
    pixels = canvas.bytes_bgra(premultiply=True)
    info = bmp_info(canvas.w, canvas.h, 32)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def icon_32(path, draw, sizes):
    # True-colour images as PNG inside the icon (the system reads them since Windows Vista): the same pixels
    # and alpha in a tenth of the bytes.
    write_icon(path, [(n, n, 0, 32, png_bytes(draw(n))) for n in sizes])

# ---------------------------------------------------------------- the link pointer

HAND = """
.....XX.........
....X..X........
....X..X........
....X..X........
....X..XXX......
....X..X..XXX...
.XX.X..X..X..XX.
X..XX..X..X..X.X
X...X........X.X
.X...........X.X
..X............X
..X............X
...X..........X.
...X..........X.
....X........X..
....XXXXXXXXXX..
"""


def write_hand_cursor(path):
    rows = HAND.strip().splitlines()
    outline = {(x, y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch == "X"}
    # Flood the outside from the top row and the bottom-left corner; what stays is the hand's white.
    outside, stack = set(), [(x, 0) for x in range(16)] + [(0, 15)]
    while stack:
        x, y = stack.pop()
        if not (0 <= x < 16 and 0 <= y < 16) or (x, y) in outside or (x, y) in outline:
            continue
        outside.add((x, y))
        stack += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    # Black, white and clear only, so a two-colour pointer: the image is white where the hand is white, the
    # mask clear where the hand is drawn.
    white, drawn = [[0.0] * 32 for _ in range(32)], [[0.0] * 32 for _ in range(32)]
    for y in range(16):
        for x in range(16):
            if (x, y) in outline or (x, y) not in outside:
                drawn[y + 1][x + 1] = 1.0
            if (x, y) not in outline and (x, y) not in outside:
                white[y + 1][x + 1] = 1.0
    # and_mask sets the bits of cells under one half, so it gives the image's bits from the inverse of white.
    image = and_mask([[1.0 - v for v in row] for row in white], 32, 32)
    data = bmp_info(32, 64, 1, 2) + b"\0\0\0\0\xff\xff\xff\0" + image + and_mask(drawn, 32, 32)
    write_icon(path, [(32, 32, 2, 1, data)], kind=2, hotspots=[(6, 1)])


# ---------------------------------------------------------------- the animated pictures of the side windows

def lzw_encode(indices, min_code_size):
    """GIF's variable-length LZW, with a clear code whenever the table fills."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, acc, nbits = bytearray(), 0, 0
    width = min_code_size + 1

    def emit(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 255)
            acc >>= 8
            nbits -= 8

    table = {}
    next_code = end + 1
    emit(clear)
    prefix = None
    for c in indices:
        if prefix is None:
            prefix = (c,)
            continue
        key = prefix + (c,)
        if key in table or len(key) == 1:
            prefix = key
            continue
        emit(table[prefix] if len(prefix) > 1 else prefix[0])
        if next_code < 4096:
            table[key] = next_code
            if next_code == 1 << width and width < 12:
                width += 1
            next_code += 1
        else:
            emit(clear)
            table, next_code, width = {}, end + 1, min_code_size + 1
        prefix = (c,)
    emit(table[prefix] if len(prefix) > 1 else prefix[0])
    emit(end)
    if nbits:
        out.append(acc & 255)
    blocks = bytearray([min_code_size])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\0")


class Palette:
    """Index 0 is transparent; the drawing's colours and their blends over the window background follow."""

    def __init__(self, keys, backdrop, size=32):
        self.backdrop = backdrop
        self.colors = [(0, 0, 0)]
        for k in keys:
            for w in (1.0, 0.7, 0.45, 0.2):
                self.colors.append(tuple(round((k[i] * w + backdrop[i] * (1 - w)) * 255) for i in range(3)))
        self.colors.append(tuple(round(v * 255) for v in backdrop))
        assert len(self.colors) <= size
        self.colors += [(0, 0, 0)] * (size - len(self.colors))
        self.size = size

    def index(self, px):
        r, g, b, a = px
        if a < 0.5:
            return 0
        c = tuple((px[i] * a + self.backdrop[i] * (1 - a)) * 255 for i in range(3))
        best = min(range(1, len(self.colors)), key=lambda i: sum((self.colors[i][j] - c[j]) ** 2 for j in range(3)))
        return best

    def table(self):
        return b"".join(bytes(c) for c in self.colors)


def gif_frame(palette, canvas, left, top, disposal, delay):
    indices = [palette.index(canvas.px[y][x]) for y in range(canvas.h) for x in range(canvas.w)]
    gce = bytes([0x21, 0xF9, 4, (disposal << 2) | 1]) + struct.pack("<H", delay) + bytes([0, 0])
    descriptor = b"\x2c" + struct.pack("<HHHH", left, top, canvas.w, canvas.h) + b"\0"
    return gce + descriptor + lzw_encode(indices, 5)


def write_gif(path, screen, palette, frames):
    """frames: (canvas, left, top, disposal, delay in 1/100 s); a global table, looping forever."""
    size_bits = palette.size.bit_length() - 2
    data = b"GIF89a" + struct.pack("<HH", *screen) + bytes([0x80 | (size_bits << 4) | size_bits, 0, 0])
    data += palette.table()
    data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\0\0\0"
    for f in frames:
        data += gif_frame(palette, *f)
    with open(path, "wb") as f:
        f.write(data + b"\x3b")


INK, BUBBLE, DOT, PAPER, FLAP, LIT = rgb("#1c4f96"), rgb("#d8ebff"), rgb("#2f7be0"), rgb("#fffdf2"), rgb("#e0a800"), \
    rgb("#ffd23a")
WINDOW = rgb("#f0f0f0")[:3]


def feedback_frames():
    """The feedback window's banner: a speech bubble, three typing dots, then a letter rising beside it."""
    bubble = Canvas(146, 33)
    bubble.shape(rounded_rect(1, 1, 107, 26, 8), INK)
    bubble.shape(polygon([(14, 24), (12, 32.5), (26, 24)]), INK)
    bubble.shape(rounded_rect(2.5, 2.5, 105.5, 24.5, 6.5), BUBBLE)
    bubble.shape(polygon([(16, 23), (14.2, 29.5), (23.5, 23)]), BUBBLE)
    frames = [(bubble, 0, 0, 1, 20)]
    for i in range(3):
        dot = Canvas(12, 12)
        dot.shape(circle(6, 6, 5), DOT)
        frames.append((dot, 28 + 20 * i, 8, 1, 20))
    for top in (15, 11, 7, 3, 0):
        letter = Canvas(30, 18)
        letter.shape(rounded_rect(0.5, 0.5, 29.5, 17.5, 2), INK)
        letter.shape(rounded_rect(1.5, 1.5, 28.5, 16.5, 1.5), PAPER)
        letter.shape(polygon([(1.5, 1.5), (15, 11), (28.5, 1.5), (28.5, 3.5), (15, 13), (1.5, 3.5)]), FLAP)
        frames.append((letter, 116, top, 2, 20))
    return frames


def sponsor_frames():
    """The sponsor popup's lamp, dark and lit."""
    frames = []
    for lit in (False, True):
        c = Canvas(19, 23)
        if lit:
            for (ax, ay, bx, by) in ((1, 8, 3, 8), (16, 8, 18, 8), (3, 2, 4.5, 3.5), (16, 2, 14.5, 3.5)):
                c.shape(capsule(ax, ay, bx, by, 0.8), FLAP)
        c.shape(circle(9.5, 8.5, 6.5), INK)
        c.shape(circle(9.5, 8.5, 5.3), LIT if lit else PAPER)
        c.shape(rounded_rect(6.5, 14, 12.5, 22, 1.2), INK)
        c.shape(rounded_rect(7.5, 15, 11.5, 18, 0.5), rgb("#b8c4d2"))
        frames.append((c, 0, 0, 2, 25))
    return frames

# ---------------------------------------------------------------- the banner


def write_banner(path, tagline):
    zh = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
    subprocess.run([
        "convert", "-size", "310x65", "gradient:#174a8c-#3d8de0", "-rotate", "-90", "-resize", "310x65!",
        "(", os.path.join(HERE, "mouse48.png"), ")", "-geometry", "+10+8", "-composite",
        "-font", zh, "-fill", "white", "-pointsize", "30", "-annotate", "+66+38", "Vorlim",
        "-fill", "#ffe9a8", "-pointsize", "13", "-annotate", "+68+57", tagline,
        # 256 colours, uncompressed: a third of the size of true colour, and the same to the eye.
        "-colors", "256", "-type", "Palette", "-compress", "None", "BMP3:" + path], check=True)


def png_bytes(canvas):
    import zlib
    raw = b"".join(b"\0" + bytes(
        v for p in row for v in (round(clamp(p[0]) * 255), round(clamp(p[1]) * 255), round(clamp(p[2]) * 255),
                                 round(clamp(p[3]) * 255))) for row in canvas.px)
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_png(path, canvas):
    with open(path, "wb") as f:
        f.write(png_bytes(canvas))


def main():
    icon_32(os.path.join(OUT, "vorlim.ico"), draw_mouse, (16, 32, 48))
    icon_32(os.path.join(OUT, "lock.ico"), draw_lock, (32,))
    icon_32(os.path.join(OUT, "about.ico"), draw_info, (16, 32))
    icon_32(os.path.join(OUT, "close.ico"), draw_close, (12,))
    icon_32(os.path.join(OUT, "search.ico"), draw_search, (16,))
    icon_32(os.path.join(OUT, "feedback.ico"), draw_feedback, (16, 32))
    icon_32(os.path.join(OUT, "visit.ico"), draw_visit, (36,))
    write_bmp32(os.path.join(OUT, "start.bmp"), draw_play(16, 20))
    write_bmp32(os.path.join(OUT, "stop.bmp"), draw_stop(16, 20))
    images = []
    for n in (48, 32, 16):
        idx = keycap_indices(n)
        for bpp in (4, 8):
            data, colors = icon_image_indexed(idx, bpp)
            images.append((n, n, colors, bpp, data))
    write_icon(os.path.join(OUT, "hotkeys.ico"), images)
    write_hand_cursor(os.path.join(OUT, "link.cur"))
    write_png(os.path.join(HERE, "mouse48.png"), draw_mouse(48))
    write_banner(os.path.join(OUT, "banner.bmp"), "鼠标连点器 V2.0  精准间隔")
    write_banner(os.path.join(OUT, "banner-en.bmp"), "Auto clicker V2.0  precise intervals")
    palette = Palette([INK, BUBBLE, DOT, PAPER, FLAP, LIT], WINDOW)
    write_gif(os.path.join(OUT, "feedback.gif"), (150, 35), palette, feedback_frames())
    write_gif(os.path.join(OUT, "sponsor.gif"), (19, 23), palette, sponsor_frames())


if __name__ == "__main__":
    main()
