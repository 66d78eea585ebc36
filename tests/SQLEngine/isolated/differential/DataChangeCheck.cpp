/*
 * Replays one data change on the engine and on SQLite and returns the disagreement as text, empty
 * when there is none. Prepare must have made the tables first. Run then fills the table on both
 * sides and lets SQLite go first, since what SQLite stored decides, through Refusal, whether the
 * engine must accept or reject the change. Within Run a failure text, once set, keeps the
 * remaining preparation steps from running, and it is returned before the engine sees the change.
 */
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

        // The state of the first error among the records ("<state>: <message>"
        // joined by "; "): a warning of a row before the failing one (01S07
        // for a number cut to its scale) may come first.
        std::string FirstErrorState(const std::string& in_records)
        {
            size_t start = 0;
            while (start + 7 <= in_records.size())
            {
                // A state takes five characters and ": " two more. In "01S07: cut; 22001: too
                // long" the first record is passed over as a warning, the next starts at 12 and
                // gives "22001". A piece of a message that itself follows a "; " is passed over
                // when it has no ": " at that place.
                if ((0 == in_records.compare(start + 5, 2, ": ")) && (0 != in_records.compare(start, 2, "01")))
                {
                    return in_records.substr(start, 5);
                }
                const size_t next = in_records.find("; ", start);
                if (std::string::npos == next)
                {
                    break;
                }
                start = next + 2;
            }
            // Without an error record the first five characters stand in, which may be a warning's
            // state.
            return in_records.substr(0, 5);
        }

        // The side's failure in a statement that must succeed, empty when it
        // did.
        std::string Failure(const char* in_side, const std::string& in_sql, const ResultRows& in_result)
        {
            return in_result.m_failed ? (std::string(in_side) + " failed: " + in_sql + ": " + in_result.m_error)
                                      : std::string();
        }
    }

    std::string DataChangeCheck::Refusal(const GeneratedDataChange& in_change)
    {
        // A change without a refusal query of its own can be refused only for a value too long for
        // its column, found by counting such values in the table SQLite has just changed.
        if (in_change.m_refusalSql.empty())
        {
            const ResultRows overlong = m_sqlite.Run(DataChangeGenerator::OverlongCountSql(in_change.m_table), {});
            const bool isOverlong =
                !overlong.m_failed && (1u == overlong.m_rows.size()) && (0 != overlong.m_rows[0][0].m_integer);
            return isOverlong ? std::string(RIGHT_TRUNCATION) + "," : std::string();
        }
        // The change's own query gives the whole list of states as one text value, in the same
        // form with a "," after each.
        const ResultRows states = m_sqlite.Run(in_change.m_refusalSql, {});
        return (!states.m_failed && (1u == states.m_rows.size())) ? states.m_rows[0][0].m_text : std::string();
    }

    DataChangeCheck::DataChangeCheck(OdbcSide& io_odbc, SqliteSide& io_sqlite, int in_nullCollation) :
        m_odbc(io_odbc), m_sqlite(io_sqlite), m_nullCollation(in_nullCollation)
    {
    }

    std::string DataChangeCheck::Prepare()
    {
        const std::vector<std::string> statements = DataChangeGenerator::TableStatements();
        return Prepare(statements, statements);
    }

    std::string DataChangeCheck::Prepare(const std::vector<std::string>& in_engine,
                                         const std::vector<std::string>& in_sqlite)
    {
        for (size_t i = 0; i < in_engine.size(); ++i)
        {
            // at() throws when the SQLite list is the shorter one, instead of reading past its
            // end.
            const std::string failure = RunOnBoth(in_engine[i], in_sqlite.at(i));
            if (!failure.empty())
            {
                return failure;
            }
        }
        return std::string();
    }

    std::string DataChangeCheck::RunOnBoth(const std::string& in_engineSql, const std::string& in_sqliteSql)
    {
        // SQLite is not run when the engine failed, so the failure returned is the first one.
        std::string failure = Failure("the engine", in_engineSql, m_odbc.Run(in_engineSql));
        if (failure.empty())
        {
            failure = Failure("SQLite", in_sqliteSql, m_sqlite.Run(in_sqliteSql, {}));
        }
        return failure;
    }

    std::string DataChangeCheck::Run(const GeneratedDataChange& in_change)
    {
        // Cleared before anything can return early, so WasRefused does not report the case before
        // this one.
        m_wasRefused = false;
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
        // A failure of the change itself is not put into failure: it is an outcome to be compared
        // with the engine's.
        const ResultRows sqlite = m_sqlite.Run(in_change.m_sqliteSql, {});
        // These steps complete what the change stored, so they run only if it succeeded. They stay
        // inside the savepoint, so a rollback undoes them as well.
        for (const std::string& step : in_change.m_sqliteStoreSteps)
        {
            if (failure.empty() && !sqlite.m_failed)
            {
                failure = Failure("SQLite", step, m_sqlite.Run(step, {}));
            }
        }
        // Refusal reads the changed table, so it must be asked before the rollback.
        const std::string refusal = sqlite.m_failed ? std::string() : Refusal(in_change);
        const bool refused = !refusal.empty();
        m_wasRefused = refused;
        if (refused && failure.empty())
        {
            const std::string rollback = std::string("ROLLBACK TO ") + SAVEPOINT;
            failure = Failure("SQLite", rollback, m_sqlite.Run(rollback, {}));
        }
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so the release is needed
        // after a rollback too.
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
            // The list has a "," after each state, and the state is looked up with its comma:
            // "22001" is searched for as "22001,". A refused change passes only if the engine
            // failed with a listed state.
            if (!engine.m_failed || (std::string::npos == refusal.find(FirstErrorState(engine.m_error) + ",")))
            {
                difference = "a value its column does not take: the engine " +
                             (engine.m_failed ? ("failed with " + engine.m_error)
                                              : ("changed " + std::to_string(engine.m_rowCount) + " rows")) +
                             ", where it must fail with one of " + refusal;
            }
        }
        else
        {
            difference = CompareResults(engine, sqlite, RowOrder(), m_nullCollation);
            // No difference although the engine failed means that SQLite failed too. That is still
            // reported, because the case then compared no change at all.
            if (difference.empty() && engine.m_failed)
            {
                difference = "both failed: " + engine.m_error + " / " + sqlite.m_error;
            }
        }
        const std::string readBack = in_change.m_readBackSql.empty()
                                         ? DataChangeGenerator::ReadBackSql(in_change.m_table)
                                         : in_change.m_readBackSql;
        // The table is read after a refusal too: SQLite is back at the filled rows, so any row the
        // engine changed before failing shows up here. The engine is read first because its column
        // families are passed to SQLite's read.
        const ResultRows engineRows = m_odbc.Run(readBack);
        const std::string tableDifference =
            CompareResults(engineRows, m_sqlite.Run(readBack, engineRows.m_families), RowOrder(), m_nullCollation);
        if (!tableDifference.empty())
        {
            // Added to a difference in the outcome rather than replacing it, so the report shows
            // both.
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
