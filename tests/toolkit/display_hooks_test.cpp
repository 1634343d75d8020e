// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/frm_greeting.h"
#include "forms/frm_pay.h"
#include "forms/frm_ruftaslot.h"
#include "support/manual_clock.h"
#include "toolkit/screen.h"

#include <gtest/gtest.h>

#include <set>

namespace ruftaslot::toolkit {
namespace {

// In each row, a single ampersand marks the next character as the key and a doubled one shows as a
// literal "&". For "A&&B &Go" the shown text is "A&B Go", the key is lowercase 'g', and it sits at
// index 4. A trailing or doubled ampersand gives no key, and the index is -1.
TEST(AccessKey, CaptionsMarkTheirKeyWithAnAmpersand) {
    const struct {
        const char* caption;
        char key;
        const char* shown;
        int index;
    } kCases[] = {
        {"&PULL", 'p', "PULL", 0},
        {"e&Xit", 'x', "eXit", 1},
        {"Hold", 0, "Hold", -1},
        {"Fish && Chips", 0, "Fish & Chips", -1},
        {"A&&B &Go", 'g', "A&B Go", 4},
        {"trailing&", 0, "trailing&", -1},
        {"", 0, "", -1},
    };
    for (const auto& row : kCases) {
        // The index starts at -2 so the check proves that displayCaption writes -1 itself when
        // there is no key.
        int index = -2;
        EXPECT_EQ(accessKey(row.caption), row.key) << row.caption;
        EXPECT_EQ(displayCaption(row.caption, &index), row.shown) << row.caption;
        EXPECT_EQ(index, row.index) << row.caption;
    }
}

// Members are built in declaration order, so the clock exists before the screen and the screen
// exists before the three forms that take it.
struct Windows {
    testing::ManualClock clock;
    Screen screen{clock};
    forms::FrmGreeting greeting{screen};
    forms::FrmRuftaSlot machine{screen};
    forms::FrmPay pay{screen};
};

// The Done button counts as the cancel button only while its form is loaded, the button is enabled
// and the form's input is not blocked.
TEST(CancelButton, EscFindsTheDoneButtonOnlyWhileItWouldTakeTheClick) {
    Windows w;
    EXPECT_EQ(w.pay.cancelButton(), nullptr); // not loaded
    w.pay.load();
    EXPECT_EQ(w.pay.cancelButton(), w.pay.Command1);
    w.pay.Command1->setEnabled(false);
    EXPECT_EQ(w.pay.cancelButton(), nullptr);
    w.pay.Command1->setEnabled(true);
    w.pay.setInputBlocked(true);
    EXPECT_EQ(w.pay.cancelButton(), nullptr);
    w.machine.load();
    EXPECT_EQ(w.machine.cancelButton(), nullptr); // the machine window has none
}

// Showing a form that is already on screen moves it to the back of forms(), where the front window
// is. It is not added a second time, so the count stays at three.
TEST(Stacking, TheFormShownLastIsInFront) {
    Windows w;
    w.greeting.show();
    w.machine.show();
    ASSERT_EQ(w.screen.forms().back(), &w.machine);
    w.pay.show();
    EXPECT_EQ(w.screen.forms().back(), &w.pay);
    w.greeting.show();
    EXPECT_EQ(w.screen.forms().back(), &w.greeting);
    EXPECT_EQ(w.screen.forms().size(), 3U);
}

// added mirrors the screen: formRemoved erases the entry, so an empty set means every form it saw
// has gone.
struct Recorder : ControlObserver, ScreenObserver {
    std::set<const Control*> changed;
    std::set<const Form*> added;
    void controlChanged(Control& control) override { changed.insert(&control); }
    void formAdded(Form& form) override { added.insert(&form); }
    void formRemoved(Form& form) override { added.erase(&form); }
};

// The form is reported when it is constructed, before load. Leaving the inner scope destroys it
// and reports its removal.
TEST(Observers, AFormObserverSeesEveryControlAndTheScreenEveryForm) {
    testing::ManualClock clock;
    Screen screen{clock};
    Recorder recorder;
    screen.setObserver(&recorder);
    {
        forms::FrmRuftaSlot machine{screen};
        EXPECT_EQ(recorder.added.count(&machine), 1U);
        machine.setControlObserver(&recorder);
        machine.load();
        // Loading alone must report every control of the form as changed.
        for (const auto& control : machine.controls()) {
            EXPECT_EQ(recorder.changed.count(control.get()), 1U) << control->name();
        }
    }
    EXPECT_TRUE(recorder.added.empty());
}

} // namespace
} // namespace ruftaslot::toolkit

namespace ruftaslot::toolkit {
namespace {

TEST(FrameSize, DesignedClientAreasFitTheirControlsAndTheMachineSizeIsTheWindows) {
    Windows w;
    w.greeting.load();
    w.pay.load();
    w.machine.load();
    EXPECT_EQ(w.greeting.clientWidth(), 6690);
    EXPECT_EQ(w.greeting.clientHeight(), 4140);
    EXPECT_EQ(w.pay.clientHeight(), 5880);
    // The payout table's Done button lies wholly inside the client area.
    EXPECT_LE(w.pay.Command1->top() + w.pay.Command1->height(), w.pay.clientHeight());
    EXPECT_EQ(w.machine.width(), 9720);
    EXPECT_EQ(w.machine.height(), 6900);
    // The client height is the outer height less three fixed amounts: 6900 - 90 - 270 - 285 =
    // 6255.
    EXPECT_EQ(w.machine.clientHeight(), 6900 - 90 - 270 - 285);
}

} // namespace
} // namespace ruftaslot::toolkit
