// SPDX-License-Identifier: GPL-3.0-or-later
// Saves one player record in the folder it is given, for a test to watch.
#include "files/records.h"

#include <unistd.h>

int main(int argc, char* argv[]) {
    using namespace ruftaslot;
    if (argc != 2 || ::chdir(argv[1]) != 0) {
        return 2;
    }
    files::DiskFileSystem disk;
    engine::GameState state;
    state.PlayerFile = "Bob.rft";
    state.SavedBank = 7;
    return files::writePlayer(disk, state).ok() ? 0 : 1;
}
