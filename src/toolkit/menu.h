// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ruftaslot::toolkit {

class Form;

// A menu title on a form's menu bar, or an entry under it.
class MenuItem {
public:
    MenuItem(std::string name, std::string caption, Form& form)
        : m_name(std::move(name)), m_caption(std::move(caption)), m_form(form) {}

    const std::string& name() const { return m_name; }
    const std::string& caption() const { return m_caption; }
    const std::vector<std::unique_ptr<MenuItem>>& items() const { return m_items; }
    MenuItem& add(std::string name, std::string caption);

    std::function<void()> onClick;
    // A user's choice of this entry: handled only while the form takes input.
    void userClick();

private:
    std::string m_name;
    std::string m_caption;
    Form& m_form;
    std::vector<std::unique_ptr<MenuItem>> m_items;
};

} // namespace ruftaslot::toolkit
