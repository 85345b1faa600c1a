#pragma once
// The editor's parts drawing with what ships: the catalogue and block pictures of the data folder.
#include "BusyLevel.h"

#include "app/EditorCore.h"

#include <fstream>

namespace qm::bench {

inline void LoadShippedCatalogueAndArt(EditorCore& core) {
    std::ifstream in(SourceData() / "lookup.dat");
    core.ReadCatalogue(in);
    core.LoadPictures(QString::fromStdString((SourceData() / "art").string()));
}

} // namespace qm::bench
