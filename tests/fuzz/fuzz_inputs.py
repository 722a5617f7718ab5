#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Mutation fuzzing of Lamivel's readers and of the solver kinesolv.

Each case takes a valid input (a result table, a wave-surface set, a project file, a solver
input), mutates it and runs the program on it:

  * tables and project files: "lamivel --batch PROJECT --no-run --export-csv OUT", which opens
    the project as File > Open does and loads the result files from Computing_file;
  * solver inputs: kinesolv in a folder holding the mutated hybrid.d.

A case fails on a crash (a signal), a hang (the time-out), a sanitizer report on standard error,
a message line longer than a few hundred characters, or an output left behind by a failed run.
Half of the mutations make the input malformed for certain (a NUL byte or a stray character
inside a number, a number replaced by text, a huge item, the file cut short before a number);
a run that reports success on one of those fails too. The other half change bytes at random and
only have to end cleanly either way.

Usage: fuzz_inputs.py --lamivel BIN --kinesolv BIN --source DIR [--cases N] [--seed S]
                      [--timeout SECONDS] [--keep DIR]
The seed (default 1, or $FUZZ_SEED) makes a run repeatable; --keep saves each failing input.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

NUMBER = re.compile(rb"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
TOKEN = re.compile(rb"\S+")
SANITIZER_MARKS = (b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer", b"runtime error:",
                   b"SUMMARY: UndefinedBehaviorSanitizer", b"SUMMARY: AddressSanitizer")
SANITIZER_EXIT_CODES = (86, 87)
MAX_MESSAGE_LINE = 600
SOLVER_OUTPUTS = ("frequency1", "gvs1", "gss", "gvalphae", "gvs", "gws", "pss", "pvalpha", "pvs",
                  "pws", "Lamivel.wav")
GARBAGE = (b"x", b"12abc", b"--1", b"1..5", b"0x1A", b"nan", b"inf", b"-inf", b"1e999", b"1,5",
           b"+-3", b"\xff\xfe", b"1e", b".", b"-", b"\x01")


# --- where the numbers are ---------------------------------------------------------------------

def all_numbers(data, first_line=0):
    """Spans of the items that are whole numbers, from line `first_line` on."""
    spans = []
    offset = 0
    for index, line in enumerate(data.split(b"\n")):
        if index >= first_line:
            for match in TOKEN.finditer(line):
                if NUMBER.fullmatch(match.group()):
                    spans.append((offset + match.start(), offset + match.end()))
        offset += len(line) + 1
    return spans


def project_numbers(data):
    """Spans of the items of a project file that must be numbers: the two counts, a layer
    line's number and its four trailing values, and everything after the layer lines."""
    lines = data.split(b"\n")
    starts = []
    offset = 0
    for line in lines:
        starts.append(offset)
        offset += len(line) + 1
    spans = []

    def whole_line(index):
        for match in TOKEN.finditer(lines[index]):
            spans.append((starts[index] + match.start(), starts[index] + match.end()))

    whole_line(1)
    whole_line(2)
    layers = int(lines[1])
    materials = int(lines[2])
    first_layer = 3 + materials
    for index in range(first_layer, first_layer + layers):
        tokens = list(TOKEN.finditer(lines[index]))
        for match in [tokens[0]] + tokens[-4:]:
            spans.append((starts[index] + match.start(), starts[index] + match.end()))
    for index in range(first_layer + layers, len(lines)):
        whole_line(index)
    return spans


# --- mutations -----------------------------------------------------------------------------------

def malformed(rng, data, spans):
    """A mutation after which the input is malformed for certain. Returns (data, what)."""
    start, end = rng.choice(spans)
    token = data[start:end]
    kind = rng.randrange(5)
    if kind == 0:
        at = rng.randint(1, len(token))
        return data[:start] + token[:at] + b"\0" + token[at:] + data[end:], "NUL in %r" % token
    if kind == 1:
        at = rng.randint(1, len(token))
        stray = bytes([rng.choice(b"xZ#!;\x01\x7f\x80")])
        return (data[:start] + token[:at] + stray + token[at:] + data[end:],
                "stray %r in %r" % (stray, token))
    if kind == 2:
        garbage = rng.choice(GARBAGE)
        return data[:start] + garbage + data[end:], "%r for %r" % (garbage, token)
    if kind == 3:
        return data[:start] + b"7" * 1000000 + b"x" + data[end:], "1 MB item for %r" % token
    return data[:start], "cut before %r" % token


def random_change(rng, data):
    """A random change that may or may not leave the input valid."""
    kind = rng.randrange(6)
    at = rng.randrange(len(data))
    if kind == 0:
        flipped = data[at] ^ (1 << rng.randrange(8))
        return data[:at] + bytes([flipped]) + data[at + 1:], "bit flip at %d" % at
    if kind == 1:
        byte = bytes([rng.randrange(256)])
        return data[:at] + byte + data[at:], "byte %r inserted at %d" % (byte, at)
    if kind == 2:
        length = rng.randint(1, 12)
        return data[:at] + data[at + length:], "%d bytes removed at %d" % (length, at)
    lines = data.split(b"\n")
    line = rng.randrange(len(lines))
    if kind == 3:
        lines.insert(line, lines[line])
        return b"\n".join(lines), "line %d doubled" % (line + 1)
    if kind == 4:
        other = rng.randrange(len(lines))
        lines[line], lines[other] = lines[other], lines[line]
        return b"\n".join(lines), "lines %d and %d swapped" % (line + 1, other + 1)
    lines.insert(line, b"9" * rng.choice((20, 400, 70000)))
    return b"\n".join(lines), "long line inserted at %d" % (line + 1)


# --- running -------------------------------------------------------------------------------------

class Runner:
    def __init__(self, args):
        self.args = args
        self.problems = []
        self.counts = {}
        self.scratch = tempfile.mkdtemp(prefix="fuzz-")
        home = os.path.join(self.scratch, "home")
        os.makedirs(home)
        runtime = os.path.join(self.scratch, "runtime")
        os.makedirs(runtime, mode=0o700)
        odbc = os.path.join(self.scratch, "odbc")
        os.makedirs(odbc)
        for name in ("odbc.ini", "odbcinst.ini"):
            open(os.path.join(odbc, name), "w").close()
        self.env = dict(os.environ)
        self.env.update({"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
                         "XDG_CONFIG_HOME": os.path.join(home, "config"),
                         "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "offscreen",
                         "ODBCINI": os.path.join(odbc, "odbc.ini"), "ODBCSYSINI": odbc,
                         "OPENBLAS_NUM_THREADS": "1", "LC_ALL": "C.UTF-8"})

    def run(self, command, folder):
        try:
            done = subprocess.run(command, cwd=folder, env=self.env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, timeout=self.args.timeout)
        except subprocess.TimeoutExpired:
            return None, b""
        return done.returncode, done.stderr

    def judge(self, label, code, stderr, must_fail, leftovers):
        """The problems of one run, as text; empty when it ended cleanly."""
        found = []
        if code is None:
            found.append("no end within %d s" % self.args.timeout)
        elif code < 0:
            found.append("killed by signal %d" % -code)
        elif code in SANITIZER_EXIT_CODES:
            found.append("sanitizer exit status %d" % code)
        if any(mark in stderr for mark in SANITIZER_MARKS):
            found.append("sanitizer report")
        longest = max((len(line) for line in stderr.split(b"\n")), default=0)
        if longest > MAX_MESSAGE_LINE:
            found.append("a message line of %d bytes" % longest)
        if must_fail and code == 0:
            found.append("success on malformed input")
        if code not in (0, None) and leftovers:
            found.append("left %s after failing" % ", ".join(leftovers))
        return found

    def record(self, label, found, stderr, files):
        if not found:
            return
        self.problems.append("%s: %s" % (label, "; ".join(found)))
        tail = stderr.decode("utf-8", "replace").strip().splitlines()[-6:]
        for line in tail:
            self.problems.append("    " + line[:300])
        if self.args.keep:
            folder = os.path.join(self.args.keep, re.sub(r"[^A-Za-z0-9_.-]", "_", label))
            os.makedirs(folder, exist_ok=True)
            for name, data in files.items():
                with open(os.path.join(folder, name), "wb") as out:
                    out.write(data)

    # Lamivel: a project and the result files of its display.
    def lamivel_case(self, label, project, results, display, must_fail):
        work = tempfile.mkdtemp(dir=self.scratch)
        os.makedirs(os.path.join(work, "Input_file"))
        os.makedirs(os.path.join(work, "Computing_file"))
        with open(os.path.join(work, "Input_file", "case.dat"), "wb") as out:
            out.write(project)
        for name, data in results.items():
            with open(os.path.join(work, "Computing_file", name), "wb") as out:
                out.write(data)
        csv = os.path.join(work, "out.csv")
        command = [self.args.lamivel, "--batch", "Input_file/case.dat", "--workdir", work,
                   "--no-run", "--export-csv", csv]
        if display:
            command += ["--display", display]
        code, stderr = self.run(command, work)
        leftovers = ["out.csv"] if os.path.exists(csv) else []
        found = self.judge(label, code, stderr, must_fail, leftovers)
        files = dict(("Computing_file_" + k, v) for k, v in results.items())
        files["case.dat"] = project
        self.record(label, found, stderr, files)
        shutil.rmtree(work, ignore_errors=True)
        return code

    # kinesolv: a solver input in an otherwise empty folder.
    def kinesolv_case(self, label, text, must_fail):
        work = tempfile.mkdtemp(dir=self.scratch)
        with open(os.path.join(work, "hybrid.d"), "wb") as out:
            out.write(text)
        code, stderr = self.run([self.args.kinesolv], work)
        present = set(os.listdir(work)) - {"hybrid.d"}
        leftovers = sorted(name for name in present
                           if name in SOLVER_OUTPUTS or name.endswith(".kinesolv-part"))
        found = self.judge(label, code, stderr, must_fail, leftovers)
        self.record(label, found, stderr, {"hybrid.d": text})
        shutil.rmtree(work, ignore_errors=True)
        return code


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--lamivel", required=True)
    parser.add_argument("--kinesolv", required=True)
    parser.add_argument("--source", required=True, help="the source tree (for the seed inputs)")
    parser.add_argument("--cases", type=int, default=300)
    parser.add_argument("--seed", type=int, default=int(os.environ.get("FUZZ_SEED", "1")))
    parser.add_argument("--timeout", type=int, default=60)
    parser.add_argument("--keep", help="a folder for the inputs of failing cases")
    args = parser.parse_args()
    args.lamivel = os.path.abspath(args.lamivel)
    args.kinesolv = os.path.abspath(args.kinesolv)

    data = lambda *parts: read(os.path.join(args.source, "tests", "data", *parts))
    plate = data("batch", "Input_file", "plate.dat")
    surface = data("batch", "Input_file", "surface.dat")
    tables = {"frequency1": data("view", "frequency1"), "gvs1": data("view", "gvs1")}
    surface_names = ("pvs", "gvs", "pss", "gss", "pws", "gws", "pvalpha", "gvalphae")
    surfaces = dict((name, data("batch", "surface", name)) for name in surface_names)
    solver_inputs = [data("solvers", name, "hybrid.d") for name in ("lamb", "ply_surface", "tube")]

    runner = Runner(args)
    rng = random.Random(args.seed)
    print("fuzz: seed %d, %d cases" % (args.seed, args.cases))

    # The unchanged inputs must work, or the cases below prove nothing.
    baseline = [
        runner.lamivel_case("baseline frequency", plate, {"frequency1": tables["frequency1"]},
                            "frequency", False),
        runner.lamivel_case("baseline group velocity", plate, {"gvs1": tables["gvs1"]},
                            "group-velocity", False),
        runner.lamivel_case("baseline wave surfaces", surface, surfaces, None, False),
    ] + [runner.kinesolv_case("baseline solver input %d" % i, text, False)
         for i, text in enumerate(solver_inputs)]
    if any(code != 0 for code in baseline):
        runner.problems.append("a valid input was refused: the fuzz cases would prove nothing")

    for case in range(1, args.cases + 1):
        target = rng.choice(("table", "table", "surface", "project", "project", "solver",
                             "solver"))
        sure = rng.random() < 0.5
        runner.counts[target] = runner.counts.get(target, 0) + 1
        if target == "table":
            name = rng.choice(sorted(tables))
            original = tables[name]
            text, what = (malformed(rng, original, all_numbers(original)) if sure
                          else random_change(rng, original))
            display = "frequency" if name == "frequency1" else "group-velocity"
            runner.lamivel_case("case %d (%s: %s)" % (case, name, what), plate, {name: text},
                                display, sure)
        elif target == "surface":
            name = rng.choice(surface_names)
            original = surfaces[name]
            text, what = (malformed(rng, original, all_numbers(original)) if sure
                          else random_change(rng, original))
            files = dict(surfaces)
            files[name] = text
            runner.lamivel_case("case %d (%s: %s)" % (case, name, what), surface, files, None,
                                sure)
        elif target == "project":
            original = rng.choice((plate, surface))
            text, what = (malformed(rng, original, project_numbers(original)) if sure
                          else random_change(rng, original))
            if original is plate:
                runner.lamivel_case("case %d (project: %s)" % (case, what), text,
                                    {"frequency1": tables["frequency1"]}, "frequency", sure)
            else:
                runner.lamivel_case("case %d (project: %s)" % (case, what), text, surfaces,
                                    None, sure)
        else:
            original = rng.choice(solver_inputs)
            text, what = (malformed(rng, original, all_numbers(original, first_line=1)) if sure
                          else random_change(rng, original))
            runner.kinesolv_case("case %d (hybrid.d: %s)" % (case, what), text, sure)

    shutil.rmtree(runner.scratch, ignore_errors=True)
    summary = ", ".join("%d %s" % (n, k) for k, n in sorted(runner.counts.items()))
    if runner.problems:
        print("\n".join(runner.problems))
        print("fuzz: %d cases (%s): FAILED, seed %d" % (args.cases, summary, args.seed))
        return 1
    print("fuzz: %d cases (%s): no crash, hang, sanitizer report or success on malformed input"
          % (args.cases, summary))
    return 0


if __name__ == "__main__":
    sys.exit(main())
