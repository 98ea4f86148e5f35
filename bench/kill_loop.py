#!/usr/bin/env python3
"""Kills the real program again and again while its cards are being edited, then checks that
nothing was lost.

Each round starts build/velloma under Xvfb on a card of a small library, commits a few edits
to the open card's INI working copy (written and flushed, as the program's editing commands
do), and kills the program with SIGKILL at a random moment. The next start must put every
committed edit into its card. At the end every card file must be a whole card holding the last
edit committed to it, and no working copy may be left beside the cards.

    python3 bench/kill_loop.py build/velloma [rounds]
"""
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

CARDS = ["card%d" % i for i in range(4)]


def bmp(width, height, rgb):
    row = bytes(rgb[::-1]) * width + b"\0" * ((4 - width * 3 % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    return header + info + pixels


def make_library(folder):
    os.makedirs(folder)
    for i, name in enumerate(CARDS):
        with zipfile.ZipFile(os.path.join(folder, name + ".vlm"), "w") as card:
            card.writestr(name + ".bmp", bmp(120, 80, (40 * i, 90, 160)))
            card.writestr(name + ".ini", "[Main]\r\nKeywords=start\r\n")


def write_settings(config, card_index):
    folder = os.path.join(config, "Tarsel")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Velloma.ini"), "w") as settings:
        settings.write("[Greeting%20Packs]\nvlmwelc.vlp%20Installed=Yes\n")
        # Folder node 1 is "Test"; entry 0 is "View Thumbnails", then the cards in order.
        settings.write("[User%%20Preferences]\nLast%%20Folder=1\nLast%%20VLM=%d\n" % card_index)


def commit_edit(ini, value):
    with open(ini, "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    lines = [l for l in lines if not l.startswith("Keywords=")]
    lines.insert(1, "Keywords=" + value)
    with open(ini, "wb") as f:
        f.write("\r\n".join(lines).encode("latin-1"))
        f.flush()
        os.fsync(f.fileno())


def keywords_in(card_file, name):
    with zipfile.ZipFile(card_file) as card:
        if card.testzip() is not None or name + ".bmp" not in card.namelist():
            raise SystemExit("not a whole card: " + card_file)
        for line in card.read(name + ".ini").decode("latin-1").split("\r\n"):
            if line.startswith("Keywords="):
                return line[len("Keywords="):]
    return None


def start(program, env):
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return process


def dismiss_messages(env):
    # The recovery notice waits for OK. Without a window manager nothing gives it the keyboard,
    # so it is focused before Return answers it.
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velloma$"], env=env,
                           capture_output=True, text=True).stdout.split()
    for window in found:
        subprocess.run(["xdotool", "windowfocus", window, "sleep", "0.2", "key", "Return"], env=env,
                       stderr=subprocess.DEVNULL, timeout=10)


def open_card(library, env, since, seconds=15):
    """The card whose INI working copy this start wrote, once the program has settled. The
    working copies a kill left behind are older; the program's recovery removes them."""
    def fresh_inis():
        found = []
        for f in os.listdir(library):
            try:
                if f.endswith(".ini") and os.path.getmtime(os.path.join(library, f)) >= since:
                    found.append(f)
            except FileNotFoundError:
                pass
        return found

    end = time.time() + seconds
    while time.time() < end:
        if fresh_inis():
            time.sleep(1.5)  # the answers to notices already sent are handled by now
            found = fresh_inis()
            return found[0][:-4] if len(found) == 1 else None
        dismiss_messages(env)
        time.sleep(0.3)
    return None


def main():
    program = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    root = tempfile.mkdtemp(prefix="velloma-kill-")
    display = ":%d" % random.randint(200, 400)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x900x24"], stderr=subprocess.DEVNULL)
    time.sleep(1)
    env = dict(os.environ, DISPLAY=display, HOME=root, VELLOMA_HOME=os.path.join(root, "program"),
               XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_STATE_HOME=os.path.join(root, "state"))
    library = os.path.join(root, "program", "Cards And Stationery", "Test")
    make_library(library)
    expected = {name: "start" for name in CARDS}
    try:
        for round_number in range(rounds):
            index = random.randrange(len(CARDS))
            write_settings(env["XDG_CONFIG_HOME"], index + 1)
            started = time.time() - 0.01
            process = start(program, env)
            name = open_card(library, env, started)
            if name is None:
                if os.environ.get("KEEP"):
                    subprocess.run(["import", "-window", "root", os.path.join(root, "failed.png")], env=env)
                process.kill()
                raise SystemExit("round %d: no card opened: %s" % (round_number, sorted(os.listdir(library))))
            ini = os.path.join(library, name + ".ini")
            for edit in range(random.randint(1, 4)):
                value = "round%d-edit%d" % (round_number, edit)
                commit_edit(ini, value)
                expected[name] = value
                time.sleep(random.uniform(0, 0.3))
            time.sleep(random.uniform(0, 0.5))
            process.send_signal(signal.SIGKILL)
            process.wait()
        # A last start with no card to open finishes what the last kill left.
        write_settings(env["XDG_CONFIG_HOME"], len(CARDS) + 1)  # "More Cards and Stationery"
        process = start(program, env)
        for _ in range(20):
            dismiss_messages(env)
            time.sleep(0.3)
        process.send_signal(signal.SIGKILL)
        process.wait()
        for name in CARDS:
            found = keywords_in(os.path.join(library, name + ".vlm"), name)
            if found != expected[name]:
                raise SystemExit("%s holds %r, expected %r" % (name, found, expected[name]))
        leftovers = [f for f in os.listdir(library) if not f.endswith(".vlm")]
        if leftovers:
            raise SystemExit("left over: %s" % leftovers)
        print("%d rounds: every card whole, every committed edit kept, nothing left over" % rounds)
    finally:
        xvfb.terminate()
        if os.environ.get("KEEP"): print(root)
        else: shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
