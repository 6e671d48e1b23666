#pragma once

#include <string>
#include <vector>

// The cases that the window tests of every platform read from one table
// (tests/data/*.tsv): one case a line, its columns separated by tabs, lines
// beginning with "#" said about the table and left out. Plain C++, so that
// the Qt tests and the Windows tests built with mingw-w64 read it alike;
// the texts stay as the file has them, in UTF-8.
class CaseTable
{
public:
    // Reads the table at `path`. A table that cannot be opened, has no case,
    // or a line with other than `columns` columns leaves `error()` saying
    // which, and no rows: a test then fails rather than checking nothing.
    CaseTable(const std::string &path, std::size_t columns);

    const std::vector<std::vector<std::string>> &rows() const { return m_rows; }
    const std::string &error() const { return m_error; }

    // A column that holds several texts, such as "19,20,19,20" or
    // "180|90", cut at each `separator`; an empty part stays an empty text.
    static std::vector<std::string> split(const std::string &text, char separator);

private:
    std::vector<std::vector<std::string>> m_rows;
    std::string m_error;
};
