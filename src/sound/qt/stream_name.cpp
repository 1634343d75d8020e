// SPDX-License-Identifier: GPL-3.0-or-later
// The name the desktop's mixer shows for the module's audio stream. Qt 6.4 names every
// stream it opens "QtmPulseStream-<pid>-<address>" and offers no way to change it, and
// PulseAudio takes a stream's media.name from the stream itself, ahead of the client's
// properties, where the PULSE_PROP_OVERRIDE_* variables end. So the module defines the
// function Qt makes its stream with: the program loads no PulseAudio library of its own,
// the module comes before libpulse in the scope Qt's symbols are looked up in, and Qt
// binds to this definition, which hands libpulse the name describeAudioStream put in the
// environment. Where Qt binds elsewhere, the stream keeps Qt's name and nothing breaks.
#include <dlfcn.h>

#include <cstdlib>

extern "C" {

struct pa_context;
struct pa_sample_spec;
struct pa_channel_map;
struct pa_proplist;
struct pa_stream;

__attribute__((visibility("default"))) pa_stream*
pa_stream_new_with_proplist(pa_context* context, const char* name, const pa_sample_spec* spec,
                            const pa_channel_map* map, pa_proplist* properties) {
    using Make = pa_stream* (*)(pa_context*, const char*, const pa_sample_spec*,
                                const pa_channel_map*, pa_proplist*);
    static const auto libpulse =
        reinterpret_cast<Make>(::dlsym(RTLD_NEXT, "pa_stream_new_with_proplist"));
    static const char* const ours = std::getenv("PULSE_PROP_OVERRIDE_media.name");
    if (libpulse == nullptr) {
        return nullptr;
    }
    return libpulse(context, ours != nullptr && *ours != '\0' ? ours : name, spec, map, properties);
}

} // extern "C"
