#include "windows/game.h"

namespace ruftaslot::windows {

namespace {

constexpr const char* kHelpFile = "rfthelp.hlp";
constexpr int kAboutContext = 280;

} // namespace

void Game::attachPayoutAndHelp() {
    m_machine.Image3->onMouseMove = [this] {
        m_machine.setEnabled(false);
        m_pay.show();
    };
    m_pay.onLoad = [this] {
        // A missing table leaves the picture box empty.
        if (auto picture = m_platform.pictures.load("payout.dat")) {
            m_pay.Picture1->setPicture(std::move(picture), "payout.dat");
        }
    };
    m_pay.Command1->onClick = [this] {
        m_machine.setEnabled(true);
        m_pay.unload();
    };
    // However the table closes, the machine window takes input again.
    m_pay.onUnload = [this] { m_machine.setEnabled(true); };

    m_machine.mnuabout->onClick = [this] {
        m_commonDialog1.helpFile = kHelpFile;
        m_commonDialog1.helpContext = kAboutContext;
        m_commonDialog1.helpCommand = toolkit::HelpDialog::kHelpContext;
        m_commonDialog1.showHelp();
    };
    m_machine.mnumhelp->onClick = [this] {
        m_commonDialog1.helpFile = kHelpFile;
        m_commonDialog1.helpCommand = toolkit::HelpDialog::kHelpContents;
        m_commonDialog1.showHelp();
    };
}

} // namespace ruftaslot::windows
