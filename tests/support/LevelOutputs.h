#pragma once
// Reads a compiled level's six files back through the compiler's own reader, for the tests of the
// compiler and of the install.
#include "compiler/GameFile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <string>

namespace qm::test {

struct LevelOutputs {
    std::array<std::string, 6> bytes;
    std::array<compiler::GameFile, 6> files;
    QString error; // empty when every file was there and could be read
    const compiler::Section& section(int file) const {
        return files[static_cast<size_t>(file)].sections.at(0);
    }
};

// `names`: the level file, then its map, players, things, triggers and variables files, in `folder`.
LevelOutputs ReadLevelOutputs(const QString& folder, const QStringList& names);

// The six names the compiler writes: Send.Kwd, SendMap.Kld, ...
const QStringList& SendOutputs();
// The six names a level is installed under: <raw>.Kwd, <raw>Map.Kld, ...
QStringList InstalledNames(const QString& raw);

} // namespace qm::test
