#!/usr/bin/env python3
"""Proves the committed assets/ tree is what the generator makes now: runs
generate.py into a fresh temporary folder and compares every file, byte for
byte, both ways (missing, extra and differing files are all listed).

    python3 tools/assetgen/determinism.py            # against the repository's assets/
    python3 tools/assetgen/determinism.py --tree DIR # against another tree

Depends on: generate.py (and so everything it needs), the standard library.
Never: writes into the compared tree; the fresh tree is removed afterwards.
"""
import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import core  # noqa: E402


def files_under(root):
    out = set()
    for folder, _, names in os.walk(root):
        for n in names:
            out.add(os.path.relpath(os.path.join(folder, n), root))
    return out


def compare(committed, fresh):
    """Fault lines, one per file that differs between the two trees."""
    a, b = files_under(committed), files_under(fresh)
    faults = ["only in the committed tree (nothing makes it): %s" % p for p in sorted(a - b)]
    faults += ["not committed (generated now): %s" % p for p in sorted(b - a)]
    for p in sorted(a & b):
        if not filecmp.cmp(os.path.join(committed, p), os.path.join(fresh, p), shallow=False):
            faults.append("differs from a fresh run: %s" % p)
    return faults, len(a | b)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--tree", default=core.ASSETS, help="the tree to compare (default: assets/)")
    args = ap.parse_args(argv)
    with tempfile.TemporaryDirectory(prefix="assetgen-") as fresh:
        run = subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), "--out", fresh],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stdout + run.stderr)
            print("determinism: the generator failed (exit %d)" % run.returncode)
            return 1
        faults, total = compare(os.path.abspath(args.tree), fresh)
    for f in faults:
        print(f)
    print("determinism: %d files, %d passed, %d failed" % (total, total - len(faults), len(faults)))
    if faults:
        print("regenerate with: python3 tools/assetgen/generate.py, and commit assets/")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
