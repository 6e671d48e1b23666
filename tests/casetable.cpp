/*
 * Loads a tab-separated table while constructing: blank lines and "#" lines are skipped, the
 * others are cut by split() and kept as rows, and a failure leaves an error instead of rows.
 */
#include "casetable.h"

#include <fstream>

CaseTable::CaseTable(const std::string &path, std::size_t columns)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        m_error = "cannot open " + path;
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        // Skipped lines count too, so an error names the line as an editor numbers it.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> row = split(line, '\t');
        if (row.size() != columns) {
            m_error = path + ":" + std::to_string(number) + ": " + std::to_string(row.size()) + " columns, not "
                      + std::to_string(columns);
            m_rows.clear();
            return;
        }
        m_rows.push_back(std::move(row));
    }
    if (m_rows.empty())
        m_error = "no case in " + path;
}

std::vector<std::string> CaseTable::split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = text.find(separator, start);
        // "a||b" cut at "|" gives "a", "" and "b"; an empty text gives one empty part.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}
