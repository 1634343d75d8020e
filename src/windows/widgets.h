// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"
#include "toolkit/picture.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ruftaslot::windows {

QColor toQColor(std::int64_t rgb);
// A control's font: DejaVu Sans, a little narrowed, sized in points at 96 dots per
// inch of the game's pixels.
QFont controlFont(double points, bool bold);
// Twips to the game's pixels (15 to a pixel).
int pixels(int twips);
// A caption's text with CR LF line breaks as Qt shows them.
QString shownText(const std::string& text);

// The object name of a game window's client area.
inline constexpr const char* kClientName = "client";

// Gives the painted controls and the game's windows their roles for screen readers;
// call once before any window is made.
void installAccessibility();

// A label as designed: colours, sunken border, alignment, size to its text. A
// single word wider than the label (a bank of ten digits) is shown whole in a
// smaller font.
class Label : public QLabel {
public:
    Label(const forms::ControlDesign& design, QWidget* parent);
    void applyDesign();
    // The caption as set, line breaks CR LF.
    const std::string& caption() const { return m_caption; }
    void setCaption(const std::string& caption);
    void setForeColor(QColor color);

private:
    void fitFigure();

    const forms::ControlDesign& m_design;
    std::string m_caption;
};

// A push button whose caption marks its access key with "&". Enter and Return press
// it, as Space does.
class Button : public QPushButton {
public:
    Button(const forms::ControlDesign& design, QWidget* parent);
    void applyDesign();
    bool cancel() const { return m_design.cancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const forms::ControlDesign& m_design;
};

// A picture box, image or line, painted from its picture and design. One in the Tab
// order is pressed by Enter or Space, and shows the focus as a dotted frame.
class Painted : public QWidget {
public:
    Painted(const forms::ControlDesign& design, QWidget* parent);
    void applyDesign();
    forms::Kind kind() const { return m_design.kind; }
    std::string_view name() const { return m_design.name; }

    // The picture shown, and the file or resource it came from ("" when none).
    const toolkit::PicturePtr& picture() const { return m_picture; }
    const std::string& pictureSource() const { return m_source; }
    void setPicture(toolkit::PicturePtr picture, std::string source);

    // The part of it a player can see, in its parent's pixels (a reel behind its
    // window); a screen reader is told of that part only. Empty for all of it.
    QRect visibleArea() const { return m_visibleArea; }
    void setVisibleArea(QRect area) { m_visibleArea = area; }

    // Shows the focus of `framed` (a transparent widget over it) as its own.
    void setFramed(QWidget* framed);

    // A click (press and release inside, or Enter or Space with the focus), and the
    // mouse moving over it.
    std::function<void()> onClick;
    std::function<void()> onMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintPictureBox(QPainter& painter, const QRect& exposed);
    void paintImage(QPainter& painter, const QRect& exposed);
    void paintLine(QPainter& painter);

    const forms::ControlDesign& m_design;
    toolkit::PicturePtr m_picture;
    std::string m_source;
    QRect m_visibleArea;
    QWidget* m_framed = nullptr;
};

// Says a sentence to a screen reader, politely and without taking the focus: a widget
// no one sees, whose accessible role is a notification, shown anew to the screen reader
// with each sentence (which it speaks after what it is saying).
class Herald : public QWidget {
public:
    explicit Herald(QWidget* parent);
    void say(const QString& sentence);
    // The last sentence said.
    const QString& said() const { return m_said; }

private:
    QString m_said;
};

// The list of the save folder's players: the regular files of a folder (links are not
// followed) that match "*.rft" and that the filter, when set, accepts, sorted by name
// without regard to case. Moving keys always select; Enter on an entry does what a
// double-click does.
class PlayerList : public QListWidget {
public:
    PlayerList(const forms::ControlDesign& design, QWidget* parent);
    void applyDesign();
    void setFilter(std::function<bool(const std::string&)> accepts) {
        m_accepts = std::move(accepts);
    }
    // Reads the folder again; nothing is selected after.
    void refresh(const std::string& folder = ".");
    const std::vector<std::string>& files() const { return m_files; }
    // The file of the entry selected, or "" when none is.
    std::string selectedFile() const;

    // A selection made by the player, and a double-click or Enter on an entry.
    std::function<void()> onClick;
    std::function<void()> onDblClick;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const forms::ControlDesign& m_design;
    std::vector<std::string> m_files;
    std::function<bool(const std::string&)> m_accepts;
    bool m_filling = false;
};

// Whether name matches a pattern of '*' and '?' wildcards, without regard to case.
bool matchesPattern(const std::string& name, const std::string& pattern);

// The widgets of a window, made from its layout table: each a child of its container
// or of `client`, stacked as the table lists them, in its Tab order, as designed.
class Controls {
public:
    Controls(std::span<const forms::ControlDesign> table, QWidget* client);
    // Sets every widget back to its design: captions, places, colours, visibility,
    // enabled, focus.
    void applyDesign();
    template <class T> T* get(std::string_view name) const { return static_cast<T*>(find(name)); }
    QWidget* find(std::string_view name) const;
    // The button Esc presses, when one takes a click now; nullptr otherwise.
    Button* cancelButton() const;

private:
    std::span<const forms::ControlDesign> m_table;
    std::map<std::string_view, QWidget*> m_widgets;
};

} // namespace ruftaslot::windows
