"""The pieces the reliability runs drive: a real deepvein-server, the fault proxy in front of it
and the game under the driver, each a process of its own on loopback. Standard library only."""

import json
import os
import select
import signal
import socket
import sqlite3
import subprocess
import time

# The driver must answer every command within this many seconds, whatever the network does.
ANSWER_LIMIT = 1.0


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Failure(Exception):
    pass


class Server:
    """deepvein-server on a fixed port and data folder, so it can be stopped and started again."""

    def __init__(self, program, data_dir, log_path):
        self.program, self.data_dir, self.log_path = program, data_dir, log_path
        self.port = free_port()
        self.process = None

    def start(self):
        log = open(self.log_path, "ab")
        self.process = subprocess.Popen(
            [self.program, "--port", str(self.port), "--data-dir", self.data_dir,
             "--password-cost", "min", "--access-log", "off"],
            stdout=log, stderr=log)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=0.2):
                    return
            except OSError:
                if self.process.poll() is not None:
                    raise Failure("deepvein-server ended at start; see " + self.log_path)
                time.sleep(0.05)
        raise Failure("deepvein-server did not listen within 20 s")

    def stop(self, sig=signal.SIGTERM):
        if self.process and self.process.poll() is None:
            self.process.send_signal(sig)
            self.process.wait(timeout=20)
        self.process = None

    def stored(self):
        """uid -> (sequence, document) as the store holds them."""
        path = os.path.join(self.data_dir, "deepvein.sqlite3")
        with sqlite3.connect("file:" + path + "?mode=ro", uri=True) as db:
            return {uid: (seq, json.loads(doc))
                    for uid, seq, doc in db.execute("SELECT uid, sequence, document FROM players")}


class Proxy:
    """deepvein-faultproxy: its rules are changed by one-line commands on its standard input."""

    def __init__(self, program, upstream_port):
        self.process = subprocess.Popen(
            [program, "--upstream", str(upstream_port)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.port = json.loads(self.process.stdout.readline())["port"]

    def command(self, line):
        self.process.stdin.write(line + "\n")
        answer = json.loads(self.process.stdout.readline())
        if not answer["ok"]:
            raise Failure("fault proxy refused \"%s\": %s" % (line, answer["error"]))
        return answer

    def exchanges(self):
        return self.command("stats")["exchanges"]

    def acknowledged_saves(self):
        """The sequences of the saves the game was told were stored."""
        saves = []
        for exchange in self.exchanges():
            if (exchange["method"] == "PUT" and exchange["path"].startswith("/db/v1/players/")
                    and exchange["status"] == 200):
                saves.append(json.loads(exchange["answer"])["sequence"])
        return saves

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=20)


class Game:
    """The game under the driver (offline without a server address); every answer is timed
    against ANSWER_LIMIT."""

    def __init__(self, program, server_url, home, log_path, email):
        env = dict(os.environ)
        env.update({
            "DEEPVEIN_USER_DATA_DIR": os.path.join(home, "data"),
            "DEEPVEIN_CONFIG_DIR": os.path.join(home, "config"),
            "DEEPVEIN_DEV_EMAIL": email,
            "DEEPVEIN_DEV_PASSWORD": "reliability password 123",
        })
        self.log = open(log_path, "ab")
        self.process = subprocess.Popen(
            [program, "--headless", "--drive"]
            + (["--server", server_url] if server_url else ["--offline"]),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, env=env)
        self.lines = []
        self.slowest = 0.0
        self.commands = 0

    def send(self, request):
        if self.process.poll() is not None:
            raise Failure("the game ended (exit %s) before %s" % (self.process.returncode,
                                                                  request["cmd"]))
        start = time.monotonic()
        self.process.stdin.write((json.dumps(request) + "\n").encode())
        self.process.stdin.flush()
        ready, _, _ = select.select([self.process.stdout], [], [], 30)
        if not ready:
            raise Failure("the driver gave no answer to %s within 30 s" % request["cmd"])
        line = self.process.stdout.readline()
        took = time.monotonic() - start
        self.commands += 1
        self.slowest = max(self.slowest, took)
        if not line:
            raise Failure("the game ended during %s" % request["cmd"])
        if took > ANSWER_LIMIT:
            raise Failure("the driver took %.2f s to answer %s" % (took, request["cmd"]))
        return json.loads(line)

    def ok(self, request):
        answer = self.send(request)
        if not answer.get("ok"):
            raise Failure("%s failed: %s" % (json.dumps(request), answer.get("error")))
        return answer

    def pump(self, seconds, step=0.05):
        """Plays on for `seconds` of real time, game time keeping pace with it."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.ok({"cmd": "advance", "seconds": step})
            self.read_log()
            time.sleep(step)

    def read_log(self):
        self.lines += self.send({"cmd": "log"}).get("lines", [])
        return self.lines

    def logged(self, text):
        return any(text in line for line in self.read_log())

    def visible(self, path):
        answer = self.send({"cmd": "node", "path": path})
        return answer.get("ok", False) and answer["node"]["visible"]

    def wait_until(self, condition, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if condition():
                return True
            self.pump(0.1)
        return condition()

    def tree_paths(self, path=None):
        """Every node path under `path` (the whole scene without one)."""
        answer = self.ok({"cmd": "tree", **({"path": path} if path else {})})["tree"]
        found = []

        def walk(node, prefix):
            here = prefix + node["name"]
            found.append(here)
            for child in node.get("children", []):
                walk(child, here + "/")

        parent = path.rsplit("/", 1)[0] + "/" if path and "/" in path else ""
        for root in answer if isinstance(answer, list) else [answer]:
            walk(root, parent)
        return found

    def state(self):
        return self.ok({"cmd": "state"})

    def save_and_settle(self, seconds=10):
        """A pause saves; waits until nothing is left to send."""
        self.ok({"cmd": "pause"})
        settled = self.wait_until(lambda: self.state()["savesSettled"], seconds)
        self.ok({"cmd": "resume"})
        return settled

    def quit(self):
        if self.process.poll() is None:
            try:
                self.send({"cmd": "quit"})
            except Failure:
                pass
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode
