// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/control.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <memory>

class QWidget;

namespace ruftaslot::toolkit::qt {

QColor toQColor(Color color);
// The face of a control's font: "MS Sans Serif" becomes DejaVu Sans, sized in
// points at 96 dots per inch of the game's pixels.
QFont controlFont(const Font& font);
// Twips to the game's pixels (15 to a pixel).
int pixels(int twips);
// A caption's text with CR LF line breaks as Qt shows them.
QString shownText(const std::string& text);

// Gives the painted controls (pictures, images, lines) their roles for screen
// readers; call once before any window is made.
void installAccessibility();

// One control shown as a Qt widget: the label, button, picture box, image, line,
// frame, text box or file list its kind calls for, kept in step with the control
// by sync(), and passing the user's clicks, keys and mouse movements to the
// control's user* calls. Timers have none.
class BoundControl {
public:
    virtual ~BoundControl() = default;
    // Makes the widget as a child of parent; nullptr for a control that shows nothing.
    static std::unique_ptr<BoundControl> create(Control& control, QWidget* parent);

    Control& control() const { return m_control; }
    QWidget* widget() const { return m_widget; }
    // Applies every property of the control that changed since the last call.
    void sync();

protected:
    BoundControl(Control& control, QWidget* widget);
    virtual void syncContent() {}

private:
    void syncAccessibility();
    void syncFocus();

    Control& m_control;
    QWidget* m_widget;
    // The widget's own focus policy, for when the control is in the Tab order.
    Qt::FocusPolicy m_focusPolicy;
    QRect m_geometry{0, 0, -1, -1};
    int m_visible = -1;
    int m_enabled = -1;
    std::string m_caption;
    std::string m_name;
    std::string m_description;
    bool m_accessibilitySet = false;
};

} // namespace ruftaslot::toolkit::qt
