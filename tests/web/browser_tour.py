#!/usr/bin/env python3
"""The browser test's driver: serves the browser build (scripts/web/serve.py) with
the tour files beside it, opens the page in headless Chromium at a fixed window
size and pixel ratio 1 on the virtual clock, and collects what the page's tour
runner posts back: the screenshots (into OUT), console errors and the load times.
Fails when the tour did not finish in time, a screenshot is missing, or the
browser's console showed an error. The pictures are compared with the goldens by
test_web_tour afterwards (scripts/web-test.sh runs both).

Usage: browser_tour.py --site build/web/site --tour tests/web/tour.txt --out DIR
                       [--size 540x960] [--timeout 240] [--input touch|mouse] [--clock virtual|wall]
Chromium is `chromium` on PATH, or $PETCARE_CHROMIUM.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts", "web"))
import serve  # noqa: E402

SHOT_NAME = re.compile(r"^[A-Za-z0-9._-]+\.png$")
# Chromium's own log lines for the page's console (with --enable-logging=stderr).
CONSOLE_ERROR = re.compile(r":ERROR:CONSOLE|Uncaught ")


def chromium_command(url, size, profile):
    browser = os.environ.get("PETCARE_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not browser:
        return None
    width, height = size
    cmd = [browser, "--headless", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--disable-extensions",
           "--autoplay-policy=no-user-gesture-required", "--mute-audio",
           f"--user-data-dir={profile}", f"--window-size={width},{height}",
           "--force-device-scale-factor=1", "--enable-logging=stderr", "--v=0",
           "--remote-debugging-port=0", url]
    # Chromium will not start as root with its sandbox; a normal user keeps it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        cmd.insert(1, "--no-sandbox")
    return cmd


def tree_cpu_seconds(root):
    """User and system CPU of a process and everything below it (Linux /proc), for
    the report: a browser's helpers are not waited for by us, so our own rusage
    does not see them."""
    parents, cpu = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(entry)] = int(fields[1])
        cpu[int(entry)] = int(fields[11]) + int(fields[12])
    tree, grew = {root}, True
    while grew:
        below = {pid for pid, parent in parents.items() if parent in tree} - tree
        grew = bool(below)
        tree |= below
    return sum(cpu.get(pid, 0) for pid in tree) / os.sysconf("SC_CLK_TCK")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--tour", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--timeout", type=float, default=240)
    parser.add_argument("--clock", choices=["virtual", "wall"], default="virtual",
                        help="wall: the game's own clock, as a player has it (for load times; the "
                             "pictures then need not match the goldens)")
    parser.add_argument("--input", choices=["touch", "mouse"], default="touch",
                        help="how the page's tour taps: touch events or the mouse button")
    args = parser.parse_args()
    size = tuple(int(v) for v in args.size.split("x"))
    tour_steps = [l.split("#")[0].split() for l in open(args.tour)]
    expected = [w[1] for w in tour_steps if len(w) == 2 and w[0] == "screenshot"]

    os.makedirs(args.out, exist_ok=True)
    for name in os.listdir(args.out):
        if name.endswith(".png"):
            os.remove(os.path.join(args.out, name))
    shots, errors, done = [], [], threading.Event()
    result = {}

    def on_post(path, body):
        if path.startswith("/shots/"):
            name = path[len("/shots/"):]
            if not SHOT_NAME.match(name):
                return 400
            with open(os.path.join(args.out, name), "wb") as f:
                f.write(body)
            shots.append(name)
        elif path == "/console":
            errors.append(body.decode("utf-8", "replace"))
        elif path == "/done":
            result.update(json.loads(body or b"{}"))
            done.set()
        else:
            return 404
        return 204

    server = serve.make_server(args.site, 0, {
        "/tour-runner.js": os.path.join(HERE, "tour-runner.js"),
        "/" + os.path.basename(args.tour): os.path.abspath(args.tour),
    }, on_post)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    # The screen is fixed by the page's ?size: a headless window's inner size is
    # not quite the window size asked for.
    url = (f"http://127.0.0.1:{server.server_address[1]}/index.html?clock={args.clock}&size={args.size}"
           f"&input={args.input}&tour={os.path.basename(args.tour)}")
    profile = tempfile.mkdtemp(prefix="petcare-chromium-")
    cmd = chromium_command(url, size, profile)
    if not cmd:
        print("browser tour: no chromium on PATH (scripts/install-deps.sh installs it)", file=sys.stderr)
        return 1
    log_path = os.path.join(args.out, "chromium.log")
    started = time.monotonic()
    with open(log_path, "wb") as log:
        browser = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        try:
            while not done.wait(0.5):
                if browser.poll() is not None or time.monotonic() - started > args.timeout:
                    break
        finally:
            browser_cpu = tree_cpu_seconds(browser.pid) if os.path.isdir("/proc") else 0.0
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
                browser.wait()
            server.shutdown()
            shutil.rmtree(profile, ignore_errors=True)
    elapsed = time.monotonic() - started

    with open(log_path, encoding="utf-8", errors="replace") as f:
        console_lines = [l.rstrip() for l in f if CONSOLE_ERROR.search(l)]
    failures = []
    if not done.is_set():
        failures.append(f"the tour did not finish within {args.timeout:.0f} s (see {log_path})")
    missing = [n for n in expected if n not in shots]
    if missing:
        failures.append("screenshots missing: " + ", ".join(missing))
    for e in errors + result.get("errors", [])[len(errors):] + console_lines:
        failures.append("console error: " + e)
    first_frame, first_home = result.get("firstFrameMs"), result.get("firstHomeMs")
    timing = {"first_frame_ms": first_frame, "first_home_frame_ms": first_home, "tour_seconds": round(elapsed, 1),
              "browser_cpu_seconds": round(browser_cpu, 1)}
    with open(os.path.join(args.out, "timing.json"), "w") as f:
        json.dump(timing, f)
    print(f"browser tour: {len(shots)} screenshots in {args.out}; first frame {first_frame and round(first_frame)} ms, "
          f"first home-page frame {first_home and round(first_home)} ms after navigation; {elapsed:.1f} s in all, "
          f"Chromium {browser_cpu:.1f} CPU-s")
    for failure in failures:
        print("browser tour: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
