#ifndef VIREO_TESTS_CORPUSREADER_H
#define VIREO_TESTS_CORPUSREADER_H

// The corpus files the differential check replays on both sides. Each block
// starts with "-- name: <name>"; its SQL runs up to its ";". Within a block:
//   "-- sqlite: <sql>"      SQLite's form, where it differs (up to its ";");
//   "-- order: sequence"    the ORDER BY lists every output column;
//   "-- check: <query>"     a query (the same on both sides) that compares
//                           the tables after a data change;
//   "-- fails: <SQLSTATE>"  the engine refuses it where SQLite runs it (a
//                           value too long for its column): left out here;
//   "-- plan: once|has|lacks <class>"
//                           under "ETreeLog" Y, the statement's execution
//                           tree holds that node class exactly once, at
//                           least once, or never.
// Other "--" lines are comments; the expected rows of the default
// materializer's corpus ("-- row:", "-- rows:") are not read: SQLite gives
// them.

#include <string>
#include <vector>

namespace Differential
{
    struct PlanCheck
    {
        // "once", "has" or "lacks".
        std::string m_rule;
        std::string m_nodeClass;
    };

    struct CorpusStatement
    {
        std::string m_name;
        std::string m_engineSql;
        // The engine's form when no "-- sqlite:" line gives another.
        std::string m_sqliteSql;
        bool m_sequence = false;
        std::vector<std::string> m_checks;
        std::vector<PlanCheck> m_plans;
        bool m_engineFails = false;
    };

    // The blocks of the file, in its order; an unreadable file gives none.
    std::vector<CorpusStatement> ReadCorpus(const std::string& in_path);

    // A file beside the program, named relative to the program's folder.
    std::string BesideProgram(const std::string& in_relativePath);

    // SQLite's form of the statement's last ORDER BY (outside parentheses):
    // each key with "NULLS FIRST" or "NULLS LAST" as the null collation
    // places NULLs under its direction.
    std::string WithNullPlacement(const std::string& in_sql, int in_nullCollation);
}

#endif
