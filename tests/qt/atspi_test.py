#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The machine window through the desktop's accessibility bus, as a screen reader
meets it: from the greeting to the machine window by accessible actions alone, the
machine window's accessible tree listed, its buttons and figures found by name, BET
pressed through its action and the bet and bank seen to change.

Usage: atspi_test.py PROGRAM-FOLDER  (runs inside a D-Bus session under an X display)
"""
import shutil
import sys

from atspi_support import (fail, find, find_figure, find_reel, open_machine, prepare_folder, press,
                           start_game, wait_for, walk)


def main():
    # Ann holds 100 coins, owes nothing.
    work, folder = prepare_folder(sys.argv[1], (100).to_bytes(4, "little") + bytes(16))
    game = start_game(folder)
    try:
        app, machine = open_machine()
        print("machine window's accessible tree:")
        for depth, node in walk(machine):
            description = node.description
            print("  " * depth + "%s %r%s" % (node.getRoleName(), node.name,
                                              " - " + description if description else ""))
        controls = {}
        for role, name in [("push button", "MaxBET"), ("push button", "BET"),
                           ("push button", "PULL")]:
            controls[name] = wait_for(name, lambda: find(machine, role, name))
        for name in ["Bank", "Bet"]:
            controls[name] = wait_for(name, lambda: find_figure(machine, name))
        for reel in range(1, 5):
            node = find_reel(machine, reel)
            if node is None or not node.name.startswith("Reel %d: Upper " % reel):
                fail("reel %d does not say what it shows" % reel)
        # Decoration is no part of what a screen reader finds.
        for _, node in walk(machine):
            if node.name.startswith("Cabinet") or node.name.startswith("Rule under"):
                fail("decoration in the accessible tree: %r" % node.name)
        bank, bet = controls["Bank"], controls["Bet"]
        # A figure says what it is, its value and what it counts, in its name.
        if (bank.name, bet.name) != ("Bank 100 coins", "Bet 0 coins"):
            fail("bank %r and bet %r before the bet" % (bank.name, bet.name))
        press(controls["BET"])
        wait_for("the bet and the bank to change",
                 lambda: (bank.name, bet.name) == ("Bank 99 coins", "Bet 1 coin"))
        print("BET pressed through AT-SPI: bet 0 -> 1, bank 100 -> 99")
        print("1 passed, 0 failed")
    finally:
        game.kill()
        game.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
