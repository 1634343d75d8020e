// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/frm_greeting.h"

#include "forms/design.h"

#include <iterator>

namespace ruftaslot::forms {

namespace {

using toolkit::Alignment;
using enum toolkit::ControlKind;

// Front to back.
constexpr ControlDesign kLayout[] = {
    {.name = "Frame1",
     .kind = Frame,
     .left = 900,
     .top = 750,
     .width = 4785,
     .height = 2835,
     .caption = "Registered Player List For RuftaSlot",
     .back = 0x0000FF,
     .fore = 0xFFFF00,
     .fontPoints = 12,
     .bold = true,
     .visible = false},
    {.name = "File1",
     .kind = FileList,
     .container = "Frame1",
     .left = 270,
     .top = 465,
     .width = 2085,
     .height = 1815,
     .visible = false,
     .accessibleName = "Registered players",
     .tabIndex = 3},
    {.name = "Command4",
     .kind = Button,
     .container = "Frame1",
     .left = 2700,
     .top = 465,
     .width = 1755,
     .height = 405,
     .caption = "Add New Player",
     .visible = false,
     .tabIndex = 4},
    {.name = "Command5",
     .kind = Button,
     .container = "Frame1",
     .left = 2700,
     .top = 885,
     .width = 1755,
     .height = 405,
     .caption = "Remove Player",
     .visible = false,
     .tabIndex = 5},
    {.name = "Command6",
     .kind = Button,
     .container = "Frame1",
     .left = 2715,
     .top = 1305,
     .width = 1755,
     .height = 1020,
     .caption = "Play",
     .fontPoints = 18,
     .bold = true,
     .visible = false,
     .tabIndex = 6},
    {.name = "Text2",
     .kind = TextBox,
     .container = "Frame1",
     .left = 285,
     .top = 2415,
     .width = 2070,
     .height = 315,
     .back = 0xFFFFFF,
     .visible = false,
     .enabled = false,
     .accessibleName = "Selected player",
     .tabIndex = 7},
    {.name = "Command2",
     .kind = Button,
     .left = 2400,
     .top = 3360,
     .width = 1695,
     .height = 495,
     .caption = "Ex&it",
     .tabIndex = 1},
    {.name = "Command1",
     .kind = Button,
     .left = 600,
     .top = 3360,
     .width = 1575,
     .height = 495,
     .caption = "&Accept",
     .tabIndex = 0},
    {.name = "Text1",
     .kind = TextBox,
     .left = 600,
     .top = 1320,
     .width = 5535,
     .height = 1935,
     .back = 0x0000C0,
     .fore = 0xFFFF00,
     .accessibleName = "Notice",
     .tabIndex = 2},
    {.name = "Label2",
     .left = 240,
     .top = 720,
     .width = 6015,
     .height = 495,
     .caption = "This software was designed for true 32 bit colour mode and those using 256 "
                "mode will not experience the full look of the game. ",
     .back = 0x000080,
     .fore = 0xFFFF00},
    {.name = "Label1",
     .left = 120,
     .top = 120,
     .width = 6375,
     .height = 3855,
     .caption = "RuftaSlot",
     .back = 0x000080,
     .fore = 0xFF0000,
     .border = true,
     .alignment = Alignment::Centre,
     .fontPoints = 24,
     .bold = true},
};

// static_cast does not check the type, so the name must be a row of kLayout whose kind creates a
// T.
template <class T> T* get(toolkit::Form& form, const char* name) {
    return static_cast<T*>(form.find(name));
}

} // namespace

// Builds the controls from kLayout and caches a typed pointer to each one in its member. It then
// runs applyDesign for the settings the table has no field for. Frame1 and everything inside it
// start hidden, so the player roster is not seen until other code shows them.
FrmGreeting::FrmGreeting(toolkit::Screen& screen) : Form(screen, "FrmGreeting") {
    // Frame1 comes first in kLayout, so it already exists when File1, Command4 to Command6 and
    // Text2 look it up as their container.
    createControls(*this, std::begin(kLayout), std::end(kLayout));
    Frame1 = get<toolkit::Frame>(*this, "Frame1");
    File1 = get<toolkit::FileList>(*this, "File1");
    Command4 = get<toolkit::Button>(*this, "Command4");
    Command5 = get<toolkit::Button>(*this, "Command5");
    Command6 = get<toolkit::Button>(*this, "Command6");
    Text2 = get<toolkit::TextBox>(*this, "Text2");
    Command2 = get<toolkit::Button>(*this, "Command2");
    Command1 = get<toolkit::Button>(*this, "Command1");
    Text1 = get<toolkit::TextBox>(*this, "Text1");
    Label2 = get<toolkit::Label>(*this, "Label2");
    Label1 = get<toolkit::Label>(*this, "Label1");
    // This must run after the members are set, since applyDesign dereferences Text1 and File1.
    applyDesign();
}

// Repeats the table pass, which resets every property, and then sets what the table cannot hold.
// Calling it again therefore restores the whole window as designed.
void FrmGreeting::applyDesign() {
    forms::applyDesign(*this, std::begin(kLayout), std::end(kLayout));
    // The notice in Text1 scrolls vertically over several lines and cannot be edited.
    Text1->setMultiLine(true);
    Text1->setVerticalScrollBar(true);
    Text1->setLocked(true);
    // The roster lists only files ending in .rft, the player file extension of records.h.
    File1->setPattern("*.rft");
    // The window's title and background colour are set here rather than coming from the layout
    // table.
    setCaption("RuftaSlot v1.02");
    setBackColor(toolkit::Color{0x0000C0});
    // Fixed border with no minimise or maximise button, but with the control box, and shown in the
    // taskbar.
    setFrame({.fixedBorder = true,
              .minButton = false,
              .maxButton = false,
              .controlBox = true,
              .showInTaskbar = true});
    // Place of the window in twips; the size is given next, as a client area.
    move(1140, 1515);
    // The designer keeps the size of the client area.
    resizeClient(6690, 4140);
}

} // namespace ruftaslot::forms
