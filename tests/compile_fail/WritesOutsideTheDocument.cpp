// Writes to the level being edited from outside its document. Built once with QM_CASE 0 (the file is
// otherwise sound) and once per case, each of which must fail to compile: tests/CMakeLists.txt checks it.
#include "document/DocumentCommand.h"
#include "document/LevelDocument.h"

namespace qm {

#if QM_CASE == 3
// A command of one's own, to reach the level's mutators.
class SneakCommand : public DocumentCommand {
  public:
    explicit SneakCommand(LevelDocument& document) : DocumentCommand(Key(), document, "Sneak") {}
    void redo() override { level().grid.SetCode(0, "1Z"); }
};
#endif

void WriteFromOutside(LevelDocument& document) {
#if QM_CASE == 1
    document.level().grid.SetCode(0, "1Z"); // the level as everyone else sees it
#elif QM_CASE == 2
    document.undoStack().push(nullptr); // the history as everyone else sees it
#elif QM_CASE == 3
    SneakCommand sneak(document);
    sneak.redo();
#elif QM_CASE == 4
    document.m_level.grid.SetCode(0, "1Z");
#else
    (void)document.level().grid.cell(0).Code; // reading is open to all
#endif
}

} // namespace qm
