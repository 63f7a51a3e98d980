#!/usr/bin/python3
"""Two writers of one play in two processes take turns: while another holds
the category folder, `tactivo-cli store` waits; a version written in that
turn is then kept, and the store's version goes beside it, never over it.

Usage: store_turns_check.py TACTIVO_CLI PLAYBOOK
"""

import fcntl
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

cli, fixture = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp()
try:
    root = os.path.join(work, "book")
    shutil.copytree(fixture, root)
    folder = os.path.join(root, "data", "Attack")
    play = os.path.join(folder, "Fast break.dat")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_DATA_HOME=os.path.join(work, "share"), QT_QPA_PLATFORM="offscreen")

    turn = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    fcntl.flock(turn, fcntl.LOCK_EX)  # another writer's turn
    store = subprocess.Popen([cli, "store", "-d", root, "Attack", "Fast break"], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    time.sleep(2)  # long enough to have read the play and reached the write
    if store.poll() is not None:
        sys.exit("store did not wait for the other writer's turn (exit %d)\n%s" % (store.returncode,
                                                                                  store.stderr.read()))
    with open(play, "rb") as f:
        theirs = f.read().replace(b"first step", b"their step")
    with open(play, "wb") as f:
        f.write(theirs)
    fcntl.flock(turn, fcntl.LOCK_UN)
    os.close(turn)
    out, err = store.communicate(timeout=60)
    if store.returncode != 0:
        sys.exit("store failed: %s%s" % (out, err))
    with open(play, "rb") as f:
        if f.read() != theirs:
            sys.exit("the version written in the other writer's turn was overwritten")
    if not glob.glob(os.path.join(folder, "Fast break.tactivo-conflict-*.dat")):
        sys.exit("the store's version was not kept beside: %s" % os.listdir(folder))
finally:
    shutil.rmtree(work, ignore_errors=True)
print("the store waited its turn and kept both versions")
