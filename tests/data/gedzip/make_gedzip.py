#!/usr/bin/env python3
"""Writes the GEDZIP archives of this folder (run it here).

tree.gdz        gedcom.ged (two persons, a family) and a photo it names,
                deflated; the photo is to be ignored.
stored.gdz      the same tree stored without compression, entry name in
                capitals (GEDCOM.GED) and the photo first.
no_gedcom.gdz   the photo alone: a zip archive without gedcom.ged.
no_person.gdz   a gedcom.ged with a header and a trailer only.
bomb.gdz        a gedcom.ged of 4 MiB whose sizes are altered to declare
                1000 bytes: it inflates past what it declares.
lying.gdz       the same entry declaring 4,000,000,000 bytes, more than its
                compressed bytes can hold.
cut.gdz         tree.gdz cut in the middle: no zip archive the library reads.
"""
import struct
import zipfile

TREE = (
    "0 HEAD\n1 GEDC\n2 VERS 7.0\n"
    "0 @I1@ INDI\n1 NAME Tom /Zipper/\n1 SEX M\n1 BIRT\n2 DATE 1900\n"
    "1 FAMS @F1@\n1 OBJE @M1@\n"
    "0 @I2@ INDI\n1 NAME Ann /Zipper/\n1 SEX F\n1 FAMC @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
    "0 @M1@ OBJE\n1 FILE media/tom.jpg\n2 FORM image/jpeg\n"
    "0 TRLR\n"
)
PHOTO = b"\xff\xd8\xff\xe0 not really a photo \xff\xd9"


def write(name, entries, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(name, "w", method) as archive:
        for entry, data in entries:
            info = zipfile.ZipInfo(entry, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = method
            archive.writestr(info, data)


def declare(name, size):
    """Sets the uncompressed size of every entry, in its local header and
    in the central directory."""
    data = bytearray(open(name, "rb").read())
    at = 0
    while True:
        at = data.find(b"PK\x03\x04", at)
        if at < 0:
            break
        struct.pack_into("<I", data, at + 22, size)
        at += 4
    at = 0
    while True:
        at = data.find(b"PK\x01\x02", at)
        if at < 0:
            break
        struct.pack_into("<I", data, at + 24, size)
        at += 4
    open(name, "wb").write(data)


write("tree.gdz", [("gedcom.ged", TREE), ("media/tom.jpg", PHOTO)])
write("stored.gdz", [("media/tom.jpg", PHOTO), ("GEDCOM.GED", TREE)],
      zipfile.ZIP_STORED)
write("no_gedcom.gdz", [("media/tom.jpg", PHOTO)])
write("no_person.gdz", [("gedcom.ged", "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 TRLR\n")])
big = TREE + "0 @N1@ SNOTE " + "x" * (4 << 20) + "\n"
write("bomb.gdz", [("gedcom.ged", big)])
declare("bomb.gdz", 1000)
write("lying.gdz", [("gedcom.ged", big)])
declare("lying.gdz", 4000000000)
whole = open("tree.gdz", "rb").read()
open("cut.gdz", "wb").write(whole[: len(whole) // 2])
