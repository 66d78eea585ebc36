/*
 * Runs metadata queries through a test engine fed with in-memory rows, and checks the columns,
 * rows, errors and interface-dependent results that come out. A test sets the environment or the
 * filtering, calls Engine with the source rows, calls Run with a table ID and its arguments, and
 * then reads the result with ColumnNames, Walk or Read. The environment must be set before Engine,
 * because the engine fixes its ODBC version and interface at construction, while filtering is read
 * on each call. The test engine also records what was asked of it, such as the table ID and the
 * restrictions.
 */
#include <sql.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataEngineTestHelpers.h"
#include "RUR/FilteredMetadataResult.h"
#include "RUR/IColumns.h"
#include "RUR/RURDataEngine.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/SchemaResultAdapter.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    // Against the arguments SALES and ORD%, the first two rows match. ORDAINED fits the pattern
    // but has the schema HR, and PARTS has the schema but not the pattern, so each filter has a
    // row that it alone removes.
    const std::vector<FakeRow> TABLES_ROWS = {
        { { RUR_CATALOG_COLUMN_TAG, "CAT" }, { RUR_SCHEMA_COLUMN_TAG, "SALES" },
          { RUR_TABLE_NAME_COLUMN_TAG, "ORDERS" }, { RUR_TABLE_TYPE_COLUMN_TAG, "TABLE" } },
        { { RUR_CATALOG_COLUMN_TAG, "CAT" }, { RUR_SCHEMA_COLUMN_TAG, "SALES" },
          { RUR_TABLE_NAME_COLUMN_TAG, "ORDER_VIEW" }, { RUR_TABLE_TYPE_COLUMN_TAG, "VIEW" } },
        { { RUR_CATALOG_COLUMN_TAG, "CAT" }, { RUR_SCHEMA_COLUMN_TAG, "HR" },
          { RUR_TABLE_NAME_COLUMN_TAG, "ORDAINED" }, { RUR_TABLE_TYPE_COLUMN_TAG, "TABLE" } },
        { { RUR_CATALOG_COLUMN_TAG, "CAT" }, { RUR_SCHEMA_COLUMN_TAG, "SALES" },
          { RUR_TABLE_NAME_COLUMN_TAG, "PARTS" }, { RUR_TABLE_TYPE_COLUMN_TAG, "TABLE" } },
    };

    // Values are given as text, the numeric ones too; the tests read them back under the SQL type
    // of the result column.
    FakeRow ColumnRow(const char* in_table, const char* in_column, const char* in_position)
    {
        return { { RUR_CATALOG_COLUMN_TAG, "CAT" },       { RUR_SCHEMA_COLUMN_TAG, "SALES" },
                 { RUR_TABLE_NAME_COLUMN_TAG, in_table }, { RUR_COLUMN_NAME_COLUMN_TAG, in_column },
                 { RUR_DATA_TYPE_COLUMN_TAG, "4" },       { RUR_TYPE_NAME_COLUMN_TAG, "INTEGER" },
                 { RUR_ORDINAL_POSITION_COLUMN_TAG, in_position } };
    }

    // Fixes the 16-bit type that the type mapping asserts; a bare literal would be an int.
    Variant Int16(vireo_int16 in_value)
    {
        return Variant(in_value);
    }

}

TEST_F(DataEngineTest, TablesGiveTheRowsThatMatchWithFilteringOnAndEveryRowWithItOff)
{
    struct Case
    {
        const char* m_name;
        vireo_uint32 m_filtering;
        std::vector<std::string> m_tables;
    };
    // With filtering on, the engine drops the rows that do not match and keeps the name pattern
    // from the source. With it off, all source rows come through unchanged.
    const Case cases[] = {
        { "filtering on", 1, { "ORDERS", "ORDER_VIEW" } },
        { "filtering off", 0, { "ORDERS", "ORDER_VIEW", "ORDAINED", "PARTS" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        SetFiltering(c.m_filtering);
        Engine(TABLES_ROWS);
        // The last argument is one string that lists two quoted table types, so a row may match
        // either.
        AutoPtr<IResult> result = Run(MDT_TABLES, Args({ "CAT", "SALES", "ORD%", "'TABLE','VIEW'" }));
        EXPECT_EQ(MDT_TABLES, m_engine->m_askedTableID);
        EXPECT_EQ(4u, m_engine->m_filterCount);
        EXPECT_EQ((std::vector<std::string>{ "TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "TABLE_TYPE",
                                             "REMARKS" }),
                  ColumnNames(*result));
        EXPECT_EQ(c.m_tables, Walk(*result, 2));
        // Off, the source alone answers for the arguments: it sees the
        // pattern too.
        EXPECT_EQ(0 == c.m_filtering ? 1u : 0u,
                  m_engine->m_restrictions.count(RUR_TABLE_NAME_COLUMN_TAG));
    }
}

TEST_F(DataEngineTest, ColumnsUnderBothOdbcVersions)
{
    const std::vector<FakeRow> rows = { ColumnRow("ORDERS", "ID", "1"),
                                        ColumnRow("ORDERS", "CUSTOMER", "2"),
                                        ColumnRow("ORDERS", "CREATED", "3"),
                                        ColumnRow("PARTS", "CODE", "1") };
    // The ODBC version changes column names but not positions, so the same indices serve both
    // rounds.
    for (vireo_int32 version : { 3, 2 })
    {
        SCOPED_TRACE(version);
        SetEnvironment(version, 0);
        Engine(rows);
        // ID fails the pattern C%, and CODE fits it but belongs to PARTS, which leaves CUSTOMER
        // and CREATED.
        AutoPtr<IResult> result = Run(MDT_COLUMNS, Args({ "CAT", "SALES", "ORDERS", "C%" }));
        const std::vector<std::string> names = ColumnNames(*result);
        // Must stop the test on failure, since the checks below index up to 18.
        ASSERT_EQ(19u, names.size());
        EXPECT_EQ(3 == version ? "TABLE_CAT" : "TABLE_QUALIFIER", names[0]);
        EXPECT_EQ(3 == version ? "COLUMN_SIZE" : "PRECISION", names[6]);
        EXPECT_EQ("USER_DATA_TYPE", names[18]);
        ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
        EXPECT_EQ("CUSTOMER", Read(*result, 3));
        EXPECT_EQ("4", Read(*result, 4, SQL_SMALLINT));
        EXPECT_EQ("2", Read(*result, 16, SQL_INTEGER));
        // The source rows give no value for this column, and it reads as NULL.
        EXPECT_EQ("<NULL>", Read(*result, 11));
        ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
        EXPECT_EQ("CREATED", Read(*result, 3));
        EXPECT_FALSE(result->Move(RUR_DIR_NEXT, 0));
        EXPECT_FALSE(result->HasRowCount());
    }
}

TEST_F(DataEngineTest, ANullSourceGivesEveryColumnAndNoRows)
{
    // Engine returns the new engine, so the flag is set on it before the query runs. The columns
    // have to come from the engine itself, as there is no source to supply them.
    Engine({}).m_hasSource = false;
    AutoPtr<IResult> result = Run(MDT_PROCEDURE_COLUMNS, Args({ "C", "S", "P", "X" }));
    EXPECT_EQ(21u, ColumnNames(*result).size());
    EXPECT_FALSE(result->Move(RUR_DIR_NEXT, 0));
    EXPECT_FALSE(result->HasRowCount());
}

TEST_F(DataEngineTest, TypeInformationArgumentsFollowTheApplicationsDateTimeCodes)
{
    struct Case
    {
        const char* m_name;
        vireo_int32 m_odbcVersion;
        vireo_int32 m_dataAccessAPI;
        bool m_isMetadataID;
        std::vector<vireo_int16> m_given;
        std::vector<vireo_int16> m_mapped;
    };
    // Under ODBC 3 the old codes 9, 10 and 11 become 91, 92 and 93, and under ODBC 2 the new ones
    // become the old. Codes already in the right form, and others such as 4, pass unchanged. For
    // OLE DB with the metadata ID the whole list, here 11 and 4, is replaced by a single 0.
    const Case cases[] = {
        { "ODBC 3", 3, 0, false, { 11, 9, 10, 0, 4, 93, 91 }, { 93, 91, 92, 0, 4, 93, 91 } },
        { "ODBC 2", 2, 0, false, { 91, 92, 93, 0, 4, 11 }, { 9, 10, 11, 0, 4, 11 } },
        { "OLE DB with metadata ID", 3, 3, true, { 11, 4 }, { 0 } },
        { "OLE DB without metadata ID maps as ODBC", 3, 3, false, { 11 }, { 93 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        SetEnvironment(c.m_odbcVersion, c.m_dataAccessAPI);
        Engine({});
        std::vector<Variant> given;
        for (vireo_int16 value : c.m_given)
        {
            given.push_back(Int16(value));
        }
        // The interface counts only together with the metadata ID; otherwise the mapping is asked
        // for as 0, which is plain ODBC.
        const vireo_int32 effective = c.m_isMetadataID ? c.m_dataAccessAPI : 0;
        std::vector<vireo_int16> mapped;
        for (const Variant& value : m_engine->MapTypeValuesIfNecessary(given, effective))
        {
            EXPECT_EQ(Variant::TYPE_INT16, value.GetValueType());
            mapped.push_back(value.GetInt16Value());
        }
        EXPECT_EQ(c.m_mapped, mapped);
    }
    Engine({});
    // Looks for the asserted condition in the text, so another assertion would not pass for this
    // one.
    EXPECT_NE(std::string::npos,
              AssertionText([&] { m_engine->MapTypeValuesIfNecessary(Args({ "4" }), 0); })
                  .find("Variant::TYPE_INT16 == filterValue.GetValueType()"));
}

TEST_F(DataEngineTest, TypeInformationIsFilteredOnTheMappedCode)
{
    const std::vector<FakeRow> rows = {
        { { RUR_TYPE_NAME_COLUMN_TAG, "TIMESTAMP" }, { RUR_DATA_TYPE_COLUMN_TAG, "93" } },
        { { RUR_TYPE_NAME_COLUMN_TAG, "OLD TIMESTAMP" }, { RUR_DATA_TYPE_COLUMN_TAG, "11" } },
        { { RUR_TYPE_NAME_COLUMN_TAG, "INTEGER" }, { RUR_DATA_TYPE_COLUMN_TAG, "4" } },
    };
    Engine(rows);
    // The given 11 is mapped to 93 before filtering, so the row coded 93 is found and the row
    // whose own code is 11 is not.
    AutoPtr<IResult> result = Run(MDT_TYPE_INFO, { Int16(11) });
    EXPECT_EQ((std::vector<std::string>{ "TIMESTAMP" }), Walk(*result, 0));
    EXPECT_NE(std::string::npos, AssertionText([&] { Run(MDT_TYPE_INFO, Args({ "11" })); })
                                     .find("Variant::TYPE_INT16 == filterValue.GetValueType()"));
}

// The adapted tables are the schema-adapter tests' own.
TEST_F(DataEngineTest, OnlyOleDbResultsOfTheSchemaTablesAreAdapted)
{
    SetEnvironment(3, 3);
    Engine(TABLES_ROWS);
    EXPECT_TRUE(m_engine->IsOLEDB());
    // The final argument turns the metadata ID on. The adapted result has nine columns, against
    // the five of the ODBC form.
    AutoPtr<IResult> tables = Run(MDT_TABLES, Args({ "CAT", "SALES", "ORDERS", "TABLE" }), true);
    EXPECT_EQ(9u, ColumnNames(*tables).size());
    EXPECT_EQ((std::vector<std::string>{ "ORDERS" }), Walk(*tables, 2));
    // Without the metadata-ID flag the ODBC interface counts, but the
    // columns keep the engine's OLE DB names.
    AutoPtr<IResult> columns = Run(MDT_COLUMNS, Args({ "C", "S", "T", "X" }), false);
    EXPECT_EQ("TABLE_CATALOG", ColumnNames(*columns)[0]);
    EXPECT_EQ(nullptr, dynamic_cast<SchemaResultAdapter*>(columns.Get()));

    for (int tableID = 0; tableID <= MDT_USER_DEFINED_TYPES; ++tableID)
    {
        SCOPED_TRACE(tableID);
        // The tables whose OLE DB results are adapted; they are skipped for interface 3 alone, and
        // with interfaces 0 and 1 they too must come back as they are.
        const bool adapted = (4 <= tableID && tableID <= 8) || (11 <= tableID && tableID <= 13);
        for (vireo_uint32 api : { 0u, 1u, 3u })
        {
            if (3 == api && adapted)
            {
                continue;
            }
            std::vector<RUROutputMetadataColumn*> noColumns;
            std::vector<RURMetadataFilter*> noFilters;
            // The raw pointer is kept for comparison only. Ownership goes into the call and comes
            // back in the returned holder.
            IResult* given = new FilteredMetadataResult(NewSource({}), noColumns, noFilters, nullptr, false);
            AutoPtr<IResult> returned = m_engine->AdaptResultForAPI(
                api, static_cast<RURMetadataTableID>(tableID), {}, AutoPtr<IResult>(given));
            // Getting the same object back shows that no adapter was put around it.
            EXPECT_EQ(given, returned.Get());
        }
    }
}

TEST_F(DataEngineTest, EveryFailurePassesOnUnchangedAndLeavesNothingBehind)
{
    struct Case
    {
        const char* m_name;
        void (*m_arrange)(TestDataEngine&);
        std::vector<Variant> m_arguments;
        const char* m_what;
    };
    const Case cases[] = {
        { "the driver's table", [](TestDataEngine& e) { e.m_throwInTable = true; },
          Args({ "C", "S", "T", "X" }), "table failed" },
        { "the source's overrides", [](TestDataEngine& e) { e.m_throwInOverrides = true; },
          Args({ "C", "S", "T", "X" }), "overrides failed" },
        { "the column sizes", [](TestDataEngine& e) { e.m_failHelper = true; },
          Args({ "C", "S", "T", "X" }), "helper failed" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Builds a new engine for each case and sets its failure flag before the query, so no flag
        // carries over to the next case.
        c.m_arrange(Engine(TABLES_ROWS));
        // Caught by hand because the message is checked too: it must arrive as it was thrown.
        try
        {
            Run(MDT_COLUMNS, c.m_arguments);
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(c.m_what, e.what());
        }
        // Unwinding must have deleted any source that was created before the failure.
        EXPECT_EQ(0, FakeMetadataSource::s_live);
    }
    Engine(TABLES_ROWS);
    ExpectError([&] { Run(MDT_COLUMNS, Args({ "C", "S" })); },
                { "HY000", RUR_ERROR, "CatFnTooFewFilters", {} });
    // The missing arguments are noticed before the driver is asked for a table, so the recorded ID
    // still has its initial value.
    EXPECT_EQ(static_cast<RURMetadataTableID>(-1), m_engine->m_askedTableID);
}

TEST_F(DataEngineTest, TheVersionAndInterfaceAreFixedAtConstructionAndFilteringIsReadPerCall)
{
    SetEnvironment(2, 1);
    Engine(TABLES_ROWS);
    // Changed after the engine was built, so the checks below must still see ODBC version 2 and no
    // OLE DB.
    SetEnvironment(3, 3);
    EXPECT_FALSE(m_engine->IsODBCVersion3());
    EXPECT_FALSE(m_engine->IsOLEDB());
    EXPECT_EQ("TABLE_QUALIFIER", ColumnNames(*Run(MDT_TABLES, Args({ "C", "S", "T", "V" })))[0]);

    SetFiltering(1);
    EXPECT_TRUE(m_engine->ShouldPerformFiltering());
    // Only 1 turns filtering on here; 2 counts as off, as 0 does.
    SetFiltering(2);
    EXPECT_FALSE(m_engine->ShouldPerformFiltering());

    EXPECT_FALSE(m_engine->IsDirectExecute());
    m_engine->SetDirectExecute();
    // Set twice to show that the flag does not toggle.
    m_engine->SetDirectExecute();
    EXPECT_TRUE(m_engine->IsDirectExecute());
    EXPECT_EQ(m_statement->GetLog(), m_engine->GetLog());
    // The qualified name skips virtual dispatch and calls the base class version, which must give
    // the same helper object.
    EXPECT_EQ(&m_engine->GetCatalogFunctionHelper(),
              &static_cast<RURDataEngine&>(*m_engine).RURDataEngine::GetCatalogFunctionHelper());
}
