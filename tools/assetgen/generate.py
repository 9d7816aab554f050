#!/usr/bin/env python3
"""Regenerates the game's assets/ tree from the descriptions in this folder.

    python3 tools/assetgen/generate.py            # everything
    python3 tools/assetgen/generate.py --only sounds
    python3 tools/assetgen/generate.py --out /tmp/fresh   # a tree elsewhere

Depends on: pycairo and numpy (Debian's python3-cairo, python3-numpy), and for
sounds espeak-ng, sox and lame on the PATH.
Never: reads the clock or unseeded randomness, so two runs give the same bytes.
"""
import argparse
import os
import sys


sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import needs  # noqa: E402

needs.ensure()

import core  # noqa: E402
import families  # noqa: E402
import manifest  # noqa: E402
import sheets  # noqa: E402


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", choices=sorted(families.FAMILIES), action="append",
                    help="regenerate one family (may be repeated)")
    ap.add_argument("--out", metavar="DIR", default=core.ASSETS,
                    help="where the tree goes (default: the repository's assets/)")
    args = ap.parse_args(argv)
    core.ASSETS = os.path.abspath(args.out)
    os.makedirs(core.ASSETS, exist_ok=True)
    names = args.only or list(families.FAMILIES)
    for name in names:
        print("assetgen: %s" % name, flush=True)
        core.CURRENT_FAMILY[0] = name
        families.FAMILIES[name]()
    # with --only, the manifest keeps the other families' entries as they were
    total = manifest.write(core.REGISTRY, partial=bool(args.only))
    # the sheets are made from whatever the families drew, this run or before
    print("assetgen: sheets", flush=True)
    count = sheets.run(core.ASSETS, os.path.join(core.ASSETS, manifest.PATH))
    print("assetgen: %d files written, manifest lists %d, %d sheets" % (len(core.REGISTRY), total, count))
    return 0


if __name__ == "__main__":
    sys.exit(main())
