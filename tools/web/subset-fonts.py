#!/usr/bin/python3
"""Cuts the browser build's fonts down to the characters the game can show with them.

The desktop game opens Debian's whole fonts; a page fetches them, so each font the page may fetch keeps only
  * every character of the game's texts and data (data/lang/*.json, data/content/*.json), and
  * for the names players type (leaderboards, the nickname field), the characters in everyday use of the font's
    scripts: kana with JIS X 0208 level 1 kanji and GB 2312 level 1 hanzi for the CJK font (the Japanese and
    Chinese fonts), the 2,350 syllables of KS X 1001 and the compatibility jamo for the Hangul one;
  * plus printable ASCII and the Latin-1 letters, so a mixed name stays in one face.
The language-names font holds only the characters of the languages' own names (the language picker), so every
name in the picker is readable before any language font is fetched.

usage: subset-fonts.py DATA_FOLDER OUT_FOLDER DROID_FONT NANUM_FONT
Writes OUT_FOLDER/fetched/<font file name> (the fonts fetched on demand) and OUT_FOLDER/names/<font file name> (the
stand-ins the page brings at the same paths: the languages' names only).
"""
import glob
import json
import os
import sys

import logging

from fontTools import subset
from fontTools.ttLib import TTFont

logging.getLogger("fontTools.subset").setLevel(logging.ERROR)  # the source fonts' editor tables are dropped


def text_characters(data_folder):
    chars = set()
    for path in sorted(glob.glob(os.path.join(data_folder, "lang", "*.json")) +
                       glob.glob(os.path.join(data_folder, "content", "*.json"))):
        with open(path, encoding="utf-8") as file:
            chars |= set(file.read())
    return {ord(c) for c in chars if ord(c) >= 0x20}


def language_name_characters(data_folder):
    with open(os.path.join(data_folder, "content", "languages.json"), encoding="utf-8") as file:
        languages = json.load(file)["languages"]
    return {ord(c) for language in languages for c in language.get("DisplayNameLang", "")}


def encodable(codec, first_bytes, ranges):
    """Code points of `ranges` whose two-byte form in `codec` starts with one of `first_bytes`."""
    out = set()
    for first, last in ranges:
        for code in range(first, last + 1):
            try:
                encoded = chr(code).encode(codec)
            except UnicodeEncodeError:
                continue
            if len(encoded) == 2 and encoded[0] in first_bytes:
                out.add(code)
    return out


def span(first, last):
    return set(range(first, last + 1))


BASIC = span(0x20, 0x7E) | span(0xA0, 0xFF)
HAN = [(0x4E00, 0x9FFF)]
JIS_LEVEL1_KANJI = encodable("euc_jp", range(0xB0, 0xD0), HAN)      # rows 16-47
GB2312_LEVEL1_HANZI = encodable("gb2312", range(0xB0, 0xD8), HAN)   # rows 16-55
KS_X_1001_HANGUL = encodable("euc_kr", range(0xB0, 0xC9), [(0xAC00, 0xD7A3)])
KANA_AND_PUNCTUATION = span(0x3000, 0x30FF) | span(0xFF01, 0xFF60) | span(0x31F0, 0x31FF)
HANGUL_JAMO = span(0x3131, 0x318E)


def write_subset(source, codes, out_path):
    font = TTFont(source)
    present = set(font.getBestCmap())
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False  # the game rasterises with its own scaler at fixed sizes
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codes & present))
    subsetter.subset(font)
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    font.save(out_path)


def main():
    data_folder, out_folder, droid, nanum = sys.argv[1:5]
    texts = text_characters(data_folder)
    cjk = texts | BASIC | KANA_AND_PUNCTUATION | JIS_LEVEL1_KANJI | GB2312_LEVEL1_HANZI
    hangul = texts | BASIC | KS_X_1001_HANGUL | HANGUL_JAMO
    write_subset(droid, cjk, os.path.join(out_folder, "fetched", os.path.basename(droid)))
    write_subset(nanum, hangul, os.path.join(out_folder, "fetched", os.path.basename(nanum)))
    names = language_name_characters(data_folder)
    write_subset(droid, names, os.path.join(out_folder, "names", os.path.basename(droid)))
    write_subset(nanum, names, os.path.join(out_folder, "names", os.path.basename(nanum)))


if __name__ == "__main__":
    main()
