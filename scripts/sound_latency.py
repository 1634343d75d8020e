#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times each cue from its "play" to its first audible sample leaving the sound server.

Records the default sink's monitor with parec (measure_sound.py's Monitor) while
`ruftaslot-sound-render latency` plays every cue, cold and warm, and for each "play" finds
the first recorded chunk after it that holds a sample above -50 dBFS. The time of a chunk
is when parec handed it over, no earlier than the sink rendered it, so the figures are
upper bounds. Needs a running PulseAudio server: docs/SOUND.md shows how to
start a private one with a null sink (measure_sound.py starts its own). With CUE, times
that cue's file alone. Exits 1 when a cue is never heard.
Usage: sound_latency.py TOOL PROGRAM_FOLDER [CUE]
"""
import subprocess
import sys
import time

from measure_sound import Monitor


def main():
    tool, folder, only = sys.argv[1], sys.argv[2], sys.argv[3:4]
    monitor = Monitor()
    time.sleep(0.5)
    out = subprocess.run([tool, "latency", folder] + only, capture_output=True, text=True,
                         check=True)
    time.sleep(0.3)
    monitor.close()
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
        ms = monitor.first_audible_after(ns, wait=0)
        if ms is None:
            print(f"{name:13} {phase:4}  never heard")
            worst = float("inf")
            continue
        worst = max(worst, ms)
        print(f"{name:13} {phase:4}  {ms:6.1f} ms")
    print(f"slowest: {worst:.1f} ms")
    if not plays or worst == float("inf"):
        sys.exit(1)


if __name__ == "__main__":
    main()
