#!/usr/bin/env python3
"""Draws the main window's pictures into resources/: the tool pictures, the
order buttons (enabled and disabled), the filter bar's export button, the
e-Repo notice's clock and the program icon. Plain shapes and a small block font, written as PNG (and a
32-bit ICO) with the standard library only, so the pictures can be drawn
again on any machine:
    python3 scripts/draw-resources.py [folder]
"""
import math
import os
import struct
import sys
import zlib

SAMPLES = 4  # per axis: shapes are drawn with 16 samples a pixel for smooth edges


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]  # premultiplied

    def fill(self, inside, colour, box=None):
        """Paints colour (r, g, b[, a]) wherever inside(x, y) holds, x and y in pixels."""
        r, g, b = colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0
        a = colour[3] / 255.0 if len(colour) > 3 else 1.0
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1)
        step = 1.0 / SAMPLES
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(px + (sx + 0.5) * step, py + (sy + 0.5) * step):
                            hits += 1
                if hits == 0:
                    continue
                cover = a * hits / (SAMPLES * SAMPLES)
                p = self.pixels[py * self.width + px]
                p[0] = r * cover + p[0] * (1 - cover)
                p[1] = g * cover + p[1] * (1 - cover)
                p[2] = b * cover + p[2] * (1 - cover)
                p[3] = cover + p[3] * (1 - cover)

    def rgba_rows(self):
        rows = []
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                if a > 0:
                    r, g, b = r / a, g / a, b / a
                row += bytes(int(round(min(1.0, v) * 255)) for v in (r, g, b, a))
            rows.append(bytes(row))
        return rows


# Shapes: each returns (inside, box).
def rect(x, y, w, h):
    return (lambda px, py: x <= px < x + w and y <= py < y + h), (x, y, x + w, y + h)


def rounded(x, y, w, h, radius):
    def inside(px, py):
        if not (x <= px < x + w and y <= py < y + h):
            return False
        cx = min(max(px, x + radius), x + w - radius)
        cy = min(max(py, y + radius), y + h - radius)
        return (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius

    return inside, (x, y, x + w, y + h)


def circle(cx, cy, radius):
    return (lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius), (
        cx - radius, cy - radius, cx + radius, cy + radius)


def ring(cx, cy, radius, width):
    inner = radius - width
    return (lambda px, py: inner * inner <= (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius), (
        cx - radius, cy - radius, cx + radius, cy + radius)


def line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(px, py):
        t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
        qx, qy = x0 + t * dx - px, y0 + t * dy - py
        return qx * qx + qy * qy <= (width / 2.0) ** 2

    pad = width
    return inside, (min(x0, x1) - pad, min(y0, y1) - pad, max(x0, x1) + pad, max(y0, y1) + pad)


def draw(canvas, shape, colour):
    inside, box = shape
    canvas.fill(inside, colour, box)


# A 5 x 7 block font, enough for the pictures' words.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
}


def text_width(text, scale):
    return len(text) * 6 * scale - scale


def draw_text(canvas, text, x, y, scale, colour):
    for index, char in enumerate(text):
        rows = GLYPHS[char]
        for row, bits in enumerate(rows):
            for column, bit in enumerate(bits):
                if bit == "1":
                    draw(canvas, rect(x + (index * 6 + column) * scale, y + row * scale, scale, scale), colour)


def centred_text(canvas, text, scale, colour):
    x = (canvas.width - text_width(text, scale)) / 2.0
    y = (canvas.height - 7 * scale) / 2.0
    draw_text(canvas, text, round(x), round(y), scale, colour)


# File formats.
def png_bytes(canvas):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in canvas.rgba_rows())
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def ico_bytes(canvas):
    """One 32-bit image, stored as a bitmap (the form every reader knows)."""
    w, h = canvas.width, canvas.height
    rows = canvas.rgba_rows()
    xor = bytearray()
    for row in reversed(rows):  # bottom-up
        for x in range(w):
            r, g, b, a = row[4 * x:4 * x + 4]
            xor += bytes((b, g, r, a))
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(w):
            if row[4 * x + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


# The pictures.
WHITE = (255, 255, 255)
ACCENT = (248, 156, 62)
BLUE = (0, 92, 161)


def tool_market():
    c = Canvas(32, 32)
    for i, height in enumerate((9, 15, 12, 21)):
        draw(c, rounded(4 + i * 6.5, 27 - height, 5, height, 1), WHITE)
    draw(c, line(4, 14, 12, 8, 2), ACCENT)
    draw(c, line(12, 8, 18, 11, 2), ACCENT)
    draw(c, line(18, 11, 28, 3, 2), ACCENT)
    draw(c, rect(3, 28, 26, 1.5), WHITE)
    return c


def tool_stocks():
    c = Canvas(32, 32)
    candles = ((7, 6, 26, 12, 20, ACCENT), (16, 3, 22, 7, 16, WHITE), (25, 8, 28, 11, 23, ACCENT))
    for x, top, bottom, body_top, body_bottom, colour in candles:
        draw(c, rect(x - 0.75, top, 1.5, bottom - top), WHITE)
        draw(c, rounded(x - 3, body_top, 6, body_bottom - body_top, 1), colour)
    return c


def tool_information():
    c = Canvas(32, 32)
    draw(c, ring(16, 16, 13, 2.5), WHITE)
    draw(c, circle(16, 9.5, 2.2), WHITE)
    draw(c, rounded(14, 13.5, 4, 11, 1), WHITE)
    return c


def tool_account():
    c = Canvas(32, 32)
    draw(c, circle(16, 10, 6), WHITE)

    def shoulders(px, py):
        return py >= 18 and py <= 29 and ((px - 16) / 11.0) ** 2 + ((py - 29) / 11.0) ** 2 <= 1.0

    c.fill(shoulders, WHITE, (4, 17, 28, 30))
    return c


def tool_display():
    c = Canvas(32, 32)
    draw(c, rounded(3, 5, 26, 17, 2), WHITE)
    draw(c, rect(5.5, 7.5, 21, 12), BLUE)
    draw(c, line(8, 16, 13, 12, 1.6), ACCENT)
    draw(c, line(13, 12, 17, 14, 1.6), ACCENT)
    draw(c, line(17, 14, 24, 9, 1.6), ACCENT)
    draw(c, rect(13.5, 22, 5, 4), WHITE)
    draw(c, rounded(9, 26, 14, 2.5, 1), WHITE)
    return c


def tool_skin():
    c = Canvas(32, 32)
    palette = circle(16, 16, 13)
    hole = circle(21, 21, 3.2)
    c.fill(lambda x, y: palette[0](x, y) and not hole[0](x, y), WHITE, palette[1])
    for (x, y), colour in zip(((9, 13), (14, 8), (21, 9), (24, 15)),
                              ((196, 42, 46), BLUE, ACCENT, (69, 160, 73))):
        draw(c, circle(x, y, 2.6), colour)
    return c


def tool_font():
    c = Canvas(32, 32)
    draw(c, line(6, 28, 16, 4, 3.2), WHITE)
    draw(c, line(16, 4, 26, 28, 3.2), WHITE)
    draw(c, rect(10, 18, 12, 2.8), ACCENT)
    return c


def tool_shortcut():
    c = Canvas(32, 32)
    draw(c, rounded(2, 8, 28, 17, 2.5), WHITE)
    for row, (start, keys) in enumerate(((4.5, 6), (6, 5))):
        for k in range(keys):
            draw(c, rounded(start + k * 4, 10.5 + row * 4.5, 3, 3, 0.6), BLUE)
    draw(c, rounded(8.5, 19.5, 15, 3, 0.6), ACCENT)
    return c


def order_button(word, width, fill, text, scale=2):
    c = Canvas(width, 28)
    draw(c, rounded(0.5, 0.5, width - 1, 27, 5), fill)
    draw(c, rounded(2, 2, width - 4, 11, 4), (255, 255, 255, 40))
    centred_text(c, word, scale, text)
    return c


def export_sheet():
    """The filter bar's export button: a sheet of cells with an arrow out of it."""
    c = Canvas(24, 24)
    green = (69, 160, 73)
    draw(c, rounded(2, 2, 16, 20, 1.5), WHITE)
    draw(c, rect(2, 2, 16, 5), green)
    for y in (11, 15, 19):
        draw(c, rect(3, y, 14, 1), green)
    draw(c, rect(9.5, 7, 1, 14), green)
    draw(c, line(13, 16, 21, 8, 2.2), ACCENT)
    draw(c, line(16, 7.5, 21.5, 7.5, 2), ACCENT)
    draw(c, line(21.5, 7.5, 21.5, 13, 2), ACCENT)
    return c


def account_in_process():
    """The e-Repo notice's picture: a clock face, its hands at a quarter past."""
    c = Canvas(64, 64)
    draw(c, circle(32, 32, 28), BLUE)
    draw(c, ring(32, 32, 22, 3), WHITE)
    for angle in range(0, 360, 90):
        x, y = 32 + 17 * math.sin(math.radians(angle)), 32 - 17 * math.cos(math.radians(angle))
        draw(c, circle(x, y, 1.6), WHITE)
    draw(c, line(32, 32, 32, 16, 3), WHITE)
    draw(c, line(32, 32, 44, 32, 3), ACCENT)
    draw(c, circle(32, 32, 3), ACCENT)
    return c


def pdf_document():
    """The e-IPO windows' document icon: a page with a folded corner and a red band."""
    c = Canvas(32, 32)
    red = (196, 42, 46)
    draw(c, rounded(5, 2, 22, 28, 2), (120, 120, 120))
    draw(c, rounded(6, 3, 20, 26, 1.5), WHITE)
    draw(c, line(20, 3, 26, 9, 1.5), (120, 120, 120))
    for y in (10, 14):
        draw(c, rect(9, y, 10, 1.5), (150, 150, 150))
    draw(c, rounded(3, 18, 26, 9, 1.5), red)
    draw_text(c, "PDF", round((32 - text_width("PDF", 1)) / 2.0), 19, 1, WHITE)
    return c


def program_icon():
    c = Canvas(64, 64)
    draw(c, rounded(2, 2, 60, 60, 12), BLUE)
    draw(c, rounded(6, 6, 52, 26, 9), (255, 255, 255, 28))
    # A rising line over three bars, and the T of the name.
    for i, height in enumerate((12, 18, 26)):
        draw(c, rounded(12 + i * 9, 52 - height, 6, height, 1.5), (255, 255, 255, 110))
    draw(c, line(10, 40, 24, 30, 4), ACCENT)
    draw(c, line(24, 30, 32, 35, 4), ACCENT)
    draw(c, line(32, 35, 52, 14, 4), ACCENT)
    draw(c, rect(36, 40, 18, 5), WHITE)
    draw(c, rect(42.5, 40, 5, 15), WHITE)
    return c


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    red, green, blue = (196, 42, 46), (69, 160, 73), (0, 92, 161)
    grey, grey_text = (150, 150, 150), (205, 205, 205)
    pictures = {
        "icons-05 Resized.png": tool_market(),
        "icons-06 Resized.png": tool_stocks(),
        "icons-07 Resized.png": tool_information(),
        "icons-08 Resized.png": tool_account(),
        "icons-01 Resized.png": tool_display(),
        "icons-02 Resized.png": tool_skin(),
        "icons-0A Resized.png": tool_font(),
        "icons-0B_Resized.png": tool_shortcut(),
        "BuyButton.png": order_button("BUY", 60, red, WHITE),
        "SellButton.png": order_button("SELL", 60, green, WHITE),
        "PortfolioButton.png": order_button("PORTFOLIO", 96, blue, WHITE, 1.5),
        "BuyButtonDisabled.png": order_button("BUY", 60, grey, grey_text),
        "SellButtonDisabled.png": order_button("SELL", 60, grey, grey_text),
        "PortfolioButtonDisabled.png": order_button("PORTFOLIO", 96, grey, grey_text, 1.5),
        "EXPORT-TO-EXCEL.png": export_sheet(),
        "ERepoAccountInProcess.png": account_in_process(),
        "PDF-01.png": pdf_document(),
    }
    for name, canvas in pictures.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png_bytes(canvas))
    with open(os.path.join(folder, "64-x-64-px.ico"), "wb") as out:
        out.write(ico_bytes(program_icon()))


if __name__ == "__main__":
    main()
