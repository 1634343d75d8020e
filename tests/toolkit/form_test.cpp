// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/frm_greeting.h"
#include "forms/frm_ruftaslot.h"
#include "support/manual_clock.h"
#include "toolkit/file_list.h"
#include "toolkit/screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ruftaslot::toolkit {
namespace {

// Construction runs in member order: clock, then screen, then the machine form.
struct Machine {
    testing::ManualClock clock;
    Screen screen{clock};
    forms::FrmRuftaSlot form{screen};
};

// Each value changed here must return to its designed value after the unload and reload.
TEST(Form, EachLoadStartsFromTheDesign) {
    Machine m;
    m.form.load();
    m.form.Image4->setVisible(true);
    m.form.Label8->setCaption(" 250");
    m.form.Command1->setEnabled(true);
    m.form.unload();
    m.form.load();
    EXPECT_FALSE(m.form.Image4->visible());
    EXPECT_EQ(m.form.Label8->caption(), "0");
    EXPECT_FALSE(m.form.Command1->enabled());
    EXPECT_EQ(m.form.Timer1->interval(), 250);
    EXPECT_EQ(m.form.Timer2->interval(), 0);
}

// Each blocking condition is undone before the next is set, so each failed click tests one cause:
// blocked input, a disabled form, then a hidden container.
TEST(Form, ClicksReachOnlyEnabledVisibleControlsOfAFormThatTakesInput) {
    Machine m;
    int clicks = 0;
    m.form.Command3->onClick = [&] { ++clicks; };
    m.form.load();
    m.form.Command3->userClick();
    EXPECT_EQ(clicks, 1);
    m.form.setInputBlocked(true);
    m.form.Command3->userClick();
    m.form.setInputBlocked(false);
    m.form.setEnabled(false);
    m.form.Command3->userClick();
    m.form.setEnabled(true);
    m.form.Picture3->setVisible(false); // its container
    m.form.Command3->userClick();
    EXPECT_EQ(clicks, 1);
}

// The close box is ignored while input is blocked and while the form is disabled. The third
// userClose unloads the form, and the explicit unload after it must not run the handler again, so
// the count stays at one.
TEST(Form, UnloadRunsItsHandlerOnceAndTheCloseBoxRespectsBlockedInput) {
    Machine m;
    int unloads = 0;
    m.form.onUnload = [&] { ++unloads; };
    m.form.load();
    m.form.setInputBlocked(true);
    m.form.userClose();
    EXPECT_TRUE(m.form.loaded());
    m.form.setInputBlocked(false);
    m.form.setEnabled(false); // as while the payout table holds it
    m.form.userClose();
    EXPECT_TRUE(m.form.loaded());
    m.form.setEnabled(true);
    m.form.userClose();
    m.form.unload();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(m.form.loaded());
}

TEST(Form, MachineWindowHasItsMenusAndAutoSizingReels) {
    Machine m;
    ASSERT_EQ(m.form.menus().size(), 2U);
    EXPECT_EQ(m.form.menus()[0]->items()[0]->caption(), "e&Xit");
    EXPECT_EQ(m.form.mnumhelp->caption(), "&Help");
    // The reel auto-sizes to its picture: a height of 3174 pixels gives 3174 × 15 = 47610.
    m.form.Picture1[0]->setPicture(std::make_shared<const Picture>("strip-a", 78, 3174), "strip-a");
    EXPECT_EQ(m.form.Picture1[0]->height(), 47610);
    EXPECT_EQ(m.form.Command2[2]->container(), m.form.Picture3);
}

// The directory is wiped first so files left by an earlier run cannot change the list. sub.rft is
// a directory, and Reel.rfm and dave.rftx do not match, so they are left out. Alice.RFT matches
// regardless of case and sorts ahead of bob.rft because case is ignored.
TEST(FileList, ListsMatchingFilesSortedWithoutRegardToCase) {
    const auto dir = std::filesystem::temp_directory_path() / "ruftaslot-file-list-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sub.rft");
    for (const char* name : {"bob.rft", "Alice.RFT", "carl.rft", "Reel.rfm", "dave.rftx"}) {
        std::ofstream(dir / name) << "x";
    }
    testing::ManualClock clock;
    Screen screen{clock};
    forms::FrmGreeting greeting{screen};
    greeting.File1->setPath(dir.string());
    EXPECT_EQ(greeting.File1->items(),
              (std::vector<std::string>{"Alice.RFT", "bob.rft", "carl.rft"}));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace ruftaslot::toolkit
