#!/usr/bin/python3
"""Reads a message file with Python's email package and prints, as JSON, what the tests check:
the decoded headers, the MIME structure, the plain text, the HTML and the picture it shows by
cid:, and the attachments."""
import email
import email.policy
import hashlib
import json
import re
import sys


def main():
    with open(sys.argv[1], "rb") as f:
        message = email.message_from_binary_file(f, policy=email.policy.default)
    parts = {"structure": [], "attachments": []}
    by_id = {}
    for part in message.walk():
        parts["structure"].append(part.get_content_type())
        if part.get("Content-ID"):
            by_id[part["Content-ID"].strip("<>")] = part
        if part.get_content_disposition() == "attachment":
            data = part.get_payload(decode=True)
            parts["attachments"].append({"name": part.get_filename(),
                                         "sha256": hashlib.sha256(data).hexdigest()})
    plain = message.get_body(("plain",))
    html = message.get_body(("html",))
    html_text = html.get_content() if html else ""
    cid = re.search(r'src="cid:([^"]+)"', html_text)
    picture = by_id.get(cid.group(1)) if cid else None
    print(json.dumps({
        "subject": str(message["Subject"]),
        "from_name": message["From"].addresses[0].display_name,
        "from": message["From"].addresses[0].addr_spec,
        "to": [a.addr_spec for a in message["To"].addresses] if message["To"] else [],
        "to_names": [a.display_name for a in message["To"].addresses] if message["To"] else [],
        "cc": [a.addr_spec for a in message["Cc"].addresses] if message["Cc"] else [],
        "has_date": message["Date"] is not None and message["Date"].datetime is not None,
        "message_id": str(message["Message-ID"] or ""),
        "mime_version": str(message["MIME-Version"] or ""),
        "plain": plain.get_content() if plain else None,
        "html": html_text,
        "picture_type": picture.get_content_type() if picture else None,
        "picture_sha256": hashlib.sha256(picture.get_payload(decode=True)).hexdigest() if picture else None,
        **parts,
    }, ensure_ascii=False))


if __name__ == "__main__":
    main()
