/*
 * Provides the file operations that level saving and loading use: atomic writes that refuse links,
 * whole-file reads, copies, and folder creation. Each reports failure by returning false and
 * putting a readable reason in `error`.
 */
#include "MapFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qm {

bool MapFile::IsLink(const QString& path) {
    const QFileInfo info(path);
    // Junctions are Windows directory links, and they are refused just like symbolic links.
    return info.isSymLink() || info.isJunction();
}

bool MapFile::Write(const QString& path, const std::string& bytes, QString& error) {
    if (IsLink(path)) {
        error = QStringLiteral("%1 is a link to another file, and files are never written through links")
                    .arg(QFileInfo(path).fileName());
        return false;
    }
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failure leaves
    // any existing file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // A short write counts as a failure, and cancelWriting makes sure the partial temporary file
    // never replaces the target.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool MapFile::Read(const QString& path, std::string& bytes, QString& error) {
    QFile file(path);
    // This is checked before opening so that a missing path or a folder gets its own message.
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("There is no map file called '%1'").arg(QFileInfo(path).fileName());
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The map file '%1' cannot be read: %2")
                    .arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    const QByteArray content = file.readAll();
    // readAll does not report failure itself, so the device error is checked afterwards.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("The map file '%1' cannot be read: %2")
                    .arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    bytes.assign(content.constData(), static_cast<size_t>(content.size()));
    return true;
}

bool MapFile::CopyReplacing(const QString& from, const QString& to, QString& error) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        error = source.errorString();
        return false;
    }
    const QByteArray content = source.readAll();
    // The copy goes through Write, so the destination gets the same link refusal and atomic
    // replacement.
    return Write(to, std::string(content.constData(), static_cast<size_t>(content.size())), error);
}

bool MapFile::MakeFolder(const QString& folder, QString& error) {
    if (IsLink(folder)) {
        error = QStringLiteral("the folder %1 is a link to another folder, and files are never written "
                               "through links")
                    .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // mkpath also returns true when the folder already exists.
    if (QDir().mkpath(folder))
        return true;
    error = QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder));
    return false;
}

} // namespace qm
