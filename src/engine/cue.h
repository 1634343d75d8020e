// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ruftaslot::engine {

// The game's sounds: two effects and six tunes.
enum class Cue { Spin, SmallWin, BigWin, Jackpot, Drop, NoMoney, Bankrupt, BestScore };

// The machine window's two multimedia devices: MMControl1 plays the drop effect,
// MMControl2 the spin effect and every tune.
enum class Device { MMControl1, MMControl2 };

constexpr Device deviceOf(Cue cue) {
    return cue == Cue::Drop ? Device::MMControl1 : Device::MMControl2;
}

// What the rules ask of the sound: start a cue on its device, stop a device (and
// release its file), or start the device's cue again from its beginning once it
// has played to its end.
struct SoundCommand {
    enum class Kind { Play, Stop, ReplayIfEnded };
    Kind kind = Kind::Play;
    Cue cue = Cue::Spin;
    Device device = Device::MMControl2;

    static SoundCommand play(Cue cue) { return {Kind::Play, cue, deviceOf(cue)}; }
    static SoundCommand stop(Device device) { return {Kind::Stop, Cue::Spin, device}; }
    static SoundCommand replayIfEnded(Device device) {
        return {Kind::ReplayIfEnded, Cue::Spin, device};
    }
    friend bool operator==(const SoundCommand&, const SoundCommand&) = default;
};

} // namespace ruftaslot::engine
