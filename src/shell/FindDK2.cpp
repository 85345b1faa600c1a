/*
 * Lets the user browse to a folder: a list of mounted drives above the sub-folders of the folder
 * shown, with a ".." entry to go up. setFolder is the single place that changes the folder shown;
 * it refills the list and moves the drive list to the drive that holds the folder. m_fillingDrives
 * keeps those changes made by code from calling back into setFolder. Picking a drive opens its
 * root and activating an entry opens it. chosenFolder gives the highlighted sub-folder, or else
 * the folder shown. The window centres on its owner each time it is shown.
 */
#include "FindDK2.h"

#include "platform/WindowPlacement.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace qm {

namespace {
// The up entry is recognised by its text. The listing drops dot entries, so no real sub-folder
// ever shows this text.
const QString UpEntry = QStringLiteral("..");
}

FindDK2::FindDK2(const QString& startFolder, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Looking for DkII..."));
    setObjectName(QStringLiteral("FindDK2"));

    Label1 = new QLabel(
        QStringLiteral("Araargh! I can't find Dungeon Keeper II on your system. Where is it?"), this);
    Label1->setWordWrap(true);
    QFont big = Label1->font();
    big.setBold(true);
    Label1->setFont(big);

    auto* driveLabel = new QLabel(QStringLiteral("&Drive:"), this);
    Drive1 = new QComboBox(this);
    Drive1->setEditable(false);
    driveLabel->setBuddy(Drive1);

    auto* dirLabel = new QLabel(QStringLiteral("&Folder:"), this);
    m_pathLabel = new QLabel(this);
    m_pathLabel->setWordWrap(true);
    m_pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pathLabel->setAccessibleDescription(QStringLiteral("Folder shown")); // its name is the folder
    Dir1 = new QListWidget(this);
    Dir1->setAccessibleName(QStringLiteral("Folders"));
    Dir1->setToolTip(QStringLiteral("Double-click or press Enter to open a folder; \"..\" goes up"));
    dirLabel->setBuddy(Dir1);

    Command1 = new QPushButton(QStringLiteral("Its in here"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    // No default button: Enter in the folder list opens a folder instead of answering.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    auto* driveRow = new QHBoxLayout;
    driveRow->addWidget(driveLabel);
    driveRow->addWidget(Drive1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);
    layout->addWidget(Label1);
    layout->addLayout(driveRow);
    layout->addWidget(dirLabel);
    layout->addWidget(m_pathLabel);
    layout->addWidget(Dir1, 1);
    layout->addLayout(buttons);

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, Command1);
    setTabOrder(Command1, Command2);

    // Clearing, adding and setting items also fire this signal, so fillDrives and selectDriveOf
    // raise m_fillingDrives around their changes.
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { enterItem(item); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The drives must be filled before setFolder, because selectDriveOf matches the folder against
    // their roots.
    fillDrives();
    setFolder(startFolder.isEmpty() ? QDir::currentPath() : startFolder);
    setFixedSize(420, 380);
}

void FindDK2::fillDrives() {
    // Clearing and adding items change the current index, which would otherwise open a drive root
    // while the list is being built.
    m_fillingDrives = true;
    Drive1->clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            Drive1->addItem(QDir::toNativeSeparators(volume.rootPath()), volume.rootPath());
    // The file system root is inserted first when no mounted volume reported it, so the drive list
    // always has at least one entry.
    if (Drive1->findData(QDir::rootPath()) < 0)
        Drive1->insertItem(0, QDir::toNativeSeparators(QDir::rootPath()), QDir::rootPath());
    m_fillingDrives = false;
}

void FindDK2::selectDriveOf(const QString& path) {
    // The drive holding the folder is the mount point with the longest matching root.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < Drive1->count(); ++i) {
        const QString root = Drive1->itemData(i).toString();
        // The root gets a trailing slash, so "/mnt/data" does not claim "/mnt/database". For
        // "/mnt/data/games", both "/" and "/mnt/data" match and the longer one wins.
        const QString prefix = root.endsWith('/') ? root : root + '/';
        if ((path == root || path.startsWith(prefix)) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    m_fillingDrives = true;
    // With no match, best stays -1 and the combo box shows no drive.
    Drive1->setCurrentIndex(best);
    m_fillingDrives = false;
}

void FindDK2::setFolder(const QString& path) {
    const QFileInfo info(path);
    if (!info.isDir())
        return;
    // cleanPath of the absolute path drops "." and ".." parts and any trailing slash. Going up and
    // matching roots then work on one form of the path.
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    m_pathLabel->setText(QDir::toNativeSeparators(m_folder));
    Dir1->clear();
    // The root has no parent, so it gets no ".." entry.
    if (!QDir(m_folder).isRoot())
        Dir1->addItem(UpEntry);
    const QStringList folders =
        QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    Dir1->addItems(folders);
    // With no current row, chosenFolder returns the folder shown until the user highlights a
    // sub-folder.
    Dir1->setCurrentRow(-1);
    selectDriveOf(m_folder);
}

QString FindDK2::chosenFolder() const {
    const QListWidgetItem* item = Dir1->currentItem();
    // No current item, one that is not selected, or the ".." entry all mean the folder shown.
    if (!item || !item->isSelected() || item->text() == UpEntry)
        return m_folder;
    return QDir(m_folder).filePath(item->text());
}

void FindDK2::enterItem(QListWidgetItem* item) {
    if (!item)
        return;
    if (item->text() == UpEntry) {
        QDir up(m_folder);
        // cdUp fails at the root, and the folder shown then stays as it is.
        if (up.cdUp())
            setFolder(up.path());
        return;
    }
    setFolder(QDir(m_folder).filePath(item->text()));
}

void FindDK2::Drive1_Change() {
    // An index of -1 comes after a clear or when no drive matched, and there is no root to open
    // then.
    if (m_fillingDrives || Drive1->currentIndex() < 0)
        return;
    setFolder(Drive1->currentData().toString());
}

void FindDK2::Command1_Click() {
    accept();
}

void FindDK2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window is reused, so it is centred again on every show, after the base class has handled
    // the event.
    CentreOnOwner(*this);
}

} // namespace qm
