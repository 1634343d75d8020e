#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""While a box waits for its answer, nothing pressed through the accessibility bus
goes through: BET and MaxBET under "No Money", PULL under the exit question, MaxBET
and PULL under "Congratulations"; the files then saved are those of one moment.

Usage: atspi_boxes_test.py PROGRAM-FOLDER  (runs inside a D-Bus session under an X display)
"""
import os
import shutil
import struct
import sys

from atspi_support import (children, fail, find, find_figure, find_reel, open_machine,
                           prepare_folder, press, start_game, wait_for, walk, window)


def box_button(app, title, button):
    box = wait_for("the %r box" % title, lambda: window(app, title))
    return box, wait_for("%s in %r" % (button, title), lambda: find(box, "push button", button))


def press_menu(item):
    """A menu item's action opens its box before Qt answers the bus: the answer comes
    only once the box has closed, so no answer is waited for."""
    try:
        press(item)
    except Exception as error:  # the bus gives up waiting: the box is open
        if "reply" not in str(error):
            raise


def menu_item(machine, name):
    for _, node in walk(machine):
        if node.getRoleName() == "menu item" and node.name == name:
            return node
    return None


def showing(app, title):
    return window(app, title) is not None


def main():
    # Ann has nothing; the machine's best score is -1000, so any score on leaving beats it.
    work, folder = prepare_folder(sys.argv[1], bytes(20))
    machine_record = bytearray(75)
    machine_record[31:35] = struct.pack("<i", -1000)
    with open(os.path.join(folder, "Reel.rfm"), "wb") as record:
        record.write(machine_record)
    game = start_game(folder)
    try:
        app, machine = open_machine()
        bet_button = wait_for("BET", lambda: find(machine, "push button", "BET"))
        max_button = find(machine, "push button", "MaxBET")
        pull_button = find(machine, "push button", "PULL")
        bank = wait_for("Bank", lambda: find_figure(machine, "Bank"))
        bet = find_figure(machine, "Bet")

        # "No Money": BET and MaxBET pressed under it stack no second question.
        press(bet_button)
        _, no = box_button(app, "No Money", "No")
        press(bet_button)
        press(max_button)
        press(no)
        wait_for("the question to close", lambda: not showing(app, "No Money"))
        # Asked again, the question leads on to a loan: nothing else was waiting.
        press(bet_button)
        _, yes = box_button(app, "No Money", "Yes")
        press(yes)
        terms = wait_for("the loan terms", lambda: window(app, "RuftaSoft Loan Office"))
        entry = wait_for("the amount", lambda: next(
            (n for _, n in walk(terms) if n.getRoleName() == "text"), None))
        entry.queryEditableText().setTextContents("100")
        press(find(terms, "push button", "OK"))
        wait_for("the loan", lambda: bank.name == "Bank 100 coins")
        press(bet_button)
        wait_for("the bet", lambda: bet.name == "Bet 1 coin")
        print("No Money: BET and MaxBET under it did nothing")

        # The exit question: PULL pressed under it starts no spin.
        press_menu(wait_for("eXit", lambda: menu_item(machine, "eXit")))
        _, no = box_button(app, "Call it a day!", "No")
        press(pull_button)
        press(no)
        wait_for("the question to close", lambda: not showing(app, "Call it a day!"))
        reel = find_reel(machine, 1)
        if bet.name != "Bet 1 coin" or reel is None or reel.name.endswith("Spinning"):
            fail("PULL went through under the exit question: %r, %r" % (bet.name, reel.name))
        print("Call it a day!: PULL under it did nothing")

        # Leaving: under "Congratulations" MaxBET and PULL do nothing, and the files
        # hold the moment the player left.
        press_menu(menu_item(machine, "eXit"))
        _, yes = box_button(app, "Call it a day!", "Yes")
        press(yes)
        _, ok = box_button(app, "Congratulations", "OK")
        press(max_button)
        press(pull_button)
        press(ok)
        game.wait(timeout=60)
        with open(os.path.join(folder, "Ann.rft"), "rb") as record:
            ann = record.read()
        with open(os.path.join(folder, "Reel.rfm"), "rb") as record:
            best = struct.unpack("<i", record.read()[31:35])[0]
        saved_bank, total_bets = struct.unpack("<ii", ann[:8])
        if (saved_bank, total_bets, best) != (100, 0, 0):
            fail("saved bank %d, bets %d, best score %d: not of one moment"
                 % (saved_bank, total_bets, best))
        print("Congratulations: MaxBET and PULL under it did nothing; saved bank 100, best 0")
        print("3 passed, 0 failed")
    finally:
        if game.poll() is None:
            game.kill()
        game.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
