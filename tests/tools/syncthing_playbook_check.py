#!/usr/bin/python3
"""Two coaches, one playbook, kept in step by two real Syncthing instances.

Usage: syncthing_playbook_check.py TACTIVO_CLI PLAY_FILE

Both instances run on this machine only: each with a home folder of its own,
listening on 127.0.0.1 at ports chosen free, with global and local discovery,
relays, NAT traversal, STUN, usage and crash reporting and upgrades all
switched off, and each told the other's address (tcp://127.0.0.1:PORT); no
traffic leaves the loopback address. Changes are pushed with a scan through
the REST API instead of waiting for the watcher. Every wait is bounded; both
instances are stopped by their process ids, whatever happens.

Exits 77 (skipped) only when syncthing is not installed.
"""

import json
import os
import secrets
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

SKIPPED = 77
STEP_SECONDS = 30  # the longest any one step may take

cli, play_file = sys.argv[1], sys.argv[2]
syncthing = shutil.which("syncthing")
if not syncthing:
    print("SKIPPED: syncthing is not installed (./setup.sh installs it); the shared-playbook test needs it")
    sys.exit(SKIPPED)

work = tempfile.mkdtemp(prefix="tactivo-sync-")
processes = []
started = time.monotonic()


def children_of(pid):
    """The process ids of a process's children (syncthing's monitor runs the real one as its child)."""
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            return [int(c) for c in f.read().split()]
    except OSError:
        return []


def stop_all():
    children = []
    for p in processes:
        if p.poll() is None:
            children += children_of(p.pid)
            os.kill(p.pid, signal.SIGTERM)  # the monitor stops its child and then itself
    for p in processes:
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.kill(p.pid, signal.SIGKILL)
            p.wait()
    deadline = time.monotonic() + 10
    for child in children:
        while os.path.exists("/proc/%d" % child) and time.monotonic() < deadline:
            time.sleep(0.05)
        if os.path.exists("/proc/%d" % child):
            os.kill(child, signal.SIGKILL)
    processes.clear()


def fail(text):
    stop_all()
    for side in SIDES:
        log = os.path.join(work, side.name + ".log")
        if os.path.exists(log):
            with open(log, errors="replace") as f:
                sys.stderr.write("--- syncthing %s log (last lines)\n%s" % (side.name, "".join(f.readlines()[-30:])))
    shutil.rmtree(work, ignore_errors=True)
    sys.exit("FAILED: " + text)


def free_ports(n):
    """n distinct free ports on 127.0.0.1, held open together while chosen."""
    sockets = []
    for _ in range(n):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.bind(("127.0.0.1", 0))
        sockets.append(s)
    ports = [s.getsockname()[1] for s in sockets]
    for s in sockets:
        s.close()
    return ports


def wait_for(what, check, seconds=STEP_SECONDS):
    begun = time.monotonic()
    deadline = begun + seconds
    while time.monotonic() < deadline:
        if check():
            print("%-45s %5.1f s" % (what, time.monotonic() - begun))
            return
        time.sleep(0.2)
    fail("timed out after %d s waiting for %s" % (seconds, what))


class Side:
    def __init__(self, name, listen_port, gui_port):
        self.name = name
        self.home = os.path.join(work, name + "-home")
        self.root = os.path.join(work, name + "-playbook")
        self.listen_port = listen_port
        self.gui_port = gui_port
        self.api_key = secrets.token_hex(16)
        os.makedirs(os.path.join(self.root, ".stfolder"))
        run = subprocess.run([syncthing, "generate", "--home=" + self.home, "--no-default-folder",
                              "--skip-port-probing"], capture_output=True, text=True, timeout=60, env=quiet_env())
        if run.returncode != 0:
            fail("syncthing generate: %s%s" % (run.stdout, run.stderr))
        run = subprocess.run([syncthing, "serve", "--home=" + self.home, "--device-id"], capture_output=True,
                             text=True, timeout=60, env=quiet_env())
        self.device_id = run.stdout.strip()
        if run.returncode != 0 or not self.device_id:
            fail("syncthing --device-id: %s%s" % (run.stdout, run.stderr))

    def write_config(self, peer):
        """The whole configuration, written before the first start."""
        config = f"""<configuration version="36">
    <folder id="playbook" label="playbook" path="{self.root}" type="sendreceive" rescanIntervalS="3600"
            fsWatcherEnabled="false" fsWatcherDelayS="1" ignorePerms="false" autoNormalize="true">
        <filesystemType>basic</filesystemType>
        <device id="{self.device_id}" introducedBy=""></device>
        <device id="{peer.device_id}" introducedBy=""></device>
        <minDiskFree unit="%">0</minDiskFree>
        <versioning></versioning>
        <markerName>.stfolder</markerName>
        <maxConflicts>10</maxConflicts>
    </folder>
    <device id="{self.device_id}" name="{self.name}" compression="metadata" introducer="false">
        <address>tcp://127.0.0.1:{self.listen_port}</address>
    </device>
    <device id="{peer.device_id}" name="{peer.name}" compression="metadata" introducer="false">
        <address>tcp://127.0.0.1:{peer.listen_port}</address>
    </device>
    <gui enabled="true" tls="false" debugging="false">
        <address>127.0.0.1:{self.gui_port}</address>
        <apikey>{self.api_key}</apikey>
    </gui>
    <options>
        <listenAddress>tcp://127.0.0.1:{self.listen_port}</listenAddress>
        <globalAnnounceServer></globalAnnounceServer>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <stunKeepaliveStartS>0</stunKeepaliveStartS>
        <stunServer></stunServer>
        <announceLANAddresses>false</announceLANAddresses>
        <urAccepted>-1</urAccepted>
        <urURL></urURL>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <releasesURL></releasesURL>
        <crashReportingEnabled>false</crashReportingEnabled>
        <crashReportingURL></crashReportingURL>
        <startBrowser>false</startBrowser>
        <reconnectionIntervalS>1</reconnectionIntervalS>
        <setLowPriority>false</setLowPriority>
    </options>
</configuration>
"""
        with open(os.path.join(self.home, "config.xml"), "w") as f:
            f.write(config)

    def start(self):
        log = open(os.path.join(work, self.name + ".log"), "w")
        self.process = subprocess.Popen(
            [syncthing, "serve", "--home=" + self.home, "--no-browser", "--no-restart", "--no-upgrade",
             "--no-default-folder", "--skip-port-probing", "--logflags=0"],
            stdout=log, stderr=subprocess.STDOUT, env=quiet_env())
        processes.append(self.process)

    def rest(self, method, path, body=None):
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.gui_port, path), method=method,
                                         headers={"X-API-Key": self.api_key, "Content-Type": "application/json"},
                                         data=None if body is None else json.dumps(body).encode())
        with urllib.request.urlopen(request, timeout=10) as answer:
            return answer.read().decode()

    def answers(self):
        if self.process.poll() is not None:
            fail("syncthing %s ended (exit %s)" % (self.name, self.process.returncode))
        try:
            self.rest("GET", "/rest/system/ping")
            return True
        except OSError:
            return False

    def connected(self, peer):
        try:
            connections = json.loads(self.rest("GET", "/rest/system/connections"))["connections"]
            return connections.get(peer.device_id, {}).get("connected", False)
        except OSError:
            return False

    def scan(self):
        """Pushes what changed on disk now, rather than when the next rescan comes."""
        self.rest("POST", "/rest/db/scan?folder=playbook")

    def tactivo(self, *args):
        run = subprocess.run([cli, *args[:1], "-d", self.root, *args[1:]], capture_output=True, text=True, timeout=60)
        if run.returncode != 0:
            fail("tactivo-cli %s on %s: exit %d\n%s%s" % (" ".join(args), self.name, run.returncode, run.stdout,
                                                           run.stderr))
        return run.stdout

    def plays(self):
        return self.tactivo("list").splitlines()

    def play_file(self, category, name):
        return os.path.join(self.root, "data", category, name + ".dat")


def quiet_env():
    env = dict(os.environ)
    env.update({"STNOUPGRADE": "1", "STNORESTART": "1", "STNODEFAULTFOLDER": "1", "HOME": work,
                "XDG_CONFIG_HOME": os.path.join(work, "xdg-config"), "XDG_DATA_HOME": os.path.join(work, "xdg-data")})
    return env


def edit_and_store(side, old, new):
    """A coach's edit of Attack/Fast break on one side, stored by the tool."""
    path = side.play_file("Attack", "Fast break")
    with open(path, "rb") as f:
        content = f.read()
    if old.encode() not in content:
        fail("%s has no '%s' to change" % (side.name, old))
    with open(path, "wb") as f:
        f.write(content.replace(old.encode(), new.encode()))
    side.tactivo("store", "Attack", "Fast break")


def texts_of(side, names):
    found = ""
    for name in names:
        found += side.tactivo("show", "Attack", name)
    return found


SIDES = []
try:
    listen_a, listen_b, gui_a, gui_b = free_ports(4)
    a = Side("A", listen_a, gui_a)
    SIDES.append(a)
    b = Side("B", listen_b, gui_b)
    SIDES.append(b)
    a.write_config(b)
    b.write_config(a)
    a.start()
    b.start()
    wait_for("both instances to answer", lambda: a.answers() and b.answers())
    wait_for("the two instances to connect", lambda: a.connected(b) and b.connected(a))

    # A play stored on side A appears in the list on side B.
    os.makedirs(os.path.join(a.root, "data", "Attack"))
    shutil.copyfile(play_file, a.play_file("Attack", "Fast break"))
    a.tactivo("store", "Attack", "Fast break")
    a.scan()
    wait_for("the play to reach B", lambda: "Attack\tFast break" in b.plays())

    # Both coaches change the play before the sides meet: both versions stay.
    # The shared folder is paused on both sides meanwhile (the connection
    # stays, so the sides meet again at once when it resumes).
    for side in (a, b):
        side.rest("PATCH", "/rest/config/folders/playbook", {"paused": True})
    edit_and_store(a, "first step", "step drawn by A")
    time.sleep(0.05)
    edit_and_store(b, "first step", "step drawn by B")
    for side in (a, b):
        side.rest("PATCH", "/rest/config/folders/playbook", {"paused": False})

    def both_versions_on(side):
        names = [line.split("\t")[1] for line in side.plays() if line.startswith("Attack\t")]
        conflicts = [n for n in names if n.startswith("Fast break (conflict ")]
        if "Fast break" not in names or len(conflicts) != 1:
            return False
        shown = texts_of(side, ["Fast break", conflicts[0]])
        return "step drawn by A" in shown and "step drawn by B" in shown

    wait_for("both versions on both sides", lambda: both_versions_on(a) and both_versions_on(b))
    conflict_list = a.tactivo("list", "--conflicts")
    if "Attack\tFast break (conflict " not in conflict_list or not conflict_list.rstrip().endswith("\tFast break"):
        fail("list --conflicts on A printed:\n" + conflict_list)

    # Settled on A (both kept), the settlement reaches B: the conflict play
    # goes and a play of its own comes.
    conflict_name = conflict_list.split("\t")[1]
    a.tactivo("resolve", "Attack", conflict_name, "--keep", "both")
    a.scan()
    wait_for("the settled conflict to reach B",
             lambda: "Attack\tFast break 2" in b.plays() and b.tactivo("list", "--conflicts") == "")

    # A deletion travels: the play set aside as the program deletes it (kept as ".~at").
    kept = a.play_file("Attack", "Fast break 2")
    os.replace(kept, kept[:-4] + ".~at")
    a.scan()
    wait_for("the deletion to reach B", lambda: "Attack\tFast break 2" not in b.plays())
    if "Attack\tFast break" not in b.plays():
        fail("the other play went with the deleted one")
finally:
    stop_all()

shutil.rmtree(work, ignore_errors=True)
print("syncthing playbook check passed in %.1f s" % (time.monotonic() - started))
