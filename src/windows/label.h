// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"

#include <QColor>
#include <QLabel>

#include <string>

namespace ruftaslot::windows {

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

} // namespace ruftaslot::windows
