# SPDX-License-Identifier: GPL-3.0-or-later
"""Reaching the game through the desktop's accessibility bus, as a screen reader does:
waiting for what shows, walking the tree, finding controls by role and name, and
pressing them by their actions. Shared by the tests that drive the real program."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

# Only a hang reaches this: a loaded machine may take long to start the game.
TIMEOUT = 60


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.time() + timeout
    while time.time() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail("no " + what + " after %d s" % timeout)


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def walk(node, depth=0):
    yield depth, node
    for child in children(node):
        yield from walk(child, depth + 1)


def find(root, role, name):
    """The control of that role and name that is on screen, or None."""
    for _, node in walk(root):
        if (node.getRoleName() == role and node.name == name
                and node.getState().contains(pyatspi.STATE_SHOWING)):
            return node
    return None


def find_reel(root, reel):
    """Reel n on screen ("Reel 1: Upper Ace, centre Jackpot, lower Bar"), or None."""
    for _, node in walk(root):
        if (node.getRoleName() == "image"
                and (node.name == "Reel %d" % reel or node.name.startswith("Reel %d: " % reel))
                and node.getState().contains(pyatspi.STATE_SHOWING)):
            return node
    return None


def find_figure(root, what):
    """The label on screen that names a figure ("Bank 100 coins" for "Bank"), or None."""
    for _, node in walk(root):
        rest = node.name[len(what) + 1:] if node.name.startswith(what + " ") else ""
        if (node.getRoleName() == "label" and rest[:1].isdigit()
                and node.getState().contains(pyatspi.STATE_SHOWING)):
            return node
    return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == name:
            return app
    return None


def window(app, title):
    for node in children(app):
        if node.name == title and node.getState().contains(pyatspi.STATE_SHOWING):
            return node
    return None


def press(node, action="Press"):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            actions.doAction(i)
            return
    fail("%s %r has no %s action" % (node.getRoleName(), node.name, action))


def prepare_folder(source, player):
    """A copy of the program folder with one player, Ann, whose record is `player`."""
    work = tempfile.mkdtemp(prefix="ruftaslot-atspi-")
    folder = os.path.join(work, "RuftaSlot")
    shutil.copytree(source, folder)
    for name in os.listdir(folder):
        if name.endswith(".rft") or name == "Reel.rfm":
            os.remove(os.path.join(folder, name))
    with open(os.path.join(folder, "Ann.rft"), "wb") as record:
        record.write(player)
    return work, folder


def start_game(folder):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_QPA_PLATFORM", None)
    return subprocess.Popen([os.path.join(folder, "ruftaslot")], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def open_machine():
    """From the greeting to the machine window by accessible actions alone, with Ann."""
    app = wait_for("application on the bus", lambda: application("ruftaslot"))
    greeting = wait_for("greeting window", lambda: window(app, "RuftaSlot v1.02"))
    if greeting.getRoleName() != "frame":
        fail("the greeting is a %s, not a frame" % greeting.getRoleName())
    press(wait_for("Accept", lambda: find(greeting, "push button", "Accept")))
    roster = wait_for("player list", lambda: find(greeting, "list", "Registered players"))
    wait_for("Ann in the list", lambda: find(roster, "list item", "Ann"))
    if not roster.queryTable().addRowSelection(0):
        fail("the list refused to select Ann")
    name = wait_for("name box", lambda: find(greeting, "text", "Selected player"))
    wait_for("Ann chosen", lambda: name.queryText().getText(0, -1) == "Ann")
    press(find(greeting, "push button", "Play"))
    return app, wait_for("machine window", lambda: window(app, "RuftaSlot"))
