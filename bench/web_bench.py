#!/usr/bin/python3
"""The browser build measured in headless Chromium, beside the floor of its
stack (a minimal SDL2 + SDL2_ttf page drawing one line of text).

usage: bench/web_bench.py [RUNS]      (after scripts/web.sh; default 5 runs)

Prints, for the game and the minimal page: the bytes a first load transfers
(as sent, gzip where the server may say so), the time from navigation to the
first drawn frame on a fresh profile and on a reload; for the game also the
CPU an idle tab uses and the time of a frame with a full board animating on
a 1080 x 1920 canvas.
"""
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import devtools  # noqa: E402

SITE = os.path.join(ROOT, "build-web", "site")
MINIMAL = os.path.join(ROOT, "build-web", "minimal")
CACHE = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "numbricks-web", "prefix")
STARTED = "document.documentElement && document.documentElement.dataset.started === '1'"
IDLE_SECONDS = 5
ANIMATION_SECONDS = 4


def build_minimal():
    """The minimal page, with the same compiler settings and fonts as the game."""
    os.makedirs(MINIMAL, exist_ok=True)
    here = os.path.join(ROOT, "bench", "web")
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    subprocess.run(["em++", "-Os", "-flto", "-std=c++20", "-I" + CACHE + "/include/SDL2",
                    os.path.join(here, "minimal_page.cpp"), CACHE + "/lib/libSDL2_ttf.a", CACHE + "/lib/libfreetype.a",
                    CACHE + "/lib/libSDL2.a", "-sENVIRONMENT=web", "-sALLOW_MEMORY_GROWTH=1",
                    "--preload-file", os.path.join(ROOT, "build-web", "packed", "fonts", "regular.ttf") +
                    "@/fonts/regular.ttf", "-o", os.path.join(MINIMAL, "minimal.js")], check=True, env=env)
    with open(os.path.join(here, "minimal.html")) as source, open(os.path.join(MINIMAL, "index.html"), "w") as page:
        page.write(source.read())
    for name in os.listdir(MINIMAL):
        if not name.endswith(".gz"):
            subprocess.run(["gzip", "-9", "-k", "-f", "-n", os.path.join(MINIMAL, name)], check=True)


def first_load(server, reloads=1):
    """(bytes on a fresh profile, ms to the first frame fresh, ms on a reload)."""
    browser = devtools.Browser()
    page = browser.page
    try:
        page.screen(390, 844, 3)
        page.navigate(server.url)
        page.wait_for(STARTED)
        fresh_ms = page.evaluate("window.numbricksFirstFrameMs")
        page.pump(0.5)
        transferred = sum(e["params"]["encodedDataLength"] for e in page.events
                          if e["method"] == "Network.loadingFinished")
        reload_ms = []
        for _ in range(reloads):
            page.call("Page.reload")
            page.pump(0.1)
            page.wait_for(STARTED)
            reload_ms.append(page.evaluate("window.numbricksFirstFrameMs"))
        return transferred, fresh_ms, statistics.median(reload_ms)
    finally:
        browser.close()


def task_seconds(page):
    metrics = {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}
    return metrics["TaskDuration"]


def shown_game(page):
    game, _, dump = shown_game_and_controller(page)
    return game, dump


def shown_game_and_controller(page):
    """The shown game's id and its controller's kind (the ids live in the catalogue alone)."""
    dump = page.evaluate("Module.sceneDump()")
    for o in dump["objects"]:
        controllers = [c for c in o["components"] if c.startswith("GameController")]
        if "/" not in o["path"] and controllers:
            return o["path"], controllers[0], dump
    return None, None, dump


def tap_object(page, obj, ratio):
    x, y, w, h = obj["rect"]
    page.tap((x + w / 2) / ratio, (y + h / 2) / ratio)


def idle_and_frames(server):
    """(idle CPU share, mean and 95th-percentile frame ms on a full board animating)."""
    browser = devtools.Browser()
    page = browser.page
    ratio = 3
    try:
        # 360 x 640 CSS pixels at 3: a 1080 x 1920 canvas.
        page.screen(360, 640, ratio)
        page.call("Performance.enable")
        page.navigate(server.url)
        page.wait_for(STARTED)
        # The tap-merge game: its board is always full.
        for _ in range(12):
            game, controller, dump = shown_game_and_controller(page)
            got_it = [o for o in dump["objects"] if o["path"].endswith("GotIt")]
            if got_it:
                tap_object(page, got_it[0], ratio)
                page.pump(0.8)
                continue
            if controller == "GameControllerTapMerge":
                break
            tap_object(page, next(o for o in dump["objects"] if o["path"].endswith("Navigation/Next")), ratio)
            page.pump(1.0)
        page.pump(3.0)
        before = task_seconds(page)
        page.pump(IDLE_SECONDS)
        idle = (task_seconds(page) - before) / IDLE_SECONDS

        game, dump = shown_game(page)
        bricks = [o for o in dump["objects"] if o["path"].startswith(game + "/Board") and "NumberedBrick" in o["components"]]
        if not bricks:
            raise RuntimeError("the tap-merge board is not on screen (%s is)" % game)
        page.evaluate("Module.numbricksFrameTimes = []")
        end = time.time() + ANIMATION_SECONDS
        i = 0
        while time.time() < end:
            tap_object(page, bricks[i % len(bricks)], ratio)
            i += 7
            page.pump(0.25)
        times = sorted(page.evaluate("Module.numbricksFrameTimes"))
        p95 = times[int(len(times) * 0.95)] if times else float("nan")
        return idle, statistics.mean(times) if times else float("nan"), p95, len(times)
    finally:
        browser.close()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    build_minimal()
    game_server, minimal_server = devtools.Server(SITE), devtools.Server(MINIMAL)
    try:
        rows = {}
        for name, server in (("game", game_server), ("minimal SDL2+SDL2_ttf", minimal_server)):
            loads = [first_load(server) for _ in range(runs)]
            rows[name] = (loads[0][0], statistics.median(l[1] for l in loads), statistics.median(l[2] for l in loads))
        idle, mean_ms, p95_ms, frames = idle_and_frames(game_server)
    finally:
        game_server.stop()
        minimal_server.stop()
    print("%-24s %14s %18s %16s" % ("page", "first load", "first frame fresh", "on a reload"))
    for name, (transferred, fresh, reload) in rows.items():
        print("%-24s %11.1f KB %15.0f ms %13.0f ms" % (name, transferred / 1024, fresh, reload))
    game, floor = rows["game"], rows["minimal SDL2+SDL2_ttf"]
    print("first frame, game / minimal: %.2fx fresh, %.2fx reload" % (game[1] / floor[1], game[2] / floor[2]))
    print("idle tab: %.2f %% CPU (main thread, over %d s)" % (100 * idle, IDLE_SECONDS))
    print("frame with the full tap-merge board animating, 1080x1920 canvas: mean %.2f ms, p95 %.2f ms (%d frames)"
          % (mean_ms, p95_ms, frames))


if __name__ == "__main__":
    main()
