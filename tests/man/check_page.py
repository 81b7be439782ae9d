"""Checks one manual page against groff and against the program it describes.

    check_page.py render PAGE [SOURCE_DIR]
        The page, as the build writes it, renders with groff -ww and no
        warning, holds the sections every page of the suite has, names the
        package and the project version of SOURCE_DIR's CMakeLists.txt in
        its footer and that version's date in NEWS as its date, and fits an
        80-column terminal without a word broken by hyphenation. SOURCE_DIR
        is by default the directory above the page's.

    check_page.py examples PAGE PROGRAM SOURCE
        Every example block of the page (an .EX block whose first line is a
        "$ " command) is run against PROGRAM, and what the program writes
        must be the lines the page shows under the command: standard output,
        then standard error, with status 1 exactly when something went to
        standard error. The blocks must render as written (so a reader can
        copy a command), and every message in SOURCE that starts with
        "NAME: " must be quoted in DIAGNOSTICS.

Example blocks are kept to a small roff vocabulary, so that what is run is
exactly what is shown: \\e, \\-, \\(aq, \\(ga, \\(ti, \\(ha and \\& are the only
escapes, and -, ', `, ~ and ^ are always written as escapes, which render
as the plain ASCII characters on every groff and mandoc.
"""

import glob
import os
import re
import shutil
import subprocess
import sys

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "INPUT FORMAT", "OUTPUT FORMAT",
            "EXIT STATUS", "DIAGNOSTICS", "EXAMPLES", "LIMITS", "COPYRIGHT"]
# The footer names the package and the version that CMakeLists.txt gives.
PACKAGE = "eleven-filters"
WIDTH = 80
ESCAPES = {"e": "\\", "-": "-", "(aq": "'", "(ga": "`", "(ti": "~",
           "(ha": "^", "&": ""}
# Characters that some formatters turn into typographic glyphs.
RAW_FORBIDDEN = "-'`~^"
TYPOGRAPHIC = str.maketrans("\u2010\u2212\u2018\u2019", "--`'")


class PageError(Exception):
    pass


def groff(page, *args):
    """Runs groff -man on page; returns (stdout text, stderr text)."""
    exe = shutil.which("groff")
    if exe is None:
        raise PageError("groff not found (Debian package groff-base)")
    env = dict(os.environ, LC_ALL="C.UTF-8", GROFF_SGR="")
    proc = subprocess.run([exe, "-ww", "-man", *args, page],
                          capture_output=True, env=env, check=False)
    if proc.returncode != 0:
        raise PageError(f"groff exited {proc.returncode}: "
                        f"{proc.stderr.decode(errors='replace')}")
    return (proc.stdout.decode("utf-8", errors="replace"),
            proc.stderr.decode("utf-8", errors="replace"))


def rendered(page, line_length=None):
    """The page as plain text on a terminal, with no bold or underline."""
    args = ["-Tutf8", "-P-cbou"]
    if line_length is not None:
        args.append(f"-rLL={line_length}n")
    text, warnings = groff(page, *args)
    if warnings:
        raise PageError("groff warns:\n" + warnings)
    return text.splitlines()


def project_version(top):
    """The VERSION of project() in the CMakeLists.txt of the tree TOP."""
    path = os.path.join(top, "CMakeLists.txt")
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as error:
        raise PageError(f"cannot read the project version: {error}") from None
    m = re.search(r"^project\(\s*\S+\s+VERSION\s+([0-9.]+)", text, re.M)
    if m is None:
        raise PageError(f"{path} has no 'project(NAME VERSION x.y.z' line")
    return m.group(1)


def news_date(top, version):
    """The date of NEWS's entry "* VERSION (DATE)" in the tree TOP."""
    path = os.path.join(top, "NEWS")
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as error:
        raise PageError(f"cannot read NEWS: {error}") from None
    m = re.search(rf"^\* {re.escape(version)} \(([0-9-]+)\)$", text, re.M)
    if m is None:
        raise PageError(f"{path} has no entry '* {version} (YYYY-MM-DD)'")
    return m.group(1)


def check_render(page, top=None):
    if top is None:
        top = os.path.dirname(os.path.dirname(os.path.abspath(page)))
    name = os.path.basename(page).rsplit(".", 1)[0]
    _, warnings = groff(page, "-z")
    if warnings:
        raise PageError("groff -ww -z warns:\n" + warnings)
    with open(page, encoding="utf-8") as f:
        lines = f.read().splitlines()
    th = [l for l in lines if l.startswith(".TH ")]
    if len(th) != 1 or not th[0].startswith(f".TH {name.upper()} 1 "):
        raise PageError(f"expected one '.TH {name.upper()} 1 ...' line")
    fields = [m.group(1) if m.group(1) is not None else m.group(2)
              for m in re.finditer(r'"([^"]*)"|(\S+)', th[0])]
    footer = fields[4].replace("\\-", "-") if len(fields) > 4 else ""
    version = project_version(top)
    want = f"{PACKAGE} {version}"
    if footer != want:
        raise PageError(f".TH footer is {footer!r}, not {want!r} as the "
                        f"project version in CMakeLists.txt says")
    date = fields[3] if len(fields) > 3 else ""
    if date != news_date(top, version):
        raise PageError(f".TH date is {date!r}, not {version}'s date in NEWS")
    heads = [l[4:].strip().strip('"') for l in lines if l.startswith(".SH ")]
    at = [heads.index(s) if s in heads else -1 for s in SECTIONS]
    missing = [s for s, i in zip(SECTIONS, at) if i < 0]
    if missing:
        raise PageError(f"sections missing: {', '.join(missing)}")
    if at != sorted(at):
        raise PageError(f"sections out of order; expected {SECTIONS}")
    name_line = lines[lines.index(".SH NAME") + 1]
    if not name_line.startswith(f"{name} \\- "):
        raise PageError(f"NAME line must read '{name} \\- what it does'")
    for number, line in enumerate(rendered(page), 1):
        if line.endswith("\u2010"):
            raise PageError(f"rendered line {number} breaks a word with a "
                            f"hyphen; keep '.nr HY 0' and '.nh' at the top:"
                            f"\n{line}")
        if len(line) > WIDTH:
            raise PageError(f"rendered line {number} is {len(line)} columns "
                            f"wide (at most {WIDTH}):\n{line}")


def decode(line, where):
    """Plain text of one line of an example block."""
    if line.startswith((".", "'")):
        raise PageError(f"{where}: request inside an example block: {line}")
    out = []
    i = 0
    while i < len(line):
        c = line[i]
        if c == "\\":
            for code, text in ESCAPES.items():
                if line.startswith(code, i + 1):
                    out.append(text)
                    i += 1 + len(code)
                    break
            else:
                raise PageError(f"{where}: escape not allowed in an example "
                                f"block: {line[i:i + 4]!r} in {line!r}")
            continue
        if c in RAW_FORBIDDEN:
            raise PageError(f"{where}: write {c!r} as an escape in an "
                            f"example block: {line!r}")
        out.append(c)
        i += 1
    return "".join(out)


def example_blocks(page):
    """The runnable blocks: (section, first line number, decoded lines)."""
    with open(page, encoding="utf-8") as f:
        lines = f.read().splitlines()
    blocks = []
    section = ""
    block = None
    for number, line in enumerate(lines, 1):
        if line.startswith(".SH "):
            section = line[4:].strip().strip('"')
        elif line == ".EX":
            block = (section, number, [])
        elif line == ".EE":
            if block is not None and block[2] and block[2][0].startswith("$ "):
                blocks.append(block)
            block = None
        elif block is not None:
            block[2].append(decode(line, f"{page}:{number}"))
    return blocks


def run_command(command, program, name):
    """Runs one shell command with the program under test first on PATH."""
    if not re.search(r"\|\s*" + re.escape(name) + r"$", command):
        raise PageError(f"example command must end in '| {name}': {command}")
    env = dict(os.environ,
               PATH=os.path.dirname(os.path.abspath(program)) + os.pathsep +
               os.environ.get("PATH", ""))
    return subprocess.run(["sh", "-c", command], capture_output=True,
                          env=env, timeout=60, check=False)


def check_block(section, number, lines, program, name, page_lines):
    commands = [i for i, l in enumerate(lines) if l.startswith("$ ")]
    failures = []
    for k, start in enumerate(commands):
        end = commands[k + 1] if k + 1 < len(commands) else len(lines)
        command = lines[start][2:]
        expected = "".join(l + "\n" for l in lines[start + 1:end])
        proc = run_command(command, program, name)
        got = (proc.stdout + proc.stderr).decode("utf-8", errors="replace")
        want_status = 1 if proc.stderr else 0
        if got != expected or proc.returncode != want_status:
            failures.append(
                f"{section} example at line {number}: $ {command}\n"
                f"  page shows: {expected!r}\n"
                f"  program wrote: {got!r} "
                f"(stdout {proc.stdout!r}, stderr {proc.stderr!r}, "
                f"status {proc.returncode}, expected {want_status})")
    # The block as a reader sees it: the same lines, one after another.
    shown = [l.rstrip() for l in lines]
    for i, line in enumerate(page_lines):
        indent = line[:len(line) - len(line.lstrip(" "))]
        if line.strip() == shown[0].strip() and all(
                i + j < len(page_lines) and
                page_lines[i + j].rstrip() == (indent + s if s else "")
                for j, s in enumerate(shown)):
            break
    else:
        failures.append(f"{section} example at line {number} does not "
                        f"render as written:\n  " + "\n  ".join(shown))
    return failures


def literals(source):
    """The string constants of a C++ source, adjacent literals joined."""
    text = open(source, encoding="utf-8").read()
    token = re.compile(r'//[^\n]*|/\*.*?\*/|\'(?:\\.|[^\\\'])*\'|'
                       r'"((?:\\.|[^\\"])*)"|(\s+)|(.)', re.S)
    found = []
    current = None
    for m in token.finditer(text):
        if m.group(1) is not None:
            body = m.group(1).encode().decode("unicode_escape")
            current = body if current is None else current + body
        elif m.group(2) is not None or m.group(0).startswith(("//", "/*")):
            continue
        else:
            if current is not None:
                found.append(current)
            current = None
    if current is not None:
        found.append(current)
    return found


def layer_messages(source, name):
    """The messages a program writes through the shared input/output layer:
    the format of each io::fail and io::fail_at call, which the layer writes
    as "NAME: line N: ...", the words of each io::fail_read call, "WHAT"
    and a verdict (%v) before the place it names (after the width, if
    any), and the layer's own read and write errors."""
    text = open(source, encoding="utf-8").read()
    if '#include "common/io.h"' not in text:
        return []
    found = []
    # A format is string literals, and the <cinttypes> macros between them
    # stand for the length and conversion of a 64-bit integer.
    piece = r'"((?:\\.|[^\\"])*)"|PRI([diux])64'
    pieces = r'((?:(?:' + piece + r')\s*)+)'

    def joined(literals):
        body = "".join(literal or ("ll" + conversion if conversion else "")
                       for literal, conversion in re.findall(piece, literals))
        return body.encode().decode("unicode_escape")

    read = set()
    for m in re.finditer(r'io::fail(?:\(|_at\([^,]*,)\s*' + pieces, text):
        found.append(f"{name}: line %ld: " + joined(m.group(1)))
        read.add(m.start())
    # A token's or real's width, a name, may stand before the place.
    for m in re.finditer(r'io::fail_read\([^,]*,\s*"([^"]*)"\s*'
                         r'(?:,\s*[\w:]+\s*(?=,))?(?:,\s*' + pieces + r')?',
                         text):
        where = " " + joined(m.group(2)) if m.group(2) else ""
        found.append(f"{name}: line %ld: {m.group(1)} %v{where}")
        read.add(m.start())
    # A call written in a form the patterns above do not read would leave
    # its message unchecked: it stops the check instead.
    for m in re.finditer(r'\bio::fail\w*\s*\(', text):
        if m.start() not in read:
            sys.exit(f"{source}:{text.count(chr(10), 0, m.start()) + 1}: "
                     f"cannot read the message of this call: "
                     f"{text[m.start():m.start() + 60]!r}")
    # The layer is common/io.h and the bodies behind it, common/io/*.h.
    common = os.path.join(os.path.dirname(os.path.abspath(source)), "..",
                          "common")
    layer_text = ""
    for layer in [os.path.join(common, "io.h")] + sorted(
            glob.glob(os.path.join(common, "io", "*.h"))):
        with open(layer, encoding="utf-8") as f:
            layer_text += f.read()
    # The layer's own messages: each report call's format is a read or
    # write error ("cannot ..."), the "line N: " that io::fail puts before
    # a program's words, or a command-line error, which ends the run with
    # status 2 and a usage hint and is not a diagnostic of the input; an
    # "internal error: " marks a broken contract inside the program, which
    # no input reaches, and no page lists.
    for m in re.finditer(r'(?<![\w:])(?:detail::)?report\(\s*("([^"]*)")?',
                         layer_text):
        if layer_text[:m.start()].endswith("void "):
            continue
        words = m.group(2)
        if words is None or not words.startswith(
                ("cannot ", "line %", "unrecognized option ",
                 "extra operand ", "internal error: ")):
            sys.exit(f"{layer}:{layer_text.count(chr(10), 0, m.start()) + 1}"
                     f": a report call this check does not know: "
                     f"{layer_text[m.start():m.start() + 60]!r}")
        if words.startswith("cannot "):
            found.append(f"{name}: {words}")
    return found


# The words of io::fail_read for a value a read could not take.
VERDICT = r"(?:is not a number|out of range|longer than \d+ characters)"


def message_pattern(message):
    """A printf format as a pattern: a number for a numeric conversion,
    any words for %s, and for %v the verdict of io::fail_read."""
    return re.compile(VERDICT.join(format_pattern(part)
                                   for part in message.split("%v")))


def format_pattern(message):
    """A printf format as the text of a pattern."""
    parts = re.split(r"(%[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t|L)?"
                     r"[diouxXeEfgGcsp%])", message.rstrip("\n"))
    pattern = ""
    for part in parts:
        if part == "%%":
            pattern += "%"
        elif part.startswith("%") and part.endswith("s"):
            pattern += ".+?"
        elif part.startswith("%"):
            pattern += r"\S+"
        else:
            pattern += re.escape(part)
    return pattern


def check_diagnostics(page, name, source):
    """Every message of the source is quoted in DIAGNOSTICS, and every line
    there that starts with "NAME: " is one of the source's messages."""
    lines = rendered(page, line_length=4000)
    text = []
    inside = False
    for line in lines:
        if line and not line.startswith(" "):
            inside = line.strip() == "DIAGNOSTICS"
        elif inside:
            # Typographic dashes and quotes of some formatters read as ASCII.
            text.append(line.strip().translate(TYPOGRAPHIC))
    messages = [m for m in literals(source) if m.startswith(name + ": ")]
    messages += layer_messages(source, name)
    patterns = [message_pattern(m) for m in messages]
    failures = []
    joined = " ".join(text)
    for pattern, message in zip(patterns, messages):
        if not pattern.search(joined):
            failures.append(f"DIAGNOSTICS does not quote the message "
                            f"{message.rstrip()!r} of {source}")
    for line in text:
        if line.startswith(name + ": ") and not any(
                p.fullmatch(line) for p in patterns):
            failures.append(f"DIAGNOSTICS quotes {line!r}, which {source} "
                            f"never writes")
    return failures


def check_examples(page, program, source):
    name = os.path.basename(page).rsplit(".", 1)[0]
    blocks = example_blocks(page)
    if not any(section == "EXAMPLES" for section, _, _ in blocks):
        raise PageError("EXAMPLES holds no example block "
                        "(.EX, a '$ ... | prog' line, its output, .EE)")
    page_lines = rendered(page)
    failures = []
    for section, number, lines in blocks:
        failures += check_block(section, number, lines, program, name,
                                page_lines)
    failures += check_diagnostics(page, name, source)
    if failures:
        raise PageError("\n".join(failures))
    commands = sum(1 for b in blocks for l in b[2] if l.startswith("$ "))
    print(f"{name}: the output of all {commands} example commands matches")


def main(argv):
    try:
        if len(argv) in (3, 4) and argv[1] == "render":
            check_render(*argv[2:])
        elif len(argv) == 5 and argv[1] == "examples":
            check_examples(argv[2], argv[3], argv[4])
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except PageError as error:
        print(f"{argv[2]}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
