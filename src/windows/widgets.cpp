// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/widgets.h"

#include "windows/game_window.h"

#include "engine/game_state.h"
#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/qt_pictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>
#include <qdrawutil.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace ruftaslot::windows {

namespace {

using forms::ControlDesign;
using forms::Kind;

// The files the player list shows.
constexpr const char* kListedExtension = ".rft";

// The property that marks a widget made from a decorative row.
constexpr const char* kDecorative = "decorative";

// DejaVu Sans is wider than the face the layouts were drawn for; narrowing it
// keeps the captions inside their labels.
constexpr int kSansStretch = 80;
// The shades of a sunken edge, whatever the control's own colours.
const QColor kEdgeLight(0xFF, 0xFF, 0xFF);
const QColor kEdgeMidlight(0xDF, 0xDF, 0xDF);
const QColor kEdgeDark(0x80, 0x80, 0x80);
const QColor kEdgeShadow(0x00, 0x00, 0x00);

// The caption as shown: "&" marks removed, "&&" shown as "&".
QString captionText(std::string_view caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        shown += caption[i];
    }
    return shownText(shown);
}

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

QColor backOf(const ControlDesign& design) {
    return toQColor(design.back >= 0 ? design.back : forms::kDefaultBack);
}
QColor foreOf(const ControlDesign& design) {
    return toQColor(design.fore >= 0 ? design.fore : forms::kDefaultFore);
}
QFont fontOf(const ControlDesign& design) {
    return controlFont(design.fontPoints > 0 ? design.fontPoints : forms::kDefaultFontPoints,
                       design.bold);
}

QRect geometryOf(const ControlDesign& design) {
    if (design.kind == Kind::Line) {
        return QRect(QPoint(pixels(design.left), pixels(design.top)),
                     QPoint(pixels(design.width), pixels(design.height)))
            .normalized()
            .adjusted(0, 0, 1, 1);
    }
    return {pixels(design.left), pixels(design.top), pixels(design.width), pixels(design.height)};
}

// What every widget takes from its row: place, visibility, enabled, focus, names.
void applyCommon(QWidget& widget, const ControlDesign& design) {
    widget.setGeometry(geometryOf(design));
    widget.setEnabled(design.enabled);
    widget.setVisible(design.visible);
    if (design.tabIndex < 0) {
        widget.setFocusPolicy(Qt::NoFocus);
    } else if (widget.focusPolicy() == Qt::NoFocus) {
        widget.setFocusPolicy(Qt::StrongFocus);
    }
    const QString name =
        design.accessibleName.empty()
            ? captionText(design.caption).trimmed()
            : QString::fromUtf8(design.accessibleName.data(),
                                static_cast<qsizetype>(design.accessibleName.size()));
    widget.setAccessibleName(name);
    widget.setProperty(kDecorative, design.decorative);
}

// The widgets under `widget` a screen reader is told of: Qt's own choice less
// decoration.
QList<QWidget*> spokenChildren(const QWidget* widget) {
    QList<QWidget*> children;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isWindow() && !qobject_cast<QMenu*>(child) &&
            !child->property(kDecorative).toBool()) {
            children.append(child);
        }
    }
    return children;
}

// A widget whose decorative children a screen reader never meets.
class UndecoratedAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    int childCount() const override { return static_cast<int>(spokenChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = spokenChildren(widget());
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() != nullptr && child->object()->isWidgetType()
                   ? static_cast<int>(
                         spokenChildren(widget()).indexOf(static_cast<QWidget*>(child->object())))
                   : -1;
    }
};

// Draws picture stretched over target (in the widget's pixels), only where it
// meets clip: one picture pixel to one device pixel when the sizes agree.
void drawPicture(QPainter& painter, const toolkit::qt::QtPicture& picture, const QRect& target,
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

bool pressesKey(const QKeyEvent& event, bool space) {
    const int key = event.key();
    return event.modifiers() == Qt::NoModifier &&
           (key == Qt::Key_Return || key == Qt::Key_Enter || (space && key == Qt::Key_Space));
}

char lowerCase(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool matchFrom(const std::string& name, std::size_t n, const std::string& pattern, std::size_t p) {
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            for (std::size_t k = n; k <= name.size(); ++k) {
                if (matchFrom(name, k, pattern, p + 1)) {
                    return true;
                }
            }
            return false;
        }
        if (n >= name.size() ||
            (pattern[p] != '?' && lowerCase(pattern[p]) != lowerCase(name[n]))) {
            return false;
        }
        ++n;
        ++p;
    }
    return n == name.size();
}

// Pictures, images and lines tell a screen reader what they are: a picture box that
// holds controls is a pane.
class PaintedAccessible : public UndecoratedAccessible {
public:
    explicit PaintedAccessible(Painted* painted)
        : UndecoratedAccessible(painted), m_painted(painted) {}
    QAccessible::Role role() const override {
        if (m_painted->kind() == Kind::Line) {
            return QAccessible::Separator;
        }
        // A picture that only holds controls is no more than a place for them.
        if (m_painted->kind() == Kind::PictureBox &&
            !m_painted->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
            return QAccessible::Client;
        }
        return QAccessible::Graphic;
    }
    QAccessible::State state() const override {
        QAccessible::State state = UndecoratedAccessible::state();
        state.invisible = state.invisible || m_painted->property(kDecorative).toBool();
        return state;
    }
    QRect rect() const override {
        const QRect whole = QAccessibleWidget::rect();
        const QRect area = m_painted->visibleArea();
        if (area.isEmpty() || m_painted->parentWidget() == nullptr) {
            return whole;
        }
        return whole & QRect(m_painted->parentWidget()->mapToGlobal(area.topLeft()), area.size());
    }

private:
    Painted* m_painted;
};

QAccessibleInterface* paintedAccessible(const QString&, QObject* object) {
    auto* painted = dynamic_cast<Painted*>(object);
    return painted != nullptr ? new PaintedAccessible(painted) : nullptr;
}

class HeraldAccessible : public QAccessibleWidget {
public:
    explicit HeraldAccessible(Herald* herald)
        : QAccessibleWidget(herald, QAccessible::Notification), m_herald(herald) {}
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? m_herald->said() : QString();
    }

private:
    Herald* m_herald;
};

QAccessibleInterface* heraldAccessible(const QString&, QObject* object) {
    auto* herald = dynamic_cast<Herald*>(object);
    return herald != nullptr ? new HeraldAccessible(herald) : nullptr;
}

// The game's windows are windows to a screen reader, named by their captions; the
// area that holds their controls leaves its decoration out.
QAccessibleInterface* windowAccessible(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<GameWindow*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && widget->objectName() == QLatin1String(kClientName) &&
        dynamic_cast<GameWindow*>(widget->parentWidget()) != nullptr) {
        return new UndecoratedAccessible(widget, QAccessible::Client);
    }
    return nullptr;
}

} // namespace

QColor toQColor(std::int64_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFF)); }

QFont controlFont(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setStretch(kSansStretch);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int pixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / forms::kTwipsPerPixel));
}

QString shownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void installAccessibility() {
    QAccessible::installFactory(&paintedAccessible);
    QAccessible::installFactory(&windowAccessible);
    QAccessible::installFactory(&heraldAccessible);
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
    return matchFrom(name, 0, pattern, 0);
}

// Label

Label::Label(const ControlDesign& design, QWidget* parent) : QLabel(parent), m_design(design) {
    setTextFormat(Qt::PlainText);
}

void Label::applyDesign() {
    applyCommon(*this, m_design);
    QPalette shades = edgePalette(palette());
    setRole(shades, QPalette::Window, backOf(m_design));
    setRole(shades, QPalette::WindowText, foreOf(m_design));
    setPalette(shades);
    setAutoFillBackground(!m_design.transparent);
    setFrameStyle(m_design.border ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (m_design.alignment == forms::Alignment::Centre) {
        horizontal = Qt::AlignHCenter;
    } else if (m_design.alignment == forms::Alignment::Right) {
        horizontal = Qt::AlignRight;
    }
    setAlignment(horizontal | Qt::AlignTop);
    // A framed QLabel would keep half an 'x' between frame and text, at the top too,
    // pushing a large caption down onto what lies below; the game's text starts at
    // the frame.
    setIndent(0);
    // A label that sizes itself grows along its one line of text.
    setWordWrap(!m_design.autoSize);
    setCaption(std::string(m_design.caption));
}

void Label::setCaption(const std::string& caption) {
    m_caption = caption;
    setText(captionText(caption));
    // A figure is named with what it is and what it counts: "Bank 158 coins". A screen
    // reader reads a label's name, never its description.
    if (m_design.figure) {
        QString name = QString::fromUtf8(m_design.accessibleName.data(),
                                         static_cast<qsizetype>(m_design.accessibleName.size()));
        const QString figure = text().simplified();
        if (!figure.isEmpty()) {
            name += ' ' + figure;
            if (!m_design.unit.empty()) {
                QString unit = QString::fromUtf8(m_design.unit.data(),
                                                 static_cast<qsizetype>(m_design.unit.size()));
                // One coin, 2 coins.
                if (figure == QStringLiteral("1") && unit.endsWith('s')) {
                    unit.chop(1);
                }
                name += ' ' + unit;
            }
        }
        setAccessibleName(name);
    } else if (m_design.accessibleName.empty()) {
        setAccessibleName(text().trimmed());
    }
    fitFigure();
    if (m_design.autoSize) {
        resize(sizeHint());
    }
}

void Label::setForeColor(QColor color) {
    QPalette shades = palette();
    setRole(shades, QPalette::WindowText, color);
    setPalette(shades);
}

void Label::fitFigure() {
    QFont font = fontOf(m_design);
    const QString word = text().trimmed();
    const int available = pixels(m_design.width) - 2 * frameWidth() - 2 * margin();
    if (!m_design.autoSize && !word.isEmpty() && !word.contains(QChar(' ')) &&
        !word.contains(QChar('\n')) && available > 0) {
        const int needed = QFontMetrics(font).horizontalAdvance(text());
        if (needed > available) {
            font.setPixelSize(std::max(1, font.pixelSize() * available / needed));
        }
    }
    if (this->font() != font) {
        setFont(font);
    }
}

// Button

Button::Button(const ControlDesign& design, QWidget* parent)
    : QPushButton(parent), m_design(design) {
    setAutoDefault(false);
}

void Button::applyDesign() {
    applyCommon(*this, m_design);
    setFont(fontOf(m_design));
    // Qt reads "&" as the access key, as the captions mean it.
    setText(QString::fromUtf8(m_design.caption.data(),
                              static_cast<qsizetype>(m_design.caption.size())));
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (pressesKey(*event, false)) {
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// Painted

Painted::Painted(const ControlDesign& design, QWidget* parent) : QWidget(parent), m_design(design) {
    setMouseTracking(true);
    if (design.kind == Kind::PictureBox) {
        // It paints every pixel it covers: what lies behind never needs drawing.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    if (design.kind == Kind::Line) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void Painted::applyDesign() {
    applyCommon(*this, m_design);
    m_picture.reset();
    m_source.clear();
    update();
}

void Painted::setPicture(toolkit::PicturePtr picture, std::string source) {
    m_picture = std::move(picture);
    m_source = std::move(source);
    update();
}

void Painted::setFramed(QWidget* framed) {
    m_framed = framed;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == m_framed || now == m_framed) {
            update();
        }
    });
}

void Painted::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    switch (m_design.kind) {
    case Kind::PictureBox:
        paintPictureBox(painter, event->rect());
        break;
    case Kind::Image:
        paintImage(painter, event->rect());
        break;
    case Kind::Line:
        paintLine(painter);
        break;
    default:
        break;
    }
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && (focused == this || focused == m_framed) &&
        window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        toolkit::qt::drawFocusFrame(painter, rect());
    }
}

void Painted::paintPictureBox(QPainter& painter, const QRect& exposed) {
    const QRect inner = m_design.border ? rect().adjusted(2, 2, -2, -2) : rect();
    const auto* shown = dynamic_cast<const toolkit::qt::QtPicture*>(m_picture.get());
    const QRect drawn = shown != nullptr
                            ? QRect(inner.topLeft(), QSize(shown->widthPx(), shown->heightPx()))
                            : QRect();
    const bool covered = shown != nullptr && drawn.contains(inner) && shown->opaque();
    if (!covered) {
        painter.fillRect(exposed & rect(), backOf(m_design));
    }
    if (shown != nullptr) {
        painter.save();
        painter.setClipRect(inner);
        drawPicture(painter, *shown, drawn, exposed & inner, devicePixelRatioF());
        painter.restore();
    }
    if (m_design.border) {
        qDrawWinPanel(&painter, rect(), edgePalette(palette()), true);
    }
}

void Painted::paintImage(QPainter& painter, const QRect& exposed) {
    if (const auto* shown = dynamic_cast<const toolkit::qt::QtPicture*>(m_picture.get())) {
        const QRect target = m_design.stretch
                                 ? rect()
                                 : QRect(QPoint(0, 0), QSize(shown->widthPx(), shown->heightPx()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawPicture(painter, *shown, target, exposed, devicePixelRatioF());
    }
    if (m_design.border) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Painted::paintLine(QPainter& painter) {
    const QPoint first(pixels(m_design.left), pixels(m_design.top));
    const QPoint second(pixels(m_design.width), pixels(m_design.height));
    const QPoint origin(std::min(first.x(), second.x()), std::min(first.y(), second.y()));
    painter.setPen(QPen(foreOf(m_design), 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(first - origin) + QPointF(0, 0.5),
                     QPointF(second - origin) + QPointF(0, 0.5));
}

void Painted::keyPressEvent(QKeyEvent* event) {
    if (pressesKey(*event, true)) {
        if (onClick) {
            onClick();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void Painted::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

void Painted::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}

void Painted::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) {
        onMouseMove();
    }
    event->accept();
}

void Painted::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void Painted::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// Herald

Herald::Herald(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Herald"));
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Herald::say(const QString& sentence) {
    m_said = sentence;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// PlayerList

PlayerList::PlayerList(const ControlDesign& design, QWidget* parent)
    : QListWidget(parent), m_design(design) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The player's moves of the selection, by mouse, keys or a screen reader, are
    // clicks on the entry; the focus alone selects nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling && !selectedItems().isEmpty() && onClick) {
            onClick();
        }
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (m_filling || item == nullptr) {
            return;
        }
        if (!item->isSelected()) {
            item->setSelected(true);
        }
        if (onDblClick) {
            onDblClick();
        }
    });
}

void PlayerList::applyDesign() {
    applyCommon(*this, m_design);
    setFont(fontOf(m_design));
}

void PlayerList::refresh(const std::string& folder) {
    m_files.clear();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (it->symlink_status(typeError).type() != std::filesystem::file_type::regular) {
            continue;
        }
        std::string name = it->path().filename().string();
        if (matchesPattern(name, std::string("*") + kListedExtension) &&
            (!m_accepts || m_accepts(name))) {
            m_files.push_back(std::move(name));
        }
    }
    std::sort(m_files.begin(), m_files.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](char x, char y) { return lowerCase(x) < lowerCase(y); });
    });
    m_filling = true;
    clear();
    for (const std::string& file : m_files) {
        // A file name is shown with its control and reordering characters made
        // visible, so none can break a row or turn it around; a screen reader says the
        // player's name alone.
        auto* item = new QListWidgetItem(QString::fromStdString(engine::visibleText(file)), this);
        item->setData(Qt::AccessibleTextRole,
                      QString::fromStdString(engine::visibleText(file.substr(
                          0, file.size() - std::string_view(kListedExtension).size()))));
    }
    setCurrentRow(-1);
    m_filling = false;
}

std::string PlayerList::selectedFile() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) {
        return {};
    }
    const int index = row(selected.front());
    return index >= 0 && index < static_cast<int>(m_files.size())
               ? m_files[static_cast<std::size_t>(index)]
               : std::string();
}

void PlayerList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // Coming back to the list, a screen reader is told of the player chosen, not only
    // of the list: once Qt has told it of the list, which it does after this event.
    QTimer::singleShot(0, this, [this] {
        if (QListWidgetItem* item = currentItem();
            hasFocus() && item != nullptr && item->isSelected()) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentRow());
            QAccessible::updateAccessibility(&focus);
        }
    });
}

void PlayerList::keyPressEvent(QKeyEvent* event) {
    if (pressesKey(*event, false)) {
        if (QListWidgetItem* item = currentItem()) {
            emit itemDoubleClicked(item);
        }
        return;
    }
    const bool moves = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (moves && selectedItems().isEmpty() && currentItem() != nullptr) {
        // The entry under the focus, not yet chosen, is the first a move chooses:
        // Down would otherwise pass over the first player.
        currentItem()->setSelected(true);
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentRow());
        QAccessible::updateAccessibility(&focus);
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
            // The entry had the focus already, unselected: a screen reader, told only
            // of the selection, would say nothing of the entry now chosen.
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentRow());
            QAccessible::updateAccessibility(&focus);
        }
        break;
    default:
        break;
    }
}

// Controls

namespace {

QWidget* make(const ControlDesign& design, QWidget* parent) {
    switch (design.kind) {
    case Kind::Label:
        return new Label(design, parent);
    case Kind::Button:
        return new Button(design, parent);
    case Kind::PictureBox:
    case Kind::Image:
    case Kind::Line:
        return new Painted(design, parent);
    case Kind::Frame:
        return new QGroupBox(parent);
    case Kind::TextBox:
        if (design.multiLine) {
            auto* edit = new QPlainTextEdit(parent);
            edit->setTabChangesFocus(true);
            return edit;
        }
        return new QLineEdit(parent);
    case Kind::FileList:
        return new PlayerList(design, parent);
    }
    return new QWidget(parent);
}

// A text box's colours, font and lock, as its row sets them.
template <class Box> void applyTextBox(Box& box, const ControlDesign& design) {
    applyCommon(box, design);
    QPalette palette = box.palette();
    setRole(palette, QPalette::Base, backOf(design));
    setRole(palette, QPalette::Text, foreOf(design));
    box.setPalette(palette);
    box.setFont(fontOf(design));
    box.setReadOnly(design.locked);
}

// Group boxes and text boxes are Qt's own; these are what their rows set.
void applyPlain(QWidget& widget, const ControlDesign& design) {
    if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
        applyCommon(*box, design);
        QPalette palette = box->palette();
        setRole(palette, QPalette::Window, backOf(design));
        setRole(palette, QPalette::WindowText, foreOf(design));
        box->setPalette(palette);
        box->setAutoFillBackground(true);
        box->setFont(fontOf(design));
        box->setTitle(captionText(design.caption));
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget)) {
        applyTextBox(*edit, design);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        if (design.locked) {
            // A caret the arrows move, so a screen reader reads it line by line.
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
        edit->setPlainText(captionText(design.caption));
    } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        applyTextBox(*line, design);
        line->setText(captionText(design.caption));
    }
}

} // namespace

Controls::Controls(std::span<const ControlDesign> table, QWidget* client) : m_table(table) {
    for (const ControlDesign& design : table) {
        QWidget* parent = design.container.empty() ? client : find(design.container);
        QWidget* widget = make(design, parent != nullptr ? parent : client);
        widget->setObjectName(
            QString::fromUtf8(design.name.data(), static_cast<qsizetype>(design.name.size())));
        m_widgets.emplace(design.name, widget);
    }
    // Only now: a screen reader's view of a widget, taken at its first change, must see
    // the whole widget; and Qt leaves out of a Tab order a widget that takes no focus.
    applyDesign();
    // Front first in the table: each is raised from the back.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        find(it->name)->raise();
    }
    const ControlDesign* before = nullptr;
    std::vector<const ControlDesign*> order;
    for (const ControlDesign& design : table) {
        if (design.tabIndex >= 0) {
            order.push_back(&design);
        }
    }
    std::sort(order.begin(), order.end(), [](const ControlDesign* a, const ControlDesign* b) {
        return a->tabIndex < b->tabIndex;
    });
    for (const ControlDesign* design : order) {
        if (before != nullptr) {
            QWidget::setTabOrder(find(before->name), find(design->name));
        }
        before = design;
    }
}

void Controls::applyDesign() {
    for (const ControlDesign& design : m_table) {
        QWidget* widget = find(design.name);
        if (auto* label = dynamic_cast<Label*>(widget)) {
            label->applyDesign();
        } else if (auto* button = dynamic_cast<Button*>(widget)) {
            button->applyDesign();
        } else if (auto* painted = dynamic_cast<Painted*>(widget)) {
            painted->applyDesign();
        } else if (auto* list = dynamic_cast<PlayerList*>(widget)) {
            list->applyDesign();
        } else {
            applyPlain(*widget, design);
        }
    }
}

QWidget* Controls::find(std::string_view name) const {
    auto found = m_widgets.find(name);
    return found != m_widgets.end() ? found->second : nullptr;
}

Button* Controls::cancelButton() const {
    for (const ControlDesign& design : m_table) {
        if (design.cancel) {
            auto* button = static_cast<Button*>(find(design.name));
            if (button->isVisibleTo(button->window()) && button->isEnabled()) {
                return button;
            }
        }
    }
    return nullptr;
}

} // namespace ruftaslot::windows
