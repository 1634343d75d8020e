// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAbstractItemView;

namespace ruftaslot::windows {

// The focus frame over a list or table that has the focus and no entry current (an empty
// one), where the style frames nothing and a keyboard player would see no focus at all.
// A child of the view laid over its viewport, which takes no input and scrolls with
// nothing.
class EmptyViewFocus : public QWidget {
public:
    static void attach(QAbstractItemView& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit EmptyViewFocus(QAbstractItemView& view);

    QAbstractItemView& m_view;
    QWidget* const m_viewport;
};

} // namespace ruftaslot::windows
