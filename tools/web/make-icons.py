#!/usr/bin/python3
"""Draws the page's home-screen icons: a lit cube of the game's board on its night-blue ground.

usage: make-icons.py OUT_FOLDER SIZE...   writes OUT_FOLDER/icon-SIZE.png for each size (plain zlib PNGs)
"""
import math
import os
import struct
import sys
import zlib

GROUND = (16, 19, 28)
FACES = {"top": (111, 178, 255), "left": (63, 120, 214), "right": (38, 78, 150)}


def inside(point, polygon):
    x, y = point
    crossings = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            crossings = not crossings
    return crossings


def cube_faces(size):
    c = size / 2
    r = size * 0.34  # the cube's half-width: inside the maskable icon's safe circle
    h = r * math.tan(math.radians(30))
    top = [(c, c - 2 * h), (c + r, c - h), (c, c), (c - r, c - h)]
    left = [(c - r, c - h), (c, c), (c, c + 2 * h), (c - r, c + h)]
    right = [(c, c), (c + r, c - h), (c + r, c + h), (c, c + 2 * h)]
    shift = h * 0.5  # centre the drawing
    move = lambda poly: [(x, y + shift) for x, y in poly]
    return {"top": move(top), "left": move(left), "right": move(right)}


def pixel(faces, x, y):
    for name, polygon in faces.items():
        if inside((x + 0.5, y + 0.5), polygon):
            return FACES[name]
    return GROUND


def png(size):
    faces = cube_faces(size)
    rows = b"".join(b"\0" + bytes(v for x in range(size) for v in pixel(faces, x, y)) for y in range(size))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for size in map(int, sys.argv[2:]):
        with open(os.path.join(out, f"icon-{size}.png"), "wb") as file:
            file.write(png(size))


if __name__ == "__main__":
    main()
