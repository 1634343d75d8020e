#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes mixed evaluate/choose/pull requests for `ruftaslot-sim batch`, one a
line: the same lines for the same count and seed. Usage: batch_requests.py
[COUNT] [SEED]. Stops off the strip, held reels, negative and empty quotas,
cycles about to restart and draws that run out are all among them."""
import json
import random
import sys


def stops(rng):
    if rng.random() < 0.05:
        return [rng.randint(-1000, 1000) for _ in range(4)]
    if rng.random() < 0.1:
        return [rng.choice([-3, -2, -1, 0, 36, 37, 38, 39]) for _ in range(4)]
    return [rng.randrange(38) for _ in range(4)]


def quota(rng):
    kind = rng.random()
    if kind < 0.5:
        return None
    if kind < 0.6:
        return [0] * 20
    if kind < 0.7:
        one = [0] * 20
        one[rng.randrange(20)] = 1
        return one
    return [rng.randint(-3, 4) for _ in range(20)]


def draws(rng):
    count = rng.choice([0, 3, 10, 20, 20, 30, 30, 40, 60, 120])
    values = []
    for _ in range(count):
        pick = rng.random()
        if pick < 0.05:
            values.append(0.0)
        elif pick < 0.1:
            values.append(1 - 2**-53)
        else:
            values.append(rng.random())
    return values


def request(rng):
    cmd = rng.choice(["evaluate", "choose", "choose", "pull", "pull"])
    bet = rng.randint(0, 9) if rng.random() < 0.1 else rng.randint(1, 9)
    if cmd == "evaluate":
        return {"cmd": cmd, "bet": bet, "stops": stops(rng)}
    line = {"cmd": cmd, "bet": bet}
    line["cycle_bets"] = rng.choice(
        [0, rng.randint(0, 9000), rng.randint(8990, 9010), rng.randint(-5, 5), 2**31 - 1])
    if rng.random() < 0.5:
        line["cycle_paid"] = rng.randint(0, 12000)
    q = quota(rng)
    if q is not None:
        line["quota"] = q
    if rng.random() < 0.7:
        line["stops"] = stops(rng)
    if rng.random() < 0.3:
        line["held"] = sorted(rng.sample([1, 2, 3, 4], rng.randint(1, 4)))
    line["draws"] = draws(rng)
    return line


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 30000
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    out = sys.stdout
    for _ in range(count):
        out.write(json.dumps(request(rng), separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
