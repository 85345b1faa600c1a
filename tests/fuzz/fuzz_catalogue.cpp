// The catalogue reader on any bytes, then the look-ups the editor makes on what it read. Beyond memory and
// undefined-behaviour faults it checks that the look-up rules agree with each other on every key read.
#include "model/Catalogue.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "catalogue look-up rule broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    qm::Catalogue catalogue;
    catalogue.LoadColorRefs(in);
    using M = qm::Catalogue::KeyMatch;
    // The first entries are enough to try every rule; all of them would make long inputs slow.
    for (int n = 0; n < catalogue.CatalogueCount() && n < 64; ++n) {
        const std::string& key = catalogue.entry(n).Key;
        const int exact = catalogue.find(key, M::Exact);
        const int last = catalogue.find(key, M::ExactLast);
        const int loose = catalogue.find(key, M::IgnoreCase);
        Require(exact >= 0 && catalogue.entry(exact).Key == key, "an entry's own key is found exactly");
        Require(last >= exact && catalogue.entry(last).Key == key, "the last exact match is no earlier");
        Require(loose >= 0 && loose <= exact, "ignoring case finds it no later");
        // The look-ups of the views and tools, on codes made from the key.
        for (const std::string& code :
             {key, std::string("1") + (key.empty() ? 'x' : key.back()), std::string("H?")}) {
            bool found = false;
            catalogue.MiniMapColour(code, 0, found);
            const int index = catalogue.ColorLookup(code);
            Require(found == (index < catalogue.CatalogueCount()), "the colour's look-up is the index's");
            catalogue.entryOrEmpty(index);
            catalogue.RefOf(code);
        }
    }
    return 0;
}
