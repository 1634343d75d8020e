/*
 * Builds the main slot-machine window from the kLayout table. The constructor creates every row,
 * caches a typed pointer per control, adds the Game and Help menus, then calls applyDesign.
 * applyDesign re-applies the table and sets caption, background, frame buttons, place and size.
 * The four reels are picture boxes 47610 twips tall whose tops are all kReelTop. Picture2, 4, 5
 * and 7 come earlier in the table, so they lie in front of the reels and leave visible only the
 * area from 1185 to 5670 across and from 1245 to 4860 down. Controls named like "Command2(1)" form
 * indexed sets that are looked up with indexed.
 */
#include "forms/frm_ruftaslot.h"

#include "forms/design.h"

#include <iterator>
#include <string>

namespace ruftaslot::forms {

namespace {

using toolkit::Alignment;
using enum toolkit::ControlKind;

// The four reel rows share this top with the class constant, so code using kDesignReelTop and the
// layout agree.
constexpr int kReelTop = FrmRuftaSlot::kDesignReelTop;

// Front to back; picture boxes and buttons lie in front of every label, image and line.
constexpr ControlDesign kLayout[] = {
    {.name = "Command1",
     .kind = Button,
     .left = 4440,
     .top = 5595,
     .width = 1395,
     .height = 465,
     .caption = "&PULL",
     .fontPoints = 12,
     .bold = true,
     .enabled = false},
    {.name = "Picture3",
     .kind = PictureBox,
     .left = 750,
     .top = 5190,
     .width = 5235,
     .height = 3120},
    {.name = "Command5",
     .kind = Button,
     .container = "Picture3",
     .left = 195,
     .top = 405,
     .width = 1710,
     .height = 465,
     .caption = "&MaxBET",
     .fontPoints = 12,
     .bold = true},
    {.name = "Command3",
     .kind = Button,
     .container = "Picture3",
     .left = 1995,
     .top = 405,
     .width = 1620,
     .height = 465,
     .caption = "&BET",
     .fontPoints = 12,
     .bold = true},
    {.name = "Command2(0)",
     .kind = Button,
     .container = "Picture3",
     .left = 360,
     .top = 45,
     .width = 1005,
     .height = 315,
     .caption = "Hold",
     .visible = false},
    {.name = "Command2(1)",
     .kind = Button,
     .container = "Picture3",
     .left = 1545,
     .top = 45,
     .width = 1005,
     .height = 315,
     .caption = "Hold",
     .visible = false},
    {.name = "Command2(2)",
     .kind = Button,
     .container = "Picture3",
     .left = 2745,
     .top = 45,
     .width = 1005,
     .height = 315,
     .caption = "Hold",
     .visible = false},
    {.name = "Command2(3)",
     .kind = Button,
     .container = "Picture3",
     .left = 3915,
     .top = 45,
     .width = 1005,
     .height = 315,
     .caption = "Hold",
     .visible = false},
    {.name = "Picture7",
     .kind = PictureBox,
     .left = 750,
     .top = 4860,
     .width = 5235,
     .height = 495},
    {.name = "Picture6", .kind = PictureBox, .left = 705, .top = 0, .width = 5295, .height = 795},
    {.name = "Picture2", .kind = PictureBox, .left = 750, .top = 750, .width = 5235, .height = 495},
    {.name = "Picture1(3)",
     .kind = PictureBox,
     .left = 4590,
     .top = kReelTop,
     .width = 1170,
     .height = 47610,
     .autoSize = true},
    {.name = "Picture1(2)",
     .kind = PictureBox,
     .left = 3420,
     .top = kReelTop,
     .width = 1170,
     .height = 47610,
     .autoSize = true},
    {.name = "Picture1(1)",
     .kind = PictureBox,
     .left = 2250,
     .top = kReelTop,
     .width = 1170,
     .height = 47610,
     .autoSize = true},
    {.name = "Picture1(0)",
     .kind = PictureBox,
     .left = 1080,
     .top = kReelTop,
     .width = 1170,
     .height = 47610,
     .autoSize = true},
    {.name = "Picture4", .kind = PictureBox, .left = 750, .top = 780, .width = 435, .height = 4395},
    {.name = "Picture5",
     .kind = PictureBox,
     .left = 5670,
     .top = 780,
     .width = 375,
     .height = 4395},
    {.name = "Label16",
     .left = 5985,
     .top = 210,
     .width = 3120,
     .height = 300,
     .back = 0x000080,
     .fore = 0x00FFFF,
     .border = true,
     .alignment = Alignment::Centre},
    {.name = "Label15",
     .left = 2130,
     .top = 3870,
     .width = 2550,
     .height = 495,
     .caption = "Your Bankrupt",
     .back = 0xFFFF00,
     .fore = 0xFF0000,
     .border = true,
     .alignment = Alignment::Centre,
     .autoSize = true,
     .fontPoints = 18,
     .bold = true},
    {.name = "Image4",
     .kind = Image,
     .left = 1020,
     .top = 1305,
     .width = 525,
     .height = 780,
     .visible = false,
     .stretch = true},
    {.name = "Label21",
     .left = 6840,
     .top = 5805,
     .width = 1035,
     .height = 195,
     .caption = "Your Loan",
     .fore = 0x0000FF,
     .transparent = true,
     .fontPoints = 8.25,
     .bold = true},
    {.name = "Label20",
     .left = 6825,
     .top = 5565,
     .width = 1035,
     .height = 195,
     .caption = "Total Wins",
     .fore = 0xFFFF00,
     .transparent = true,
     .fontPoints = 8.25,
     .bold = true},
    {.name = "Label19",
     .left = 6825,
     .top = 5295,
     .width = 1035,
     .height = 195,
     .caption = "Total Bets",
     .fore = 0xFFFF00,
     .transparent = true,
     .fontPoints = 8.25,
     .bold = true},
    {.name = "Label18",
     .left = 6825,
     .top = 5040,
     .width = 1035,
     .height = 195,
     .caption = "Your Hit Rate",
     .fore = 0xFFFF00,
     .transparent = true,
     .fontPoints = 8.25,
     .bold = true},
    {.name = "Label17",
     .left = 8205,
     .top = 4995,
     .width = 510,
     .height = 255,
     .caption = "0",
     .back = 0x000080,
     .fore = 0x00FFFF,
     .border = true,
     .alignment = Alignment::Right},
    {.name = "Label13",
     .left = 7920,
     .top = 5775,
     .width = 795,
     .height = 255,
     .caption = "0",
     .back = 0x800000,
     .fore = 0xFF0000,
     .border = true,
     .alignment = Alignment::Right},
    {.name = "Label12",
     .left = 7920,
     .top = 5520,
     .width = 795,
     .height = 255,
     .caption = "0",
     .back = 0x008000,
     .fore = 0x00FF00,
     .border = true,
     .alignment = Alignment::Right},
    {.name = "Label11",
     .left = 7920,
     .top = 5280,
     .width = 795,
     .height = 255,
     .caption = "0",
     .back = 0x008000,
     .fore = 0x00FF00,
     .border = true,
     .alignment = Alignment::Right},
    {.name = "Label10",
     .left = 6720,
     .top = 4920,
     .width = 2160,
     .height = 1140,
     .fore = 0x0000FF,
     .transparent = true,
     .border = true},
    {.name = "Label9",
     .left = 6630,
     .top = 4815,
     .width = 2355,
     .height = 1350,
     .fore = 0xFFFFFF,
     .transparent = true,
     .border = true},
    {.name = "Image3",
     .kind = Image,
     .left = 6630,
     .top = 3270,
     .width = 2355,
     .height = 1515,
     .border = true,
     .stretch = true},
    {.name = "Image2(1)",
     .kind = Image,
     .left = 6000,
     .top = 1050,
     .width = 600,
     .height = 1320,
     .stretch = true},
    {.name = "Line2", .kind = Line, .left = 6855, .top = 2715, .width = 7470, .height = 2715},
    {.name = "Line1", .kind = Line, .left = 7800, .top = 2715, .width = 8625, .height = 2715},
    {.name = "Label8",
     .left = 7800,
     .top = 2745,
     .width = 975,
     .height = 330,
     .caption = "0",
     .back = 0x808000,
     .fore = 0xFFFF00,
     .border = true,
     .alignment = Alignment::Centre,
     .fontPoints = 12,
     .bold = true},
    {.name = "Label7",
     .left = 7005,
     .top = 2730,
     .width = 345,
     .height = 345,
     .caption = "0",
     .back = 0x808000,
     .fore = 0xFFFF00,
     .border = true,
     .alignment = Alignment::Centre,
     .fontPoints = 12,
     .bold = true},
    {.name = "Label6",
     .left = 7710,
     .top = 2490,
     .width = 1140,
     .height = 660,
     .caption = "Bank",
     .fore = 0xFF0000,
     .transparent = true,
     .border = true,
     .alignment = Alignment::Centre,
     .fontPoints = 8.25,
     .bold = true},
    {.name = "Label5",
     .left = 6780,
     .top = 2490,
     .width = 795,
     .height = 660,
     .caption = "Bet",
     .fore = 0xFF0000,
     .transparent = true,
     .border = true,
     .alignment = Alignment::Centre,
     .fontPoints = 8.25,
     .bold = true},
    {.name = "Label4",
     .left = 6630,
     .top = 2400,
     .width = 2370,
     .height = 855,
     .back = 0x808080,
     .fore = 0xFF8000,
     .border = true,
     .fontPoints = 8.25,
     .bold = true},
    {.name = "Label3",
     .left = 7980,
     .top = 810,
     .width = 990,
     .height = 495,
     .caption = "0",
     .back = 0x800000,
     .fore = 0xC00000,
     .border = true,
     .alignment = Alignment::Centre,
     .fontPoints = 13.5,
     .bold = true},
    {.name = "Label2",
     .left = 6615,
     .top = 810,
     .width = 1215,
     .height = 495,
     .caption = "Winner",
     .back = 0x008000,
     .fore = 0x008000,
     .border = true,
     .alignment = Alignment::Centre,
     .fontPoints = 13.5,
     .bold = true},
    {.name = "Label1",
     .left = 6615,
     .top = 1380,
     .width = 2370,
     .height = 960,
     .caption = "RuftaSoft SlotMachine",
     .back = 0x0000C0,
     .fore = 0x00FFFF,
     .border = true,
     .alignment = Alignment::Centre,
     .fontPoints = 18,
     .bold = true},
    {.name = "Image2(0)",
     .kind = Image,
     .left = 6045,
     .top = 2235,
     .width = 555,
     .height = 1410,
     .stretch = true},
    {.name = "Image2(2)",
     .kind = Image,
     .left = 6045,
     .top = 3495,
     .width = 555,
     .height = 1440,
     .stretch = true},
    {.name = "Image1", .kind = Image, .left = 0, .top = 0, .width = 450, .height = 1035},
    {.name = "Timer1", .kind = Timer, .interval = 250},
    {.name = "Timer2", .kind = Timer, .interval = 0},
};

// static_cast does not check the type, so the name must be a row of kLayout whose kind creates a
// T.
template <class T> T* get(toolkit::Form& form, const std::string& name) {
    return static_cast<T*>(form.find(name));
}

// Builds the name of a member of an indexed set: indexed("Picture1", 2) gives "Picture1(2)", the
// row for the third reel.
std::string indexed(const char* name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

} // namespace

// Every member is found by the exact name of its row, so renaming a row requires renaming its
// lookup here too.
FrmRuftaSlot::FrmRuftaSlot(toolkit::Screen& screen) : Form(screen, "frmRuftaSlot") {
    // Picture3 precedes Command5, Command3 and the four Hold buttons in the table, so it exists as
    // their container when they are created.
    createControls(*this, std::begin(kLayout), std::end(kLayout));
    Command1 = get<toolkit::Button>(*this, "Command1");
    Picture3 = get<toolkit::PictureBox>(*this, "Picture3");
    Command5 = get<toolkit::Button>(*this, "Command5");
    Command3 = get<toolkit::Button>(*this, "Command3");
    // Hold buttons and reels both run 0 to 3, from left to right. Reel i is at left 1080 + 1170 ×
    // i, and Hold button i sits above it inside Picture3.
    for (int i = 0; i < 4; ++i) {
        Command2[static_cast<std::size_t>(i)] = get<toolkit::Button>(*this, indexed("Command2", i));
        Picture1[static_cast<std::size_t>(i)] =
            get<toolkit::PictureBox>(*this, indexed("Picture1", i));
    }
    // Image2 has three rows, (0) to (2). The table lists (1) before (0) and (2), but lookup by
    // name does not depend on that order.
    for (int i = 0; i < 3; ++i) {
        Image2[static_cast<std::size_t>(i)] = get<toolkit::Image>(*this, indexed("Image2", i));
    }
    Picture7 = get<toolkit::PictureBox>(*this, "Picture7");
    Picture6 = get<toolkit::PictureBox>(*this, "Picture6");
    Picture2 = get<toolkit::PictureBox>(*this, "Picture2");
    Picture4 = get<toolkit::PictureBox>(*this, "Picture4");
    Picture5 = get<toolkit::PictureBox>(*this, "Picture5");
    Label16 = get<toolkit::Label>(*this, "Label16");
    Label15 = get<toolkit::Label>(*this, "Label15");
    Image4 = get<toolkit::Image>(*this, "Image4");
    Label21 = get<toolkit::Label>(*this, "Label21");
    Label20 = get<toolkit::Label>(*this, "Label20");
    Label19 = get<toolkit::Label>(*this, "Label19");
    Label18 = get<toolkit::Label>(*this, "Label18");
    // Label17, 11, 12 and 13 are the figure boxes showing "0", placed beside the captions Your Hit
    // Rate, Total Bets, Total Wins and Your Loan (Label18 to 21).
    Label17 = get<toolkit::Label>(*this, "Label17");
    Label13 = get<toolkit::Label>(*this, "Label13");
    Label12 = get<toolkit::Label>(*this, "Label12");
    Label11 = get<toolkit::Label>(*this, "Label11");
    Label10 = get<toolkit::Label>(*this, "Label10");
    Label9 = get<toolkit::Label>(*this, "Label9");
    Image3 = get<toolkit::Image>(*this, "Image3");
    Line2 = get<toolkit::Line>(*this, "Line2");
    Line1 = get<toolkit::Line>(*this, "Line1");
    // Label8 lies inside the Bank box (Label6), and Label7 inside the Bet box (Label5). Label3
    // sits beside the Winner box (Label2).
    Label8 = get<toolkit::Label>(*this, "Label8");
    Label7 = get<toolkit::Label>(*this, "Label7");
    Label6 = get<toolkit::Label>(*this, "Label6");
    Label5 = get<toolkit::Label>(*this, "Label5");
    Label4 = get<toolkit::Label>(*this, "Label4");
    Label3 = get<toolkit::Label>(*this, "Label3");
    Label2 = get<toolkit::Label>(*this, "Label2");
    Label1 = get<toolkit::Label>(*this, "Label1");
    Image1 = get<toolkit::Image>(*this, "Image1");
    // Timer1's row has an interval of 250 ms; Timer2's row has 0.
    Timer1 = get<toolkit::Timer>(*this, "Timer1");
    Timer2 = get<toolkit::Timer>(*this, "Timer2");

    // Two titles, Game and Help, each with two entries added under it through the reference that
    // addMenu returns.
    mnugame = &addMenu("mnugame", "&Game");
    mnuexit = &mnugame->add("mnuexit", "e&Xit");
    mnunew = &mnugame->add("mnunew", "&New Player");
    mnuhelp = &addMenu("mnuhelp", "&Help");
    mnuabout = &mnuhelp->add("mnuabout", "&About");
    mnumhelp = &mnuhelp->add("mnumhelp", "&Help");

    // Runs last, after the menus exist, so the window settings it applies cover the finished form.
    applyDesign();
}

// Can be called again to restore every control and the window to their designed state.
void FrmRuftaSlot::applyDesign() {
    forms::applyDesign(*this, std::begin(kLayout), std::end(kLayout));
    setCaption("RuftaSlot");
    // Dark, so the transparent captions of the statistics panel read well.
    setBackColor(toolkit::Color{0x101028});
    // Fixed border with a minimise button but no maximise button, shown in the taskbar.
    setFrame({.fixedBorder = true,
              .minButton = true,
              .maxButton = false,
              .controlBox = true,
              .showInTaskbar = true});
    // Place and size come from the class's own constants rather than the table. Unlike the
    // greeting window, they are set with resize rather than resizeClient.
    move(kLeft, kTop);
    resize(kWidth, kHeight);
}

} // namespace ruftaslot::forms
