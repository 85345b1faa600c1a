/*
 * CopyTree mirrors every file below one folder into another, creating subfolders as it goes, and
 * TestFolder fills its QTemporaryDir with that data tree plus an empty user folder.
 */
#include "TestFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace qm::test {

void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // relativeFilePath keeps each file's subpath, so from/art/x.png lands at to/art/x.png;
        // QFile::copy leaves an existing target unchanged.
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

TestFolder::TestFolder(bool withData) {
    if (withData)
        CopyTree(QStringLiteral(QM_SOURCE_DATA_DIR), m_dir.path());
    QDir(m_dir.path()).mkpath(QStringLiteral("user"));
}

void TestFolder::write(const QString& relative, const QByteArray& content) const {
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).path());
    QFile out(target);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(content);
}

} // namespace qm::test
