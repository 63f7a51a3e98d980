#!/usr/bin/python3
"""Drives `tactivo-cli send` against the local SMTP server of the tests.

Usage: cli_send_check.py TACTIVO_CLI PLAYBOOK
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

cli, fixture = sys.argv[1], sys.argv[2]
tools = os.path.dirname(os.path.abspath(__file__))
work = tempfile.mkdtemp()
root = os.path.join(work, "book")
shutil.copytree(fixture, root)
inbox = os.path.join(work, "inbox")
os.mkdir(inbox)
sink = subprocess.Popen(["/usr/bin/python3", os.path.join(tools, "smtp_sink.py"), inbox],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
port = int(sink.stdout.readline())
received = 0


def fail(text):
    sink.stdin.close()
    sink.wait()
    shutil.rmtree(work)
    sys.exit(text)


def send(*extra, expect=0):
    run = subprocess.run([cli, "send", "-d", root, "Attack", "Fast break", "--server", "127.0.0.1:%d" % port,
                          "--from", "Coach <coach@club.example>", *extra], capture_output=True, text=True)
    if run.returncode != expect:
        fail("send %s: exit %d\n%s%s" % (" ".join(extra), run.returncode, run.stdout, run.stderr))
    return run


def arrived():
    global received
    received += 1
    path = os.path.join(inbox, "%d.json" % received)
    for _ in range(250):
        if os.path.exists(path):
            with open(path) as f:
                return json.load(f)
        time.sleep(0.02)
    fail("mail %d did not arrive" % received)


def leaves(mail):
    return [p for p in mail["parts"] if not p.get("multipart")]


send("--as", "tvo", "--to", "a@club.example; A@CLUB.example", "--cc", "b@club.example")
mail = arrived()
if mail["rcpt_tos"] != ["a@club.example", "b@club.example"]:
    fail("recipients: %s" % mail["rcpt_tos"])
if [p["filename"] for p in leaves(mail)] != ["", "Fast break.tvo"]:
    fail("tvo parts: %s" % leaves(mail))

send("--as", "html", "--to", "a@club.example", "--text", "Tonight")
parts = leaves(arrived())
if [p["type"] for p in parts[:3]] != ["text/plain", "text/html", "text/html"] or \
        "<fast_break-1.png>" not in [p["cid"] for p in parts]:
    fail("html parts: %s" % parts)

send("--as", "html", "--animation", "--to", "a@club.example")
if "<fast_break.gif>" not in [p["cid"] for p in leaves(arrived())]:
    fail("the animated page came without its GIF")

send("--as", "pdf", "--to", "a@club.example", "--subject", "Plays")
mail = arrived()
if mail["subject"] != "Plays" or leaves(mail)[1]["type"] != "application/pdf":
    fail("pdf mail: %s" % mail)

run = send("--as", "pdf", "--to", "nobody", expect=1)
if "No @ found in e-mail address" not in run.stderr:
    fail(run.stderr)

sink.stdin.close()
sink.wait()
run = send("--as", "tvo", "--to", "a@club.example", expect=1)
if "The program is unable to send this e-mail." not in run.stderr:
    fail(run.stderr)
shutil.rmtree(work)
