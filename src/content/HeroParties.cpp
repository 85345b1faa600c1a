/*
 * Edits the level's hero parties in a dialog of three columns: the parties, the shown party with
 * its members, and the shown member's fields. The dialog keeps no copy of the story; it remembers
 * only the shown party by id (m_shownParty, 0 for none) and the shown member by row
 * (m_shownMember, -1 for none). Every edit copies the shown party, changes the copy and hands it
 * to the document's Replace with an undo text. Refresh rebuilds the widgets from the document on
 * storyChanged and levelReplaced, and sets m_filling meanwhile so the widget signals it sets off
 * write nothing back.
 */
#include "HeroParties.h"

#include "document/LevelDocument.h"
#include "document/ReplacePartCommand.h"
#include "document/StoryParts.h"
#include "model/GameContent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qm {

namespace {

// The model's words as a caption: "go to action point" shows as "Go to action point".
QString Caption(std::string_view words) {
    // The size is passed because a string_view need not end with a zero.
    QString caption = QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
    // An empty caption has no first character to raise, so it is returned as it is.
    if (!caption.isEmpty())
        caption[0] = caption[0].toUpper();
    return caption;
}

QString PartyRow(const HeroParty& party) {
    const int count = static_cast<int>(party.members.size());
    // The id is padded to two characters, so party 3 named "Raiders" with one member shows as " 3
    // Raiders (1 member)".
    return QStringLiteral("%1  %2 (%3 %4)")
        .arg(party.id, 2)
        .arg(QString::fromStdString(party.name))
        .arg(count)
        .arg(count == 1 ? QStringLiteral("member") : QStringLiteral("members"));
}

QString MemberRow(const PartyMember& member) {
    QString row =
        QStringLiteral("%1, level %2").arg(QString::fromStdString(member.creature)).arg(member.level);
    // Only the leader bit is shown in the row; every other flag appears only in the member form.
    if (member.flags & member_flags::Leader)
        row += QStringLiteral(" (leader)");
    return row;
}

// Fills a list box with (text, value) rows unless it already holds them, so an open popup and the
// current row survive a refresh that changed nothing in it.
void Fill(QComboBox* box, const std::vector<std::pair<QString, int>>& rows, int chosen) {
    // Compares text and data row by row; a different count or any differing row rebuilds the whole
    // list.
    bool same = box->count() == static_cast<int>(rows.size());
    for (int n = 0; same && n < box->count(); ++n)
        same = box->itemText(n) == rows[static_cast<size_t>(n)].first &&
               box->itemData(n).toInt() == rows[static_cast<size_t>(n)].second;
    if (!same) {
        box->clear();
        for (const auto& [text, value] : rows)
            box->addItem(text, value);
    }
    // A chosen value the rows lack makes findData give -1, which falls back to the first row.
    box->setCurrentIndex(std::max(0, box->findData(chosen)));
}

} // namespace

HeroParties::HeroParties(LevelDocument& document, const GameContent& content, QWidget* parent)
    : QDialog(parent), m_document(document), m_parties(new QListWidget(this)),
      m_addParty(new QPushButton(QStringLiteral("Add Party"), this)),
      m_removeParty(new QPushButton(QStringLiteral("Remove Party"), this)), m_partyName(new QLineEdit(this)),
      m_partyPoint(new QComboBox(this)), m_members(new QListWidget(this)),
      m_addMember(new QPushButton(QStringLiteral("Add Member"), this)),
      m_removeMember(new QPushButton(QStringLiteral("Remove Member"), this)), m_partyForm(new QWidget(this)),
      m_memberForm(new QGroupBox(QStringLiteral("Member"), this)), m_creature(new QComboBox(this)),
      m_level(new QSpinBox(this)), m_gold(new QSpinBox(this)), m_health(new QSpinBox(this)),
      m_objective(new QComboBox(this)), m_targetPoint(new QComboBox(this)),
      m_targetPlayer(new QComboBox(this)),
      m_hasPosition(new QCheckBox(QStringLiteral("Own starting cell"), this)), m_x(new QSpinBox(this)),
      m_y(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("Hero Parties"));
    setAccessibleName(QStringLiteral("Hero Parties"));
    m_parties->setAccessibleName(QStringLiteral("Parties"));
    m_members->setAccessibleName(QStringLiteral("Members"));
    m_partyName->setAccessibleName(QStringLiteral("Party name"));
    m_partyName->setMaxLength(31); // the game keeps 32 bytes with the closing zero
    m_partyPoint->setAccessibleName(QStringLiteral("Party action point"));

    // Only hero creatures of the content table are offered; a member's creature name outside them
    // is added later by fillMember.
    for (const ContentEntry& entry : content.entries())
        if (entry.kind == ContentKind::Creature && entry.side == CreatureSide::Hero)
            m_creature->addItem(QString::fromStdString(entry.name));
    // These ranges bound what applyMember can write; a stored value outside them is clamped by the
    // spin box when shown, and written back clamped by the next member edit.
    m_level->setRange(1, 10);
    m_gold->setRange(0, 65535);
    m_health->setRange(1, 100);
    m_health->setSuffix(QStringLiteral(" %"));
    for (const PartyObjectiveInfo& info : PartyObjectives())
        m_objective->addItem(Caption(info.words), static_cast<int>(info.objective));
    // The target player box holds -1 for none and 0 to 3 for players 1 to 4; applyMember turns -1
    // into an empty targetPlayer.
    m_targetPlayer->addItem(QStringLiteral("None"), -1);
    for (int p = 0; p < 4; ++p)
        m_targetPlayer->addItem(QStringLiteral("Player %1").arg(p + 1), p);
    // 255 is only the starting maximum; fillMember sets both maxima from the map size each time it
    // fills the form.
    for (QSpinBox* box : {m_x, m_y})
        box->setRange(0, 255);
    m_creature->setAccessibleName(QStringLiteral("Creature"));
    m_level->setAccessibleName(QStringLiteral("Level"));
    m_gold->setAccessibleName(QStringLiteral("Gold held"));
    m_health->setAccessibleName(QStringLiteral("Health"));
    m_objective->setAccessibleName(QStringLiteral("Objective"));
    m_targetPoint->setAccessibleName(QStringLiteral("Target action point"));
    m_targetPlayer->setAccessibleName(QStringLiteral("Target player"));

    // Left: the parties; middle: the shown party and its members; right: the shown member.
    auto* partyButtons = new QHBoxLayout;
    partyButtons->addWidget(m_addParty);
    partyButtons->addWidget(m_removeParty);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Parties (at most %1)").arg(MaxHeroParties), this));
    left->addWidget(m_parties, 1);
    left->addLayout(partyButtons);

    auto* partyFields = new QFormLayout(m_partyForm);
    partyFields->setContentsMargins(0, 0, 0, 0);
    partyFields->addRow(QStringLiteral("Name"), m_partyName);
    partyFields->addRow(QStringLiteral("Starts at"), m_partyPoint);
    auto* memberButtons = new QHBoxLayout;
    memberButtons->addWidget(m_addMember);
    memberButtons->addWidget(m_removeMember);
    auto* middle = new QVBoxLayout;
    middle->addWidget(m_partyForm);
    middle->addWidget(new QLabel(QStringLiteral("Members (at most %1)").arg(MaxPartyMembers), this));
    middle->addWidget(m_members, 1);
    middle->addLayout(memberButtons);

    auto* memberFields = new QFormLayout;
    memberFields->addRow(QStringLiteral("Creature"), m_creature);
    memberFields->addRow(QStringLiteral("Level"), m_level);
    memberFields->addRow(QStringLiteral("Gold held"), m_gold);
    memberFields->addRow(QStringLiteral("Health"), m_health);
    memberFields->addRow(QStringLiteral("Objective"), m_objective);
    memberFields->addRow(QStringLiteral("Target action point"), m_targetPoint);
    memberFields->addRow(QStringLiteral("Target player"), m_targetPlayer);
    auto* position = new QHBoxLayout;
    position->addWidget(m_hasPosition);
    position->addWidget(m_x);
    position->addWidget(m_y);
    memberFields->addRow(QStringLiteral("Position"), position);
    auto* flagGrid = new QGridLayout;
    int n = 0;
    // Flags fill a two-column grid in table order, flag n at row n / 2, column n % 2; m_flags
    // keeps that same order, which fillMember and applyMember index by.
    for (const PartyMemberFlag& flag : PartyMemberFlags()) {
        auto* box = new QCheckBox(Caption(flag.words), this);
        m_flags.push_back(box);
        flagGrid->addWidget(box, n / 2, n % 2);
        ++n;
    }
    auto* memberLayout = new QVBoxLayout(m_memberForm);
    memberLayout->addLayout(memberFields);
    memberLayout->addLayout(flagGrid);
    memberLayout->addStretch(1);

    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 2);
    columns->addLayout(middle, 3);
    columns->addWidget(m_memberForm, 4);

    // Rows carry the party id in Qt::UserRole; a cleared selection (row -1) asks for party 0,
    // which Refresh then replaces with the first party.
    connect(m_parties, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            showParty(row >= 0 ? m_parties->item(row)->data(Qt::UserRole).toInt() : 0);
    });
    connect(m_members, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            showMember(row);
    });
    // When freePartyId finds no free id nothing is added; the new party is made the shown one
    // before Replace so the next Refresh selects it and shows no member.
    connect(m_addParty, &QPushButton::clicked, this, [this] {
        const std::optional<int> id = m_document.level().story.freePartyId();
        if (!id)
            return;
        HeroParty added;
        added.id = *id;
        added.name = "Party " + std::to_string(*id);
        m_shownParty = *id;
        m_shownMember = -1;
        m_document.Replace(HeroPartyPart{*id}, added, QStringLiteral("Add Party %1").arg(*id));
    });
    // The shown party is removed by replacing its part with nullopt; Refresh then moves to the
    // first remaining party.
    connect(m_removeParty, &QPushButton::clicked, this, [this] {
        if (const HeroParty* shown = party())
            m_document.Replace(HeroPartyPart{shown->id}, std::nullopt,
                               QStringLiteral("Remove Party %1").arg(shown->id));
    });
    // editingFinished rather than each keystroke, so one finished edit makes one Replace.
    connect(m_partyName, &QLineEdit::editingFinished, this, [this] {
        if (const HeroParty* shown = party(); shown && !m_filling) {
            HeroParty changed = *shown;
            changed.name = m_partyName->text().toStdString();
            change(changed, QStringLiteral("Rename Party %1").arg(shown->id));
        }
    });
    // activated fires only on a user's choice, not on setCurrentIndex, so Refresh's own fills do
    // not write back.
    connect(m_partyPoint, &QComboBox::activated, this, [this] {
        if (const HeroParty* shown = party(); shown && !m_filling) {
            HeroParty changed = *shown;
            changed.actionPoint = m_partyPoint->currentData().toInt();
            change(changed, QStringLiteral("Change Party %1").arg(shown->id));
        }
    });
    // Refused at MaxPartyMembers; the new member takes the first offered creature, or an empty
    // name when none is offered, and becomes the shown member.
    connect(m_addMember, &QPushButton::clicked, this, [this] {
        const HeroParty* shown = party();
        if (!shown || static_cast<int>(shown->members.size()) >= MaxPartyMembers)
            return;
        HeroParty changed = *shown;
        PartyMember member;
        member.creature = m_creature->count() > 0 ? m_creature->itemText(0).toStdString() : std::string();
        // The first member leads; the rest follow.
        member.flags = member_flags::WillFight |
                       (changed.members.empty() ? member_flags::Leader : member_flags::Follower);
        changed.members.push_back(member);
        m_shownMember = static_cast<int>(changed.members.size()) - 1;
        change(changed, QStringLiteral("Add Member to Party %1").arg(shown->id));
    });
    connect(m_removeMember, &QPushButton::clicked, this, [this] {
        const HeroParty* shown = party();
        if (!shown || m_shownMember < 0 || m_shownMember >= static_cast<int>(shown->members.size()))
            return;
        HeroParty changed = *shown;
        changed.members.erase(changed.members.begin() + m_shownMember);
        // The shown row stays put unless it was the last: with 3 members and row 2 shown, removal
        // leaves 2 members and row min(2, 1) = 1; removing the only member leaves -1.
        m_shownMember = std::min(m_shownMember, static_cast<int>(changed.members.size()) - 1);
        change(changed, QStringLiteral("Remove Member from Party %1").arg(shown->id));
    });
    // Combo boxes and check boxes report at once, spin boxes only when editing ends; toggled also
    // fires when fillMember sets a check box, which m_filling turns away in applyMember.
    for (QComboBox* box : {m_creature, m_objective, m_targetPoint, m_targetPlayer})
        connect(box, &QComboBox::activated, this, [this] { applyMember(); });
    for (QSpinBox* box : {m_level, m_gold, m_health, m_x, m_y})
        connect(box, &QSpinBox::editingFinished, this, [this] { applyMember(); });
    connect(m_hasPosition, &QCheckBox::toggled, this, [this] { applyMember(); });
    for (QCheckBox* box : m_flags)
        connect(box, &QCheckBox::toggled, this, [this] { applyMember(); });
    connect(&m_document, &LevelDocument::storyChanged, this, [this] { Refresh(); });
    // The old party id and member row mean nothing in a replaced level, so both are reset and
    // Refresh picks the first party.
    connect(&m_document, &LevelDocument::levelReplaced, this, [this] {
        m_shownParty = 0;
        m_shownMember = -1;
        Refresh();
    });
    Refresh();
}

// nullptr whenever the story has no party with the id m_shownParty.
const HeroParty* HeroParties::party() const {
    return m_document.level().story.party(m_shownParty);
}

// 0 when the shown id names no party, even before Refresh has moved to another.
int HeroParties::currentParty() const {
    return party() ? m_shownParty : 0;
}

int HeroParties::currentMember() const {
    return m_shownMember;
}

// Choosing another party forgets the member row; choosing the shown one again keeps it.
void HeroParties::showParty(int id) {
    if (id != m_shownParty)
        m_shownMember = -1;
    m_shownParty = id;
    Refresh();
}

void HeroParties::showMember(int row) {
    m_shownMember = row;
    Refresh();
}

void HeroParties::change(const HeroParty& changed, const QString& text) {
    m_document.Replace(HeroPartyPart{changed.id}, changed, text);
}

void HeroParties::fillActionPoints(QComboBox* box, int chosen) {
    std::vector<std::pair<QString, int>> rows{{QStringLiteral("None"), 0}};
    const Story& story = m_document.level().story;
    for (const ActionPoint& point : story.actionPoints)
        rows.emplace_back(QStringLiteral("%1 %2").arg(point.id).arg(QString::fromStdString(point.name)),
                          point.id);
    if (chosen != 0 && !story.actionPoint(chosen)) // kept as it is, so an edit of another field keeps it
        rows.emplace_back(QStringLiteral("%1 (missing)").arg(chosen), chosen);
    Fill(box, rows, chosen);
}

// m_filling stays set through the whole refresh, since setCurrentItem, setCurrentRow and the fills
// below emit signals that would otherwise call back into the edit handlers.
void HeroParties::Refresh() {
    m_filling = true;
    const Story& story = m_document.level().story;
    // A shown party that is gone, as after removal or undo, falls back to the first party, or to 0
    // when there are none.
    if (!party()) {
        m_shownParty = story.parties.empty() ? 0 : story.parties.front().id;
        m_shownMember = -1;
    }
    // When the count matches, rows are reused and only retexted, so the selection survives a
    // change inside a party.
    if (m_parties->count() != static_cast<int>(story.parties.size()))
        m_parties->clear();
    for (size_t n = 0; n < story.parties.size(); ++n) {
        QListWidgetItem* item = m_parties->item(static_cast<int>(n));
        if (!item)
            item = new QListWidgetItem(m_parties);
        item->setText(PartyRow(story.parties[n]));
        item->setData(Qt::UserRole, story.parties[n].id);
        if (story.parties[n].id == m_shownParty)
            m_parties->setCurrentItem(item);
    }
    m_addParty->setEnabled(story.freePartyId().has_value());
    const HeroParty* shown = party();
    m_removeParty->setEnabled(shown);
    m_partyForm->setEnabled(shown);
    // Skipped only when the field has focus and already equals the stored name, which leaves its
    // cursor in place.
    if (!m_partyName->hasFocus() || !shown || m_partyName->text().toStdString() != shown->name)
        m_partyName->setText(shown ? QString::fromStdString(shown->name) : QString());
    fillActionPoints(m_partyPoint, shown ? shown->actionPoint : 0);

    const int memberCount = shown ? static_cast<int>(shown->members.size()) : 0;
    // Clamps the member row into 0 to count - 1: with 3 members a row of 5 becomes 2, a party with
    // members but no row shows its first, and a party with none gives -1.
    if (m_shownMember >= memberCount)
        m_shownMember = memberCount - 1;
    if (m_shownMember < 0 && memberCount > 0)
        m_shownMember = 0;
    if (m_members->count() != memberCount)
        m_members->clear();
    for (int n = 0; n < memberCount; ++n) {
        QListWidgetItem* item = m_members->item(n);
        if (!item)
            item = new QListWidgetItem(m_members);
        item->setText(
            QStringLiteral("%1. %2").arg(n + 1).arg(MemberRow(shown->members[static_cast<size_t>(n)])));
    }
    m_members->setCurrentRow(m_shownMember);
    m_members->setEnabled(shown);
    m_addMember->setEnabled(shown && memberCount < MaxPartyMembers);
    // After the clamping above, a row of 0 or more means the shown party has that member.
    m_removeMember->setEnabled(m_shownMember >= 0);
    fillMember();
    m_filling = false;
}

// With no member shown the form is disabled and filled from a default PartyMember.
void HeroParties::fillMember() {
    const HeroParty* shown = party();
    const bool has = shown && m_shownMember >= 0 && m_shownMember < static_cast<int>(shown->members.size());
    m_memberForm->setEnabled(has);
    const PartyMember member = has ? shown->members[static_cast<size_t>(m_shownMember)] : PartyMember{};
    const QString creature = QString::fromStdString(member.creature);
    int row = m_creature->findText(creature);
    if (row < 0 && !creature.isEmpty()) { // a name the content table lacks: kept as it is
        m_creature->addItem(creature);
        row = m_creature->count() - 1;
    }
    m_creature->setCurrentIndex(row);
    m_level->setValue(member.level);
    m_gold->setValue(member.goldHeld);
    m_health->setValue(member.healthPercent);
    m_objective->setCurrentIndex(std::max(0, m_objective->findData(static_cast<int>(member.objective))));
    fillActionPoints(m_targetPoint, member.targetActionPoint);
    // The target player is looked up by its number, or -1 for none, the data the box rows were
    // given.
    m_targetPlayer->setCurrentIndex(std::max(
        0, m_targetPlayer->findData(member.targetPlayer ? static_cast<int>(*member.targetPlayer) : -1)));
    // Both position maxima follow the grid's MapSize, never below 0.
    const int mapLast = m_document.level().grid.MapSize();
    for (QSpinBox* box : {m_x, m_y})
        box->setMaximum(std::max(mapLast, 0));
    m_hasPosition->setChecked(member.position.has_value());
    m_x->setValue(member.position ? member.position->x : 0);
    m_y->setValue(member.position ? member.position->y : 0);
    m_x->setEnabled(member.position.has_value());
    m_y->setEnabled(member.position.has_value());
    const std::vector<PartyMemberFlag>& flags = PartyMemberFlags();
    // Each flag reads from moreFlags when its table entry's second is set, otherwise from flags.
    for (size_t n = 0; n < flags.size(); ++n)
        m_flags[n]->setChecked(((flags[n].second ? member.moreFlags : member.flags) & flags[n].bit) != 0);
}

void HeroParties::applyMember() {
    const HeroParty* shown = party();
    // Does nothing while Refresh fills the form or when no member is shown, so a signal from
    // filling never writes.
    if (m_filling || !shown || m_shownMember < 0 || m_shownMember >= static_cast<int>(shown->members.size()))
        return;
    // Every field of the shown member is rewritten from the form, whichever widget changed, so one
    // Replace holds the whole member.
    HeroParty changed = *shown;
    PartyMember& member = changed.members[static_cast<size_t>(m_shownMember)];
    member.creature = m_creature->currentText().toStdString();
    member.level = m_level->value();
    member.goldHeld = m_gold->value();
    member.healthPercent = m_health->value();
    member.objective = static_cast<PartyObjective>(m_objective->currentData().toInt());
    member.targetActionPoint = m_targetPoint->currentData().toInt();
    const int player = m_targetPlayer->currentData().toInt();
    // -1 from the box means no target player.
    member.targetPlayer = player >= 0 ? std::optional<PlayerId>(static_cast<PlayerId>(player)) : std::nullopt;
    member.position = m_hasPosition->isChecked()
                          ? std::optional<CellPosition>(CellPosition{m_x->value(), m_y->value()})
                          : std::nullopt;
    // Both flag words are rebuilt from the check boxes alone, in the table order m_flags shares.
    member.flags = member.moreFlags = 0;
    const std::vector<PartyMemberFlag>& flags = PartyMemberFlags();
    for (size_t n = 0; n < flags.size(); ++n)
        if (m_flags[n]->isChecked())
            (flags[n].second ? member.moreFlags : member.flags) |= flags[n].bit;
    change(changed, QStringLiteral("Change Member of Party %1").arg(shown->id));
}

} // namespace qm
