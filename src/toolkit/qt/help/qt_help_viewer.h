// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/help.h"
#include "toolkit/help_file.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QListWidget;
class QTextBrowser;
class QWidget;

namespace ruftaslot::toolkit::qt {

// Shows help files in a window of its own, over the game window it was asked from:
// the list of topics on the left, the chosen topic on the right, links between
// topics followed in place; Esc and Ctrl+W close it. Bare file names are looked up
// in `folder` (the current directory when it is empty). The
// file is read afresh at every request; a file that is missing or cannot be read
// shows a message in the window instead of topics.
class QtHelpViewer : public toolkit::HelpViewer {
public:
    explicit QtHelpViewer(std::string folder = {});
    ~QtHelpViewer() override;
    QtHelpViewer(const QtHelpViewer&) = delete;
    QtHelpViewer& operator=(const QtHelpViewer&) = delete;

    void showContents(const std::string& file) override;
    // Shows the contents, with a note, when the file has no topic of that number.
    void showContext(const std::string& file, int context) override;

    // For tests: the window (created at the first request), the context number of
    // the topic shown (-1 for none) and the text shown.
    QWidget* window() const;
    int currentContext() const;
    QString shownText() const;

private:
    void open(const std::string& file);
    void showTopic(int context, const QString& note = {});
    void ensureWindow();
    void placeOverActiveWindow();

    std::string m_folder;
    std::unique_ptr<QWidget> m_window;
    QListWidget* m_list = nullptr;
    QTextBrowser* m_text = nullptr;
    std::optional<HelpFile> m_file;
    int m_current = -1;
};

} // namespace ruftaslot::toolkit::qt
