#!/usr/bin/python3
"""A mail server for the tests, on 127.0.0.1 at a free port: logs in one fixed user and stores
each message it takes as NNN.eml, with NNN.json naming its envelope, in a folder. Recipients
whose address starts with "refused" do not exist.

Prints "READY <port>" once it listens. Ends when its standard input closes or its lifetime
runs out, so a test that dies never leaves it behind for long."""
import argparse
import asyncio
import json
import logging
import os
import socket
import ssl
import sys
import threading
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        # A mailbox that does not exist, for the tests of a refused recipient.
        if address.startswith("refused"):
            return "550 5.1.1 No such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, f"{self.count:03d}")
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "rcpt": envelope.rcpt_tos}, f)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        return "250 Message accepted for delivery"


def authenticator(user, password):
    def check(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == user.encode()
              and auth_data.password == password.encode())
        # handled=False: the server itself answers 535 to a refused login.
        return AuthResult(success=ok, handled=False)
    return check


def end_with_stdin():
    sys.stdin.read()
    os._exit(0)


async def serve(args):
    context = None
    if args.mode != "plain":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
    store = Store(args.folder)
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))

    def protocol():
        return SMTP(store, hostname="velloma-test", authenticator=authenticator(args.user, args.password),
                    auth_required=True, auth_require_tls=args.mode == "starttls",
                    tls_context=context if args.mode == "starttls" else None,
                    require_starttls=args.mode == "starttls")

    loop = asyncio.get_running_loop()
    server = await loop.create_server(protocol, sock=listener,
                                      ssl=context if args.mode == "ssl" else None)
    print(f"READY {listener.getsockname()[1]}", flush=True)
    async with server:
        await asyncio.sleep(args.lifetime)


def main():
    # Logging in without TLS is what the plain mode is for; its warnings are no news here.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--mode", choices=["ssl", "starttls", "plain"], default="ssl")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--lifetime", type=float, default=90)
    args = parser.parse_args()
    threading.Thread(target=end_with_stdin, daemon=True).start()
    asyncio.run(serve(args))


if __name__ == "__main__":
    main()
