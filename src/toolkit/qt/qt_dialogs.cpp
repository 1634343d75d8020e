#include "toolkit/qt/qt_dialogs.h"

#include "toolkit/qt/painting.h"

#include <QInputDialog>
#include <QMessageBox>

namespace ruftaslot::toolkit::qt {

namespace {

QString fromText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace

Answer QtDialogs::message(const std::string& text, const std::string& title, Buttons buttons) {
    QMessageBox box(m_parent);
    box.setFont(chromeFont(false, m_scale));
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(fromText(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(fromText(text));
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

std::string QtDialogs::input(const std::string& prompt, const std::string& title,
                             const std::string& defaultText) {
    QInputDialog dialog(m_parent);
    dialog.setFont(chromeFont(false, m_scale));
    dialog.setWindowTitle(fromText(title));
    dialog.setLabelText(fromText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultText));
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue().toStdString();
}

} // namespace ruftaslot::toolkit::qt
