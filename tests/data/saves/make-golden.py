#!/usr/bin/env python3
"""Writes the golden save files byte by byte from the file layout, independently of the game's writer.

Every file: u16 version 5, then four sections (mining zones, build zones, factories, health), each an
i32 count and that many entries: a key (7-bit length, UTF-8 bytes) and its record. Each golden file
fills its own channel's section with three keys: 127 bytes (one length byte), 128 bytes (two length
bytes) and a UTF-8 name. Run from this folder: python3 make-golden.py
"""
import struct

KEY_127 = "z" * 124 + "zns"
KEY_128 = "y" * 125 + "zns"
KEY_UTF8 = "Шахта-№1 ⛏zns"


def u16(value):
    return struct.pack("<H", value)


def i32(value):
    return struct.pack("<i", value)


def key(text):
    raw = text.encode("utf-8")
    length, out = len(raw), b""
    while length >= 0x80:
        out += bytes([(length & 0x7F) | 0x80])
        length >>= 7
    return out + bytes([length]) + raw


def u16_list(values):
    return i32(len(values)) + b"".join(u16(v) for v in values)


def section(entries):
    return i32(len(entries)) + b"".join(key(k) + record for k, record in entries)


def save_file(sections):
    return u16(5) + b"".join(section(entries) for entries in sections)


EMPTY = []
mining = [(KEY_127, u16_list([0, 2])), (KEY_128, u16_list([])), (KEY_UTF8, u16_list([65535, 1]))]
buildable = [(KEY_127, b"\x01"), (KEY_128, b"\x00" + u16_list([5, 0, 12])), (KEY_UTF8, b"\x00" + u16_list([]))]
factories = [(KEY_127, u16_list([3, 4]) + u16_list([1])), (KEY_128, u16_list([]) + u16_list([])),
             (KEY_UTF8, u16_list([7]) + u16_list([0, 9]))]
health = [(KEY_127, u16(250)), (KEY_128, u16(0)), (KEY_UTF8, u16(65535))]

files = {
    "mining-zones.dat": [mining, EMPTY, EMPTY, EMPTY],
    "buildable-zones.dat": [EMPTY, buildable, EMPTY, EMPTY],
    "factories.dat": [EMPTY, EMPTY, factories, EMPTY],
    "health.dat": [EMPTY, EMPTY, EMPTY, health],
}
for name, sections in files.items():
    with open(name, "wb") as out:
        out.write(save_file(sections))
