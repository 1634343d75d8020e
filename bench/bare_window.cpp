// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt window that stays open, as large as the machine window and at the scale the
// game chooses: what the program's memory is measured against (scripts/measure_sound.py).
#include "forms/frm_ruftaslot.h"
#include "toolkit/qt/qt_scale.h"

#include <QApplication>
#include <QWidget>

int main(int, char* argv[]) {
    const QSize size = ruftaslot::toolkit::qt::windowInside(ruftaslot::forms::kMachineWidth,
                                                            ruftaslot::forms::kMachineHeight);
    ruftaslot::toolkit::qt::applyGameScale(argv[0], size);
    int argc = 1;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    // The machine window less its border and title bar: its client area and menu bar.
    window.setFixedSize(size);
    window.show();
    return QApplication::exec();
}
