// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/control.h"

#include "toolkit/form.h"

#include <cctype>

namespace ruftaslot::toolkit {

// Walks the caption once: an '&' with a following character is dropped and that character is
// copied, and the first such character other than '&' sets the index. E.g. "Save && &Quit" shows
// "Save & Quit" with index 7. A lone '&' at the end is kept as typed.
std::string displayCaption(const std::string& caption, int* accessIndex) {
    std::string shown;
    int index = -1;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && index < 0) {
                index = static_cast<int>(shown.size());
            }
        }
        shown += caption[i];
    }
    if (accessIndex != nullptr) {
        *accessIndex = index;
    }
    return shown;
}

// Lower-cases the shown character so key matching ignores case: "&Quit" gives 'q'.
char accessKey(const std::string& caption) {
    int index = -1;
    const std::string shown = displayCaption(caption, &index);
    if (index < 0) {
        return 0;
    }
    return static_cast<char>(
        std::tolower(static_cast<unsigned char>(shown[static_cast<std::size_t>(index)])));
}

Control::Control(ControlKind kind, std::string name, Form& form)
    : m_kind(kind), m_name(std::move(name)), m_form(form) {}

// Each setter stores its value first and then calls this, so the observer reads the new state;
// with no observer the change is only stored.
void Control::changed() {
    if (m_observer != nullptr) {
        m_observer->controlChanged(*this);
    }
}

// Timers start hidden and every other kind starts visible. The container and a pending focus
// request are left as they are, and one notification goes out after all fields are reset.
void Control::resetProperties() {
    m_left = m_top = m_width = m_height = 0;
    m_visible = m_kind != ControlKind::Timer;
    m_enabled = true;
    m_caption.clear();
    // Lists and text boxes default to the window colour, everything else to the face colour.
    m_back = m_kind == ControlKind::TextBox || m_kind == ControlKind::FileList ? Color{0xFFFFFF}
                                                                               : Color{0xC0C0C0};
    m_fore = Color{0x000000};
    m_opaque = true;
    m_border = false;
    m_alignment = Alignment::Left;
    m_autoSize = false;
    m_font = Font{};
    m_picture.reset();
    m_pictureSource.clear();
    m_accessibleName.clear();
    m_accessibleDescription.clear();
    m_tabIndex = -1;
    changed();
}

void Control::setLeft(int twips) {
    m_left = twips;
    changed();
}
void Control::setTop(int twips) {
    m_top = twips;
    changed();
}
void Control::setWidth(int twips) {
    m_width = twips;
    changed();
}
void Control::setHeight(int twips) {
    m_height = twips;
    changed();
}
void Control::move(int left, int top, int width, int height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    changed();
}
void Control::setVisible(bool visible) {
    m_visible = visible;
    changed();
}
void Control::setEnabled(bool enabled) {
    m_enabled = enabled;
    changed();
}
void Control::setCaption(std::string caption) {
    m_caption = std::move(caption);
    changed();
}
void Control::setBackColor(Color color) {
    m_back = color;
    changed();
}
void Control::setForeColor(Color color) {
    m_fore = color;
    changed();
}
void Control::setOpaque(bool opaque) {
    m_opaque = opaque;
    changed();
}
void Control::setBorder(bool border) {
    m_border = border;
    changed();
}
void Control::setAlignment(Alignment alignment) {
    m_alignment = alignment;
    changed();
}
void Control::setAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    changed();
}
void Control::setFont(Font font) {
    m_font = std::move(font);
    changed();
}

// The size is taken only when a picture is given. Clearing the picture keeps the old size and
// drops the source text. E.g. a 32 x 20 pixel picture sets 480 x 300 twips.
void Control::setPicture(PicturePtr picture, std::string source) {
    // A picture box that sizes itself takes the picture's size.
    if (picture && m_autoSize && m_kind == ControlKind::PictureBox) {
        m_width = picture->widthPx() * kTwipsPerPixel;
        m_height = picture->heightPx() * kTwipsPerPixel;
    }
    m_picture = std::move(picture);
    m_pictureSource = m_picture ? std::move(source) : std::string();
    changed();
}

void Control::setAccessibleName(std::string name) {
    m_accessibleName = std::move(name);
    changed();
}
void Control::setAccessibleDescription(std::string description) {
    // Unlike the other setters, an unchanged description sends no notification.
    if (description == m_accessibleDescription) {
        return;
    }
    m_accessibleDescription = std::move(description);
    changed();
}
void Control::setTabIndex(int index) {
    m_tabIndex = index;
    changed();
}

// The flag stays set until takeFocusRequest reads it, so a display sees each request once however
// many notifications follow.
void Control::requestFocus() {
    m_focusRequested = true;
    changed();
}

bool Control::takeFocusRequest() {
    const bool requested = m_focusRequested;
    m_focusRequested = false;
    return requested;
}

// Input is refused when the form does not take it (unloaded, disabled or blocked), or when this
// control or any container up the chain is hidden or disabled.
bool Control::acceptsInput() const {
    if (!m_form.takesInput()) {
        return false;
    }
    for (const Control* c = this; c != nullptr; c = c->m_container) {
        if (!c->m_visible || !c->m_enabled) {
            return false;
        }
    }
    return true;
}

// An empty handler is skipped.
void Control::userClick() {
    if (acceptsInput() && onClick) {
        onClick();
    }
}

void Control::userMouseMove() {
    if (acceptsInput() && onMouseMove) {
        onMouseMove();
    }
}

void Button::setCancel(bool cancel) {
    m_cancel = cancel;
    changed();
}
// Clears its own field before the base reset, so the base's single changed() call covers the
// cancel flag too.
void Button::resetProperties() {
    m_cancel = false;
    Control::resetProperties();
}

void Image::setStretch(bool stretch) {
    m_stretch = stretch;
    changed();
}

void Line::setPoints(int x1, int y1, int x2, int y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    changed();
}

void TextBox::setMultiLine(bool multiLine) {
    m_multiLine = multiLine;
    changed();
}
void TextBox::setVerticalScrollBar(bool scroll) {
    m_scroll = scroll;
    changed();
}
void TextBox::setLocked(bool locked) {
    m_locked = locked;
    changed();
}

} // namespace ruftaslot::toolkit
