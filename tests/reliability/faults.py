#!/usr/bin/env python3
"""The game against a real deepvein-server through the fault proxy, one scenario a function:
the backend down at start, down during play, down on resume, a slow sign-in, a slow leaderboard.
Throughout, the driver must answer every command within a second; afterwards every save the
game was told was stored must be in the store.

Checks that depend on work not in the game yet are reported as "pending" with what they wait
for, and count as neither passed nor failed; they turn into real checks as soon as the game
shows what they look for.

Usage: faults.py --game PATH --server PATH --proxy PATH [--short] [--report FILE] [scenario...]
Exit: 0 when every scenario passed, 1 when one failed."""

import argparse
import json
import os
import shutil
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rig import Failure, Game, Proxy, Server  # noqa: E402

MAIN_SCREEN = "GameCanvas/Ore"
STARTED = "Application started"
LEADERS = "PopupCanvas/PopupLeaders/Window"
STATISTICS = "PopupCanvas/PopupStatistics/Window"
# What the work in progress elsewhere will put on screen; looked for by name.
NOT_SAVED_HINTS = ("NotSaved", "SaveMark", "Unsaved")
RETRY_HINTS = ("ReconnectBtn", "TryAgain", "Retry")


class Outcome:
    def __init__(self, name):
        self.name, self.checks, self.pending, self.figures = name, [], [], {}

    def check(self, what, passed, detail=""):
        self.checks.append((what, bool(passed), detail))
        return passed

    def wait_for(self, what, needs):
        self.pending.append((what, needs))

    @property
    def passed(self):
        return all(passed for _, passed, _ in self.checks)


class Rig:
    """One scenario's processes and folders."""

    def __init__(self, args, name, outcome):
        self.args, self.outcome = args, outcome
        self.work = tempfile.mkdtemp(prefix="deepvein-faults-%s-" % name)
        self.server = Server(args.server, os.path.join(self.work, "server"),
                             os.path.join(self.work, "server.log"))
        os.makedirs(self.server.data_dir, mode=0o700)
        self.server.start()
        self.proxy = Proxy(args.proxy, self.server.port)
        self.email = "faults-%s@example.com" % name
        self.games = []

    def game(self):
        game = Game(self.args.game, "http://127.0.0.1:%d" % self.proxy.port,
                    os.path.join(self.work, "home"), os.path.join(self.work, "game.log"),
                    self.email)
        self.games.append(game)
        return game

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        for game in self.games:
            game.quit()
            self.outcome.figures["slowest answer (s)"] = max(
                self.outcome.figures.get("slowest answer (s)", 0.0), round(game.slowest, 3))
            self.outcome.figures["driver commands"] = (
                self.outcome.figures.get("driver commands", 0) + game.commands)
        self.proxy.command("clear")
        if self.server.process is None:
            self.server.start()
        self.check_acknowledged_saves()
        self.proxy.close()
        self.server.stop()
        # A failed scenario keeps its folder: the game's and the server's logs are in it.
        if self.outcome.passed:
            shutil.rmtree(self.work, ignore_errors=True)
        else:
            self.outcome.figures["kept"] = self.work

    def check_acknowledged_saves(self):
        acknowledged = self.proxy.acknowledged_saves()
        self.server.stop()
        stored = self.server.stored()
        self.outcome.figures["acknowledged saves"] = len(acknowledged)
        newest = max(acknowledged, default=0)
        sequences = [sequence for sequence, _ in stored.values()]
        self.outcome.check("every acknowledged save is in the store",
                           not acknowledged or (sequences and max(sequences) >= newest),
                           "newest acknowledged %d, stored %s" % (newest, sequences))


def start_and_play(game, outcome, taps=20, seconds=30):
    started = game.wait_until(lambda: game.logged(STARTED) and game.visible(MAIN_SCREEN), seconds)
    if not outcome.check("the game starts and shows the main screen", started):
        raise Failure("the game did not start")
    for _ in range(taps):
        game.ok({"cmd": "click", "path": MAIN_SCREEN})
    game.pump(0.2)


def taps_of(document):
    return document.get("Statistic", {}).get("Taps", 0)


def find_node(game, hints):
    return next((path for path in game.tree_paths() if any(h in path for h in hints)), None)


def scenario_down_at_start(args, outcome):
    with Rig(args, "start", outcome) as rig:
        rig.proxy.command("refuse")
        game = rig.game()
        game.pump(3 if args.short else 8)
        outcome.check("the game does not start without its backend", not game.logged(STARTED))
        shown = [path for path in game.tree_paths("PopupCanvas")
                 if path.count("/") == 1 and game.visible(path)]
        outcome.figures["shown while down"] = ", ".join(shown) or "nothing"
        retry = find_node(game, RETRY_HINTS)
        if not retry:
            outcome.wait_for("the start-up offers a retry and reaches the main screen "
                             "once the backend is back", "the start-up retry popups")
            return
        outcome.figures["retried with"] = retry
        game.ok({"cmd": "click", "path": retry})
        game.pump(2)
        outcome.check("a retry while the backend is still down offers the retry again",
                      game.visible(retry))
        rig.proxy.command("clear")
        game.pump(0.5)  # the proxy listens again on its next turn
        # As a player would: pressed again while it keeps coming back.
        for _ in range(3):
            if not game.visible(retry):
                break
            game.ok({"cmd": "click", "path": retry})
            game.pump(2)
        start_and_play(game, outcome)
        outcome.check("the first save after the outage is stored", game.save_and_settle())


def scenario_read_fails_at_start(args, outcome):
    with Rig(args, "read", outcome) as rig:
        # The backend answers, but its store does not: the player's document cannot be read. The
        # game tries again by itself for about ten seconds before it says so.
        rig.proxy.command("status 503 on /db/v1/players/")
        game = rig.game()
        failure = "PopupCanvas/PopupStartFailure"
        shown_in_time = game.wait_until(lambda: game.visible(failure), 25)
        outcome.check("the game does not start on a failed read", not game.logged(STARTED))
        outcome.check("a failed read ends at a popup with a way on", shown_in_time)
        shown = [path for path in game.tree_paths("PopupCanvas")
                 if path.count("/") == 1 and game.visible(path)]
        outcome.figures["shown while the read fails"] = ", ".join(shown) or "nothing"
        reads = sum(1 for e in rig.proxy.exchanges()
                    if e["method"] == "GET" and e["path"].startswith("/db/v1/players/"))
        outcome.figures["document reads before the popup"] = reads
        retry = failure + "/Window/ActionBtn"
        if not game.visible(retry):
            outcome.check("the failed read offers \"Try again\"", False)
            return
        rig.proxy.command("clear")
        game.ok({"cmd": "click", "path": retry})
        start_and_play(game, outcome)
        outcome.check("the first save after the outage is stored", game.save_and_settle())


def scenario_down_during_play(args, outcome):
    with Rig(args, "play", outcome) as rig:
        game = rig.game()
        start_and_play(game, outcome)
        outcome.check("a save while the backend is up is acknowledged", game.save_and_settle())
        # Each fault in turn, each with more taps and a save the backend never confirms.
        # "stopped": the backend itself is gone, the proxy passing to nothing.
        faults = ["status 503", "cut", "stall", "refuse", "stopped"]
        if args.short:
            faults = ["refuse"]
        for fault in faults:
            if fault == "stopped":
                rig.proxy.command("clear")
                rig.server.stop()
            else:
                rig.proxy.command(fault + ("" if fault == "refuse" else " on /db"))
            for _ in range(10):
                game.ok({"cmd": "click", "path": MAIN_SCREEN})
            game.ok({"cmd": "pause"})
            game.pump(1.5)
            game.ok({"cmd": "resume"})
            game.pump(1.5)
            outcome.check("the game plays on while saves fail (%s)" % fault,
                          game.visible(MAIN_SCREEN))
        if find_node(game, NOT_SAVED_HINTS):
            outcome.check("the \"not saved\" mark shows during the outage", True)
        else:
            outcome.wait_for("the \"not saved\" mark shows during the outage",
                             "the game's \"not saved\" mark")
        rig.proxy.command("clear")
        if rig.server.process is None:
            rig.server.start()
        taps = taps_of(game.state()["state"])
        delivered = game.save_and_settle(15)
        outcome.check("the saves kept during the outage are delivered once it is back",
                      delivered)
        game.quit()
        rig.server.stop()
        stored = list(rig.server.stored().values())
        stored_taps = taps_of(stored[0][1]) if stored else -1
        outcome.figures["taps played / stored"] = "%d / %d" % (taps, stored_taps)
        outcome.check("the store holds every tap played", stored_taps == taps,
                      "played %d, stored %d" % (taps, stored_taps))
        rig.server.start()


def scenario_down_on_resume(args, outcome):
    with Rig(args, "resume", outcome) as rig:
        game = rig.game()
        start_and_play(game, outcome)
        game.ok({"cmd": "pause"})
        rig.proxy.command("status 503")
        time.sleep(1)
        before = len(rig.proxy.exchanges())
        play_before = game.ok({"cmd": "statistics"})["statistics"]
        game.ok({"cmd": "resume"})
        window = 6 if args.short else 16
        game.pump(window)
        asked = [e for e in rig.proxy.exchanges()[before:]
                 if e["path"] == "/api/v2/get_server_time.php"]
        expected = int(window // 5)
        outcome.figures["time requests in %d s of outage" % window] = len(asked)
        outcome.check("the time is asked again every 5 s while the backend is down",
                      expected <= len(asked) <= expected + 2,
                      "%d requests in %d s" % (len(asked), window))
        play_after = game.ok({"cmd": "statistics"})["statistics"]
        outcome.check("the heartbeat runs on meanwhile (play time grows)",
                      json.dumps(play_after) != json.dumps(play_before))
        rig.proxy.command("clear")
        synced = game.wait_until(lambda: any(
            e["path"] == "/api/v2/get_server_time.php" and e["status"] == 200
            for e in rig.proxy.exchanges()), 8)
        outcome.check("the time is synchronised once the backend is back", synced)
        count = len(rig.proxy.exchanges())
        game.pump(6)
        again = [e for e in rig.proxy.exchanges()[count:]
                 if e["path"] == "/api/v2/get_server_time.php"]
        outcome.check("and then no longer asked", not again, "%d more requests" % len(again))


def scenario_slow_sign_in(args, outcome):
    with Rig(args, "signin", outcome) as rig:
        delay = 3 if args.short else 6
        rig.proxy.command("delay %d on /identity" % delay)
        game = rig.game()
        start = time.monotonic()
        start_and_play(game, outcome, seconds=delay + 30)
        took = time.monotonic() - start
        outcome.figures["start with a %d s sign-in (s)" % delay] = round(took, 1)
        outcome.check("the start waits for the slow sign-in", took >= delay)
        outcome.check("the first save is acknowledged", game.save_and_settle())


def scenario_slow_leaderboard(args, outcome):
    with Rig(args, "board", outcome) as rig:
        game = rig.game()
        # The statistics button shows at the 200th tap, once the shower of gold it brings ends.
        start_and_play(game, outcome, taps=200)
        for _ in range(10):
            game.ok({"cmd": "advance", "seconds": 3})
        rig.proxy.command("delay 4 on /db/v1/players:query")
        game.ok({"cmd": "click", "path": "GameCanvas/Ui/StatisticBtn"})
        game.wait_until(lambda: game.visible(STATISTICS + "/LeadersBtn"), 5)
        game.ok({"cmd": "click", "path": STATISTICS + "/LeadersBtn"})
        game.pump(0.5)
        outcome.check("the leaderboard opens while its answer is on its way",
                      game.visible(LEADERS))
        game.ok({"cmd": "click", "path": LEADERS + "/Header/CloseBtn"})
        game.pump(0.3)
        outcome.check("and closes before it", not game.visible(LEADERS))
        errors_before = sum("[Error]" in line or "[Critical]" in line
                            for line in game.read_log())
        game.pump(5)  # the late answer arrives with no popup to take it
        errors_after = sum("[Error]" in line or "[Critical]" in line for line in game.read_log())
        outcome.check("the late answer came", any(
            e["path"] == "/db/v1/players:query" and e["status"] == 200
            for e in rig.proxy.exchanges()))
        outcome.check("the late answer reaches nothing and logs no error",
                      errors_after == errors_before and game.visible(MAIN_SCREEN))
        rig.proxy.command("clear")
        game.ok({"cmd": "click", "path": "GameCanvas/Ui/StatisticBtn"})
        game.wait_until(lambda: game.visible(STATISTICS + "/LeadersBtn"), 5)
        game.ok({"cmd": "click", "path": STATISTICS + "/LeadersBtn"})
        rows = game.wait_until(lambda: any("LeadersItem0" in p for p in game.tree_paths(LEADERS)),
                               8)
        outcome.check("reopened, the board shows its rows", rows)


SCENARIOS = {
    "down-at-start": scenario_down_at_start,
    "read-fails-at-start": scenario_read_fails_at_start,
    "down-during-play": scenario_down_during_play,
    "down-on-resume": scenario_down_on_resume,
    "slow-sign-in": scenario_slow_sign_in,
    "slow-leaderboard": scenario_slow_leaderboard,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--proxy", required=True)
    parser.add_argument("--short", action="store_true", help="shorter outages, for CI")
    parser.add_argument("--report", help="write the outcomes here as JSON")
    parser.add_argument("scenarios", nargs="*", default=list(SCENARIOS))
    args = parser.parse_args()
    outcomes = []
    for name in args.scenarios:
        outcome = Outcome(name)
        started = time.monotonic()
        try:
            SCENARIOS[name](args, outcome)
        except Failure as failure:
            outcome.check("ran to its end", False, str(failure))
        except Exception:  # a fault of the script itself, reported with the scenario
            outcome.check("ran to its end", False, traceback.format_exc())
        outcome.figures["seconds"] = round(time.monotonic() - started, 1)
        outcomes.append(outcome)
        print("%s: %s" % (name, "passed" if outcome.passed else "FAILED"))
        for what, passed, detail in outcome.checks:
            print("  [%s] %s%s" % ("ok" if passed else "FAIL", what,
                                   " (" + detail + ")" if detail and not passed else ""))
        for what, needs in outcome.pending:
            print("  [pending] %s (needs %s)" % (what, needs))
        print("  figures: " + json.dumps(outcome.figures))
        sys.stdout.flush()
    if args.report:
        with open(args.report, "w") as out:
            json.dump([{"scenario": o.name, "passed": o.passed, "figures": o.figures,
                        "checks": [{"check": w, "passed": p, "detail": d}
                                   for w, p, d in o.checks],
                        "pending": [{"check": w, "needs": n} for w, n in o.pending]}
                       for o in outcomes], out, indent=1)
    return 0 if all(o.passed for o in outcomes) else 1


if __name__ == "__main__":
    sys.exit(main())
