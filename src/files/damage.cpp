// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/damage.h"

#include <string>

namespace ruftaslot::files {

namespace {

// Maps Damage codes to the wording told to the player. Its name marks these codes within a
// std::error_code.
class DamageCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "ruftaslot damage"; }
    // Said to the player after "could not be read": what happens now comes first.
    std::string message(int code) const override {
        // A code outside the enum, such as 0, keeps this default reason.
        const char* why = "it is damaged";
        switch (static_cast<Damage>(code)) {
        case Damage::Header:
            why = "it is not a file of this game";
            break;
        case Damage::Length:
            why = "it is cut short or too long";
            break;
        case Damage::Count:
            why = "it holds more entries than it may";
            break;
        case Damage::Value:
            why = "it holds a figure or a date no game saves";
            break;
        case Damage::Name:
            why = "it holds a name that cannot be shown";
            break;
        case Damage::Order:
            why = "its scores are out of order";
            break;
        }
        // Every reason shares one frame, so Damage::Order reads "damaged: its scores are out of
        // order; the game starts it anew".
        return std::string("damaged: ") + why + "; the game starts it anew";
    }
};

} // namespace

const std::error_category& damageCategory() {
    // A function-local static gives one category object for the whole program, so codes from
    // make_error_code always compare by the same category.
    static const DamageCategory category;
    return category;
}

} // namespace ruftaslot::files
