#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Run a program under Orca on a private X server and check what Orca says.

    orca_run.py [options] STEP... -- PROGRAM [ARG...]

Steps, in order:
    key:NAME      xdotool key NAME (e.g. key:Tab, key:space, key:KP_Home)
    down:NAME, up:NAME   hold or let go a key (Orca's modifier: down:Insert)
    expect:TEXT   wait until a SPEECH OUTPUT line since the last mark contains TEXT
    absent:TEXT   fail if a SPEECH OUTPUT line since the last mark contains TEXT
                  (put it after an expect that proves Orca got that far)
    mark          later expect/absent only look at speech from here on
    sleep:SEC     pause (only for looking, never needed to pass)

Keys do not set a mark: put "mark" before a key whose speech you check, so an
older line cannot satisfy the expect. For an absent check, let a later key give
a known line (e.g. Tab, then expect the focused widget): Orca handles the
program's events in the order they were sent, so once that line is spoken the
earlier events have been handled. Exit status 0 when every step passed. Everything runs inside its own
dbus-run-session with a private HOME, so no user settings of Orca apply.
"""
import argparse
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

PR_SET_CHILD_SUBREAPER = 36
# SPEECH OUTPUT: 'text' then the voice: {...} or [{...}], maybe "voice=NAME".
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:voice=\S+\s*)?[\[{]")


def log(msg):
    print(f"[orca_run] {msg}", flush=True)


def wait_for(pred, timeout, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        got = pred()
        if got:
            return got
        time.sleep(step)
    return pred()


class SpeechLog:
    """Keeps the SPEECH OUTPUT lines of Orca's debug output.

    Orca opens its debug file with plain open(), which is block-buffered for a
    file: polling it misses the newest lines for seconds. A pseudo-terminal is
    line-buffered, so Orca writes to a pty and a thread copies it to orca.log.
    """

    def __init__(self, path):
        self.path = path
        self.lines = []  # (monotonic time seen, text)
        self.mark = 0
        self.lock = threading.Lock()
        self.master, slave = os.openpty()
        tty.setraw(slave)  # no CR/LF translation
        self.slave_name = os.ttyname(slave)
        self.slave = slave  # kept open so the pty lives until we close it
        self.thread = threading.Thread(target=self._pump, daemon=True)
        self.thread.start()

    def _pump(self):
        partial = b""
        pending = None
        with open(self.path, "wb") as out:
            while True:
                try:
                    data = os.read(self.master, 65536)
                except OSError:
                    break
                if not data:
                    break
                out.write(data)
                out.flush()
                *whole, partial = (partial + data).split(b"\n")
                for raw in whole:
                    line = raw.decode("utf-8", "replace")
                    # A text of several lines goes on, indented, on the lines after.
                    if pending is not None:
                        line = pending + " " + line.strip()
                        pending = None
                    m = SPEECH.search(line)
                    if m:
                        text = m.group(1)
                        with self.lock:
                            self.lines.append((time.monotonic(), text))
                    elif "SPEECH OUTPUT: '" in line and len(line) < 65536:
                        pending = line

    def close(self):
        os.close(self.slave)
        self.thread.join(2)

    def since_mark(self):
        with self.lock:
            return [t for _, t in self.lines[self.mark:]]

    def set_mark(self):
        with self.lock:
            self.mark = len(self.lines)

    def find(self, text):
        return next((t for t in self.since_mark() if text in t), None)


def outer(argv):
    # Orphans of the session (at-spi-bus-launcher, speech-dispatcher, dconf)
    # come to us rather than to init, so we can end and reap them.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    env = dict(os.environ, ORCA_RUN_INNER="1")
    if "--out" in argv[: argv.index("--") if "--" in argv else len(argv)]:
        out = argv[argv.index("--out") + 1]
    else:
        out = tempfile.mkdtemp(prefix="orca_run.")
        argv = ["--out", out] + argv
    os.makedirs(out, exist_ok=True)
    # dbus-daemon and the bus services chatter on stderr; keep it aside.
    with open(os.path.join(out, "session.err"), "wb") as err:
        proc = subprocess.Popen(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] + argv,
                                env=env, stderr=err)
    try:
        rc = proc.wait()
    except KeyboardInterrupt:
        proc.terminate()
        rc = proc.wait()
    reap_orphans()
    if rc:
        with open(os.path.join(out, "session.err"), errors="replace") as f:
            tail = [l for l in f if not l.startswith("dbus-daemon")][-15:]
        sys.stderr.write("".join(tail))
    return rc


def children_of(pid):
    kids = []
    for d in os.listdir("/proc"):
        if not d.isdigit():
            continue
        try:
            with open(f"/proc/{d}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            if int(fields[1]) == pid:
                kids.append(int(d))
        except (OSError, IndexError, ValueError):
            pass
    return kids


def reap_orphans():
    me = os.getpid()
    kids = children_of(me)
    for pid in kids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    end = time.monotonic() + 3
    while time.monotonic() < end:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            break
        if pid == 0:
            time.sleep(0.05)
    for pid in children_of(me):
        try:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
    if kids:
        log(f"ended {len(kids)} leftover session process(es)")


class Session:
    def __init__(self, args):
        self.args = args
        self.out = args.out or tempfile.mkdtemp(prefix="orca_run.")
        os.makedirs(self.out, exist_ok=True)
        self.procs = []  # (name, Popen), ended in reverse order
        self.env = dict(os.environ)
        home = os.path.join(self.out, "home")
        run = os.path.join(self.out, "run")
        for d in (home, run):
            os.makedirs(d, exist_ok=True)
        os.chmod(run, 0o700)
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local/share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=run)
        self.env.pop("ORCA_RUN_INNER", None)
        self.orca_log = os.path.join(self.out, "orca.log")
        self.speech = SpeechLog(self.orca_log)

    def spawn(self, name, cmd, env=None, **kw):
        errf = open(os.path.join(self.out, f"{name}.err"), "wb")
        p = subprocess.Popen(cmd, env=env or self.env, stdout=errf, stderr=errf, **kw)
        self.procs.append((name, p))
        return p

    def start_x(self):
        r, w = os.pipe()
        self.spawn("xvfb", ["Xvfb", "-displayfd", str(w), "-noreset", "-screen", "0", self.args.screen + "x24",
                            "-nolisten", "tcp"], pass_fds=(w,))
        os.close(w)
        buf = b""
        while not buf.endswith(b"\n"):
            chunk = os.read(r, 64)
            if not chunk:
                raise RuntimeError("Xvfb gave no display number")
            buf += chunk
        os.close(r)
        self.env["DISPLAY"] = ":" + buf.decode().strip()
        self.spawn("openbox", ["openbox", "--sm-disable"])
        ok = wait_for(lambda: b"window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
            capture_output=True).stdout, 10)
        if not ok:
            raise RuntimeError("openbox did not start")

    def start_audio(self):
        # speech-dispatcher refuses to start with no audio output; a null
        # sink lets it run so Orca talks to a real server.
        self.spawn("pulseaudio", ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                  "-L", "module-null-sink sink_name=null",
                                  "-L", "module-native-protocol-unix"])
        sock = os.path.join(self.env["XDG_RUNTIME_DIR"], "pulse", "native")
        if not wait_for(lambda: os.path.exists(sock), 10):
            raise RuntimeError("pulseaudio did not start")

    def start_orca(self):
        t0 = time.monotonic()
        self.spawn("orca", ["orca", "--replace", f"--debug-file={self.speech.slave_name}"])
        if not wait_for(lambda: self.speech.find("Screen reader on"), self.args.timeout):
            raise RuntimeError("Orca never said 'Screen reader on' (see orca.log)")
        log(f"Orca ready after {time.monotonic() - t0:.2f} s")
        with open(self.orca_log, "rb") as f:
            if b"SPEECH: Not available" in f.read():
                log("note: Orca has no speech server (it still logs what it would say)")

    def start_program(self, cmd):
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for kv in self.args.env:
            k, _, v = kv.partition("=")
            env[k] = v
        self.speech.set_mark()
        self.t_prog = time.monotonic()
        self.spawn("program", cmd, env=env)

    def run_steps(self, steps):
        ok = True
        for step in steps:
            kind, _, arg = step.partition(":")
            if kind == "key":
                subprocess.run(["xdotool", "key", arg], env=self.env, check=True)
                time.sleep(0.15)
                log(f"key {arg}")
            elif kind in ("down", "up"):
                subprocess.run(["xdotool", "key" + kind, arg], env=self.env, check=True)
                time.sleep(0.15)
                log(f"{kind} {arg}")
            elif kind == "mark":
                self.speech.set_mark()
            elif kind == "sleep":
                time.sleep(float(arg))
            elif kind == "expect":
                t0 = time.monotonic()
                hit = wait_for(lambda: self.speech.find(arg), self.args.timeout)
                if hit:
                    log(f"PASS expect {arg!r}: {hit!r} ({time.monotonic() - t0:.2f} s)")
                else:
                    ok = False
                    log(f"FAIL expect {arg!r}; heard since mark: {self.speech.since_mark()}")
            elif kind == "absent":
                hit = self.speech.find(arg)
                if hit:
                    ok = False
                    log(f"FAIL absent {arg!r}: heard {hit!r}")
                else:
                    log(f"PASS absent {arg!r}")
            else:
                raise SystemExit(f"unknown step {step!r}")
        return ok

    def stop(self):
        # Orca first, so it says "Screen reader off" while the bus is still up.
        order = [n for n in ("program", "orca", "pulseaudio", "openbox", "xvfb")]
        procs = dict(self.procs)
        for name in order:
            p = procs.get(name)
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        pidfile = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                               "speech-dispatcher.pid")
        if os.path.exists(pidfile):
            try:
                os.kill(int(open(pidfile).read().strip()), signal.SIGTERM)
            except (ValueError, ProcessLookupError):
                pass


def inner(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", help="folder for orca.log and the rest (default: a new temp folder)")
    ap.add_argument("--timeout", type=float, default=15, help="seconds an expect may wait")
    ap.add_argument("--no-speechd", action="store_true",
                    help="skip the null-sink pulseaudio; speech-dispatcher then cannot start "
                         "and Orca runs with no speech server (it still logs what it would say)")
    ap.add_argument("--env", action="append", default=[], help="K=V for the program")
    ap.add_argument("--screen", default="1280x1024", help="the X screen's size, WxH")
    ap.add_argument("--print-speech", action="store_true", help="print every SPEECH OUTPUT line at the end")
    ap.add_argument("steps", nargs="*")
    if "--" not in argv:
        ap.error("need -- PROGRAM")
    cut = argv.index("--")
    args = ap.parse_args(argv[:cut])
    program = argv[cut + 1:]
    s = Session(args)
    ok = False
    try:
        s.start_x()
        if not args.no_speechd and shutil.which("pulseaudio"):
            s.start_audio()
        s.start_orca()
        s.start_program(program)
        ok = s.run_steps(args.steps)
    except RuntimeError as e:
        log(f"ERROR {e}")
    finally:
        s.stop()
        s.speech.close()
        if args.print_speech:
            t0 = s.speech.lines[0][0] if s.speech.lines else 0
            for t, text in s.speech.lines:
                print(f"  {t - t0:7.2f}  {text}")
        log(f"{'OK' if ok else 'FAILED'}; log in {s.out}/orca.log")
    return 0 if ok else 1


if __name__ == "__main__":
    if os.environ.get("ORCA_RUN_INNER") == "1":
        sys.exit(inner(sys.argv[1:]))
    for tool in ("dbus-run-session", "Xvfb", "openbox", "orca", "xdotool", "xprop"):
        if not shutil.which(tool):
            sys.exit(f"missing {tool}: apt-get install -y --no-install-recommends "
                     "orca speech-dispatcher xvfb openbox xdotool x11-utils at-spi2-core dbus-x11")
    sys.exit(outer(sys.argv[1:]))
