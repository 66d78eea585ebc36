#ifndef VIREO_TESTS_ODBCSIDE_H
#define VIREO_TESTS_ODBCSIDE_H

// The engine's side of the differential check: one connection to the
// engine's test driver through the unixODBC driver manager, and nothing but
// ODBC calls.

#include <sql.h>

#include <string>

#include "DifferentialData.h"
#include "ResultRows.h"

namespace Differential
{
    class OdbcSide
    {
    public:
        OdbcSide();

        ~OdbcSide();

        OdbcSide(const OdbcSide&) = delete;
        OdbcSide& operator=(const OdbcSide&) = delete;

        // Connects with "DRIVER={VireoEngineTestDriver};" and the keys
        // ("Key=value;" each). Returns the failure, empty when there is none.
        std::string Connect(const std::string& in_keys);

        void Disconnect();

        // The statement run directly on a statement handle of its own: its
        // columns' families by SQLDescribeCol and its rows, or the rows it
        // changed, or its failure as "SQLSTATE: text" of every record.
        ResultRows Run(const std::string& in_sql);

        // Creates the table and inserts its rows through
        // one prepared INSERT with column-wise parameter arrays. Returns the
        // failure, empty when there is none.
        std::string Load(const TableData& in_table);

    private:
        std::string InsertRows(const TableData& in_table, size_t in_first, size_t in_count);

        SQLHENV m_environment;
        SQLHDBC m_connection;
        bool m_connected;
    };
}

#endif
