#pragma once
// The Script dock's panel: the level's script as a tree, one branch per place a chain starts (the level,
// each player, each action point, each hero party, each thing given a script). A node shows as its
// sentence; a condition's children stand indented under it and run, in order, each time it comes true, as
// often as its repeat count says. Nodes are added, edited, removed, moved up and down and dragged under
// another condition; each change is one step of the history, and the tree follows undo and redo.
#include "model/Level.h"

#include <QWidget>

#include <optional>
#include <set>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm {

class Catalogue;
class GameContent;
class LevelDocument;
class Platform;
class ScriptTree;
struct ScriptPlace;

// A place in the tree: a chain's start, and a node of it (0 for the start itself).
struct ScriptSelection {
    ScriptStart start = ScriptStart::Level;
    int ref = 0;
    int node = 0;
    bool operator==(const ScriptSelection&) const = default;
};

class ScriptPanel : public QWidget {
  public:
    ScriptPanel(LevelDocument& document, const GameContent& content, const Catalogue& catalogue,
                Platform& platform, QWidget* parent = nullptr);

    // Builds the tree again from the level.
    void Rebuild();
    QTreeWidget& tree();

    std::optional<ScriptSelection> selection() const;
    bool Select(const ScriptSelection& selection);

    // Adds a node of `type` at the selection (a condition's last child, after an action, or at the end of
    // a chain), asking for its values first; false when cancelled or the type does not fit the chain.
    bool AddNode(const ScriptNodeType& type);
    bool EditSelected();
    bool RemoveSelected();
    bool MoveSelected(int steps);
    // What a drop does: node `node` of the chain goes to `place` in the same chain.
    bool MoveTo(const ScriptSelection& node, const ScriptPlace& place);
    // A drop of the selected line at `at` on the tree's viewport: onto a condition's middle, it becomes its
    // last child; near a line's top or bottom edge (or onto an action), it goes before or after it.
    bool DropAt(QPoint at);
    // A thing's chain: shown (empty until its first node) and selected.
    void ShowThingScript(ThingId id);
    // The patterns, each asking for its values.
    bool InsertHeroInvasion();
    bool InsertWinWhenPartyDestroyed();
    bool InsertRevealWhenEntered();
    bool NameFlagsAndTimers();

    QPushButton* addCondition;
    QPushButton* addAction;
    QPushButton* edit;
    QPushButton* remove;
    QPushButton* up;
    QPushButton* down;
    QPushButton* patterns;
    QPushButton* names;

  private:
    void FillTypeMenu(QMenu& menu, ScriptNodeKind kind);
    void SyncButtons();
    QTreeWidgetItem* AddStart(ScriptStart start, int ref, const ScriptNames& names);
    void AddNodes(QTreeWidgetItem& parent, ScriptStart start, int ref, const std::vector<ScriptNode>& nodes,
                  const ScriptNames& names);
    QString StartText(ScriptStart start, int ref, const ScriptNames& names) const;
    int RunPatternDialog(QDialog& dialog);

    LevelDocument& m_document;
    const GameContent& m_content;
    const Catalogue& m_catalogue;
    Platform& m_platform;
    ScriptTree* m_tree;
    QLabel* m_hint;
    std::set<int> m_thingStarts; // things shown before their chain has a node
};

} // namespace qm
