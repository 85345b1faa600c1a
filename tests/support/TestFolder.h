#pragma once
// A throw-away program folder for tests: the shipped data copied in, and an empty "user" folder.
#include <QDir>
#include <QTemporaryDir>

namespace qm::test {

class TestFolder {
  public:
    // `withData` copies lookup.dat, art and wav from the source tree's data folder.
    explicit TestFolder(bool withData = true);
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }
    // Writes `content` to a file below the folder, creating folders on the way.
    void write(const QString& relative, const QByteArray& content) const;

  private:
    QTemporaryDir m_dir;
};

// Copies a folder tree.
void CopyTree(const QString& from, const QString& to);

} // namespace qm::test
