#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the game lacks, builds the program and its program folder (no tests,
# no benchmarks), and starts the game from that folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --game "$root/build"
exec "$root/build/RuftaSlot/ruftaslot"
