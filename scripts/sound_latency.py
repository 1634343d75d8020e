#!/usr/bin/env python3
"""Times each cue from its "play" to its first audible sample leaving the sound server.

Records the default sink's monitor with parec while `ruftaslot-sound-render latency`
plays every cue, cold and warm, and for each "play" finds the first recorded chunk after
it that holds a sample above -50 dBFS. The time of a chunk is when parec handed it over,
no earlier than the sink rendered it, so the figures are upper bounds. Needs a running
PulseAudio server (scripts/measure_sound.sh starts a private one with a null sink).
Usage: sound_latency.py TOOL PROGRAM_FOLDER
"""
import os
import subprocess
import sys
import threading
import time

RATE = 44100
THRESHOLD = int(32767 * 10 ** (-50 / 20))


def record(proc, chunks, stop):
    fd = proc.stdout.fileno()
    while not stop.is_set():
        data = os.read(fd, 4 * 256)
        if not data:
            break
        chunks.append((time.monotonic_ns(), data))


def first_audible(chunks, after_ns):
    for arrived, data in chunks:
        if arrived < after_ns:
            continue
        samples = memoryview(data).cast("h") if len(data) % 2 == 0 else []
        if any(abs(s) > THRESHOLD for s in samples):
            return arrived
    return None


def main():
    tool, folder = sys.argv[1], sys.argv[2]
    parec = subprocess.Popen(
        ["parec", "-d", "@DEFAULT_MONITOR@", "--raw", "--format=s16le",
         f"--rate={RATE}", "--channels=2", "--latency-msec=2"],
        stdout=subprocess.PIPE)
    chunks, stop = [], threading.Event()
    reader = threading.Thread(target=record, args=(parec, chunks, stop))
    reader.start()
    time.sleep(0.5)
    out = subprocess.run([tool, "latency", folder], capture_output=True, text=True, check=True)
    time.sleep(0.3)
    stop.set()
    parec.terminate()
    reader.join()
    parec.wait()
    plays = []
    for line in out.stdout.splitlines():
        if line.startswith("play "):
            _, name, phase, ns = line.split()
            plays.append((name, phase, int(ns)))
        else:
            print(line)
    print(f"{'cue':13} {'pass':4}  play to first sample above -50 dBFS leaving the server")
    worst = 0.0
    for name, phase, ns in plays:
        at = first_audible(chunks, ns)
        if at is None:
            print(f"{name:13} {phase:4}  never heard")
            worst = float("inf")
            continue
        ms = (at - ns) / 1e6
        worst = max(worst, ms)
        print(f"{name:13} {phase:4}  {ms:6.1f} ms")
    print(f"slowest: {worst:.1f} ms")


if __name__ == "__main__":
    main()
