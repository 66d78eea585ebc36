/*
 * Checks what the engine does ahead of execution: preparing a statement, answering whether a table
 * exists, and choosing the sort order of a catalog result. The tests drive a TestSqlDataEngine
 * directly and compare either the error that comes out, by SQLSTATE, component, message key and
 * parameters, or the calls and values left behind. The steps of Prepare show through the errors: a
 * property is read first, then the parser applies its limits and syntax, then the statement
 * builders look up the tables.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IQueryExecutor.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURException.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo;
using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

TEST(RURExtSqlDataEnginePrepareTest, WithoutPropertiesTheFirstReadFails)
{
    // No table t is registered here, yet the expected error is the property one, so the property
    // has to be read before any table lookup.
    TestSqlDataEngine engine(false);
    ExpectError<SESqlErrorException>([&] { engine.Prepare(W("SELECT b FROM t"), false); },
                                     { "HY000", SQL_ENGINE_ERROR, "InvalidDataEngineProp", { "6" } });
}

// Only "Y" lifts the parser's limits; parser and builder errors come out
// unchanged.
TEST(RURExtSqlDataEnginePrepareTest, ParserLimitsAndErrorsPropagate)
{
    // The text is 27 characters long, well past the limit of 10 set below. The message reports the
    // limit, "10", and not the length of the statement.
    const char* const statement = "SELECT b FROM t WHERE a > ?";
    // The lower-case "y" is tried next to "N" because the property value is compared with case: it
    // must leave the limit in force just as "N" does.
    for (const char* skip : { "N", "y" })
    {
        SCOPED_TRACE(skip);
        TestSqlDataEngine engine;
        engine.SetLimit(RUR_CONN_MAX_STATEMENT_LEN, 10);
        engine.SetDataEngineProperty(TestSqlDataEngine::DE_PROPERTY_IGNORE_LIMITS, skip);
        ExpectError<SESqlErrorException>([&] { engine.Prepare(W(statement), false); },
                                         { "42000", SQL_ENGINE_ERROR, "MaxStatementLenExceeded", { "10" } });
    }
    {
        TestSqlDataEngine engine;
        engine.SetLimit(RUR_CONN_MAX_STATEMENT_LEN, 10);
        engine.SetDataEngineProperty(TestSqlDataEngine::DE_PROPERTY_IGNORE_LIMITS, "Y");
        // Past the parser: the statement builders take the tree and their
        // error comes out as it is.
        ExpectError<SESqlErrorException>([&] { engine.Prepare(W(statement), false); },
                                         { "42S02", SQL_ENGINE_ERROR, "TableOrViewNotFound", { "t" } });
    }
    {
        // No limit is set, so the syntax error is what surfaces, and it keeps its own exception
        // type instead of turning into an SESqlErrorException.
        TestSqlDataEngine engine;
        EXPECT_THROW(engine.Prepare(W("SELECT FROM WHERE"), false), PSParserException);
    }
}

TEST(RURExtSqlDataEnginePrepareTest, DoesTableExistReleasesWhatItOpens)
{
    TestSqlDataEngine engine;
    // The live count is compared with this baseline and not with zero, so tables held elsewhere in
    // the process do not disturb the result.
    const int before = TestDataSourceTable::Live();
    engine.AddTable(MakeDataSourceTable("t", { TypedColumn("a", 4) }));
    EXPECT_TRUE(engine.DoesTableExist(W(""), W(""), W("t")));
    EXPECT_FALSE(engine.DoesTableExist(W(""), W(""), W("nope")));
    // The hit and the miss both have to go through OpenTable, which gives two recorded calls. The
    // assertion stops the test here if the count differs.
    ASSERT_EQ(2u, engine.GetOpenTableCalls().size());
    for (const TestSqlDataEngine::OpenTableCall& call : engine.GetOpenTableCalls())
    {
        EXPECT_EQ(TABLE_OPEN_READ_ONLY, call.m_openType);
    }
    // The engine itself holds t until this call, so the count can return to the baseline only
    // afterwards, and only if DoesTableExist kept no reference of its own.
    engine.ClearTables();
    EXPECT_EQ(before, TestDataSourceTable::Live());
}

TEST(RURExtSqlDataEnginePrepareTest, CatalogSortOrders)
{
    const RUROutputMetadataColumnTag PK_TABLE = RUR_PKTABLE_NAME_COLUMN_TAG;
    const RUROutputMetadataColumnTag FK_TABLE = RUR_FKTABLE_NAME_COLUMN_TAG;
    const struct
    {
        const char* m_name;
        vireo_uint32 m_id;
        bool m_isOLEDB;
        std::vector<RUROutputMetadataColumnTag> m_restricted;
        // Result column numbers in order of sort priority; an empty list means that no sort is
        // asked for. For id 7 the restrictions decide: with the primary-key table given, alone or
        // with the other, the order is 4, 5, 6, 8; with just the foreign-key table it is 0, 1, 2,
        // 8.
        std::vector<vireo_uint16> m_columns;
    } rows[] = {
        { "tables", 0, false, {}, { 3, 0, 1, 2 } },
        { "tables, OLE DB", 0, true, {}, { 3, 0, 1, 2 } },
        { "columns", 5, false, {}, { 0, 1, 2, 16 } },
        { "columns, OLE DB", 5, true, {}, { 0, 1, 2 } },
        { "foreign keys of a primary-key table", 7, false, { PK_TABLE }, { 4, 5, 6, 8 } },
        { "foreign keys, both tables", 7, false, { PK_TABLE, FK_TABLE }, { 4, 5, 6, 8 } },
        { "foreign keys of a foreign-key table", 7, false, { FK_TABLE }, { 0, 1, 2, 8 } },
        { "foreign keys, no table", 7, false, {}, {} },
        { "foreign keys, OLE DB", 7, true, {}, { 4, 5, 6 } },
        { "type information", 13, false, {}, { 1, 0 } },
        { "type information, OLE DB", 13, true, {}, {} },
        { "19", 19, false, {}, {} },
        { "20", 20, true, {}, {} },
        { "21", 21, false, {}, { 4, 0, 1, 2 } },
    };
    TestSqlDataEngine engine;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        RURRestrictionMap restrictions;
        for (const RUROutputMetadataColumnTag tag : row.m_restricted)
        {
            // Rows differ in which tags are present, not in the value, so the sort order may
            // depend on presence alone.
            restrictions[tag] = W("x");
        }
        std::vector<SESortSpec> specs;
        engine.BuildMetadataSortSpecs(static_cast<RURMetadataTableID>(row.m_id), restrictions, row.m_isOLEDB, specs);
        std::vector<vireo_uint16> columns;
        for (const SESortSpec& spec : specs)
        {
            EXPECT_TRUE(spec.m_isAscending);
            columns.push_back(spec.m_colNumber);
        }
        EXPECT_EQ(row.m_columns, columns);
    }
    RURRestrictionMap restrictions;
    std::vector<SESortSpec> specs;
    // 22 lies just past the highest id in the table above. The refusal must come before anything
    // is appended, since the list is expected to be still empty afterwards.
    ExpectError<RURException>(
        [&] { engine.BuildMetadataSortSpecs(static_cast<RURMetadataTableID>(22), restrictions, specs); },
        { "HY000", RUR_ERROR, "InvalidMetadataTableID", { "22" } });
    EXPECT_TRUE(specs.empty());
}
