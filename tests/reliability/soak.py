#!/usr/bin/env python3
"""Hours of driven play in one headless game: taps in bursts, game time advanced between them,
and every so often a pause and resume (a save when online). Reads the game's resident memory
after the first hour and at the end, and the driver's slowest answer.

  soak.py --game PATH --hours 100 --max-growth-mib 5            offline, memory held to a bound
  soak.py --game PATH --hours 6 --server PATH --proxy PATH      against a real backend

Online, every save the game was told was stored must be in the store at the end.
Exit: 0 when every bound held, 1 when one was missed (the figures are printed either way)."""

import argparse
import json
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rig import Failure, Game, Proxy, Server  # noqa: E402

MAIN_SCREEN = "GameCanvas/Ore"
# About what the soak tapped: 2,000 taps a game hour, in bursts with play between them.
BURSTS_PER_HOUR = 20
TAPS_PER_BURST = 100


def resident_mib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    raise Failure("no VmRSS for %d" % pid)


def play_hour(game, save):
    for burst in range(BURSTS_PER_HOUR):
        for _ in range(TAPS_PER_BURST):
            game.send({"cmd": "click", "path": MAIN_SCREEN})  # a popup may cover the ore
        # Popups that rewards open are closed as a player would, so the taps keep landing.
        for popup in ("PopupReward", "PopupOffline"):
            path = "PopupCanvas/%s/Window/Header/CloseBtn" % popup
            if game.visible(path):
                game.send({"cmd": "click", "path": path})
        for _ in range(6):
            game.ok({"cmd": "advance", "seconds": 3600.0 / BURSTS_PER_HOUR / 6})
        game.read_log()
        game.lines.clear()  # the soak keeps no history of its own
        if save and burst % 5 == 4:
            game.ok({"cmd": "pause"})
            game.ok({"cmd": "resume"})


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--hours", type=int, default=100)
    parser.add_argument("--max-growth-mib", type=float,
                        help="fail when memory grows more than this from the first hour on")
    parser.add_argument("--server", help="play online against this deepvein-server")
    parser.add_argument("--proxy", help="the fault proxy (passing everything) in front of it")
    parser.add_argument("--report", help="write the figures here as JSON")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="deepvein-soak-")
    server = proxy = None
    figures = {"game hours": args.hours}
    failures = []
    started = time.monotonic()
    try:
        if args.server:
            server = Server(args.server, os.path.join(work, "server"),
                            os.path.join(work, "server.log"))
            os.makedirs(server.data_dir, mode=0o700)
            server.start()
            proxy = Proxy(args.proxy, server.port)
            url = "http://127.0.0.1:%d" % proxy.port
        game = Game(args.game, url if args.server else None, os.path.join(work, "home"),
                    os.path.join(work, "game.log"), "soak@example.com")
        if not game.wait_until(lambda: game.visible(MAIN_SCREEN), 30):
            raise Failure("the main screen did not show")
        first = None
        for hour in range(1, args.hours + 1):
            play_hour(game, save=bool(args.server))
            if hour == 1:
                first = resident_mib(game.process.pid)
            if hour % 10 == 0 or hour == args.hours:
                print("hour %d: %.1f MiB resident, slowest answer %.3f s" %
                      (hour, resident_mib(game.process.pid), game.slowest), flush=True)
        last = resident_mib(game.process.pid)
        statistics = game.ok({"cmd": "statistics"})["statistics"]
        figures.update({
            "resident after hour 1 (MiB)": round(first, 1),
            "resident at the end (MiB)": round(last, 1),
            "growth (MiB)": round(last - first, 1),
            "taps": statistics.get("Taps"),
            "slowest answer (s)": round(game.slowest, 3),
            "driver commands": game.commands,
        })
        if args.max_growth_mib is not None and last - first > args.max_growth_mib:
            failures.append("memory grew %.1f MiB, more than %.1f" %
                            (last - first, args.max_growth_mib))
        if args.server:
            game.ok({"cmd": "pause"})
            if not game.wait_until(lambda: game.state()["savesSettled"], 15):
                failures.append("the last save was not acknowledged")
        code = game.quit()
        if code != 0:
            failures.append("the game exited with %s" % code)
        if args.server:
            acknowledged = proxy.acknowledged_saves()
            proxy.close()
            server.stop()
            stored = [sequence for sequence, _ in server.stored().values()]
            figures["acknowledged saves"] = len(acknowledged)
            if acknowledged and (not stored or max(stored) < max(acknowledged)):
                failures.append("an acknowledged save is not in the store")
    except Failure as failure:
        failures.append(str(failure))
    finally:
        if server:
            server.stop()
    figures["seconds"] = round(time.monotonic() - started, 1)
    if failures:
        figures["kept"] = work  # the logs of the failed run
    else:
        shutil.rmtree(work, ignore_errors=True)
    print("soak: " + json.dumps(figures))
    for failure in failures:
        print("soak FAILED: " + failure)
    if args.report:
        with open(args.report, "w") as out:
            json.dump({"figures": figures, "failures": failures}, out, indent=1)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
