#include "TextMap.h"

namespace qm {

std::string WriteTextMapText(const Level&)
{
    return {}; // written by the text map work
}

} // namespace qm
