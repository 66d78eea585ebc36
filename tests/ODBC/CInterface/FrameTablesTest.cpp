/*
 * Checks the export-line table and the task descriptions for uniqueness, totals and a few chosen
 * rows. Duplicates are caught by inserting each key into a set and requiring that the insertion
 * was new, with a trace naming the row that failed. The fixed totals catch a row added or dropped,
 * so they have to change together with the tables.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ODBC/ExportLines.h"
#include "ODBC/ODBCTaskDescription.h"

using namespace Vireo::ODBC;

TEST(ExportLines, NamesAndLinesAreDistinct)
{
    std::set<std::string> names;
    std::set<int> lines;
    for (const ExportLine& entry : EXPORT_LINES)
    {
        SCOPED_TRACE(entry.m_exportName);
        EXPECT_TRUE(names.insert(entry.m_exportName).second);
        EXPECT_TRUE(lines.insert(entry.m_line).second);
        EXPECT_EQ(0, std::string(entry.m_exportName).compare(0, 3, "SQL"));
    }
    // When every insertion above was new, the size of the set equals the number of rows, so this
    // pins the table's length.
    EXPECT_EQ(91u, names.size());
}

TEST(ExportLines, RowsNamedByTheRefusalLines)
{
    // These stop the build instead of failing at run time, which also requires GetExportLine to
    // stay usable in constant expressions.
    static_assert(2079 == GetExportLine("SQLExecute").m_line, "SQLExecute");
    static_assert(2131 == GetExportLine("SQLFetch").m_line, "SQLFetch");
    static_assert(1029 == GetExportLine("SQLAllocHandle").m_line, "SQLAllocHandle");
    static_assert(2233 == GetExportLine("SQLFreeStmt").m_line, "SQLFreeStmt");
    EXPECT_STREQ("SQLFreeHandle_IMPL", GetExportLine("SQLFreeHandle").m_reportedName);
    EXPECT_EQ(1010, GetExportLine("SQLFreeHandle").m_line);
    EXPECT_STREQ("SQLExecute", GetExportLine("SQLExecute").m_reportedName);
}

// Fifteen statement functions may run on the pool; the connection-attribute
// task alone has no entry, and no two tasks share one.
TEST(ODBCTaskDescriptions, EntriesFunctionNumbersAndHandles)
{
    std::set<int> functionIds;
    std::set<int> entries;
    int onStatement = 0;
    int followingTheHandle = 0;
    // The cast below relies on the task kinds being numbered from 0 to TASK_KIND_COUNT - 1 without
    // gaps.
    for (int kind = 0; kind < TASK_KIND_COUNT; ++kind)
    {
        const ODBCTaskDescription& description =
            GetTaskDescription(static_cast<ODBCTaskKind>(kind));
        SCOPED_TRACE(description.m_className);
        EXPECT_TRUE(functionIds.insert(description.m_functionId).second);
        onStatement += (TASK_ON_STATEMENT == description.m_handleKind) ? 1 : 0;
        // The loop moves on here because the lookup further down would otherwise index
        // s_asyncConfig with the marker for having no entry.
        if (TASK_SQL_SET_CONNECT_ATTR == kind)
        {
            EXPECT_EQ(NO_ASYNC_CONFIG_ENTRY, description.m_asyncConfigEntry);
            continue;
        }
        EXPECT_TRUE(entries.insert(description.m_asyncConfigEntry).second);
        if (AsyncConfig::FOLLOW_HANDLE ==
            AsyncConfig::s_asyncConfig[static_cast<AsyncConfig::Function>(
                description.m_asyncConfigEntry)])
        {
            ++followingTheHandle;
            EXPECT_EQ(TASK_ON_STATEMENT, description.m_handleKind);
        }
    }
    EXPECT_EQ(32, TASK_KIND_COUNT);
    EXPECT_EQ(26, onStatement);
    EXPECT_EQ(13, followingTheHandle);
    EXPECT_EQ(1021, GetTaskDescription(TASK_SQL_FETCH_SCROLL).m_functionId);
    EXPECT_EQ(1016, GetTaskDescription(TASK_SQL_SET_CONNECT_ATTR).m_functionId);
    EXPECT_STREQ("SQLExecDirectTask", GetTaskDescription(TASK_SQL_EXEC_DIRECT).m_className);
}
