#!/usr/bin/python3
"""Ends the program from outside, as a session that shuts down does, and
checks that it closes as the coach closes it: it exits of its own accord and
leaves no private temporary folder behind.

Usage: termination_check.py TACTIVO PLAYBOOK
"""

import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

program, fixture = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp()
failures = []
try:
    for name in ("SIGTERM", "SIGHUP", "SIGINT"):
        run = os.path.join(work, name)
        book, home, temporary = (os.path.join(run, d) for d in ("book", "home", "tmp"))
        shutil.copytree(fixture, book)
        os.makedirs(home)
        os.makedirs(temporary)
        env = dict(os.environ, HOME=home, TMPDIR=temporary, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), QT_QPA_PLATFORM="offscreen")
        proc = subprocess.Popen([program, "-d", book], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while not glob.glob(os.path.join(temporary, "tactivo-*")) and time.monotonic() < deadline:
            time.sleep(0.1)
        if not glob.glob(os.path.join(temporary, "tactivo-*")):
            proc.kill()
            proc.wait()
            failures.append("%s: the program made no private temporary folder" % name)
            continue
        time.sleep(1)  # well into its start-up road
        proc.send_signal(getattr(signal, name))
        try:
            code = proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            failures.append("%s: the program did not end" % name)
            continue
        if code != 0:
            failures.append("%s: exit status %d" % (name, code))
        left = glob.glob(os.path.join(temporary, "tactivo-*"))
        if left:
            failures.append("%s: left %s behind" % (name, left))
finally:
    shutil.rmtree(work, ignore_errors=True)
if failures:
    sys.exit("\n".join(failures))
print("every signal closes the program and leaves no temporary folder")
