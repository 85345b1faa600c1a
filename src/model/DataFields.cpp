/*
 * Splits one line of a data file into trimmed fields, after first cutting off everything from the
 * first "#".
 */
#include "DataFields.h"

#include <cctype>

namespace qm {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> DataFields(std::string_view line) {
    const size_t comment = line.find('#');
    if (comment != std::string_view::npos)
        line = line.substr(0, comment);
    // Any "#" ends the line, so no field can contain one.
    if (Trim(line).empty())
        return {};
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t bar = line.find('|', start);
        // A line without "|" gives one field, and "a||b|" gives "a", "", "b" and "", with empty
        // fields kept.
        fields.emplace_back(Trim(line.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    return fields;
}

} // namespace qm
