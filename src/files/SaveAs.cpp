/*
 * Builds the modal name dialog and serves both saving and loading. SetPurpose relabels it, and
 * List1_Click later reads the button text to tell the two apart. Clicking a listed map only fills
 * the name box; pressing the button or Enter in the name box records the text as chosenName and
 * accepts.
 */
#include "SaveAs.h"

#include "model/Level.h"
#include "platform/Platform.h"
#include "platform/WindowPlacement.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

SaveAs::SaveAs(Platform& platform, QWidget* parent) : QDialog(parent), m_platform(platform) {
    setWindowTitle(QStringLiteral("Save..."));
    // Takes the context-help button off the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("What do you wan't to call your map?"), this);
    Text1 = new QLineEdit(QStringLiteral("Untitled"), this);
    Text1->setAccessibleName(QStringLiteral("Map name"));
    Label1->setBuddy(Text1);
    // The filter sends key presses in the name box to Text1_KeyDown so that Enter confirms.
    Text1->installEventFilter(this);

    auto* listLabel = new QLabel(QStringLiteral("Saved maps:"), this);
    List1 = new QListWidget(this);
    List1->setAccessibleName(QStringLiteral("Saved maps"));
    listLabel->setBuddy(List1);
    List1->setMinimumHeight(160);

    Command1 = new QPushButton(QStringLiteral("Save"), this);
    Command1->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addSpacing(4);
    layout->addWidget(listLabel);
    layout->addWidget(List1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    setMinimumWidth(300);
    // The window keeps the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(List1, &QListWidget::itemClicked, this, &SaveAs::List1_Click);
    connect(Command1, &QPushButton::clicked, this, &SaveAs::Command1_Click);
}

QString SaveAs::ListName(const QString& fileName) {
    // The name that saves and loads this very file: "Castle.map" is "Castle", "road.maps.map" is
    // "road.maps"; "a.map.map" and "Cave.MAP" keep their whole names, since "a.map" would be the file a.map.
    const QString ending = QStringLiteral(".map");
    // The ".map" check is case-sensitive, so "Cave.MAP" is returned whole. For "a.map.map", the
    // chopped "a.map" still ends in ".map", so the full name is kept.
    if (!fileName.endsWith(ending))
        return fileName;
    const QString cut = fileName.chopped(ending.size());
    return cut.endsWith(ending) ? fileName : cut;
}

void SaveAs::Form_Load() {
    List1->clear();
    if (m_folder.isEmpty())
        return;
    // Lists plain files only, sorted by name ignoring case; sub-folders are never returned.
    const QStringList files = QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        if (file.endsWith(QStringLiteral(".map"), Qt::CaseInsensitive))
            List1->addItem(ListName(file));
}

void SaveAs::SetPurpose(Purpose purpose) {
    const bool save = purpose == Purpose::Save;
    setWindowTitle(save ? QStringLiteral("Save...") : QStringLiteral("Open..."));
    Label1->setText(save ? QStringLiteral("What do you wan't to call your map?")
                         : QStringLiteral("Which map do you want to load?"));
    Command1->setText(save ? QStringLiteral("Save") : QStringLiteral("Load"));
}

void SaveAs::List1_Click(QListWidgetItem* item) {
    if (!item)
        return;
    const QString name = item->text();
    // The purpose is read from the button text, so SetPurpose must run first. Any text other than
    // "Load" counts as saving and asks before overwriting.
    if (Command1->text() != QStringLiteral("Load")) {
        const MsgAnswer answer = m_platform.messageBox(
            QStringLiteral("Are you sure you wish to overwrite '") + name + QStringLiteral("'?"),
            QStringLiteral("Overwrite"), MsgIcon::None, MsgButtons::YesNo);
        if (answer != MsgAnswer::Yes)
            return;
    }
    // Fills the name box without confirming; the user still presses the button.
    Text1->setText(name);
}

bool SaveAs::Text1_KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter takes the same path as the button, so both record the name and accept the same way.
    Command1_Click();
    return true;
}

void SaveAs::Command1_Click() {
    m_chosen = Text1->text();
    accept();
}

bool SaveAs::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the handled Enter from reaching the line edit; other keys pass through
    // normally.
    if (watched == Text1 && event->type() == QEvent::KeyPress &&
        Text1_KeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void SaveAs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres after the base show handling, once the dialog's size is known.
    CentreOnOwner(*this); // Save from the editor, Load Map from the launcher
}

} // namespace qm
