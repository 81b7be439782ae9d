#!/usr/bin/env python3
"""Where two builds of one archive differ.

    python3 scripts/archive-diff.py A B

A and B are two Debian packages, or two compressed tarballs. Prints one
line per difference, naming the member and what differs in it, down
through every layer that a time stamp, a umask or a path can leak into:
the ar members of a package and their headers (date, owner, mode), a
compressed member's header (gzip's time and file name) and contents, and
the entries of a tar archive (order, type, mode, owner, time, size, link,
contents), then a compressed file inside one, such as a manual page.
Exit status 0 when A and B are the same bytes, 1 when they differ, 2 when
one cannot be read.
"""

import bz2
import datetime
import gzip
import io
import lzma
import os
import sys
import tarfile
import zlib

# Past this many lines a leak is plain; the rest would bury it.
MAX_LINES = 40


class Report:
    def __init__(self):
        self.lines = 0

    def say(self, where, what):
        self.lines += 1
        if self.lines <= MAX_LINES:
            print(f"    {where}: {what}")
        elif self.lines == MAX_LINES + 1:
            print("    ... (further differences not shown)")


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def ar_members(data):
    """[(name, {field: value}, body)] of an ar archive, in order."""
    members = []
    pos = 8
    while pos < len(data):
        head = data[pos:pos + 60]
        if len(head) < 60 or head[58:60] != b"`\n":
            raise ValueError(f"no ar member header at byte {pos}")
        size = int(head[48:58])
        name = head[0:16].decode("latin-1").rstrip(" ").rstrip("/")
        fields = {
            "date": head[16:28].decode("latin-1").strip(),
            "uid": head[28:34].decode("latin-1").strip(),
            "gid": head[34:40].decode("latin-1").strip(),
            "mode": head[40:48].decode("latin-1").strip(),
        }
        members.append((name, fields, data[pos + 60:pos + 60 + size]))
        pos += 60 + size + (size & 1)
    return members


def gzip_header(data):
    """The fields of a gzip header that a build can leak into."""
    flags = data[3]
    name = b""
    if flags & 0x08:  # FNAME: the original file name, after any FEXTRA
        pos = 10
        if flags & 0x04:
            pos += 2 + int.from_bytes(data[10:12], "little")
        name = data[pos:data.index(b"\0", pos)]
    return {
        "time": int.from_bytes(data[4:8], "little"),
        "file name": name.decode("latin-1"),
        "system": data[9],
    }


def decompressed(data):
    """(kind, bytes): the contents of a gzip, xz or bzip2 stream, else
    (None, data)."""
    if data[:2] == b"\x1f\x8b":
        return "gzip", gzip.decompress(data)
    if data[:6] == b"\xfd7zXZ\0":
        return "xz", lzma.decompress(data)
    if data[:3] == b"BZh":
        return "bzip2", bz2.decompress(data)
    return None, data


def is_tar(data):
    return len(data) >= 512 and data[257:262] == b"ustar"


def when(seconds):
    stamp = datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc)
    if seconds == int(seconds):
        seconds = int(seconds)
    return f"{seconds} ({stamp:%Y-%m-%d %H:%M:%S} UTC)"


def tar_entries(data):
    with tarfile.open(fileobj=io.BytesIO(data), mode="r:") as tar:
        entries = {}
        order = []
        for member in tar.getmembers():
            body = b""
            if member.isfile():
                body = tar.extractfile(member).read()
            entries[member.name] = (member, body)
            order.append(member.name)
        return order, entries, dict(tar.pax_headers)


def compare_tar(a, b, where, report):
    order_a, entries_a, pax_a = tar_entries(a)
    order_b, entries_b, pax_b = tar_entries(b)
    found = report.lines
    if pax_a != pax_b:
        report.say(where, f"global header {pax_a} vs {pax_b}")
    for name in order_a:
        if name not in entries_b:
            report.say(where, f"{name}: only in the first")
    for name in order_b:
        if name not in entries_a:
            report.say(where, f"{name}: only in the second")
    common_a = [n for n in order_a if n in entries_b]
    common_b = [n for n in order_b if n in entries_a]
    if common_a != common_b:
        i = first_difference(common_a, common_b)
        report.say(where, f"entries in another order, from entry {i + 1}: "
                   f"{common_a[i]} vs {common_b[i]}")
    for name in common_a:
        (ma, body_a), (mb, body_b) = entries_a[name], entries_b[name]
        fields = [
            ("type", ma.type, mb.type),
            ("mode", f"{ma.mode:04o}", f"{mb.mode:04o}"),
            ("owner", f"{ma.uid}:{ma.gid} {ma.uname}:{ma.gname}",
             f"{mb.uid}:{mb.gid} {mb.uname}:{mb.gname}"),
            ("time", when(ma.mtime), when(mb.mtime)),
            ("link", ma.linkname, mb.linkname),
            ("size", ma.size, mb.size),
            ("extended header", ma.pax_headers, mb.pax_headers),
        ]
        for field, va, vb in fields:
            if va != vb:
                report.say(f"{where}: {name}", f"{field} {va} vs {vb}")
        compare(body_a, body_b, f"{where}: {name}", report)
    if report.lines == found:
        report.say(where, "the tar headers differ from byte "
                   f"{first_difference(a, b)}")


def compare_ar(a, b, where, report):
    members_a, members_b = ar_members(a), ar_members(b)
    names_a = [m[0] for m in members_a]
    names_b = [m[0] for m in members_b]
    if names_a != names_b:
        report.say(where, f"ar members {names_a} vs {names_b}")
    named_b = {m[0]: m for m in members_b}
    for name, fields_a, body_a in members_a:
        if name not in named_b:
            continue
        _, fields_b, body_b = named_b[name]
        for field, value in fields_a.items():
            if value != fields_b[field]:
                shown_a, shown_b = value, fields_b[field]
                if field == "date":
                    shown_a, shown_b = when(int(value)), when(int(shown_b))
                report.say(f"{where}: {name}", f"ar {field} {shown_a} vs "
                           f"{shown_b}")
        compare(body_a, body_b, f"{where}: {name}", report)


def compare(a, b, where, report):
    """Says how a and b differ, where being the path to them."""
    if a == b:
        return
    if a.startswith(b"!<arch>\n") and b.startswith(b"!<arch>\n"):
        compare_ar(a, b, where, report)
        return
    kind_a, raw_a = decompressed(a)
    kind_b, raw_b = decompressed(b)
    if kind_a != kind_b:
        report.say(where, f"compressed as {kind_a} vs {kind_b}")
        return
    if kind_a:
        found = report.lines
        if kind_a == "gzip":
            head_a, head_b = gzip_header(a), gzip_header(b)
            for field in head_a:
                if head_a[field] != head_b[field]:
                    shown_a, shown_b = head_a[field], head_b[field]
                    if field == "time":
                        shown_a, shown_b = when(shown_a), when(shown_b)
                    report.say(where, f"gzip header: {field} {shown_a} vs "
                               f"{shown_b}")
        if raw_a != raw_b:
            compare(raw_a, raw_b, where, report)
        elif report.lines == found:
            report.say(where, f"the same contents, compressed differently "
                       f"({kind_a})")
        return
    if is_tar(a) and is_tar(b):
        compare_tar(a, b, where, report)
        return
    report.say(where, f"contents differ from byte {first_difference(a, b)}"
               f" ({len(a)} and {len(b)} bytes)")


def main(argv):
    if len(argv) != 3:
        print("usage: archive-diff.py A B", file=sys.stderr)
        return 2
    try:
        with open(argv[1], "rb") as f:
            a = f.read()
        with open(argv[2], "rb") as f:
            b = f.read()
        if a == b:
            return 0
        print(f"archive-diff: {argv[1]} and {argv[2]} differ:")
        report = Report()
        compare(a, b, os.path.basename(argv[1]), report)
    except (OSError, ValueError, EOFError, tarfile.TarError,
            lzma.LZMAError, zlib.error) as error:
        print(f"archive-diff: {error}", file=sys.stderr)
        return 2
    if report.lines == 0:
        print("    (no difference found in a member; first different byte "
              f"{first_difference(a, b)})")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
