/*
 * Builds a dialog that lists the game's installed levels and lets the user pick one, or browse for
 * a .kwd elsewhere. Fill must run before each showing: it records the maps folder, clears the
 * previous choice and rebuilds the list from SummarizeLevel on each .kwd file. Both ways out of
 * the dialog, openSelected and browse, store a full path in m_chosen and then accept, so the
 * caller reads chosenPath() only after an accepted run. The browse chooser opens in the folder
 * that Fill last recorded.
 */
#include "GameLevelWindow.h"

#include "compiler/LevelFileSet.h"
#include "platform/Platform.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace qm {

GameLevelWindow::GameLevelWindow(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform) {
    setWindowTitle(QStringLiteral("Open Game Level"));
    setObjectName(QStringLiteral("GameLevelWindow"));
    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    m_levels = new QTreeWidget(this);
    m_levels->setHeaderLabels(
        {QStringLiteral("Title"), QStringLiteral("File"), QStringLiteral("Players"), QStringLiteral("Size")});
    m_levels->setRootIsDecorated(false);
    m_levels->setAccessibleName(QStringLiteral("Game levels"));
    // Only the Title column stretches; the other columns are sized to their contents at the end of
    // Fill, so turning off last-section stretch stops Size from taking the spare width.
    m_levels->header()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    m_levels->header()->setStretchLastSection(false);

    auto* buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::AcceptRole);
    m_browse = buttons->addButton(QStringLiteral("&Browse..."), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    // Open starts disabled; the selection-changed handler below enables it whenever at least one
    // row is selected.
    m_open->setEnabled(false);
    m_open->setDefault(true);
    connect(m_open, &QPushButton::clicked, this, &GameLevelWindow::openSelected);
    connect(m_browse, &QPushButton::clicked, this, &GameLevelWindow::browse);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_levels, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_open->setEnabled(!m_levels->selectedItems().isEmpty()); });
    // Double-click or Enter on a row takes the same path as the Open button, including its check
    // for a disabled row.
    connect(m_levels, &QTreeWidget::itemActivated, this, &GameLevelWindow::openSelected);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addWidget(m_levels);
    layout->addWidget(buttons);
    resize(640, 480);
}

void GameLevelWindow::Fill(const QString& mapsFolder) {
    m_folder = mapsFolder;
    // Cleared so an earlier run's choice is never returned after this list is dismissed.
    m_chosen.clear();
    m_levels->clear();
    if (mapsFolder.isEmpty()) {
        m_note->setText(QStringLiteral("The game folder is not known, so no installed levels can be listed. "
                                       "Use Browse... to open a level's .kwd file."));
        m_open->setEnabled(false);
        return;
    }
    struct Entry {
        QString file;
        std::optional<compiler::LevelSummary> summary;
        QString title;
    };
    std::vector<Entry> entries;
    const QDir dir(mapsFolder);
    // The name filter is matched case-insensitively because QDir::CaseSensitive is not passed, and
    // QDir::Hidden includes hidden files; results arrive sorted by name.
    for (const QString& file :
         dir.entryList({QStringLiteral("*.kwd")}, QDir::Files | QDir::Hidden, QDir::Name)) {
        // An empty summary marks a file that could not be read; its title stays empty.
        Entry entry{file, compiler::SummarizeLevel(QFileInfo(dir.filePath(file)).filesystemFilePath()), {}};
        if (entry.summary)
            entry.title = QString::fromStdString(entry.summary->title);
        entries.push_back(std::move(entry));
    }
    // By title; the levels that cannot be read come last, by file name.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Readable levels sort before unreadable ones. The stable sort keeps the name order for
        // equal titles and for all unreadable files, so "b.kwd" titled "alpha", "a.kwd" titled
        // "Zeta" and an unreadable "c.kwd" list as alpha, Zeta, c.kwd.
        if (a.summary.has_value() != b.summary.has_value())
            return a.summary.has_value();
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    for (const Entry& entry : entries) {
        auto* item = new QTreeWidgetItem(m_levels);
        // The full path is kept in the Title cell's user data, and openSelected reads it back from
        // there.
        item->setData(TitleColumn, Qt::UserRole, dir.filePath(entry.file));
        item->setText(FileColumn, entry.file);
        if (!entry.summary) {
            item->setText(TitleColumn, QStringLiteral("cannot be read"));
            item->setDisabled(true);
            continue;
        }
        item->setText(TitleColumn, entry.title);
        item->setText(PlayersColumn, QString::number(entry.summary->players));
        item->setText(SizeColumn, QString::number(entry.summary->mapSize));
    }
    const QString folder = QDir::toNativeSeparators(mapsFolder);
    m_note->setText(entries.empty() ? QStringLiteral("There are no levels in %1.").arg(folder)
                                    : QStringLiteral("The levels in %1:").arg(folder));
    // The loop relies on the enum order, FileColumn through SizeColumn.
    for (int column = FileColumn; column <= SizeColumn; ++column)
        m_levels->resizeColumnToContents(column);
    m_open->setEnabled(false);
    // The first level is chosen, so Enter opens it and the arrow keys move from it.
    if (m_levels->topLevelItemCount() > 0 && !m_levels->topLevelItem(0)->isDisabled())
        m_levels->setCurrentItem(m_levels->topLevelItem(0));
    m_levels->setFocus();
}

void GameLevelWindow::openSelected() {
    const QList<QTreeWidgetItem*> selected = m_levels->selectedItems();
    // A disabled row holds a file that could not be read, so it is never opened.
    if (selected.isEmpty() || selected.front()->isDisabled())
        return;
    m_chosen = selected.front()->data(TitleColumn, Qt::UserRole).toString();
    accept();
}

void GameLevelWindow::browse() {
    // The starting folder is empty when Fill had no maps folder.
    QFileDialog chooser(this, QStringLiteral("Open a game level"), m_folder,
                        QStringLiteral("Game levels (*.kwd *.KWD *.Kwd);;All files (*)"));
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    // If the chooser is cancelled, the level window stays open with nothing chosen.
    if (m_platform.runModal(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    // The file is taken as picked; "All files" allows a name that does not end in .kwd.
    m_chosen = chooser.selectedFiles().front();
    accept();
}

} // namespace qm
