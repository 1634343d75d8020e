// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/payout_window.h"

#include "files/program_folders.h"
#include "forms/frm_pay.h"
#include "windows/machine_window.h"

#include <QAction>

namespace ruftaslot::windows {

namespace {

constexpr int kAboutContext = 280;

} // namespace

PayoutWindow::PayoutWindow(toolkit::Screen& screen, QRect desktop, toolkit::Pictures& pictures,
                           toolkit::HelpViewer& help, MachineWindow& machine)
    : GameWindow(forms::kFrmPay, screen, desktop), Picture1(controls().get<Painted>("Picture1")),
      Command1(controls().get<Button>("Command1")), m_machine(machine), m_pictures(pictures),
      m_commonDialog1(help) {
    owner = [this] { return &m_machine; };
    m_machine.Image3->onMouseMove = [this] { openTable(); };
    // Enter or Space on the small table, which is in the Tab order, opens it too.
    m_machine.Image3->onClick = [this] { openTable(); };
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (accepts(Command1)) {
            m_machine.setWindowEnabled(true);
            unload();
        }
    });
    connect(m_machine.mnuabout, &QAction::triggered, this, [this] {
        if (m_machine.takesInput()) {
            m_commonDialog1.helpFile = files::kHelpFile;
            m_commonDialog1.helpContext = kAboutContext;
            m_commonDialog1.helpCommand = toolkit::HelpDialog::kHelpContext;
            m_commonDialog1.showHelp();
        }
    });
    connect(m_machine.mnumhelp, &QAction::triggered, this, [this] {
        if (m_machine.takesInput()) {
            m_commonDialog1.helpFile = files::kHelpFile;
            m_commonDialog1.helpCommand = toolkit::HelpDialog::kHelpContents;
            m_commonDialog1.showHelp();
        }
    });
}

void PayoutWindow::openTable() {
    if (!m_machine.accepts(m_machine.Image3)) {
        return;
    }
    m_machine.setWindowEnabled(false);
    open();
}

void PayoutWindow::Form_Load() {
    // A missing table leaves the picture box empty.
    if (auto picture = m_pictures.load("payout.dat")) {
        Picture1->setPicture(std::move(picture), "payout.dat");
    }
}

// However the table closes, the machine window takes input again.
void PayoutWindow::Form_Unload() { m_machine.setWindowEnabled(true); }

} // namespace ruftaslot::windows
