"""Archives the archive manager's tests need that the usual packers cannot make: names in code
page 932 or unflagged UTF-8, and hostile entries. Usage: make_corpus.py WHAT OUTPUT"""
import io
import struct
import sys
import tarfile
import time
import zipfile

MTIME = 1700000000  # 2023-11-14 22:13:20 UTC


class RawZipInfo(zipfile.ZipInfo):
    """An entry whose name goes into the archive as the given bytes, the UTF-8 flag clear."""

    def __init__(self, raw, date_time):
        super().__init__(raw.decode("latin-1"), date_time)

    def _encodeFilenameFlags(self):
        return self.filename.encode("latin-1"), self.flag_bits


def names_zip(out, encoding):
    with zipfile.ZipFile(out, "w") as z:
        for name, body in (("日本語.txt", b"nihongo"), ("表示/ソ.txt", b"so")):
            info = RawZipInfo(name.encode(encoding), time.gmtime(MTIME)[:6])
            z.writestr(info, body)


def flagged_zip(out):
    with zipfile.ZipFile(out, "w") as z:
        z.writestr(zipfile.ZipInfo("ユニ.txt", time.gmtime(MTIME)[:6]), b"uni")


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def lzh(out, names):
    # Level 0 headers, stored: what Windows packers wrote for years.
    blob = b""
    for encoded, body in names:
        rest = (b"-lh0-" + struct.pack("<IIIBB", len(body), len(body), 0x576E6B80, 0x20, 0)
                + bytes([len(encoded)]) + encoded + struct.pack("<H", crc16(body)))
        header = bytes([len(rest), sum(rest) & 0xFF]) + rest
        blob += header + body
    with open(out, "wb") as f:
        f.write(blob + b"\0")


def add(tar, name, body=b"", **fields):
    info = tarfile.TarInfo(name)
    info.size = len(body)
    info.mtime = MTIME
    info.mode = fields.pop("mode", 0o644)
    for key, value in fields.items():
        setattr(info, key, value)
    tar.addfile(info, io.BytesIO(body) if body else None)


def hostile_tar(out):
    with tarfile.open(out, "w", format=tarfile.GNU_FORMAT) as tar:
        add(tar, "ok.txt", b"fine")
        add(tar, "../x", b"up")
        add(tar, "/abs", b"abs")
        add(tar, "a/../../x2", b"up2")
        add(tar, "..\\x3", b"up3")
        add(tar, "l", type=tarfile.SYMTYPE, linkname="/")
        add(tar, "l/tmp/through", b"through")
        add(tar, "out", type=tarfile.SYMTYPE, linkname="../outside")
        add(tar, "hard", type=tarfile.LNKTYPE, linkname="../outside-file")
        add(tar, "dev", type=tarfile.CHRTYPE, devmajor=1, devminor=3)
        add(tar, "fifo", type=tarfile.FIFOTYPE)
        add(tar, "suid", b"#!/bin/sh\n", mode=0o6755)
        add(tar, "in/link", type=tarfile.SYMTYPE, linkname="../ok.txt")
        add(tar, "same", type=tarfile.LNKTYPE, linkname="ok.txt")


def link_through_folder(out):
    # "up" is a real folder at first; the hard link target goes through it after it turned
    # into a link (the test puts that link there before extracting).
    with tarfile.open(out, "w", format=tarfile.GNU_FORMAT) as tar:
        add(tar, "via/secret", type=tarfile.LNKTYPE, linkname="up/secret")


def hostile_zip(out):
    with zipfile.ZipFile(out, "w") as z:
        z.writestr("ok.txt", b"fine")
        z.writestr("../zx", b"up")
        z.writestr("..\\zx2", b"up2")
        z.writestr("/zabs", b"abs")


def names_tar(out):
    with tarfile.open(out, "w", format=tarfile.GNU_FORMAT, encoding="cp932") as tar:
        add(tar, "日本語.txt", b"nihongo")


MAKERS = {
    "zip-cp932": lambda out: names_zip(out, "cp932"),
    "zip-utf8": lambda out: names_zip(out, "utf-8"),
    "zip-flagged": flagged_zip,
    "lzh-cp932": lambda out: lzh(out, [("日本語.txt".encode("cp932"), b"nihongo"),
                                       ("表.txt".encode("cp932"), b"hyo")]),
    "lzh-utf8": lambda out: lzh(out, [("日本語.txt".encode("utf-8"), b"nihongo")]),
    "lzh-mixed": lambda out: lzh(out, [("ユ.txt".encode("utf-8"), b"yu"), ("a.txt".encode(), b"a"),
                                       ("表.txt".encode("cp932"), b"hyo")]),
    "tar-hostile": hostile_tar,
    "zip-hostile": hostile_zip,
    "tar-link-through-folder": link_through_folder,
    "tar-cp932": names_tar,
}

if __name__ == "__main__":
    MAKERS[sys.argv[1]](sys.argv[2])
