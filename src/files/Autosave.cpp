#include "Autosave.h"

#include "LevelFiles.h"
#include "MapFile.h"
#include "document/LevelDocument.h"
#include "platform/Platform.h"
#include "textmap/TextMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace qm {

namespace {

// One "key=value" line each; a value keeps to one line.
QString InfoLine(const QString& key, QString value) {
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return key + QLatin1Char('=') + value + QLatin1Char('\n');
}

QString SlotName(int n) {
    return n == 1 ? QStringLiteral("autosave") : QStringLiteral("autosave-%1").arg(n);
}

} // namespace

Autosave::Autosave(LevelDocument& document, Platform& platform, QObject* parent)
    : QObject(parent), m_document(document), m_platform(platform) {
    m_writer.setMaxThreadCount(1);
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { writeWhenChanged(); });
    connect(&m_document.undoStack(), &QUndoStack::indexChanged, this, [this] { edited(); });
    connect(&m_document, &LevelDocument::settingsChanged, this, [this] { m_changed = true; });
    connect(&m_document, &LevelDocument::modifiedChanged, this,
            [this](bool modified) { modifiedChanged(modified); });
}

Autosave::~Autosave() {
    m_writer.waitForDone();
}

QString Autosave::folder() const {
    return QDir(ResolvePath(m_platform.programFolder(), QStringLiteral("user")))
        .filePath(QStringLiteral("autosave"));
}

QString Autosave::mapPath() const {
    return QDir(folder()).filePath(slot() + QStringLiteral(".map"));
}
QString Autosave::infoPath() const {
    return QDir(folder()).filePath(slot() + QStringLiteral(".txt"));
}

const QString& Autosave::slot() const {
    if (!m_slot.isEmpty())
        return m_slot;
    const QDir dir(folder());
    // A link in the folder's place is never followed, not even for a lock file; writing then fails and says
    // so.
    if (!MapFile::IsLink(folder()) && dir.mkpath(QStringLiteral("."))) {
        for (const bool withLeftover : {true, false})
            for (int n = 1; n <= MostSlots && m_slot.isEmpty(); ++n) {
                const QString name = SlotName(n);
                if (withLeftover != QFileInfo(dir.filePath(name + QStringLiteral(".map"))).isFile())
                    continue;
                auto lock = std::make_unique<QLockFile>(dir.filePath(name + QStringLiteral(".lock")));
                lock->setStaleLockTime(0); // only a lock whose editor is gone is stale, however old
                if (lock->tryLock(0)) {
                    m_slot = name;
                    m_slotLock = std::move(lock);
                }
            }
    }
    if (m_slot.isEmpty())
        m_slot = SlotName(1); // no folder yet, or every slot busy: share the first rather than keep nothing
    return m_slot;
}

void Autosave::edited() {
    if (!m_document.isModified())
        return; // back at the saved level: nothing to keep
    m_changed = true;
    if (++m_edits < EditsPerWrite || m_queued)
        return;
    // Not from inside the edit: the write waits until the event that made it has been handled.
    m_queued = true;
    QTimer::singleShot(0, this, [this] {
        m_queued = false;
        writeWhenChanged();
    });
}

void Autosave::modifiedChanged(bool modified) {
    if (modified) {
        m_timer.start();
        return;
    }
    m_timer.stop();
    m_edits = 0;
    m_changed = false;
    Remove();
}

void Autosave::writeWhenChanged() {
    if (!m_document.isModified() || !m_changed)
        return;
    WriteInBackground();
}

Autosave::Copy Autosave::copyNow() const {
    const QString info =
        InfoLine(QStringLiteral("name"), QString::fromStdString(m_document.level().settings.LevelName)) +
        InfoLine(QStringLiteral("map"), mapName ? mapName() : QString()) +
        InfoLine(QStringLiteral("time"), m_platform.now().toString(Qt::ISODate));
    return {WriteTextMapText(m_document.level()), info.toStdString()};
}

bool Autosave::WriteCopy(const QString& folder, const QString& mapPath, const QString& infoPath,
                         const Copy& copy, QString& error) {
    if (!MapFile::MakeFolder(folder, error))
        return false;
    // The map first: the offer at the next start keys on it.
    return MapFile::Write(mapPath, copy.map, error) && MapFile::Write(infoPath, copy.info, error);
}

bool Autosave::Write(QString& error) {
    WaitForWrites(); // an older copy must not land after this one
    m_edits = 0;
    m_changed = false;
    if (!WriteCopy(folder(), mapPath(), infoPath(), copyNow(), error))
        return false;
    emit written();
    return true;
}

void Autosave::WriteInBackground() {
    // Counted as done from here on, also when the write fails, so a full disk is not retried at every edit.
    m_edits = 0;
    m_changed = false;
    m_writer.start([this, copy = copyNow(), folder = folder(), mapPath = mapPath(), infoPath = infoPath()] {
        QString error;
        const bool ok = WriteCopy(folder, mapPath, infoPath, copy, error);
        QMetaObject::invokeMethod(
            this,
            [this, ok, error] {
                if (ok)
                    emit written();
                else
                    emit writeFailed(error);
            },
            Qt::QueuedConnection);
    });
}

void Autosave::WaitForWrites() {
    m_writer.waitForDone();
}

void Autosave::Remove() {
    WaitForWrites();
    if (m_slot.isEmpty())
        return; // this editor has neither written a copy nor taken over one
    QFile::remove(mapPath());
    QFile::remove(infoPath());
}

void Autosave::EndRun() {
    m_timer.stop();
    Remove();
    m_slotLock.reset(); // unlocking deletes the lock file
    m_slot.clear();
}

std::optional<Autosave::Leftover> Autosave::FindLeftover() const {
    if (!QFileInfo(mapPath()).isFile())
        return std::nullopt;
    Leftover leftover;
    QFile file(infoPath());
    if (file.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QString key = line.section(QLatin1Char('='), 0, 0);
            const QString value = line.section(QLatin1Char('='), 1);
            if (key == QLatin1String("name"))
                leftover.levelName = value;
            else if (key == QLatin1String("map"))
                leftover.mapName = value;
            else if (key == QLatin1String("time"))
                leftover.time = QDateTime::fromString(value, Qt::ISODate);
        }
    }
    if (!leftover.time.isValid()) // no notes beside the map: its own time
        leftover.time = QFileInfo(mapPath()).lastModified();
    return leftover;
}

bool Autosave::readLeftover(Level& level, QString& error) const {
    std::string bytes;
    if (!MapFile::Read(mapPath(), bytes, error))
        return false;
    TextMapReadResult read = ReadTextMapText(bytes);
    if (!read.ok) {
        error = QString::fromStdString(read.error);
        return false;
    }
    level = LevelFiles::LoadedLevel(read);
    const std::optional<Leftover> leftover = FindLeftover();
    if (leftover && !leftover->levelName.isEmpty())
        level.settings.LevelName = leftover->levelName.toStdString(); // a text map names every level "SEND"
    return true;
}

bool Autosave::RecoverLeftover(QString& error) {
    Level level;
    if (!readLeftover(level, error))
        return false;
    m_document.RecoverLevel(std::move(level)); // the copy stays on disk until the work is saved
    return true;
}

} // namespace qm
