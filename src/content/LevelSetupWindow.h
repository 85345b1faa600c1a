#pragma once
// The Level Setup window: what each keeper starts with and may use, the alliances and the level's values
// and texts. It is modeless and edits the document directly: every change is one undoable step, and it
// shows the level again after every change, whichever window made it (undo, redo, the level options, a
// load). A tab per keeper of the level, each with sub-tabs so it stays usable on a small screen, one tab for
// the alliances and one for the level.
#include "model/GameContent.h"
#include "model/LevelSetup.h"

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qm {

class LevelDocument;
struct DocumentChange;

class LevelSetupWindow : public QDialog {
    Q_OBJECT
  public:
    // The sub-tabs of a keeper's tab; "Copy to all keepers" copies one of them.
    enum class KeeperPage { Keeper, Pool, Rooms, Creatures, Spells, Doors, Traps };
    static constexpr int KeeperPageCount = 7;

    // The lists of creatures, rooms, spells, doors and traps come from `content`, read before.
    LevelSetupWindow(LevelDocument& document, const GameContent& content, QWidget* parent = nullptr);
    ~LevelSetupWindow() override;

    // Shows the document's level as it is now (the window does so after every change).
    void Refresh();

    // One step each: page `page` of keeper `player` given to every other keeper of the level; keeper
    // `player`'s tab back to the starting setup (its starting gold to a new level's); the alliances, the
    // level's values back to the starting setup's.
    void CopyToAllKeepers(int player, KeeperPage page);
    void ResetKeeper(int player);
    void ResetAlliances();
    void ResetLevelValues();

    // The controls, for tests and the manual's picture.
    QTabWidget* tabs() const { return m_tabs; }
    QTabWidget* keeperPages(int player) const { return keeper(player).pages; }
    QLineEdit* goldBox(int player) const { return keeper(player).gold; }
    QSpinBox* manaBox(int player) const { return keeper(player).mana; }
    QCheckBox* computerBox(int player) const { return keeper(player).computer; }
    QGroupBox* computerGroup(int player) const { return keeper(player).computerGroup; }
    // A computer setting's control: a QSpinBox (number), a QCheckBox (yes/no) or a QComboBox (choice).
    QWidget* computerField(int player, std::string_view name) const;
    QSpinBox* poolBox(int player, const std::string& creature) const;
    QComboBox* availabilityBox(int player, const ContentRef& item) const;
    QPushButton* copyButton(int player, KeeperPage page) const;
    QCheckBox* allianceBox(PlayerId row, PlayerId column) const;
    QSpinBox* levelValueBox(std::string_view name) const;
    QLineEdit* descriptionBox() const { return m_description; }
    QLineEdit* authorBox() const { return m_author; }
    QPlainTextEdit* informationBox() const { return m_information; }
    QCheckBox* skirmishBox() const { return m_skirmish; }
    QCheckBox* multiplayerBox() const { return m_multiplayer; }
    QPushButton* resetButton() const { return m_reset; }
    QWidget* alliancesTab() const { return m_alliancesTab; }
    QWidget* levelTab() const { return m_levelTab; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct KeeperWidgets {
        QWidget* tab = nullptr;
        QTabWidget* pages = nullptr;
        QLineEdit* gold = nullptr;
        QSpinBox* mana = nullptr;
        QCheckBox* computer = nullptr;
        QGroupBox* computerGroup = nullptr;
        std::vector<QWidget*> fields; // by ComputerFields() index
        std::map<std::string, QSpinBox*> pool;
        std::map<ContentRef, QComboBox*> availability;
        std::array<QPushButton*, KeeperPageCount> copy{};
    };

    const KeeperWidgets& keeper(int player) const { return m_keepers[static_cast<size_t>(player - 1)]; }
    QWidget* buildKeeperTab(int player);
    QWidget* buildKeeperPage(int player, KeeperWidgets& widgets);
    QWidget* buildPoolPage(int player, KeeperWidgets& widgets);
    QWidget* buildAvailabilityPage(int player, KeeperWidgets& widgets, ContentKind kind);
    QWidget* buildAlliancesTab();
    QWidget* buildLevelTab();
    QWidget* pageWithCopyButton(int player, KeeperWidgets& widgets, KeeperPage page, QWidget* body);
    void refreshKeeper(int player);

    // The steps the controls make; each is one step, named after what it changes.
    void editKeeper(int player, const QString& what, const std::function<void(KeeperSetup&)>& edit);
    void editLevelValues(const QString& what, const std::function<void(LevelSetupValues&)>& edit);
    void setGold(int player);
    void setAllied(PlayerId a, PlayerId b, bool allied);
    void commitInformation();
    void resetCurrentTab();
    void followChange(const DocumentChange& change);

    LevelDocument& m_document;
    const GameContent& m_content;
    QTabWidget* m_tabs = nullptr;
    std::array<KeeperWidgets, SetupKeepers> m_keepers;
    QWidget* m_alliancesTab = nullptr;
    std::map<std::pair<PlayerId, PlayerId>, QCheckBox*> m_alliances;
    std::array<std::array<QLabel*, 2>, 6> m_allianceLabels{}; // by PlayerId: its row's and column's
    QWidget* m_levelTab = nullptr;
    std::map<std::string, QSpinBox*, std::less<>> m_levelValues;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_author = nullptr;
    QPlainTextEdit* m_information = nullptr;
    QCheckBox* m_skirmish = nullptr;
    QCheckBox* m_multiplayer = nullptr;
    QPushButton* m_reset = nullptr;
    bool m_refreshing = false; // the controls are being set from the level: no steps
    bool m_placed = false;     // shown before: it opens again where the user left it
};

} // namespace qm
