// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_dialogs.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace ruftaslot::toolkit::qt {

namespace {

using wagering::Answer;
using wagering::Buttons;

// The game's texts break lines with CR LF.
QString shownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// The text as a screen reader says it: rules drawn with "_" or "-" say nothing.
QString spokenText(const QString& shown) {
    QStringList lines = shown.split(QChar('\n'));
    lines.removeIf([](const QString& line) {
        const QString bare = line.trimmed();
        return !bare.isEmpty() && bare.count(QChar('_')) + bare.count(QChar('-')) == bare.size();
    });
    return lines.join(QChar('\n'));
}

void makeModal(QDialog& dialog) {
    dialog.setWindowModality(dialog.parentWidget() != nullptr ? Qt::WindowModal
                                                              : Qt::ApplicationModal);
}

} // namespace

Answer QtDialogs::message(const std::string& text, const std::string& title, Buttons buttons) {
    QMessageBox box(m_owner ? m_owner() : nullptr);
    makeModal(box);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(shownText(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(text));
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setAccessibleName(spokenText(label->text()));
    }
    if (buttons != Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? QMessageBox::No
                                                                : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

std::string QtDialogs::input(const std::string& prompt, const std::string& title,
                             const std::string& defaultText) {
    QInputDialog dialog(m_owner ? m_owner() : nullptr);
    makeModal(dialog);
    dialog.setWindowTitle(shownText(title));
    dialog.setLabelText(shownText(prompt));
    // A long prompt wraps, so the box stays over the game instead of across the desktop.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        label->setWordWrap(true);
    }
    dialog.setTextValue(QString::fromStdString(defaultText));
    // A screen reader names the box to type in by its prompt, which it reads nowhere else.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setAccessibleName(spokenText(shownText(prompt)));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue().toStdString();
}

} // namespace ruftaslot::toolkit::qt
