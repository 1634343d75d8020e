// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/color.h"
#include "toolkit/picture.h"

#include <functional>
#include <string>

namespace ruftaslot::toolkit {

class Control;
class Form;

enum class ControlKind { Label, Button, PictureBox, Image, Line, Frame, TextBox, FileList, Timer };
enum class Alignment { Left, Centre, Right };

// The access key a caption marks with "&", lower-cased; 0 when none. "&&" is a
// literal ampersand.
char accessKey(const std::string& caption);
// The caption as shown: marks removed, "&&" shown as "&". accessIndex receives the
// position of the underlined letter in the result, or -1.
std::string displayCaption(const std::string& caption, int* accessIndex = nullptr);

struct Font {
    std::string name = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// Told of every property change, so a display can follow the model.
class ControlObserver {
public:
    virtual ~ControlObserver() = default;
    virtual void controlChanged(Control& control) = 0;
};

// A control of a form, holding the properties a window designer sets. Positions
// and sizes are in twips, relative to the form's client area or to the container.
// Every setter tells the observer, if one is attached.
class Control {
public:
    Control(ControlKind kind, std::string name, Form& form);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return m_kind; }
    const std::string& name() const { return m_name; }
    Form& form() const { return m_form; }
    Control* container() const { return m_container; }
    void setContainer(Control* container) { m_container = container; }

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void move(int left, int top, int width, int height);

    bool visible() const { return m_visible; }
    bool enabled() const { return m_enabled; }
    void setVisible(bool visible);
    void setEnabled(bool enabled);

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);

    Color backColor() const { return m_back; }
    Color foreColor() const { return m_fore; }
    bool opaque() const { return m_opaque; }
    bool border() const { return m_border; }
    Alignment alignment() const { return m_alignment; }
    bool autoSize() const { return m_autoSize; }
    const Font& font() const { return m_font; }
    void setBackColor(Color color);
    void setForeColor(Color color);
    void setOpaque(bool opaque);
    void setBorder(bool border);
    void setAlignment(Alignment alignment);
    void setAutoSize(bool autoSize);
    void setFont(Font font);

    // The picture shown, and the file or resource it came from ("" when none).
    const PicturePtr& picture() const { return m_picture; }
    const std::string& pictureSource() const { return m_pictureSource; }
    void setPicture(PicturePtr picture, std::string source);

    // What a screen reader announces: a name that says what the control is ("" for
    // its caption) and a description of what it shows now.
    const std::string& accessibleName() const { return m_accessibleName; }
    const std::string& accessibleDescription() const { return m_accessibleDescription; }
    void setAccessibleName(std::string name);
    void setAccessibleDescription(std::string description);

    // Place in the window's Tab order, lowest first; -1 for a control that takes no focus.
    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    // Asks for the keyboard focus; a display gives it and takes the request.
    void requestFocus();
    bool takeFocusRequest();

    void setObserver(ControlObserver* observer) { m_observer = observer; }

    // Puts every property back to its default (design code then sets its own).
    virtual void resetProperties();

    // Handlers, as the window's code attaches them.
    std::function<void()> onClick;
    std::function<void()> onMouseMove;
    std::function<void()> onDblClick;

    // A user's click or mouse movement: handled only when the control and every
    // container are visible and enabled and the form takes input.
    bool acceptsInput() const;
    void userClick();
    void userMouseMove();

protected:
    void changed();

private:
    ControlKind m_kind;
    std::string m_name;
    Form& m_form;
    Control* m_container = nullptr;
    ControlObserver* m_observer = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    std::string m_caption;
    Color m_back{0xC0C0C0};
    Color m_fore{0x000000};
    bool m_opaque = true;
    bool m_border = false;
    Alignment m_alignment = Alignment::Left;
    bool m_autoSize = false;
    Font m_font;
    PicturePtr m_picture;
    std::string m_pictureSource;
    std::string m_accessibleName;
    std::string m_accessibleDescription;
    int m_tabIndex = -1;
    bool m_focusRequested = false;
};

class Label : public Control {
public:
    Label(std::string name, Form& form) : Control(ControlKind::Label, std::move(name), form) {}
};

class Button : public Control {
public:
    Button(std::string name, Form& form) : Control(ControlKind::Button, std::move(name), form) {}
    // The cancel button of its window is pressed by Esc.
    bool cancel() const { return m_cancel; }
    void setCancel(bool cancel);
    void resetProperties() override;

private:
    bool m_cancel = false;
};

// Holds a picture at its own size (auto-size) and may contain other controls.
class PictureBox : public Control {
public:
    PictureBox(std::string name, Form& form)
        : Control(ControlKind::PictureBox, std::move(name), form) {}
};

// Shows a picture, stretched to the control when stretch is on.
class Image : public Control {
public:
    Image(std::string name, Form& form) : Control(ControlKind::Image, std::move(name), form) {}
    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);

private:
    bool m_stretch = false;
};

// A line from (x1, y1) to (x2, y2); the colour is the fore colour.
class Line : public Control {
public:
    Line(std::string name, Form& form) : Control(ControlKind::Line, std::move(name), form) {}
    int x1() const { return m_x1; }
    int y1() const { return m_y1; }
    int x2() const { return m_x2; }
    int y2() const { return m_y2; }
    void setPoints(int x1, int y1, int x2, int y2);

private:
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
};

class Frame : public Control {
public:
    Frame(std::string name, Form& form) : Control(ControlKind::Frame, std::move(name), form) {}
};

class TextBox : public Control {
public:
    TextBox(std::string name, Form& form) : Control(ControlKind::TextBox, std::move(name), form) {}
    const std::string& text() const { return caption(); }
    void setText(std::string text) { setCaption(std::move(text)); }
    bool multiLine() const { return m_multiLine; }
    bool verticalScrollBar() const { return m_scroll; }
    bool locked() const { return m_locked; }
    void setMultiLine(bool multiLine);
    void setVerticalScrollBar(bool scroll);
    void setLocked(bool locked);

private:
    bool m_multiLine = false;
    bool m_scroll = false;
    bool m_locked = false;
};

} // namespace ruftaslot::toolkit
