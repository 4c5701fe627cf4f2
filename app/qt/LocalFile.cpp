#include "LocalFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace {

// Made on the first name that needs it, removed with its links at the end.
QTemporaryDir& LinkDirectory() {
    static QTemporaryDir directory(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/DemoCorvane-XXXXXX");
    return directory;
}

// A link named `shown`, in a subdirectory of its own so that two names shown
// alike do not meet; empty when it cannot be made.
QString LinkTo(const QByteArray& target, const QString& shown) {
    static int links = 0;
    QTemporaryDir& directory = LinkDirectory();
    if (!directory.isValid()) return {};
    const QString folder = directory.filePath(QString::number(++links));
    const QString link = folder + '/' + shown;
    // symlink(), not QFile::link(): the target's bytes are not UTF-16 text.
    if (!QDir().mkdir(folder) ||
        symlink(target.constData(), QFile::encodeName(link).constData()) != 0)
        return {};
    return link;
}

}  // namespace

QString PathReaching(const QByteArray& name) {
    const QString decoded = QFile::decodeName(name);
    if (QFile::encodeName(decoded) == name) return QFileInfo(decoded).absoluteFilePath();

    // The full path as bytes: the current directory's name may not be UTF-8 either.
    const std::unique_ptr<char, decltype(&std::free)> full(realpath(name.constData(), nullptr),
                                                           &std::free);
    if (full == nullptr) return QFileInfo(decoded).absoluteFilePath();  // no such file
    const QString link = LinkTo(full.get(), QFileInfo(decoded).fileName());
    return link.isEmpty() ? QFileInfo(decoded).absoluteFilePath() : link;
}

QString PathReaching(const QUrl& localFile) {
    return PathReaching(
        QByteArray::fromPercentEncoding(localFile.path(QUrl::FullyEncoded).toLatin1()));
}
