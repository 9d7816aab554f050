"""Shared plumbing of the asset generator: where the tree goes, how files are
written so every run produces the same bytes, and the registry of what was made.

Depends on: the standard library only.
Never: reads the clock, the environment or anything random without a fixed seed;
writes outside the output tree (assets/, or the folder generate.py --out names).
"""
import hashlib
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(REPO, "assets")  # generate.py --out moves it before any family runs

# Every family records what it wrote here; manifest.py turns it into
# assets/manifest.json. path -> dict(kind=..., plus kind-specific details).
REGISTRY = {}
CURRENT_FAMILY = [""]


def out_path(rel):
    """Absolute path of an asset, creating its folder."""
    if rel.startswith("/") or ".." in rel.split("/"):
        raise ValueError("asset path must stay inside assets/: %r" % rel)
    full = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full


def register(rel, kind, **details):
    entry = {"kind": kind, "family": CURRENT_FAMILY[0]}
    entry.update(details)
    REGISTRY[rel] = entry


def write_bytes(rel, data, kind=None, **details):
    with open(out_path(rel), "wb") as f:
        f.write(data)
    if kind:
        register(rel, kind, **details)


def write_text(rel, text, kind=None, **details):
    write_bytes(rel, text.encode("utf-8"), kind, **details)


def write_json(rel, obj, kind=None, **details):
    write_text(rel, json.dumps(obj, indent=1, sort_keys=False) + "\n", kind, **details)


def rng(name):
    """A random generator seeded from a name, so each asset has its own fixed
    stream and adding one asset never changes another."""
    seed = int(hashlib.sha256(name.encode("utf-8")).hexdigest()[:16], 16)
    return random.Random(seed)


def seed_of(name):
    return int(hashlib.sha256(name.encode("utf-8")).hexdigest()[:8], 16)
