#include "DataChangeCheck.h"

#include "OdbcSide.h"
#include "RowComparison.h"
#include "SqliteSide.h"

namespace Differential
{
    namespace
    {
        const char* const SAVEPOINT = "data_change";
        const char* const RIGHT_TRUNCATION = "22001";

        // The side's failure in a statement that must succeed, empty when it
        // did.
        std::string Failure(const char* in_side, const std::string& in_sql, const ResultRows& in_result)
        {
            return in_result.m_failed ? (std::string(in_side) + " failed: " + in_sql + ": " + in_result.m_error)
                                      : std::string();
        }
    }

    DataChangeCheck::DataChangeCheck(OdbcSide& io_odbc, SqliteSide& io_sqlite, int in_nullCollation) :
        m_odbc(io_odbc), m_sqlite(io_sqlite), m_nullCollation(in_nullCollation)
    {
    }

    std::string DataChangeCheck::Prepare()
    {
        for (const std::string& statement : DataChangeGenerator::TableStatements())
        {
            const std::string failure = RunOnBoth(statement, statement);
            if (!failure.empty())
            {
                return failure;
            }
        }
        return std::string();
    }

    std::string DataChangeCheck::RunOnBoth(const std::string& in_engineSql, const std::string& in_sqliteSql)
    {
        std::string failure = Failure("the engine", in_engineSql, m_odbc.Run(in_engineSql));
        if (failure.empty())
        {
            failure = Failure("SQLite", in_sqliteSql, m_sqlite.Run(in_sqliteSql, {}));
        }
        return failure;
    }

    std::string DataChangeCheck::Run(const GeneratedDataChange& in_change)
    {
        const std::string empty = "DELETE FROM " + in_change.m_table;
        std::string failure = RunOnBoth(empty, empty);
        if (failure.empty())
        {
            failure = RunOnBoth(in_change.m_engineFill, in_change.m_sqliteFill);
        }
        for (const std::string& statement : DataChangeGenerator::SqliteCopyStatements(in_change.m_table))
        {
            if (failure.empty())
            {
                failure = Failure("SQLite", statement, m_sqlite.Run(statement, {}));
            }
        }
        if (!failure.empty())
        {
            return failure;
        }
        const std::string savepoint = std::string("SAVEPOINT ") + SAVEPOINT;
        failure = Failure("SQLite", savepoint, m_sqlite.Run(savepoint, {}));
        const ResultRows sqlite = m_sqlite.Run(in_change.m_sqliteSql, {});
        const ResultRows overlong = m_sqlite.Run(DataChangeGenerator::OverlongCountSql(in_change.m_table), {});
        const bool refused = !sqlite.m_failed && !overlong.m_failed && (1u == overlong.m_rows.size()) &&
                             (0 != overlong.m_rows[0][0].m_integer);
        if (refused && failure.empty())
        {
            const std::string rollback = std::string("ROLLBACK TO ") + SAVEPOINT;
            failure = Failure("SQLite", rollback, m_sqlite.Run(rollback, {}));
        }
        const std::string release = std::string("RELEASE ") + SAVEPOINT;
        if (failure.empty())
        {
            failure = Failure("SQLite", release, m_sqlite.Run(release, {}));
        }
        if (!failure.empty())
        {
            return failure;
        }
        const ResultRows engine = m_odbc.Run(in_change.m_engineSql);
        std::string difference;
        if (refused)
        {
            if (!engine.m_failed || (0 != engine.m_error.compare(0, 5, RIGHT_TRUNCATION)))
            {
                difference = "a value too long for its column: the engine " +
                             (engine.m_failed ? ("failed with " + engine.m_error)
                                              : ("changed " + std::to_string(engine.m_rowCount) + " rows")) +
                             ", where it must fail with " + RIGHT_TRUNCATION;
            }
        }
        else
        {
            difference = CompareResults(engine, sqlite, RowOrder(), m_nullCollation);
            if (difference.empty() && engine.m_failed)
            {
                difference = "both failed: " + engine.m_error + " / " + sqlite.m_error;
            }
        }
        const std::string readBack = DataChangeGenerator::ReadBackSql(in_change.m_table);
        const ResultRows engineRows = m_odbc.Run(readBack);
        const std::string tableDifference =
            CompareResults(engineRows, m_sqlite.Run(readBack, engineRows.m_families), RowOrder(), m_nullCollation);
        if (!tableDifference.empty())
        {
            difference += (difference.empty() ? "" : "; ") + std::string("the table after it: ") + tableDifference;
        }
        if (difference.empty())
        {
            return difference;
        }
        return "\n  fill: " + in_change.m_engineFill + "\n  engine: " + in_change.m_engineSql +
               "\n  SQLite: " + in_change.m_sqliteSql + "\n  " + difference;
    }
}
