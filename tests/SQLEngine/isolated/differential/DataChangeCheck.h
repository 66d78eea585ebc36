#ifndef VIREO_TESTS_DATACHANGECHECK_H
#define VIREO_TESTS_DATACHANGECHECK_H

// One generated data change on both sides: its table emptied and filled with
// the same rows, the change run, then its outcome and the whole table
// compared. SQLite runs its form inside a savepoint: when it leaves a value
// its column does not take (too long, beyond its precision, NULL where the
// column is NOT NULL), which SQLite keeps, the savepoint is rolled back and
// the engine must have refused the statement with a matching SQLSTATE and
// stored none of it.

#include <string>
#include <vector>

#include "DataChangeGenerator.h"

namespace Differential
{
    class OdbcSide;
    class SqliteSide;

    class DataChangeCheck
    {
    public:
        // Both sides are borrowed and must outlive the check.
        DataChangeCheck(OdbcSide& io_odbc, SqliteSide& io_sqlite, int in_nullCollation);

        // Makes the generator's tables on both sides. Returns the failure,
        // empty when there is none.
        std::string Prepare();

        // Runs each side's statements in order, pairs of both alike in
        // number; the same result as Prepare.
        std::string Prepare(const std::vector<std::string>& in_engine, const std::vector<std::string>& in_sqlite);

        // Runs the case. Returns the difference, empty when there is none.
        std::string Run(const GeneratedDataChange& in_change);

        // Whether the last case run was one the engine had to refuse.
        bool WasRefused() const
        {
            return m_wasRefused;
        }

    private:
        // After SQLite ran the change: the SQLSTATEs with which the engine
        // must refuse it, each followed by ",", or "" when it must take it.
        std::string Refusal(const GeneratedDataChange& in_change);

        // The statement on both sides, which must succeed on both and agree.
        std::string RunOnBoth(const std::string& in_engineSql, const std::string& in_sqliteSql);

        OdbcSide& m_odbc;
        SqliteSide& m_sqlite;
        const int m_nullCollation;
        bool m_wasRefused = false;
    };
}

#endif
