"""scripts/archive-diff.py names what differs between two builds of a
package or tarball, however deep: each case builds two small archives that
differ in one thing a build can leak (a time, a mode, an owner, the order,
a gzip header, the contents), in a .deb's ar layer, its compressed tar
members, or a compressed file inside those, and checks the status and that
the report names the member and the field."""

import gzip
import io
import os
import subprocess
import sys
import tarfile
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                      "..", "scripts", "archive-diff.py")
TIME = 1797115809


def tar(entries):
    """A tar archive of (name, body or None for a directory, {field: value})
    entries, in that order; fields default to what a reproducible build
    writes."""
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w", format=tarfile.GNU_FORMAT) as t:
        for name, body, fields in entries:
            info = tarfile.TarInfo(name)
            info.mtime = TIME
            info.uname = info.gname = "root"
            if body is None:
                info.type, info.mode = tarfile.DIRTYPE, 0o755
            else:
                info.mode, info.size = 0o644, len(body)
            for field, value in fields.items():
                setattr(info, field, value)
            t.addfile(info, io.BytesIO(body) if body is not None else None)
    return out.getvalue()


def gz(data, mtime=0):
    return gzip.compress(data, mtime=mtime)


def ar(members):
    """A .deb-like ar archive of (name, body, {field: value}) members."""
    out = b"!<arch>\n"
    for name, body, fields in members:
        f = {"date": TIME, "mode": "100644", **fields}
        out += (f"{name + '/':16}{f['date']:<12}{0:<6}{0:<6}{f['mode']:<8}"
                f"{len(body):<10}`\n").encode() + body
        if len(body) % 2:
            out += b"\n"
    return out


def data_tar(dir_mode=0o755, bin_time=TIME, owner=0, page_time=0,
             order=("./usr/", "./usr/bin/x", "./usr/share/x.1.gz")):
    entries = {
        "./usr/": (None, {"mode": dir_mode}),
        "./usr/bin/x": (b"\x7fELF program", {"mtime": bin_time,
                                             "uid": owner}),
        "./usr/share/x.1.gz": (gz(b".TH X 1\n", page_time), {}),
    }
    return tar([(name, *entries[name]) for name in order])


def deb(control_date=TIME, data=None, data_gzip_time=0):
    return ar([
        ("debian-binary", b"2.0\n", {}),
        ("control.tar.gz", gz(tar([("./control", b"Package: x\n", {})])),
         {"date": control_date}),
        ("data.tar.gz", gz(data or data_tar(), data_gzip_time), {}),
    ])


# (name, first, second, status, lines the report must contain)
CASES = [
    ("the same bytes", deb(), deb(), 0, []),
    ("a file's time in the data member", deb(),
     deb(data=data_tar(bin_time=TIME + 5)), 1,
     ["a.deb: data.tar.gz: ./usr/bin/x: time 1797115809 "
      "(2026-12-12 22:50:09 UTC) vs 1797115814 (2026-12-12 22:50:14 UTC)"]),
    ("a directory's mode (the umask)", deb(),
     deb(data=data_tar(dir_mode=0o775)), 1,
     ["a.deb: data.tar.gz: ./usr: mode 0755 vs 0775"]),
    ("an owner", deb(), deb(data=data_tar(owner=1000)), 1,
     ["a.deb: data.tar.gz: ./usr/bin/x: owner 0:0 root:root vs "
      "1000:0 root:root"]),
    ("the order of the files", deb(),
     deb(data=data_tar(order=("./usr/", "./usr/share/x.1.gz",
                              "./usr/bin/x"))), 1,
     ["a.deb: data.tar.gz: entries in another order, from entry 2: "
      "./usr/bin/x vs ./usr/share/x.1.gz"]),
    ("an ar member's date", deb(), deb(control_date=TIME + 60), 1,
     ["a.deb: control.tar.gz: ar date 1797115809 (2026-12-12 22:50:09 UTC)"
      " vs 1797115869 (2026-12-12 22:51:09 UTC)"]),
    ("the time in a member's gzip header", deb(),
     deb(data_gzip_time=TIME), 1,
     ["a.deb: data.tar.gz: gzip header: time 0 (1970-01-01 00:00:00 UTC) "
      "vs 1797115809 (2026-12-12 22:50:09 UTC)"]),
    ("the time in a compressed manual page", deb(),
     deb(data=data_tar(page_time=TIME)), 1,
     ["a.deb: data.tar.gz: ./usr/share/x.1.gz: gzip header: time 0 "
      "(1970-01-01 00:00:00 UTC) vs 1797115809 (2026-12-12 22:50:09 UTC)"]),
    ("a file's contents in a tarball",
     gz(tar([("x-1/README", b"same start, then A", {})])),
     gz(tar([("x-1/README", b"same start, then B", {})])), 1,
     ["a.deb: x-1/README: contents differ from byte 17 (18 and 18 bytes)"]),
    ("a file that is no archive", b"!<arch>\nbroken", deb(), 2, []),
]


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        first = os.path.join(scratch, "a.deb")
        second = os.path.join(scratch, "b.deb")
        for name, a, b, status, lines in CASES:
            with open(first, "wb") as f:
                f.write(a)
            with open(second, "wb") as f:
                f.write(b)
            result = subprocess.run(
                [sys.executable, SCRIPT, first, second],
                capture_output=True, text=True, timeout=60)
            report = [line.strip() for line in result.stdout.splitlines()]
            missing = [line for line in lines
                       if not any(got.startswith(line) for got in report)]
            problems = []
            if result.returncode != status:
                problems.append(f"status {result.returncode}, want {status}")
            if missing:
                problems.append(f"report lacks {missing}")
            if status == 0 and result.stdout:
                problems.append("a report for equal files")
            if status == 2 and not result.stderr.startswith("archive-diff: "):
                problems.append(f"stderr {result.stderr!r}")
            if problems:
                failures += 1
                print(f"FAIL {name}: {'; '.join(problems)}")
                print("  " + result.stdout.replace("\n", "\n  "))
    print(f"archive_diff: {len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
