// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/payout_window.h"

#include "files/program_folders.h"

namespace ruftaslot::windows {

namespace {

constexpr int kAboutContext = 280;

} // namespace

PayoutWindow::PayoutWindow(toolkit::Screen& screen, toolkit::Pictures& pictures,
                           toolkit::HelpViewer& help, forms::FrmRuftaSlot& machine)
    : m_form(screen), m_machine(machine), m_pictures(pictures), m_commonDialog1(help) {
    m_machine.Image3->onMouseMove = [this] {
        m_machine.setEnabled(false);
        m_form.show();
    };
    // Enter or Space on the small table, which is in the Tab order, opens it too.
    m_machine.Image3->onClick = m_machine.Image3->onMouseMove;
    m_form.onLoad = [this] {
        // A missing table leaves the picture box empty.
        if (auto picture = m_pictures.load("payout.dat")) {
            m_form.Picture1->setPicture(std::move(picture), "payout.dat");
        }
    };
    m_form.Command1->onClick = [this] {
        m_machine.setEnabled(true);
        m_form.unload();
    };
    // However the table closes, the machine window takes input again.
    m_form.onUnload = [this] { m_machine.setEnabled(true); };

    m_machine.mnuabout->onClick = [this] {
        m_commonDialog1.helpFile = files::kHelpFile;
        m_commonDialog1.helpContext = kAboutContext;
        m_commonDialog1.helpCommand = toolkit::HelpDialog::kHelpContext;
        m_commonDialog1.showHelp();
    };
    m_machine.mnumhelp->onClick = [this] {
        m_commonDialog1.helpFile = files::kHelpFile;
        m_commonDialog1.helpCommand = toolkit::HelpDialog::kHelpContents;
        m_commonDialog1.showHelp();
    };
}

} // namespace ruftaslot::windows
