// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/design.h"

#include "toolkit/file_list.h"
#include "toolkit/timer.h"

#include <string>

namespace ruftaslot::forms {

using toolkit::ControlKind;

// Resets the control first, so a field the row leaves unset falls back to the default instead of
// keeping an earlier value. It then sets geometry, caption, colours, border, font, visibility,
// focus and name. Kind-specific settings go only to controls whose class matches each
// dynamic_cast.
void applyControlDesign(toolkit::Control& control, const ControlDesign& design) {
    control.resetProperties();
    control.move(design.left, design.top, design.width, design.height);
    control.setCaption(std::string(design.caption));
    // A negative colour, the -1 a row gets by default, keeps the control's default colour.
    if (design.back >= 0) {
        control.setBackColor(toolkit::Color{static_cast<std::uint32_t>(design.back)});
    }
    if (design.fore >= 0) {
        control.setForeColor(toolkit::Color{static_cast<std::uint32_t>(design.fore)});
    }
    control.setOpaque(!design.transparent);
    control.setBorder(design.border);
    control.setAlignment(design.alignment);
    control.setAutoSize(design.autoSize);
    toolkit::Font font;
    // A row with fontPoints 0 gets 8.25 points; a row with 12 keeps 12.
    font.points = design.fontPoints > 0 ? design.fontPoints : kDefaultFontPoints;
    font.bold = design.bold;
    control.setFont(font);
    // A timer row is never shown, even when its visible field is true.
    control.setVisible(design.visible && design.kind != ControlKind::Timer);
    control.setEnabled(design.enabled);
    control.setAccessibleName(std::string(design.accessibleName));
    control.setTabIndex(design.tabIndex);
    if (auto* button = dynamic_cast<toolkit::Button*>(&control)) {
        button->setCancel(design.cancel);
    }
    if (auto* image = dynamic_cast<toolkit::Image*>(&control)) {
        image->setStretch(design.stretch);
    }
    if (auto* timer = dynamic_cast<toolkit::Timer*>(&control)) {
        timer->setInterval(design.interval);
    }
    if (auto* line = dynamic_cast<toolkit::Line*>(&control)) {
        // Lines are given by their ends: left, top is the first, width, height the second.
        line->setPoints(design.left, design.top, design.width, design.height);
    }
}

namespace {

// Picks the toolkit class for the row's kind and adds it to the form under the row's name, inside
// the container if one is given.
toolkit::Control& create(toolkit::Form& form, const ControlDesign& design,
                         toolkit::Control* container) {
    std::string name(design.name);
    switch (design.kind) {
    case ControlKind::Label:
        return form.add<toolkit::Label>(name, container);
    case ControlKind::Button:
        return form.add<toolkit::Button>(name, container);
    case ControlKind::PictureBox:
        return form.add<toolkit::PictureBox>(name, container);
    case ControlKind::Image:
        return form.add<toolkit::Image>(name, container);
    case ControlKind::Line:
        return form.add<toolkit::Line>(name, container);
    case ControlKind::Frame:
        return form.add<toolkit::Frame>(name, container);
    case ControlKind::TextBox:
        return form.add<toolkit::TextBox>(name, container);
    case ControlKind::FileList:
        return form.add<toolkit::FileList>(name, container);
    case ControlKind::Timer:
        return form.add<toolkit::Timer>(name, container);
    }
    // Reached only by a kind value that matches none of the cases; such a row becomes a label.
    return form.add<toolkit::Label>(name, container);
}

} // namespace

// Two passes: the first creates every row in table order, the second applies each row's
// properties. A container is looked up by name among the controls already added, so its row must
// come before those of the controls inside it.
void createControls(toolkit::Form& form, const ControlDesign* begin, const ControlDesign* end) {
    for (const ControlDesign* row = begin; row != end; ++row) {
        toolkit::Control* container =
            row->container.empty() ? nullptr : form.find(std::string(row->container));
        create(form, *row, container);
    }
    applyDesign(form, begin, end);
}

// Rows whose name finds no control are skipped. It can be called again at any time to put every
// control back to its designed state.
void applyDesign(toolkit::Form& form, const ControlDesign* begin, const ControlDesign* end) {
    for (const ControlDesign* row = begin; row != end; ++row) {
        if (toolkit::Control* control = form.find(std::string(row->name))) {
            applyControlDesign(*control, *row);
        }
    }
}

} // namespace ruftaslot::forms
