#ifndef VIREO_TESTS_SQLITESIDE_H
#define VIREO_TESTS_SQLITESIDE_H

// The reference side of the differential check: an in-memory SQLite
// database through its C API, with LIKE matching case as the engine does.

#include <string>
#include <vector>

#include "DifferentialData.h"
#include "ResultRows.h"

struct sqlite3;

namespace Differential
{
    class SqliteSide
    {
    public:
        SqliteSide();

        ~SqliteSide();

        SqliteSide(const SqliteSide&) = delete;
        SqliteSide& operator=(const SqliteSide&) = delete;

        // Whether the database opened and took its settings.
        bool IsOpen() const;

        // The rows of the statement, each column read as the family says
        // (the engine's); with no families given, as each value's own
        // storage class says. A statement without columns gives the rows it
        // changed.
        ResultRows Run(const std::string& in_sql, const std::vector<Family>& in_families);

        // Creates the table and inserts its rows through
        // one prepared statement with bound values, in one transaction.
        // Returns the failure, empty when there is none.
        std::string Load(const TableData& in_table);

    private:
        std::string Execute(const std::string& in_sql);

        sqlite3* m_database;
    };
}

#endif
