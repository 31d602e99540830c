#!/usr/bin/env python3
"""Writes the small GEDCOM files of this folder, each a character set as
some program writes it (labelled rightly or not) holding one person, so the
bytes of each are told here in full. Run from this folder; the output is
committed."""


def gedcom(head, name, extra=b""):
    """A file of one person: the header lines `head`, the NAME `name`."""
    return (b"0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n" + head +
            b"0 @I1@ INDI\n1 NAME " + name + b"\n" + extra +
            b"1 SEX M\n0 TRLR\n")


def utf16(text, little, mark):
    encoded = text.encode("utf-16-le" if little else "utf-16-be",
                          "surrogatepass")
    if mark:
        encoded = (b"\xff\xfe" if little else b"\xfe\xff") + encoded
    return encoded


FILES = {
    # The exporting program's version 7 is not the GEDCOM version.
    "program_version_7.ged": b"0 HEAD\n1 SOUR APP\n2 VERS 7.1\n1 GEDC\n"
    b"2 VERS 5.5.1\n1 CHAR ANSEL\n0 @I1@ INDI\n"
    b"1 NAME Jos\xe2e Mar\xe2ia /N\xe2u\xe4nez/\n0 TRLR\n",
    # Declared UTF-8, one line Windows-1252 (a merged file).
    "utf8_with_a_1252_line.ged": b"0 HEAD\n1 CHAR UTF-8\n"
    b"0 @I1@ INDI\n1 NAME Jos\xe9 /G\xf3mez/\n"
    b"0 @I2@ INDI\n1 NAME Zo\xc3\xab /M\xc3\xbcller/\n0 TRLR\n",
    "ansel_holding_utf8.ged": gedcom(b"1 CHAR ANSEL\n",
                                     b"Jos\xc3\xa9 /Mu\xc3\xb1oz/"),
    "ansi_holding_utf8.ged": gedcom(b"1 CHAR ANSI\n",
                                    b"Jos\xc3\xa9 /Mu\xc3\xb1oz/"),
    "ascii_holding_1252.ged": gedcom(b"1 CHAR ASCII\n", b"Jos\xe9 /Mu\xf1oz/"),
    "ansel_holding_1252.ged": gedcom(b"1 CHAR ANSEL\n",
                                     b"Jos\xe9 Mar\xeda /Nu\xf1ez/"),
    "no_char_1252.ged": gedcom(b"", b"Jos\xe9 Mar\xeda /Nu\xf1ez/"),
    # Proper ANSEL: marks before their letter, one at a line's end whose
    # letter is on the CONC line.
    "ansel.ged": gedcom(b"1 CHAR ANSEL\n", b"Jos\xe2e Mar\xe2ia /N\xe2u\xe4",
                        b"2 CONC nez/\n"),
    "utf8_decomposed.ged": gedcom(b"1 CHAR UTF-8\n",
                                  b"Jose\xcc\x81 /Nu\xcc\x81n\xcc\x83ez/"),
    "macintosh.ged": gedcom(b"1 CHAR MACINTOSH\n", b"Jos\x8e /M\x9fller/"),
    "windows_1250.ged": gedcom(b"1 CHAR WINDOWS-1250\n",
                               b"\xa3ukasz /WA\xa3\xcaSA/"),
    "iso_8859_2.ged": gedcom(b"1 CHAR ISO-8859-2\n",
                             b"Ka\xb9par /Wa\xb3\xeasa/"),
    "msdos_850.ged": gedcom(b"1 CHAR MSDOS\n", b"\xd6\xa4igo /Jo\xc6o/"),
    "ibmpc_850.ged": gedcom(b"1 CHAR IBMPC\n", b"\xd6\xa4igo /Jo\xc6o/"),
    "ibmpc_437.ged": gedcom(b"1 CHAR IBMPC\n", b"J\x94rg /M\x81ller/"),
    "utf16_no_mark.ged": utf16("0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n"
                               "1 NAME J\u00f8rn /\u0141ukas/\r\n0 TRLR\r\n",
                               True, False),
    "utf16_damaged.ged": utf16("0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n"
                               "1 NAME J\u00f8rn /\ud800ukas/\r\n0 TRLR\r\n",
                               False, True) + b"\x00",
    "control_characters.ged": gedcom(b"1 CHAR UTF-8\n",
                                     b"Jo\x1bhn\tPaul /Sm\x00ith/"),
}

for path, data in FILES.items():
    with open(path, "wb") as out:
        out.write(data)
