// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_controls.h"

#include "engine/game_state.h"
#include "toolkit/file_list.h"
#include "toolkit/qt/qt_pictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <qdrawutil.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace ruftaslot::toolkit::qt {

namespace {

// DejaVu Sans is wider than the face the layouts were drawn for; narrowing it
// keeps the captions inside their labels.
constexpr int kSansStretch = 80;
// The shades of a sunken edge, whatever the control's own colours.
const QColor kEdgeLight(0xFF, 0xFF, 0xFF);
const QColor kEdgeMidlight(0xDF, 0xDF, 0xDF);
const QColor kEdgeDark(0x80, 0x80, 0x80);
const QColor kEdgeShadow(0x00, 0x00, 0x00);

QString captionText(const std::string& caption) { return shownText(displayCaption(caption)); }

// Sets a role in every colour group, so a control looks as designed whether its
// window is active or not.
void setRole(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::All, role, color);
}

QPalette edgePalette(QPalette palette) {
    setRole(palette, QPalette::Light, kEdgeLight);
    setRole(palette, QPalette::Midlight, kEdgeMidlight);
    setRole(palette, QPalette::Dark, kEdgeDark);
    setRole(palette, QPalette::Shadow, kEdgeShadow);
    return palette;
}

// What decides how a control looks, apart from its caption and picture.
struct Look {
    Color back;
    Color fore;
    bool opaque;
    bool border;
    Alignment alignment;
    bool autoSize;
    Font font;
    friend bool operator==(const Look&, const Look&) = default;
};

Look lookOf(const Control& control) {
    return {control.backColor(), control.foreColor(), control.opaque(), control.border(),
            control.alignment(), control.autoSize(),  control.font()};
}

// Draws picture stretched over target (in the widget's pixels), only where it
// meets clip: one picture pixel to one device pixel when the sizes agree.
void drawPicture(QPainter& painter, const QtPicture& picture, const QRect& target,
                 const QRect& clip, qreal ratio) {
    const QRect visible = target & clip;
    if (visible.isEmpty() || target.isEmpty()) {
        return;
    }
    const QSize device(static_cast<int>(std::lround(target.width() * ratio)),
                       static_cast<int>(std::lround(target.height() * ratio)));
    const QRectF source((visible.left() - target.left()) * ratio,
                        (visible.top() - target.top()) * ratio, visible.width() * ratio,
                        visible.height() * ratio);
    picture.draw(painter, QRectF(visible), device, source);
}

// The user's mouse on a control: a click is a press and a release inside it.
template <class Base> class Pointed : public Base {
public:
    template <class... Args>
    explicit Pointed(Control& control, Args&&... args)
        : Base(std::forward<Args>(args)...), m_control(control) {
        this->setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton &&
            this->rect().contains(event->position().toPoint())) {
            m_control.userClick();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        m_control.userMouseMove();
        event->accept();
    }
    Control& m_control;
};

// Picture boxes, images and lines: painted from the control's properties.
class PaintedWidget : public Pointed<QWidget> {
public:
    PaintedWidget(Control& control, QWidget* parent) : Pointed<QWidget>(control, parent) {
        if (control.kind() == ControlKind::PictureBox) {
            // It paints every pixel it covers: what lies behind never needs drawing.
            setAttribute(Qt::WA_OpaquePaintEvent);
        }
        if (control.kind() == ControlKind::Line) {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }

    ControlKind kind() const { return m_control.kind(); }

protected:
    // A painted control in the Tab order is pressed by Enter or Space, as a button is.
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            event->modifiers() == Qt::NoModifier) {
            m_control.userClick();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        update();
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        switch (m_control.kind()) {
        case ControlKind::PictureBox:
            paintPictureBox(painter, event->rect());
            break;
        case ControlKind::Image:
            paintImage(painter, event->rect());
            break;
        case ControlKind::Line:
            paintLine(painter);
            break;
        default:
            break;
        }
        if (hasFocus()) {
            // The focus shows as a dotted frame inside the edge, as on a button.
            painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
            painter.drawRect(rect().adjusted(2, 2, -3, -3));
        }
    }

private:
    const QtPicture* picture() const {
        return dynamic_cast<const QtPicture*>(m_control.picture().get());
    }

    void paintPictureBox(QPainter& painter, const QRect& exposed) {
        const QRect inner = m_control.border() ? rect().adjusted(2, 2, -2, -2) : rect();
        const QtPicture* shown = picture();
        const QRect drawn = shown != nullptr
                                ? QRect(inner.topLeft(), QSize(shown->widthPx(), shown->heightPx()))
                                : QRect();
        const bool covered = shown != nullptr && drawn.contains(inner) && shown->opaque();
        if (!covered) {
            painter.fillRect(exposed & rect(), toQColor(m_control.backColor()));
        }
        if (shown != nullptr) {
            painter.save();
            painter.setClipRect(inner);
            drawPicture(painter, *shown, drawn, exposed & inner, devicePixelRatioF());
            painter.restore();
        }
        if (m_control.border()) {
            qDrawWinPanel(&painter, rect(), edgePalette(palette()), true);
        }
    }

    void paintImage(QPainter& painter, const QRect& exposed) {
        if (const QtPicture* shown = picture()) {
            const QRect target =
                static_cast<const Image&>(m_control).stretch()
                    ? rect()
                    : QRect(QPoint(0, 0), QSize(shown->widthPx(), shown->heightPx()));
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            drawPicture(painter, *shown, target, exposed, devicePixelRatioF());
        }
        if (m_control.border()) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

    void paintLine(QPainter& painter) {
        const auto& line = static_cast<const Line&>(m_control);
        const QPoint origin(std::min(pixels(line.x1()), pixels(line.x2())),
                            std::min(pixels(line.y1()), pixels(line.y2())));
        painter.setPen(QPen(toQColor(line.foreColor()), 1.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(
            QPointF(QPoint(pixels(line.x1()), pixels(line.y1())) - origin) + QPointF(0, 0.5),
            QPointF(QPoint(pixels(line.x2()), pixels(line.y2())) - origin) + QPointF(0, 0.5));
    }
};

class LabelWidget : public Pointed<QLabel> {
public:
    LabelWidget(Control& control, QWidget* parent) : Pointed<QLabel>(control, parent) {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
    }
};

// A push button: Space presses it as Qt's buttons do, and so do Enter and Return.
class ButtonWidget : public QPushButton {
public:
    ButtonWidget(Control& control, QWidget* parent) : QPushButton(parent), m_control(control) {
        setAutoDefault(false);
        setMouseTracking(true);
        connect(this, &QPushButton::clicked, this, [this] { m_control.userClick(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            animateClick();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        m_control.userMouseMove();
        QPushButton::mouseMoveEvent(event);
    }

private:
    Control& m_control;
};

// A list whose moving keys always select: the focus alone makes an entry current
// without selecting it, and Home on that entry would otherwise do nothing. Enter on
// an entry does what a double-click does.
class ListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            if (QListWidgetItem* item = currentItem()) {
                item->setSelected(true);
                emit itemDoubleClicked(item);
            }
            return;
        }
        QListWidget::keyPressEvent(event);
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (QListWidgetItem* item = currentItem(); item != nullptr && !item->isSelected()) {
                item->setSelected(true);
            }
            break;
        default:
            break;
        }
    }
};

class BoundLabel : public BoundControl {
public:
    BoundLabel(Control& control, QWidget* parent)
        : BoundControl(control, new LabelWidget(control, parent)) {}

protected:
    void syncContent() override {
        auto* label = static_cast<QLabel*>(widget());
        const Look look = lookOf(control());
        if (!m_look || *m_look != look) {
            m_look = look;
            QPalette palette = edgePalette(label->palette());
            setRole(palette, QPalette::Window, toQColor(look.back));
            setRole(palette, QPalette::WindowText, toQColor(look.fore));
            label->setPalette(palette);
            label->setAutoFillBackground(look.opaque);
            label->setFrameStyle(look.border ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
            label->setFont(controlFont(look.font));
            Qt::Alignment horizontal = Qt::AlignLeft;
            if (look.alignment == Alignment::Centre) {
                horizontal = Qt::AlignHCenter;
            } else if (look.alignment == Alignment::Right) {
                horizontal = Qt::AlignRight;
            }
            label->setAlignment(horizontal | Qt::AlignTop);
            // A framed QLabel would keep half an 'x' between frame and text, at the top too,
            // pushing a large caption down onto what lies below; the game's text starts at
            // the frame.
            label->setIndent(0);
            // A label that sizes itself grows along its one line of text.
            label->setWordWrap(!look.autoSize);
            m_text.reset();
        }
        const std::string& caption = control().caption();
        if (!m_text || *m_text != caption) {
            m_text = caption;
            label->setText(captionText(caption));
            fitFigure(*label, look);
        }
    }

    // A word no wider than the label is never cut: a figure too long for its label
    // (a bank of ten digits) is shown whole in a smaller font.
    void fitFigure(QLabel& label, const Look& look) {
        QFont font = controlFont(look.font);
        const QString word = label.text().trimmed();
        const int available =
            pixels(control().width()) - 2 * label.frameWidth() - 2 * label.margin();
        if (!look.autoSize && !word.isEmpty() && !word.contains(QChar(' ')) &&
            !word.contains(QChar('\n')) && available > 0) {
            const int needed = QFontMetrics(font).horizontalAdvance(label.text());
            if (needed > available) {
                font.setPixelSize(std::max(1, font.pixelSize() * available / needed));
            }
        }
        if (label.font() != font) {
            label.setFont(font);
        }
    }

public:
    // A label that sizes itself takes the size of its text from its top-left corner.
    QSize autoSize() const { return widget()->sizeHint(); }

private:
    std::optional<Look> m_look;
    std::optional<std::string> m_text;
};

class BoundButton : public BoundControl {
public:
    BoundButton(Control& control, QWidget* parent)
        : BoundControl(control, new ButtonWidget(control, parent)) {}

protected:
    void syncContent() override {
        auto* button = static_cast<QPushButton*>(widget());
        if (!m_font || *m_font != control().font()) {
            m_font = control().font();
            button->setFont(controlFont(*m_font));
        }
        if (!m_text || *m_text != control().caption()) {
            m_text = control().caption();
            // Qt reads "&" as the access key, as the captions mean it.
            button->setText(QString::fromStdString(*m_text));
        }
    }

private:
    std::optional<Font> m_font;
    std::optional<std::string> m_text;
};

class BoundPainted : public BoundControl {
public:
    BoundPainted(Control& control, QWidget* parent)
        : BoundControl(control, new PaintedWidget(control, parent)) {}

protected:
    void syncContent() override {
        const Look look = lookOf(control());
        const Picture* picture = control().picture().get();
        bool stretch = false;
        if (const auto* image = dynamic_cast<const Image*>(&control())) {
            stretch = image->stretch();
        }
        std::array<int, 4> ends{};
        if (const auto* line = dynamic_cast<const Line*>(&control())) {
            ends = {line->x1(), line->y1(), line->x2(), line->y2()};
        }
        if (!m_look || *m_look != look || picture != m_picture || stretch != m_stretch ||
            ends != m_ends) {
            m_look = look;
            m_picture = picture;
            m_stretch = stretch;
            m_ends = ends;
            widget()->update();
        }
    }

private:
    std::optional<Look> m_look;
    const Picture* m_picture = nullptr;
    bool m_stretch = false;
    std::array<int, 4> m_ends{};
};

class BoundFrame : public BoundControl {
public:
    BoundFrame(Control& control, QWidget* parent)
        : BoundControl(control, new Pointed<QGroupBox>(control, parent)) {}

protected:
    void syncContent() override {
        auto* box = static_cast<QGroupBox*>(widget());
        const Look look = lookOf(control());
        if (!m_look || *m_look != look) {
            m_look = look;
            QPalette palette = box->palette();
            setRole(palette, QPalette::Window, toQColor(look.back));
            setRole(palette, QPalette::WindowText, toQColor(look.fore));
            box->setPalette(palette);
            box->setAutoFillBackground(true);
            box->setFont(controlFont(look.font));
        }
        if (!m_text || *m_text != control().caption()) {
            m_text = control().caption();
            box->setTitle(captionText(*m_text));
        }
    }

private:
    std::optional<Look> m_look;
    std::optional<std::string> m_text;
};

// A text box of several lines, or of one.
class BoundTextBox : public BoundControl {
public:
    BoundTextBox(TextBox& box, QWidget* parent)
        : BoundControl(box, box.multiLine() ? static_cast<QWidget*>(new QPlainTextEdit(parent))
                                            : static_cast<QWidget*>(new QLineEdit(parent))) {
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget())) {
            edit->setTabChangesFocus(true);
            QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                             [this, edit] { userTyped(edit->toPlainText()); });
        } else if (auto* line = qobject_cast<QLineEdit*>(widget())) {
            QObject::connect(line, &QLineEdit::textEdited, line,
                             [this](const QString& text) { userTyped(text); });
        }
    }

protected:
    void syncContent() override {
        const auto& box = static_cast<const TextBox&>(control());
        const Look look = lookOf(box);
        if (!m_look || *m_look != look) {
            m_look = look;
            QPalette palette = widget()->palette();
            setRole(palette, QPalette::Base, toQColor(look.back));
            setRole(palette, QPalette::Text, toQColor(look.fore));
            widget()->setPalette(palette);
            widget()->setFont(controlFont(look.font));
        }
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget())) {
            edit->setReadOnly(box.locked());
            edit->setVerticalScrollBarPolicy(box.verticalScrollBar() ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAsNeeded);
            if (!m_text || *m_text != box.text()) {
                m_text = box.text();
                m_applying = true;
                edit->setPlainText(shownText(*m_text));
                m_applying = false;
            }
        } else if (auto* line = qobject_cast<QLineEdit*>(widget())) {
            line->setReadOnly(box.locked());
            if (!m_text || *m_text != box.text()) {
                m_text = box.text();
                // A box the player cannot type into shows a name safely.
                line->setText(box.locked() || !box.enabled()
                                  ? QString::fromStdString(engine::visibleText(*m_text))
                                  : shownText(*m_text));
            }
        }
    }

private:
    void userTyped(const QString& text) {
        if (m_applying) {
            return;
        }
        std::string typed = text.toStdString();
        m_text = typed;
        static_cast<TextBox&>(control()).setText(std::move(typed));
    }

    std::optional<Look> m_look;
    std::optional<std::string> m_text;
    bool m_applying = false;
};

// The file list: the user's moves of the selection, by mouse, keys or a screen
// reader, are clicks on the entry; a double-click is the list's double-click. The
// focus alone selects nothing.
class BoundFileList : public BoundControl {
public:
    BoundFileList(FileList& list, QWidget* parent) : BoundControl(list, new ListWidget(parent)) {
        auto* view = static_cast<QListWidget*>(widget());
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setMouseTracking(true);
        QObject::connect(view, &QListWidget::itemSelectionChanged, view, [this, view] {
            const auto selected = view->selectedItems();
            if (!selected.isEmpty()) {
                userMoved(view->row(selected.front()));
            }
        });
        QObject::connect(view, &QListWidget::itemDoubleClicked, view,
                         [this, view](QListWidgetItem* item) {
                             if (!m_applying) {
                                 static_cast<FileList&>(control()).userDoubleClick(view->row(item));
                             }
                         });
    }

protected:
    void syncContent() override {
        const auto& list = static_cast<const FileList&>(control());
        auto* view = static_cast<QListWidget*>(widget());
        m_applying = true;
        if (!m_font || *m_font != list.font()) {
            m_font = list.font();
            view->setFont(controlFont(*m_font));
        }
        if (list.items() != m_items) {
            m_items = list.items();
            view->clear();
            for (const auto& item : m_items) {
                // A file name is shown with its control and reordering characters
                // made visible, so none can break a row or turn it around.
                view->addItem(QString::fromStdString(engine::visibleText(item)));
            }
        }
        if (view->currentRow() != list.listIndex()) {
            view->setCurrentRow(list.listIndex());
        }
        if (list.listIndex() < 0) {
            view->clearSelection();
        }
        m_applying = false;
    }

private:
    void userMoved(int row) {
        auto& list = static_cast<FileList&>(control());
        if (m_applying || row < 0 || row == list.listIndex()) {
            return;
        }
        list.userSelect(row);
        // A list that refused the click shows the selection it keeps.
        if (list.listIndex() != row) {
            syncContent();
        }
    }

    std::optional<Font> m_font;
    std::vector<std::string> m_items;
    bool m_applying = false;
};

// Pictures, images and lines tell a screen reader what they are.
QAccessibleInterface* paintedAccessible(const QString&, QObject* object) {
    auto* painted = dynamic_cast<PaintedWidget*>(object);
    if (painted == nullptr) {
        return nullptr;
    }
    QAccessible::Role role = QAccessible::Graphic;
    if (painted->kind() == ControlKind::Line) {
        role = QAccessible::Separator;
    } else if (painted->kind() == ControlKind::PictureBox &&
               !painted->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
        role = QAccessible::Pane;
    }
    return new QAccessibleWidget(painted, role);
}

} // namespace

void installAccessibility() { QAccessible::installFactory(&paintedAccessible); }

QColor toQColor(Color color) { return QColor(color.red(), color.green(), color.blue()); }

QFont controlFont(const Font& font) {
    QFont qfont(QStringLiteral("DejaVu Sans"));
    qfont.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    qfont.setBold(font.bold);
    qfont.setStretch(kSansStretch);
    qfont.setStyleStrategy(QFont::PreferAntialias);
    return qfont;
}

int pixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

QString shownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

std::unique_ptr<BoundControl> BoundControl::create(Control& control, QWidget* parent) {
    switch (control.kind()) {
    case ControlKind::Label:
        return std::make_unique<BoundLabel>(control, parent);
    case ControlKind::Button:
        return std::make_unique<BoundButton>(control, parent);
    case ControlKind::PictureBox:
    case ControlKind::Image:
    case ControlKind::Line:
        return std::make_unique<BoundPainted>(control, parent);
    case ControlKind::Frame:
        return std::make_unique<BoundFrame>(control, parent);
    case ControlKind::TextBox:
        return std::make_unique<BoundTextBox>(static_cast<TextBox&>(control), parent);
    case ControlKind::FileList:
        return std::make_unique<BoundFileList>(static_cast<FileList&>(control), parent);
    case ControlKind::Timer:
        break;
    }
    return nullptr;
}

BoundControl::BoundControl(Control& control, QWidget* widget)
    : m_control(control), m_widget(widget), m_focusPolicy(widget->focusPolicy()) {}

void BoundControl::sync() {
    syncContent();
    QRect geometry(pixels(m_control.left()), pixels(m_control.top()), pixels(m_control.width()),
                   pixels(m_control.height()));
    if (const auto* line = dynamic_cast<const Line*>(&m_control)) {
        geometry = QRect(QPoint(pixels(line->x1()), pixels(line->y1())),
                         QPoint(pixels(line->x2()), pixels(line->y2())))
                       .normalized()
                       .adjusted(0, 0, 1, 1);
    } else if (m_control.kind() == ControlKind::Label && m_control.autoSize()) {
        geometry.setSize(static_cast<BoundLabel*>(this)->autoSize());
    }
    if (geometry != m_geometry) {
        m_geometry = geometry;
        m_widget->setGeometry(geometry);
    }
    if (m_enabled != static_cast<int>(m_control.enabled())) {
        m_enabled = m_control.enabled();
        m_widget->setEnabled(m_control.enabled());
    }
    if (m_visible != static_cast<int>(m_control.visible())) {
        m_visible = m_control.visible();
        m_widget->setVisible(m_control.visible());
    }
    syncAccessibility();
    syncFocus();
}

// A control out of the Tab order takes no focus; one in it takes the focus its
// widget takes, or Tab and a click for a painted one.
void BoundControl::syncFocus() {
    const Qt::FocusPolicy wanted = m_control.tabIndex() < 0       ? Qt::NoFocus
                                   : m_focusPolicy == Qt::NoFocus ? Qt::StrongFocus
                                                                  : m_focusPolicy;
    if (m_widget->focusPolicy() != wanted) {
        m_widget->setFocusPolicy(wanted);
    }
    if (m_control.takeFocusRequest()) {
        m_widget->setFocus(Qt::OtherFocusReason);
    }
}

// The name a screen reader announces is the control's own, or its caption; a
// control named apart from its caption (a figure, a Hold button) tells the
// caption as its description unless it has one of its own.
void BoundControl::syncAccessibility() {
    if (m_accessibilitySet && m_name == m_control.accessibleName() &&
        m_description == m_control.accessibleDescription() && m_caption == m_control.caption()) {
        return;
    }
    m_accessibilitySet = true;
    m_name = m_control.accessibleName();
    m_description = m_control.accessibleDescription();
    m_caption = m_control.caption();
    const QString caption = captionText(m_caption).trimmed();
    const QString name = m_name.empty() ? caption : QString::fromStdString(m_name);
    QString description = QString::fromStdString(m_description);
    const bool captionShowsState =
        m_control.kind() == ControlKind::Label || m_control.kind() == ControlKind::Button;
    if (description.isEmpty() && captionShowsState && !m_name.empty() && caption != name) {
        description = caption;
    }
    if (m_widget->accessibleName() != name) {
        m_widget->setAccessibleName(name);
    }
    if (m_widget->accessibleDescription() != description) {
        m_widget->setAccessibleDescription(description);
    }
}

} // namespace ruftaslot::toolkit::qt
