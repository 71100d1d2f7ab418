#!/usr/bin/env python3
"""Mutation run: does the suite notice when the game breaks?

Each mutant in mutants.txt replaces one exact piece of text in one source file with a
broken version. For every mutant this script copies the committed tree into a scratch
folder (once per worker), applies the mutant, builds, runs the whole suite, and puts
the file back. A mutant the suite fails on is killed; one it passes survives and marks
a missing test. A mutant whose text is no longer in its file (or is there more than
once) no longer applies: edit the list, do not count it.

    tools/mutate/mutate.py                 # every mutant, two workers
    tools/mutate/mutate.py --jobs 3 vib-window solve-restore
    tools/mutate/mutate.py --list my.txt --keep /tmp/scratch

It needs python3, cmake, ninja and g++ (ccache is used when it is installed). It is not
part of CI: a full run takes a few minutes per worker and mutant batch.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ENV = dict(os.environ)
ENV.setdefault("CCACHE_BASEDIR", ROOT)
ENV.setdefault("CCACHE_NOHASHDIR", "1")  # debug info may name the scratch folder; objects are shared


class Mutant:
    def __init__(self, ident, fields, line):
        self.ident = ident
        self.file = fields.get("file", "")
        self.find = fields.get("find", "")
        self.replace = fields.get("replace", "")
        self.breaks = fields.get("breaks", "")
        self.equivalent = fields.get("equivalent", "")
        self.line = line


def unescape(text):
    # "\n" in a field stands for a line break; "\\" for a backslash.
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in "n\\t":
            out.append({"n": "\n", "\\": "\\", "t": "\t"}[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def read_list(path):
    """Blocks of `key: value` lines, one mutant a block, started by `id:`."""
    mutants, current, start, errors = [], None, 0, []
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    def close():
        if current is None:
            return
        missing = [k for k in ("file", "find", "replace", "breaks") if k not in current]
        if missing:
            errors.append(f"{path}:{start}: mutant {current.get('id')!r} lacks {', '.join(missing)}")
        else:
            mutants.append(Mutant(current["id"], current, start))
    for n, raw in enumerate(lines, 1):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        key, sep, value = raw.partition(": ")
        if not sep:
            key, sep, value = raw.partition(":")
        key = key.strip()
        if key not in ("id", "file", "find", "replace", "breaks", "equivalent"):
            errors.append(f"{path}:{n}: expected id/file/find/replace/breaks/equivalent, found {raw!r}")
            continue
        if key == "id":
            close()
            current, start = {"id": value.strip()}, n
        elif current is None:
            errors.append(f"{path}:{n}: {key} before the first id")
        else:
            current[key] = value.strip() if key in ("file", "breaks", "equivalent") else unescape(value)
    close()
    seen = set()
    for m in mutants:
        if m.ident in seen:
            errors.append(f"{path}:{m.line}: id {m.ident!r} used twice")
        seen.add(m.ident)
    return mutants, errors


def run(cmd, cwd, log, timeout):
    with open(log, "ab") as out:
        out.write(("\n$ " + " ".join(cmd) + "\n").encode())
        out.flush()
        try:
            return subprocess.run(cmd, cwd=cwd, env=ENV, stdout=out, stderr=subprocess.STDOUT,
                                  timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            out.write(b"\n(timed out)\n")
            return 124


class Worker:
    def __init__(self, index, scratch, threads, env):
        self.dir = os.path.join(scratch, f"w{index}")
        self.build = os.path.join(self.dir, "build")
        self.threads = threads
        self.env = env
        self.log = os.path.join(scratch, f"w{index}.log")

    def prepare(self):
        files = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, capture_output=True, check=True).stdout
        for rel in filter(None, files.decode().split("\0")):
            src, dst = os.path.join(ROOT, rel), os.path.join(self.dir, rel)
            if not os.path.isfile(src):
                continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copy2(src, dst)
        cfg = ["cmake", "-S", self.dir, "-B", self.build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
        if shutil.which("ccache"):
            cfg.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
        if run(cfg, self.dir, self.log, 600) != 0:
            return "configure failed"
        if not self.build_ok():
            return "the unmutated tree does not build"
        if not self.suite_ok():
            return "the unmutated suite fails"
        return None

    def build_ok(self):
        return run(["cmake", "--build", self.build, "-j", str(self.threads)], self.dir, self.log, 1800) == 0

    def suite_ok(self):
        return run(["ctest", "--test-dir", self.build, "-j", str(self.threads), "--timeout", "120",
                    "--stop-on-failure"], self.dir, self.log, 1200) == 0

    def try_mutant(self, m):
        path = os.path.join(self.dir, m.file)
        if not os.path.isfile(path):
            return "no longer applies", "file is gone"
        with open(path, encoding="utf-8") as f:
            original = f.read()
        count = original.count(m.find)
        if count != 1:
            return "no longer applies", f"text found {count} times"
        start = time.time()
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original.replace(m.find, m.replace, 1))
            if not self.build_ok():
                return "does not build", f"{time.time() - start:.0f} s"
            if self.suite_ok():
                status = "equivalent" if m.equivalent else "survived"
            else:
                status = "killed"
            return status, f"{time.time() - start:.0f} s"
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("ids", nargs="*", help="run only these mutants")
    ap.add_argument("--list", default=os.path.join(ROOT, "tools", "mutate", "mutants.txt"))
    ap.add_argument("--jobs", type=int, default=2, help="scratch copies working side by side")
    ap.add_argument("--keep", help="scratch folder to use and keep (default: one under build/, removed after)")
    ap.add_argument("--check", action="store_true", help="only check that every mutant still applies")
    args = ap.parse_args()

    mutants, errors = read_list(args.list)
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        return 2
    if args.ids:
        unknown = set(args.ids) - {m.ident for m in mutants}
        if unknown:
            print("unknown mutants: " + ", ".join(sorted(unknown)), file=sys.stderr)
            return 2
        mutants = [m for m in mutants if m.ident in args.ids]

    if args.check:
        bad = 0
        for m in mutants:
            path = os.path.join(ROOT, m.file)
            n = open(path, encoding="utf-8").read().count(m.find) if os.path.isfile(path) else -1
            if n != 1:
                bad += 1
                print(f"{m.ident}: no longer applies ({'file is gone' if n < 0 else f'text found {n} times'})")
        print(f"{len(mutants) - bad} of {len(mutants)} mutants apply")
        return 1 if bad else 0

    # Under the repository, so that ccache (with its base folder at the top) finds the
    # objects of the ordinary build and each scratch copy builds in a minute.
    os.makedirs(os.path.join(ROOT, "build"), exist_ok=True)
    scratch = args.keep or tempfile.mkdtemp(prefix="mutate-", dir=os.path.join(ROOT, "build"))
    os.makedirs(scratch, exist_ok=True)
    jobs = max(1, min(args.jobs, len(mutants)))
    threads = max(1, (os.cpu_count() or 2) // jobs)
    env = ENV
    workers = [Worker(i, scratch, threads, env) for i in range(jobs)]
    print(f"mutate: {len(mutants)} mutants, {jobs} workers of {threads} threads, scratch {scratch}", flush=True)
    t0 = time.time()
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        problems = list(pool.map(lambda w: w.prepare(), workers))
    for w, p in zip(workers, problems):
        if p:
            print(f"mutate: {p} (see {w.log})", file=sys.stderr)
            return 1
    print(f"mutate: scratch copies built and green in {time.time() - t0:.0f} s", flush=True)

    queue = list(mutants)
    lock = threading.Lock()
    results = {}

    def work(w):
        while True:
            with lock:
                if not queue:
                    return
                m = queue.pop(0)
            status, detail = w.try_mutant(m)
            with lock:
                results[m.ident] = (status, detail)
                print(f"  {status:18} {m.ident:28} {detail}", flush=True)

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(work, workers))

    order = ["killed", "survived", "equivalent", "does not build", "no longer applies"]
    print("\nmutate: %d mutants in %.0f s" % (len(mutants), time.time() - t0))
    for status in order:
        names = [m for m in mutants if results[m.ident][0] == status]
        print(f"  {status}: {len(names)}")
        if status != "killed":
            for m in names:
                why = m.equivalent if status == "equivalent" else m.breaks
                print(f"    {m.ident} ({m.file}): {why}")
    if not args.keep:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if any(r[0] == "survived" for r in results.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
