#include "sim_commands.h"

#include "engine/holds.h"
#include "engine/lamps.h"
#include "engine/pull.h"
#include "engine/reel_strip.h"
#include "engine/reels.h"
#include "forms/frm_ruftaslot.h"
#include "sound/mm_control.h"
#include "sound/null_audio.h"
#include "toolkit/manual_clock.h"
#include "toolkit/screen.h"

namespace ruftaslot::sim {

namespace {

// Pictures that exist under every name: the simulator shows nothing.
class AnyPictures : public toolkit::Pictures {
public:
    toolkit::PicturePtr load(const std::string& file) override {
        return std::make_shared<const toolkit::Picture>(file, 1, 1);
    }
    toolkit::PicturePtr builtIn(const std::string& resource) override {
        return std::make_shared<const toolkit::Picture>(resource, 78, 3174);
    }
};

} // namespace

Json pullCommand(const MachineSetup& setup, engine::Draws& draws) {
    toolkit::ManualClock clock;
    toolkit::Screen screen(clock);
    forms::FrmRuftaSlot form(screen);
    sound::NullAudio audio(clock);
    audio.addGameFiles();
    sound::Devices devices(audio);
    AnyPictures pictures;
    form.load();

    engine::GameState state = machineState(setup);
    engine::fillReelTop(state);
    engine::placeReels(state, form);
    for (std::size_t i = 0; i < 4; ++i) {
        if (setup.held[i]) {
            form.Command2[i]->setVisible(true);
            form.Command2[i]->setCaption("Held");
        }
    }
    engine::Lamps lamps(state, form, pictures);
    const auto before = draws.count();
    engine::PullSequence pull(engine::Machine{state, form, devices, draws, lamps, pictures});
    const bool pulled = pull.run();

    Json forced = nullptr;
    if (pulled && pull.outcome().forced) {
        forced =
            Json{{"kind", pull.outcome().forced->kind}, {"offset", pull.outcome().forced->offset}};
    }
    Json tops = Json::array();
    for (const auto* reel : form.Picture1) {
        tops.push_back(reel->top());
    }
    return Json{{"stops", stopsJson(state)},
                {"win", state.WinAmount},
                {"lamps", lampsJson(state)},
                {"quota", state.Quota},
                {"cycle_bets", state.CycleBets},
                {"cycle_paid", state.CyclePaid},
                {"forced", forced},
                {"spin_steps", pulled && pull.spin() ? pull.spin()->steps() : 0},
                {"tops", tops},
                {"holds_offered", pulled && pull.holdsOffered()},
                {"draws", draws.count() - before}};
}

} // namespace ruftaslot::sim
