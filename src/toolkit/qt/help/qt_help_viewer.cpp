// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/help/qt_help_viewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <filesystem>

namespace ruftaslot::toolkit::qt {

namespace {

// Each list item keeps its topic's context number under this role. The list handler and showTopic
// match against it.
constexpr int kContextRole = Qt::UserRole;
// The window's size when the desktop has room for it, and the least it takes.
constexpr QSize kLargest(720, 480);
constexpr QSize kSmallest(320, 200);
// Links in a shown topic use URLs such as "topic:280", and the anchorClicked handler reads the
// number back from the path.
const QString kLinkScheme = QStringLiteral("topic");

// All text from the help file is HTML-escaped, so any markup in it shows as literal characters.
QString html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

QString spansHtml(const HelpBlock& block) {
    QString out;
    for (const auto& span : block.spans) {
        if (span.link >= 0) {
            out += QStringLiteral("<a href=\"%1:%2\">%3</a>")
                       .arg(kLinkScheme)
                       .arg(span.link)
                       .arg(html(span.text));
        } else {
            out += html(span.text);
        }
    }
    return out;
}

QString topicHtml(const HelpTopic& topic, const QString& note) {
    QString out;
    if (!note.isEmpty()) {
        out += QStringLiteral("<p><i>%1</i></p>").arg(note.toHtmlEscaped());
    }
    out += QStringLiteral("<h2>%1</h2>").arg(html(topic.title));
    // Consecutive bullet blocks share one <ul>. It opens at the first bullet and closes at the
    // next non-bullet block or at the end.
    bool inList = false;
    for (const auto& block : helpBlocks(topic.body)) {
        const bool bullet = block.kind == HelpBlockKind::Bullet;
        if (bullet != inList) {
            out += bullet ? QStringLiteral("<ul>") : QStringLiteral("</ul>");
            inList = bullet;
        }
        switch (block.kind) {
        case HelpBlockKind::Heading:
            out += QStringLiteral("<h3>%1</h3>").arg(spansHtml(block));
            break;
        case HelpBlockKind::Paragraph:
            out += QStringLiteral("<p>%1</p>").arg(spansHtml(block));
            break;
        case HelpBlockKind::Bullet:
            out += QStringLiteral("<li>%1</li>").arg(spansHtml(block));
            break;
        }
    }
    if (inList) {
        out += QStringLiteral("</ul>");
    }
    return out;
}

} // namespace

QtHelpViewer::QtHelpViewer(std::string folder) : m_folder(std::move(folder)) {}
QtHelpViewer::~QtHelpViewer() = default;

// Builds the window on the first open only, so later calls reuse its widgets and each connection
// is made once.
void QtHelpViewer::ensureWindow() {
    if (m_window) {
        return;
    }
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
    m_window->setWindowTitle(QStringLiteral("RuftaSlot Help"));
    m_window->resize(kLargest);
    auto* splitter = new QSplitter(m_window.get());
    m_list = new QListWidget(splitter);
    m_text = new QTextBrowser(splitter);
    // Clicked links go to the anchorClicked handler below instead of being followed by the
    // browser.
    m_text->setOpenLinks(false);
    // A caret the arrows move, so a screen reader reads a topic line by line.
    m_text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    m_list->setMinimumWidth(kSmallest.width() / 4);
    m_text->setMinimumSize(kSmallest / 2);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    // The starting split of 180 and 540 pixels adds up to kLargest's width of 720.
    splitter->setSizes({180, 540});
    // Esc and Ctrl+W close the window, as they close a document.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        QObject::connect(new QShortcut(keys, m_window.get()), &QShortcut::activated, m_window.get(),
                         &QWidget::close);
    }
    auto* layout = new QHBoxLayout(m_window.get());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    QObject::connect(m_list, &QListWidget::currentItemChanged, m_list,
                     [this](QListWidgetItem* item, QListWidgetItem*) {
                         // A row whose topic is already shown is not drawn again. showTopic blocks
                         // the list's signals while it selects a row, so its own selection never
                         // comes back here.
                         if (item != nullptr && item->data(kContextRole).toInt() != m_current) {
                             showTopic(item->data(kContextRole).toInt());
                         }
                     });
    QObject::connect(m_text, &QTextBrowser::anchorClicked, m_text, [this](const QUrl& url) {
        if (url.scheme() == kLinkScheme) {
            bool ok = false;
            // For "topic:280" the path is "280"; a path that is not a number is ignored.
            const int context = url.path().toInt(&ok);
            if (ok) {
                showTopic(context);
            }
        }
    });
}

void QtHelpViewer::open(const std::string& file) {
    ensureWindow();
    // With no folder the file name is used as given; otherwise it is joined to the folder.
    const std::string path =
        m_folder.empty() ? file : (std::filesystem::path(m_folder) / file).string();
    m_file = readHelpFile(path);
    // -1 means no topic has been shown from the file just opened, so the list handler will show
    // whichever row is chosen next.
    m_current = -1;
    // Signals stay blocked while the list is refilled, so changes to its current item meanwhile
    // never reach the handler.
    m_list->blockSignals(true);
    m_list->clear();
    if (m_file) {
        for (const auto& topic : m_file->topics) {
            auto* item = new QListWidgetItem(QString::fromStdString(topic.title), m_list);
            item->setData(kContextRole, topic.context);
        }
    } else {
        // A file that fails to read leaves the list empty, and this message replaces the text.
        m_text->setHtml(
            QStringLiteral("<h2>No help</h2><p>The help file \"%1\" is missing or cannot "
                           "be read.</p>")
                .arg(QString::fromStdString(path).toHtmlEscaped()));
    }
    m_list->blockSignals(false);
    // The window is placed only when it is not visible, so one that is already open keeps the
    // place the user gave it.
    if (!m_window->isVisible()) {
        placeOverActiveWindow();
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // The topic takes the focus: a screen reader names it and reads on from its start.
    m_text->setFocus(Qt::OtherFocusReason);
}

// Over the window the request came from, a little down and right of its corner, as
// large as the desktop's free area has room for, frame and all.
void QtHelpViewer::placeOverActiveWindow() {
    const QWidget* active = QApplication::activeWindow();
    // When the help window itself is active there is no other window to place it over.
    if (active == m_window.get()) {
        return;
    }
    const QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Until it is shown the window's own frame is not known: the game window's is alike.
    QMargins frame =
        m_window->windowHandle() != nullptr ? m_window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && active != nullptr && active->windowHandle() != nullptr) {
        frame = active->windowHandle()->frameMargins();
    }
    const QRect desktop = screen->availableGeometry();
    // With a 1366x728 free area and frame margins of 8, 30, 8 and 8, room is 1350x690, so
    // kLargest's 720x480 fits. A smaller room shrinks the window, but never below kSmallest.
    const QSize room = desktop.size().shrunkBy(frame);
    m_window->resize(kLargest.boundedTo(room).expandedTo(kSmallest));
    constexpr int kOffset = 40;
    QPoint place = active != nullptr ? active->frameGeometry().topLeft() + QPoint(kOffset, kOffset)
                                     : desktop.topLeft();
    const QSize outer = m_window->size().grownBy(frame);
    // The clamp keeps the framed window inside the desktop. When the window is wider than the
    // desktop, max pins its left edge at desktop.left().
    place.setX(
        std::clamp(place.x(), desktop.left(),
                   std::max(desktop.left(), desktop.left() + desktop.width() - outer.width())));
    place.setY(
        std::clamp(place.y(), desktop.top(),
                   std::max(desktop.top(), desktop.top() + desktop.height() - outer.height())));
    m_window->move(place);
}

// A missing file or an unknown context leaves both the text and the list as they are.
void QtHelpViewer::showTopic(int context, const QString& note) {
    if (!m_file) {
        return;
    }
    const HelpTopic* topic = m_file->byContext(context);
    if (topic == nullptr) {
        return;
    }
    m_current = context;
    m_text->setHtml(topicHtml(*topic, note));
    // The topic's title becomes the accessible name of the text pane.
    m_text->setAccessibleName(QString::fromStdString(topic->title));
    m_list->blockSignals(true);
    // The matching row is selected with signals blocked, so the list handler does not show the
    // same topic a second time.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(kContextRole).toInt() == context) {
            m_list->setCurrentRow(row);
        }
    }
    m_list->blockSignals(false);
}

void QtHelpViewer::showContents(const std::string& file) {
    open(file);
    // Shows the first topic. When the file failed, the missing-file message stays.
    if (m_file && m_file->contents() != nullptr) {
        showTopic(m_file->contents()->context);
    }
}

void QtHelpViewer::showContext(const std::string& file, int context) {
    open(file);
    if (!m_file) {
        return;
    }
    // An unknown context falls back to the contents topic, with a note naming the number that was
    // asked for.
    if (m_file->byContext(context) != nullptr) {
        showTopic(context);
    } else if (m_file->contents() != nullptr) {
        showTopic(m_file->contents()->context,
                  QStringLiteral("This help file has no topic %1.").arg(context));
    }
}

QWidget* QtHelpViewer::window() const { return m_window.get(); }

// Gives -1 until a topic is shown from the file most recently opened.
int QtHelpViewer::currentContext() const { return m_current; }

QString QtHelpViewer::shownText() const {
    // Gives an empty string while there is no text pane.
    return m_text != nullptr ? m_text->toPlainText() : QString();
}

} // namespace ruftaslot::toolkit::qt
