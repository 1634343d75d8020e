#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's sound as a player meets it, beside a bare Qt window, in one run.

Starts a private PulseAudio server with a null sink and a private Xvfb, then for the bare
window (as large as the machine window, at the game's scale) and for each program folder
given: the memory (resident set) at rest, and for a program, played from the greeting to
the machine window from the keyboard: its memory there, the sink's state while nothing
sounds, from the button's release (taken before xdotool is started to release it) to the
first audible sample leaving the server for the no-money tune (BET with an empty bank) and
the whirr (PULL), each after the sound has been idle, and its memory once more after both.
The monitor of the sink is recorded throughout; a chunk's time is when parec handed it
over, so the figures are upper bounds.
--short plays the build's program alone as far as the no-money tune, without the bare
window, and exits 1 unless it reached the machine window and heard the tune: the test
command runs it so, to notice when the script no longer reaches what it measures.
Usage: measure_sound.py [--short] BUILD_DIR [OTHER_PROGRAM_FOLDER ...]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

RATE = 44100
THRESHOLD = int(32767 * 10 ** (-50 / 20))


def run(*args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


class Monitor:
    """Records the default sink's monitor, timing each chunk as it arrives."""

    def __init__(self):
        self.chunks = []
        self.proc = subprocess.Popen(
            ["parec", "-d", "@DEFAULT_MONITOR@", "--raw", "--format=s16le",
             f"--rate={RATE}", "--channels=2", "--latency-msec=2"], stdout=subprocess.PIPE)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        fd = self.proc.stdout.fileno()
        while True:
            data = os.read(fd, 4 * 256)
            if not data:
                return
            self.chunks.append((time.monotonic_ns(), data))

    def first_audible_after(self, ns, wait=1.5):
        """Milliseconds from `ns` to the first audible chunk after it."""
        time.sleep(wait)
        for arrived, data in list(self.chunks):
            if arrived >= ns and len(data) % 2 == 0 and any(
                    abs(s) > THRESHOLD for s in memoryview(data).cast("h")):
                return (arrived - ns) / 1e6
        return None

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Memory:
    """A process's resident set and its anonymous, file-backed and shared parts, in MB."""

    def __init__(self, pid):
        fields = {}
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                name, _, value = line.partition(":")
                if value.endswith(" kB\n"):
                    fields[name] = int(value.split()[0]) / 1024
        self.total = fields.get("VmRSS", 0.0)
        self.parts = [fields.get(name, 0.0) for name in ("RssAnon", "RssFile", "RssShmem")]

    def __str__(self):
        return f"{self.total:7.1f} MB " + "/".join(f"{part:.1f}" for part in self.parts)


def client_size(name):
    """The size of a window's client area on the screen, in pixels."""
    info = run("xwininfo", "-id", window(name)).stdout
    field = lambda key: info.split(key + ":")[1].split()[0]
    return f"{field('Width')}x{field('Height')}"


def sink_state():
    out = run("pactl", "list", "sinks", "short").stdout.split()
    return out[-1] if out else "?"


def window(name):
    for _ in range(100):
        ids = run("xdotool", "search", "--onlyvisible", "--name", name).stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    raise SystemExit(f"no window named {name}")


class Game:
    """The program under Xvfb and openbox, played from the keyboard as a player can."""

    def __init__(self, folder, work):
        self.folder = os.path.join(work, "RuftaSlot")
        shutil.copytree(folder, self.folder)
        for name in os.listdir(self.folder):
            if name.endswith(".rft") or name == "Reel.rfm":
                os.remove(os.path.join(self.folder, name))
        self.proc = subprocess.Popen([os.path.join(self.folder, "ruftaslot")],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window("^RuftaSlot v1.02$")
        time.sleep(1)

    def machine_point(self, left, top):
        """Where a point of the machine window's client area, in twips, is on the screen:
        the window's menu bar lies above its designed 417-pixel client area, at 2x."""
        info = run("xwininfo", "-id", window("^RuftaSlot$")).stdout
        field = lambda name: int(info.split(name + ":")[1].split()[0])
        x, y = field("Absolute upper-left X"), field("Absolute upper-left Y")
        menu = field("Height") - 2 * 417
        return x + 2 * left // 15, y + menu + 2 * top // 15

    def click(self, left, top, pause=0.6):
        """Clicks a point given in twips; returns the moment before xdotool was started to
        let the button go, which is when Qt acts; `returned` is when xdotool had done so."""
        x, y = self.machine_point(left, top)
        run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.1)
        run("xdotool", "mousedown", "1")
        time.sleep(0.05)
        released = time.monotonic_ns()
        run("xdotool", "mouseup", "1")
        self.returned = time.monotonic_ns()
        time.sleep(pause)
        return released

    def key(self, *keys):
        for k in keys:
            run("xdotool", "key", k)
            time.sleep(0.4)

    def to_machine_window(self):
        # Accept, which gives the player list the focus; Add New Player; the name; back
        # to the list, its first entry, which Enter chooses and plays.
        self.key("alt+a", "Tab", "space")
        run("xdotool", "type", "--delay", "40", "Alice")
        self.key("Return", "shift+Tab", "Home", "Return")
        window("^RuftaSlot$")
        time.sleep(0.5)

    # The centres of BET (in Picture3) and PULL. An access key would do, but Qt lets a
    # button so pressed show itself down for 100 ms before it acts.
    def bet(self):
        return self.click(750 + 1995 + 810, 5190 + 405 + 232, pause=0)

    def max_bet(self):
        self.key("alt+m")

    def pull(self):
        return self.click(4440 + 697, 5595 + 232, pause=0)

    def close(self):
        self.proc.kill()
        self.proc.wait()


def measure_program(folder, monitor, tries=3, short=False):
    with tempfile.TemporaryDirectory() as work:
        game = Game(folder, work)
        try:
            try:
                game.to_machine_window()
            except SystemExit:
                pass
            # Play writes the machine file: without it a key went astray on a busy machine.
            if not os.path.exists(os.path.join(game.folder, "Reel.rfm")):
                game.close()
                if tries > 1:
                    return measure_program(folder, monitor, tries - 1, short)
                raise SystemExit(f"{folder}: the machine window was not reached")
            time.sleep(0.5 if short else 3)
            memory = Memory(game.proc.pid)
            size = client_size("^RuftaSlot$")
            idle_before = sink_state()
            released = game.bet()
            loan_ms = monitor.first_audible_after(released)
            loan_spawn = (game.returned - released) / 1e6
            if short:
                return memory, None, size, idle_before, "-", (loan_ms, loan_spawn), None
            game.key("y")
            game.key("ctrl+a")
            run("xdotool", "type", "200")
            game.key("Return")
            time.sleep(2)
            idle_after_tune = sink_state()
            game.max_bet()
            time.sleep(1.5)
            released = game.pull()
            whirr_ms = monitor.first_audible_after(released, wait=6)
            whirr_spawn = (game.returned - released) / 1e6
            played = Memory(game.proc.pid)
            return (memory, played, size, idle_before, idle_after_tune, (loan_ms, loan_spawn),
                    (whirr_ms, whirr_spawn))
        finally:
            game.close()


def main():
    args = sys.argv[1:]
    short = args[:1] == ["--short"]
    if short:
        args = args[1:]
    build = args[0]
    folders = [os.path.join(build, "RuftaSlot")] + ([] if short else args[1:])
    with tempfile.TemporaryDirectory() as runtime:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        os.environ.update(env)
        pulse = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
             "-L", "module-null-sink sink_name=null", "-L", "module-native-protocol-unix"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0",
                                 "1920x1080x24", "-nolisten", "tcp"], pass_fds=(write,),
                                stderr=subprocess.DEVNULL)
        os.close(write)
        os.environ["DISPLAY"] = ":" + os.read(read, 16).decode().strip()
        os.environ.pop("QT_QPA_PLATFORM", None)
        openbox = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        # Ready once openbox has claimed the screen and the sound server its socket.
        for _ in range(100):
            if "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout and \
                    os.path.exists(os.path.join(runtime, "pulse", "native")):
                break
            time.sleep(0.1)
        monitor = Monitor()
        try:
            bare_memory = None
            if not short:
                bare = subprocess.Popen([os.path.join(build, "bench", "bare_window")])
                window("^bare$")
                time.sleep(3)
                bare_memory = Memory(bare.pid)
                bare_size = client_size("^bare$")
                bare.kill()
                bare.wait()
            ratio = lambda m: f"{m.total / bare_memory.total:6.2f}" if bare_memory else f"{'-':>6}"
            # Memory: the resident set, then its anonymous/file/shared parts.
            print(f"{'program':32} {'window':>9} {'memory (anon/file/shmem)':>26} {'x bare':>6} "
                  f"{'sink idle':>11} {'loan tune':>15} {'whirr':>15}")
            if bare_memory:
                print(f"{'bare Qt window':32} {bare_size:>9} {str(bare_memory):>26} {1.0:6.2f}")
            for folder in folders:
                memory, played, size, idle1, idle2, loan, whirr = measure_program(
                    folder, monitor, short=short)
                # The time xdotool took to start and release the button, in brackets.
                fmt = lambda t: "-" if t is None else "never" if t[0] is None else \
                    f"{t[0]:.1f} ({t[1]:.0f}) ms"
                print(f"{folder[-32:]:32} {size:>9} {str(memory):>26} {ratio(memory)} "
                      f"{idle1 + '/' + idle2:>11} {fmt(loan):>15} {fmt(whirr):>15}")
                if played:
                    print(f"{'  after the loan tune and a pull':32} {'':>9} {str(played):>26} "
                          f"{ratio(played)}")
                if short and loan[0] is None:
                    raise SystemExit(f"{folder}: the no-money tune was never heard")
        finally:
            monitor.close()
            openbox.terminate()
            openbox.wait()
            xvfb.terminate()
            pulse.terminate()
            xvfb.wait()
            pulse.wait()


if __name__ == "__main__":
    main()
