// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/menu.h"

#include "toolkit/form.h"

namespace ruftaslot::toolkit {

// Each new entry is owned by this item and is given the same form this item uses.
MenuItem& MenuItem::add(std::string name, std::string caption) {
    m_items.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption), m_form));
    return *m_items.back();
}

// The click is dropped when there is no onClick handler or while the form takes no input.
void MenuItem::userClick() {
    if (m_form.takesInput() && onClick) {
        onClick();
    }
}

} // namespace ruftaslot::toolkit
