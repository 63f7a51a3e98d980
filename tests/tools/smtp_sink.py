#!/usr/bin/python3
"""A local SMTP server for the mail tests.

Usage: smtp_sink.py OUTDIR [--starttls CERT KEY | --implicit CERT KEY] [--auth USER PASSWORD]

With --implicit the server speaks TLS from the first byte (as on port 465).

Listens on 127.0.0.1 at a free port, prints the port on a line of its own,
and serves until its standard input closes. Every message received is summed
up in OUTDIR/N.json: envelope, headers, whether it came over TLS, who logged
in, and each MIME leaf part with its type, disposition, Content-ID, file name,
size and SHA-256 of the decoded bytes.
"""

import asyncio
import email
import email.policy
import hashlib
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Sink:
    def __init__(self, outdir):
        self.outdir = outdir
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        parts = []
        for part in message.walk():
            if part.is_multipart():
                parts.append({"type": part.get_content_type(), "multipart": True})
                continue
            payload = part.get_payload(decode=True) or b""
            parts.append({
                "type": part.get_content_type(),
                "disposition": part.get_content_disposition() or "",
                "cid": (part.get("Content-ID") or "").strip(),
                "filename": part.get_filename() or "",
                "encoding": (part.get("Content-Transfer-Encoding") or "").lower(),
                "size": len(payload),
                "sha256": hashlib.sha256(payload).hexdigest(),
                # The parser keeps the CR LF line ends of the wire; the tests read lines.
                "text": part.get_content().replace("\r\n", "\n") if part.get_content_maintype() == "text" else "",
            })
        self.count += 1
        summary = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": str(message.get("From", "")),
            "to": str(message.get("To", "")),
            "cc": str(message.get("Cc", "")),
            "subject": str(message.get("Subject", "")),
            "tls": session.ssl is not None or server.transport.get_extra_info("ssl_object") is not None,
            "login": getattr(session, "tactivo_login", ""),
            "parts": parts,
        }
        path = os.path.join(self.outdir, "%d.json" % self.count)
        with open(path + ".tmp", "w") as f:
            json.dump(summary, f)
        os.replace(path + ".tmp", path)
        return "250 OK"


def main():
    args = sys.argv[1:]
    outdir = args.pop(0)
    kwargs = {}
    if "--starttls" in args:
        i = args.index("--starttls")
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args[i + 1], args[i + 2])
        kwargs["tls_context"] = context
    if "--implicit" in args:
        i = args.index("--implicit")
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args[i + 1], args[i + 2])
        kwargs["ssl_context"] = context
    if "--auth" in args:
        i = args.index("--auth")
        user, password = args[i + 1], args[i + 2]

        def authenticator(server, session, envelope, mechanism, auth_data):
            ok = auth_data.login.decode() == user and auth_data.password.decode() == password
            if ok:
                session.tactivo_login = auth_data.login.decode()
            return AuthResult(success=ok)

        kwargs["authenticator"] = authenticator
        kwargs["auth_require_tls"] = True
    port = free_port()
    controller = Controller(Sink(outdir), hostname="127.0.0.1", port=port, **kwargs)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
