#pragma once

#include "toolkit/dialogs.h"

class QWidget;

namespace ruftaslot::toolkit::qt {

// Modal message and input boxes centred on the screen window, without icons,
// in a font scaled with the screen.
class QtDialogs : public Dialogs {
public:
    QtDialogs(QWidget* parent, int scale) : m_parent(parent), m_scale(scale) {}
    Answer message(const std::string& text, const std::string& title, Buttons buttons) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override;

private:
    QWidget* m_parent;
    int m_scale;
};

} // namespace ruftaslot::toolkit::qt
