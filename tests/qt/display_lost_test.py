#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop goes away under a game: the X server the game shows on is killed while
a bet is placed, or while the reels spin. The game cannot show anything any more, but
the player's coins must be settled and saved as a close would: the bet given back, or
the pull played out.

Usage: display_lost_test.py PROGRAM-FOLDER bet|spin XVFB-PID
  (runs inside a D-Bus session on the display of that Xvfb, which it kills)
"""
import os
import shutil
import signal
import struct
import sys
import time

from atspi_support import (fail, find, find_figure, find_reel, open_machine, prepare_folder, press,
                           start_game, wait_for)

# Ann holds 100 coins and has bet 5 in all.
START = struct.pack("<iiiihh", 100, 5, 0, 0, 0, 0)


def record(folder):
    with open(os.path.join(folder, "Ann.rft"), "rb") as player:
        return struct.unpack("<iiiihh", player.read(20))


def main():
    source, scenario, xvfb = sys.argv[1], sys.argv[2], int(sys.argv[3])
    work, folder = prepare_folder(source, START)
    game = start_game(folder)
    try:
        _, machine = open_machine()
        bet = wait_for("Bet", lambda: find_figure(machine, "Bet"))
        press(wait_for("MaxBET", lambda: find(machine, "push button", "MaxBET")))
        wait_for("nine coins on the bet", lambda: bet.name == "Bet 9 coins")
        if scenario == "spin":
            press(find(machine, "push button", "PULL"))
            wait_for("the reels to spin",
                     lambda: find_reel(machine, 1) is not None
                     and find_reel(machine, 1).name == "Reel 1: Spinning")
        os.kill(xvfb, signal.SIGKILL)
        # The deadline only ends a hang.
        end = time.time() + 60
        while game.poll() is None and time.time() < end:
            time.sleep(0.1)
        if game.poll() is None:
            fail("the game did not end when its display went")
        machine_file = os.path.join(folder, "Reel.rfm")
        if not os.path.exists(machine_file) or os.path.getsize(machine_file) != 75:
            fail("the machine file was not saved")
        bank, total_bets, total_wins, loan, _, _ = record(folder)
        if scenario == "bet":
            if (bank, total_bets) != (100, 5):
                fail("the unpulled bet did not go back: bank %d, total bets %d"
                     % (bank, total_bets))
        elif total_bets != 14 or bank < 91 or bank - 91 > total_wins:
            fail("the pull was not settled and saved: bank %d, total bets %d, total wins %d"
                 % (bank, total_bets, total_wins))
        print("display lost with %s: saved bank %d, total bets %d, total wins %d, loan %d"
              % ("a bet placed" if scenario == "bet" else "the reels spinning",
                 bank, total_bets, total_wins, loan))
        print("1 passed, 0 failed")
    finally:
        if game.poll() is None:
            game.kill()
        game.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
