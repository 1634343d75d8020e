// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>

namespace ruftaslot::testing {

// Gives Qt a private runtime folder when the environment names none, as in a build
// or a test run without a desktop session, where Qt would warn about it.
inline void useTestRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    const QString runtime = QDir::temp().filePath(QStringLiteral("ruftaslot-qt-tests"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
}

} // namespace ruftaslot::testing
