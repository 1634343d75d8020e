/*
 * Draws the game's screen of forms and controls into one fixed-size widget at a whole scale, and
 * turns mouse, wheel and key events into the forms' user actions. The window observes the screen
 * and each form: change notices record each control's last drawn rectangle in m_drawn and
 * invalidate the old and new areas, which paintEvent repaints with minimised bars first, then
 * normal forms in list order, each container before its children. Positions are game pixels (twips
 * over kPx) until multiplied by m_scale for the widget. m_pressed and m_pressedInside carry a
 * press through moves to its release, and m_scroll holds the first shown row of each list or text
 * box.
 */
#include "toolkit/qt/screen_window.h"

#include "toolkit/file_list.h"
#include "toolkit/qt/painting.h"
#include "toolkit/qt/qt_pictures.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ruftaslot::toolkit::qt {

namespace {

// A double, so twipsRect keeps fractions of a pixel; rounding happens only when invalidate aligns
// the widget rectangle.
constexpr double kPx = kTwipsPerPixel;
// The screen in game pixels; the widget is this times m_scale.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
const QColor kDesktop(0x10, 0x30, 0x38);
const QColor kFace(0xC0, 0xC0, 0xC0);

// Converts a twip rectangle to game pixels by division alone, with no rounding.
QRectF twipsRect(int left, int top, int width, int height) {
    return {left / kPx, top / kPx, width / kPx, height / kPx};
}

// Picture boxes and frames are the only containers; controlAt and paintChildren recurse into these
// alone.
bool hasChildren(const Control& control) {
    return control.kind() == ControlKind::PictureBox || control.kind() == ControlKind::Frame;
}

} // namespace

// A scale of zero or below becomes 1.
QtScreenWindow::QtScreenWindow(Screen& screen, Pictures& pictures, int scale)
    : m_screen(screen), m_scale(std::max(1, scale)), m_icon(pictures.builtIn("icon")) {
    setFixedSize(kScreenWidth * m_scale, kScreenHeight * m_scale);
    setWindowTitle(QStringLiteral("RuftaSlot"));
    // Only a QtPicture gives the window an icon; the picture itself is still passed to every title
    // bar.
    if (const auto* icon = dynamic_cast<const QtPicture*>(m_icon.get())) {
        setWindowIcon(QIcon(QPixmap::fromImage(icon->image())));
    }
    // Moves arrive without a button held, so controls get userMouseMove while the pointer just
    // passes over them.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Every paint fills its whole dirty area, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_screen.setObserver(this);
    // Forms that exist before the window get observers the same way as those added later.
    for (Form* form : m_screen.forms()) {
        formAdded(*form);
    }
    // Quit is queued, so it runs after the handler that ended the program has returned to the
    // event loop.
    m_screen.onEnd = [this] {
        hide();
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    };
}

// Detaches from the screen and every form, so no notice reaches a destroyed window.
QtScreenWindow::~QtScreenWindow() {
    m_screen.setObserver(nullptr);
    m_screen.onEnd = nullptr;
    for (Form* form : m_screen.forms()) {
        form->setObserver(nullptr);
        form->setControlObserver(nullptr);
    }
}

// Tries each next whole scale while 640 x 480 at that scale, plus 40 pixels of frame height, still
// fits. On 1920 x 1080, 2 fits (1280 wide, 1000 high) but 3 needs 1480 high, so the result is 2;
// on 1366 x 768, 2 needs 1000 high, so 1.
int QtScreenWindow::chooseScale(QSize available) {
    // Room for the window's own title bar and frame on the desktop.
    constexpr int kDecoration = 40;
    int scale = 1;
    while (kScreenWidth * (scale + 1) <= available.width() &&
           kScreenHeight * (scale + 1) + kDecoration <= available.height()) {
        ++scale;
    }
    return scale;
}

void QtScreenWindow::formAdded(Form& form) {
    form.setObserver(this);
    form.setControlObserver(this);
}

// Its m_wasLoaded entry goes, so a later form at the same address starts as not loaded.
void QtScreenWindow::formRemoved(Form& form) {
    form.setObserver(nullptr);
    form.setControlObserver(nullptr);
    m_wasLoaded.erase(&form);
    update();
}

bool QtScreenWindow::shown(const Form& form) const { return form.loaded() && form.visible(); }

// Forgets the drawn rectangles of all its controls, since update() repaints the whole widget
// anyway.
void QtScreenWindow::formChanged(Form& form) {
    for (const auto& control : form.controls()) {
        m_drawn.erase(control.get());
    }
    // A press on a form that stops taking input is dropped, so its release clicks nothing.
    if (m_pressed != nullptr && &m_pressed->form() == &form && !form.takesInput()) {
        m_pressed = nullptr;
    }
    // A form seen for the first time counts as not loaded, so only a change from loaded to
    // unloaded schedules the end check.
    bool& wasLoaded = m_wasLoaded[&form];
    if (wasLoaded && !form.loaded()) {
        // Checked once the handler that unloaded the form has returned.
        QTimer::singleShot(0, this, [this] { checkProgramEnd(); });
    }
    wasLoaded = form.loaded();
    update();
}

// Ends the program only when no form is loaded; run deferred, so a handler that unloads one form
// and loads another ends nothing.
void QtScreenWindow::checkProgramEnd() {
    if (m_screen.ended()) {
        return;
    }
    for (const Form* form : m_screen.forms()) {
        if (form->loaded()) {
            return;
        }
    }
    // The last window has closed.
    m_screen.endProgram();
}

// A control on a hidden or minimised form is forgotten without invalidating anything.
void QtScreenWindow::controlChanged(Control& control) {
    const Form& form = control.form();
    if (!shown(form) || form.windowState() == WindowState::Minimized) {
        m_drawn.erase(&control);
        return;
    }
    // When it moved, both its old and new areas are repainted: from (10,10,20,20) to (40,10,20,20)
    // both squares are invalidated.
    const QRectF now = uncoveredRect(control);
    auto found = m_drawn.find(&control);
    if (found != m_drawn.end()) {
        if (found->second != now) {
            invalidate(found->second);
        }
        found->second = now;
    } else {
        m_drawn.emplace(&control, now);
    }
    invalidate(now);
}

// Scales to widget pixels, aligns outward and grows one device pixel each side, matching
// paintEvent's widening; (10.5,3,2,2) at scale 2 becomes (21,6,4,4), then (20,5,6,6).
void QtScreenWindow::invalidate(const QRectF& screenRect) {
    if (screenRect.isEmpty()) {
        return;
    }
    const QRectF widget(screenRect.left() * m_scale, screenRect.top() * m_scale,
                        screenRect.width() * m_scale, screenRect.height() * m_scale);
    update(widget.toAlignedRect().adjusted(-1, -1, 1, 1));
}

QRectF QtScreenWindow::frameRect(const Form& form) const {
    return twipsRect(form.left(), form.top(), form.width(), form.height());
}

// Below the caption and menu bar, given by the form's frame height less its border; kBorder in
// from the other three sides.
QRectF QtScreenWindow::clientRect(const Form& form) const {
    const QRectF outer = frameRect(form);
    const double top = (form.frameHeight() - Form::kBorderTwips) / kPx;
    return outer.adjusted(kBorder, top, -kBorder, -kBorder);
}

// A bordered picture box loses two pixels each side; its children are placed and clipped inside
// that.
QRectF QtScreenWindow::innerRect(const Control& control) const {
    const QRectF rect = controlRect(control);
    if (control.kind() == ControlKind::PictureBox && control.border()) {
        return rect.adjusted(2, 2, -2, -2);
    }
    return rect;
}

// Origins chain through the containers' inner rectangles up to the form's client area.
QRectF QtScreenWindow::controlRect(const Control& control) const {
    const QPointF origin = control.container() != nullptr
                               ? innerRect(*control.container()).topLeft()
                               : clientRect(control.form()).topLeft();
    // A line's bounds are its normalised endpoints plus one pixel, so a vertical line from (5,10)
    // to (5,2) covers (5,2,1,9).
    if (control.kind() == ControlKind::Line) {
        const auto& line = static_cast<const Line&>(control);
        const QRectF span = QRectF(QPointF(line.x1() / kPx, line.y1() / kPx),
                                   QPointF(line.x2() / kPx, line.y2() / kPx))
                                .normalized();
        return span.translated(origin).adjusted(0, 0, 1, 1);
    }
    return drawnRect(control,
                     twipsRect(control.left(), control.top(), control.width(), control.height())
                         .translated(origin));
}

// The part of a control that can show: inside its containers and its form.
QRectF QtScreenWindow::visibleRect(const Control& control) const {
    // Timers are never drawn or hit.
    if (control.kind() == ControlKind::Timer) {
        return {};
    }
    QRectF rect = controlRect(control) & clientRect(control.form());
    for (const Control* c = control.container(); c != nullptr; c = c->container()) {
        rect &= innerRect(*c);
    }
    return rect;
}

// The visible part less the bands that opaque controls in front cover across its
// whole width at its top or bottom: a reel shows only between its masks.
QRectF QtScreenWindow::uncoveredRect(const Control& control) const {
    // Controls earlier in the form's list lie in front of later ones, so the walk stops at the
    // control itself. Only visible picture boxes and buttons in the same container count as
    // opaque, and only one spanning the control's whole width trims it.
    QRectF rect = visibleRect(control);
    for (const auto& owned : control.form().controls()) {
        const Control& front = *owned;
        if (&front == &control) {
            break;
        }
        if (front.container() != control.container() || !front.visible() ||
            (front.kind() != ControlKind::PictureBox && front.kind() != ControlKind::Button)) {
            continue;
        }
        const QRectF cover = controlRect(front);
        if (cover.left() > rect.left() || cover.right() < rect.right()) {
            continue;
        }
        // A cover over the top edge moves the top down to its bottom: a reel from 100 to 300 under
        // a mask from 80 to 140 keeps 140 to 300. A cover across the middle alone trims nothing.
        if (cover.top() <= rect.top() && cover.bottom() > rect.top()) {
            rect.setTop(std::min(cover.bottom(), rect.bottom()));
        } else if (cover.bottom() >= rect.bottom() && cover.top() < rect.bottom()) {
            rect.setBottom(std::max(cover.top(), rect.top()));
        }
    }
    return rect;
}

// The index counts the shown minimised forms before this one; bars 160 wide sit every 162 pixels
// from x = 2 along y = 456, so the third is at x = 326.
QRectF QtScreenWindow::minimisedRect(const Form& form) const {
    int index = 0;
    for (const Form* other : m_screen.forms()) {
        if (other == &form) {
            break;
        }
        if (shown(*other) && other->windowState() == WindowState::Minimized) {
            ++index;
        }
    }
    return {2.0 + index * 162.0, kScreenHeight - 24.0, 160.0, 22.0};
}

// Titles run left to right under the caption, each its text's width plus 14 in the chrome font
// paintForm uses; an index past the menus gives an empty rectangle.
QRectF QtScreenWindow::menuTitleRect(const Form& form, std::size_t index) const {
    const QRectF outer = frameRect(form);
    const QFontMetricsF metrics(chromeFont(false));
    double left = outer.left() + kBorder + 1;
    const double top = outer.top() + kBorder + kCaption;
    for (std::size_t i = 0; i < form.menus().size(); ++i) {
        const QString text = QString::fromStdString(displayCaption(form.menus()[i]->caption()));
        const double width = metrics.horizontalAdvance(text) + 14;
        if (i == index) {
            return {left, top + 1, width, kMenuBar - 2.0};
        }
        left += width;
    }
    return {};
}

// The last shown normal form in the list is the one in front.
Form* QtScreenWindow::activeForm() const {
    const auto& forms = m_screen.forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        if (shown(**it) && (*it)->windowState() == WindowState::Normal) {
            return *it;
        }
    }
    return nullptr;
}

Form* QtScreenWindow::formAt(QPointF point) const {
    const auto& forms = m_screen.forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        if (shown(**it) && (*it)->windowState() == WindowState::Normal &&
            frameRect(**it).contains(point)) {
            return *it;
        }
    }
    return nullptr;
}

// Walks front to back and returns the first hit; inside a container a child is preferred, and the
// container itself answers where no child does. Lines and timers are never hit.
Control* QtScreenWindow::controlAt(const Form& form, const Control* container,
                                   QPointF point) const {
    for (const auto& owned : form.controls()) {
        Control& control = *owned;
        if (control.container() != container || !control.visible() ||
            control.kind() == ControlKind::Timer || control.kind() == ControlKind::Line) {
            continue;
        }
        if (!visibleRect(control).contains(point)) {
            continue;
        }
        if (hasChildren(control)) {
            if (Control* child = controlAt(form, &control, point)) {
                return child;
            }
        }
        return &control;
    }
    return nullptr;
}

// The dirty area is widened by a device pixel, then converted to game pixels and clipped to;
// normal forms are painted in list order so later ones cover earlier ones.
void QtScreenWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.scale(m_scale, m_scale);
    const QRectF area = QRectF(event->rect()).adjusted(-1, -1, 1, 1);
    const QRectF dirty(area.left() / m_scale, area.top() / m_scale, area.width() / m_scale,
                       area.height() / m_scale);
    painter.setClipRect(dirty);
    painter.fillRect(dirty, kDesktop);
    for (const Form* form : m_screen.forms()) {
        if (shown(*form) && form->windowState() == WindowState::Minimized &&
            minimisedRect(*form).intersects(dirty)) {
            paintMinimised(painter, *form);
        }
    }
    for (const Form* form : m_screen.forms()) {
        if (shown(*form) && form->windowState() == WindowState::Normal &&
            frameRect(*form).intersects(dirty)) {
            paintForm(painter, *form, dirty);
        }
    }
}

// A minimised bar shows only the close box, when the form has a control box.
void QtScreenWindow::paintMinimised(QPainter& painter, const Form& form) {
    const QRectF rect = minimisedRect(form);
    painter.fillRect(rect, kFace);
    drawEdge(painter, rect, Edge::Raised);
    drawTitleBar(painter, rect.adjusted(2, 2, -2, -2), QString::fromStdString(form.caption()),
                 false, m_icon.get(), false, false, form.frame().controlBox);
}

// Frame, title and menu bar are drawn only when the dirty area reaches outside the client area, so
// a control's repaint skips them. An open menu's title is drawn sunken and one pixel down and
// right.
void QtScreenWindow::paintForm(QPainter& painter, const Form& form, const QRectF& dirty) {
    const QRectF outer = frameRect(form);
    const QRectF client = clientRect(form);
    const Form::Frame& frame = form.frame();
    if (!client.contains(dirty)) {
        painter.fillRect(outer, kFace);
        drawEdge(painter, outer, Edge::Raised);
        const QRectF title(outer.left() + kBorder, outer.top() + kBorder,
                           outer.width() - 2 * kBorder, kCaption);
        drawTitleBar(painter, title, QString::fromStdString(form.caption()), &form == activeForm(),
                     m_icon.get(), frame.minButton, frame.maxButton, frame.controlBox);
        painter.setFont(chromeFont(false));
        for (std::size_t i = 0; frame.menuBar && i < form.menus().size(); ++i) {
            const QRectF rect = menuTitleRect(form, i);
            const bool open = m_menuForm == &form && m_menuIndex == i;
            if (open) {
                drawEdge(painter, rect.adjusted(0, 0, 0, 1), Edge::Sunken);
            }
            painter.setPen(form.enabled() ? Qt::black : QColor(0x80, 0x80, 0x80));
            drawCaption(painter, rect.translated(open ? 1 : 0, open ? 1 : 0), Qt::AlignCenter,
                        form.menus()[i]->caption());
        }
    }
    painter.save();
    painter.setClipRect(client, Qt::IntersectClip);
    painter.fillRect(client & dirty, toQColor(form.backColor()));
    paintChildren(painter, form, nullptr, client, dirty);
    painter.restore();
}

// Controls are painted last to first, so the first in the list ends up in front, as controlAt and
// uncoveredRect take it.
void QtScreenWindow::paintChildren(QPainter& painter, const Form& form, const Control* container,
                                   const QRectF& clip, const QRectF& dirty) {
    const auto& controls = form.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const Control& control = **it;
        if (control.container() != container || !control.visible() ||
            control.kind() == ControlKind::Timer) {
            continue;
        }
        const QRectF rect = controlRect(control);
        const QRectF shownPart = rect & clip & dirty;
        if (shownPart.isEmpty()) {
            continue;
        }
        painter.save();
        // Widened by a pixel for edges, but never past the container's clip.
        painter.setClipRect(shownPart.adjusted(-1, -1, 1, 1) & clip, Qt::IntersectClip);
        // A line gets a zero-size rectangle at its container's origin rather than its bounds.
        const QRectF drawn = control.kind() == ControlKind::Line
                                 ? QRectF(container != nullptr ? innerRect(*container).topLeft()
                                                               : clientRect(form).topLeft(),
                                          QSizeF())
                                 : rect;
        auto scrolled = m_scroll.find(&control);
        // A pressed control looks pressed only while the pointer is inside it.
        paintControl(painter, control, drawn, &control == m_pressed && m_pressedInside,
                     scrolled != m_scroll.end() ? scrolled->second : 0);
        painter.restore();
        // Children follow their container, clipped to its inner rectangle as well.
        if (hasChildren(control)) {
            paintChildren(painter, form, &control, clip & innerRect(control), dirty);
        }
    }
}

// Outside every normal form, a minimised bar is restored and brought to front, or closed when the
// press is in its rightmost 18 pixels and it has a control box.
void QtScreenWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPointF point = event->position() / m_scale;
    Form* form = formAt(point);
    if (form == nullptr) {
        for (Form* minimised : m_screen.forms()) {
            if (shown(*minimised) && minimised->windowState() == WindowState::Minimized &&
                minimisedRect(*minimised).contains(point) && minimised->takesInput()) {
                const QRectF bar = minimisedRect(*minimised).adjusted(2, 2, -2, -2);
                if (minimised->frame().controlBox && point.x() >= bar.right() - 18) {
                    minimised->userClose();
                    return;
                }
                minimised->setWindowState(WindowState::Normal);
                m_screen.bringToFront(*minimised);
                update();
                return;
            }
        }
        return;
    }
    // A form that takes no input is not even brought to front.
    if (!form->takesInput()) {
        return;
    }
    if (m_screen.forms().back() != form) {
        m_screen.bringToFront(*form);
        update();
    }
    const QRectF outer = frameRect(*form);
    const QRectF client = clientRect(*form);
    if (!client.contains(point)) {
        const double top = outer.top() + kBorder + 2;
        const double right = outer.right() - kBorder - 2;
        // The title buttons sit in the 14 pixels below the caption's top; close is the 16 pixels
        // at the right, minimise 34 to 50 pixels in from it.
        if (point.y() >= top && point.y() < top + 14 && form->frame().controlBox) {
            if (point.x() >= right - 16 && point.x() < right) {
                form->userClose();
                return;
            }
            // The minimise button: left of the maximise button, which is left of close.
            if (form->frame().minButton && point.x() >= right - 50 && point.x() < right - 34) {
                form->setWindowState(WindowState::Minimized);
                update();
                return;
            }
        }
        for (std::size_t i = 0; form->frame().menuBar && i < form->menus().size(); ++i) {
            if (menuTitleRect(*form, i).contains(point)) {
                openMenu(*form, i);
                return;
            }
        }
        return;
    }
    Control* control = controlAt(*form, nullptr, point);
    if (control == nullptr || !control->acceptsInput()) {
        return;
    }
    if (control->kind() == ControlKind::FileList || control->kind() == ControlKind::TextBox) {
        const QRectF inner = controlRect(*control).adjusted(2, 2, -2, -2);
        // The scroll bar strip scrolls one row: up above the middle, down below it.
        if (scrollLimit(*control) > 0 && point.x() >= inner.right() - kScrollBarWidth) {
            scroll(*control, point.y() < inner.center().y() ? -1 : 1);
            return;
        }
        if (auto* list = dynamic_cast<FileList*>(control)) {
            // The row is the pixels below the list's top over the line height, plus the first
            // shown row: 40 pixels at 15 a line with 3 rows scrolled selects row 5.
            const int row =
                static_cast<int>((point.y() - inner.top()) / lineHeight(*list)) + m_scroll[list];
            list->userSelect(row);
            return;
        }
    }
    // Other controls are clicked only on release, inside.
    m_pressed = control;
    m_pressedInside = true;
    controlChanged(*control);
}

// m_pressed is cleared first, so the repaint shows the control raised before its click handler
// runs.
void QtScreenWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_pressed == nullptr) {
        return;
    }
    Control* control = m_pressed;
    const bool inside = visibleRect(*control).contains(event->position() / m_scale);
    m_pressed = nullptr;
    controlChanged(*control);
    if (inside) {
        control->userClick();
    }
}

// The pressed look follows the pointer leaving and re-entering the control; the move notice goes
// to the control under the pointer in a client area.
void QtScreenWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position() / m_scale;
    if (m_pressed != nullptr) {
        const bool inside = visibleRect(*m_pressed).contains(point);
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            controlChanged(*m_pressed);
        }
    }
    Form* form = formAt(point);
    if (form == nullptr || !clientRect(*form).contains(point)) {
        return;
    }
    if (Control* control = controlAt(*form, nullptr, point)) {
        control->userMouseMove();
    }
}

// Rows that fit are the inner height over the line height, rounded down; the limit is the rows
// beyond them, never below 0. A list of 20 items with 8 rows showing scrolls to 12; a single-line
// text box never scrolls.
int QtScreenWindow::scrollLimit(const Control& control) const {
    const QRectF inner = controlRect(control).adjusted(2, 2, -2, -2);
    const double lh = lineHeight(control);
    const int rows = static_cast<int>(inner.height() / lh);
    int total = 0;
    if (const auto* list = dynamic_cast<const FileList*>(&control)) {
        total = static_cast<int>(list->items().size());
    } else if (const auto* box = dynamic_cast<const TextBox*>(&control)) {
        if (!box->multiLine()) {
            return 0;
        }
        QString text = QString::fromStdString(box->text());
        // A CRLF pair counts as a single line break when measuring the wrapped text.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QFont font = controlFont(box->font());
        const QRectF all = QFontMetricsF(font).boundingRect(
            inner.adjusted(2, 1, -1 - (box->verticalScrollBar() ? kScrollBarWidth : 0), 0),
            Qt::TextWordWrap, text);
        total = static_cast<int>(std::ceil(all.height() / QFontMetricsF(font).lineSpacing()));
    }
    return std::max(0, total - rows);
}

// Kept within 0 and the limit; repainted only when the first shown row changes.
void QtScreenWindow::scroll(Control& control, int by) {
    int& first = m_scroll[&control];
    const int next = std::clamp(first + by, 0, scrollLimit(control));
    if (next != first) {
        first = next;
        controlChanged(control);
    }
}

void QtScreenWindow::wheelEvent(QWheelEvent* event) {
    const QPointF point = event->position() / m_scale;
    Form* form = formAt(point);
    if (form == nullptr || !form->takesInput()) {
        return;
    }
    Control* control = controlAt(*form, nullptr, point);
    if (control != nullptr &&
        (control->kind() == ControlKind::TextBox || control->kind() == ControlKind::FileList)) {
        // A wheel turned away scrolls three rows up, any other turn three down.
        scroll(*control, event->angleDelta().y() > 0 ? -3 : 3);
    }
}

// Only Alt with a single-character key reaches the active form; every other key goes to QWidget's
// default handling.
void QtScreenWindow::keyPressEvent(QKeyEvent* event) {
    Form* form = activeForm();
    const QString text = QKeySequence(event->key()).toString();
    if (form == nullptr || !form->takesInput() || !(event->modifiers() & Qt::AltModifier) ||
        text.size() != 1) {
        QWidget::keyPressEvent(event);
        return;
    }
    const char key = static_cast<char>(text.at(0).toLower().toLatin1());
    // A button's access key wins over a menu title's.
    if (Control* button = form->buttonForAccessKey(key)) {
        button->userClick();
        return;
    }
    for (std::size_t i = 0; form->frame().menuBar && i < form->menus().size(); ++i) {
        if (accessKey(form->menus()[i]->caption()) == key) {
            openMenu(*form, i);
            return;
        }
    }
}

void QtScreenWindow::openMenu(Form& form, std::size_t index) {
    MenuItem& title = *form.menus()[index];
    // A title without items works as a command.
    if (title.items().empty()) {
        title.userClick();
        return;
    }
    QMenu menu(this);
    menu.setFont(chromeFont(false, m_scale));
    std::map<QAction*, MenuItem*> items;
    for (const auto& item : title.items()) {
        items[menu.addAction(QString::fromStdString(item->caption()))] = item.get();
    }
    // Marks the title open while exec runs its own event loop, so repaints during it draw it
    // sunken.
    m_menuForm = &form;
    m_menuIndex = index;
    const QRectF rect = menuTitleRect(form, index);
    invalidate(rect);
    // The popup opens below the title's left edge, in widget pixels, with its font at the window's
    // scale.
    QAction* chosen = menu.exec(mapToGlobal(QPoint(static_cast<int>(rect.left() * m_scale),
                                                   static_cast<int>(rect.bottom() * m_scale))));
    m_menuForm = nullptr;
    invalidate(rect);
    if (chosen != nullptr) {
        items[chosen]->userClick();
    }
}

// Once the program has ended the window closes; before that, closing only presses the front form's
// close box, and a form without one keeps it open.
void QtScreenWindow::closeEvent(QCloseEvent* event) {
    if (m_screen.ended()) {
        event->accept();
        return;
    }
    // Closing the display is the close box of the window in front.
    event->ignore();
    if (Form* form = activeForm(); form != nullptr && form->frame().controlBox) {
        form->userClose();
    }
}

} // namespace ruftaslot::toolkit::qt
