// What each catalog function is (its metadata table, its display name, its
// search-pattern arguments) and the statistics result wrapper.

#include <sql.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ODBC/AccessStatisticsResultWrapper.h"
#include "ODBC/CatalogFunctionInfo.h"
#include "ODBC/CatalogFunctionUtilities.h"
#include "RUR/ErrorExpectations.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::ODBC;
using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace
{
    // The identifiers run from 0 without gaps, so their count, cast back to the enum, is the first
    // value that names no function. The tests below use it for the upper end of the range.
    const CatalogFunctionId BEYOND_LAST_ID = static_cast<CatalogFunctionId>(NUM_CATALOG_FUNCTIONS);
}

// The loop runs over the rows, not over NUM_CATALOG_FUNCTIONS, so a new identifier is covered here
// once it gets a row of its own.
TEST(CatalogFunctionInfoTest, EachFunctionHasItsTableAndName)
{
    const struct
    {
        CatalogFunctionId m_id;
        RURMetadataTableID m_table;
        const char* m_name;
    } rows[] = {
        { CATALOG_FUNCTION_TABLES, MDT_TABLES, "SQLTables" },
        { CATALOG_FUNCTION_TABLES_CATALOGS, MDT_CATALOGS_ONLY, "SQLTables (catalogs)" },
        { CATALOG_FUNCTION_TABLES_SCHEMAS, MDT_SCHEMAS_ONLY, "SQLTables (schemas)" },
        { CATALOG_FUNCTION_TABLES_TABLE_TYPES, MDT_TABLE_TYPES_ONLY, "SQLTables (table types)" },
        { CATALOG_FUNCTION_TABLE_PRIVILEGES, MDT_TABLE_PRIVILEGES, "SQLTablePrivileges" },
        { CATALOG_FUNCTION_COLUMNS, MDT_COLUMNS, "SQLColumns" },
        { CATALOG_FUNCTION_COLUMN_PRIVILEGES, MDT_COLUMN_PRIVILEGES, "SQLColumnPrivileges" },
        { CATALOG_FUNCTION_FOREIGN_KEYS, MDT_FOREIGN_KEYS, "SQLForeignKeys" },
        { CATALOG_FUNCTION_PRIMARY_KEYS, MDT_PRIMARY_KEYS, "SQLPrimaryKeys" },
        { CATALOG_FUNCTION_SPECIAL_COLUMNS, MDT_SPECIAL_COLUMNS, "SQLSpecialColumns" },
        { CATALOG_FUNCTION_STATISTICS, MDT_STATISTICS, "SQLStatistics" },
        { CATALOG_FUNCTION_PROCEDURES, MDT_PROCEDURES, "SQLProcedures" },
        { CATALOG_FUNCTION_PROCEDURE_COLUMNS, MDT_PROCEDURE_COLUMNS, "SQLProcedureColumns" },
        { CATALOG_FUNCTION_GET_TYPE_INFO, MDT_TYPE_INFO, "SQLGetTypeInfo" },
    };
    const CatalogFunctionInfo& info = CatalogFunctionInfo::GetInstance();
    // Comparing addresses shows that a second call hands out the same object rather than an equal
    // copy.
    EXPECT_EQ(&info, &CatalogFunctionInfo::GetInstance());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_table, info.GetRURMetadataTableIdForCatalogFunctionId(row.m_id));
        // EXPECT_STREQ compares characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(row.m_name, info.GetString(row.m_id));
    }
}

// The two lookups treat a bad identifier differently: the table lookup fails with an ODBC error,
// while the name lookup falls back to "Unknown" and so can still be used to describe that
// identifier.
TEST(CatalogFunctionInfoTest, AnIdWithoutATableIsAnInternalError)
{
    // One value lies just past the range and one just below it, so a range test on one side alone
    // would not pass both rounds.
    for (const CatalogFunctionId id : { BEYOND_LAST_ID, static_cast<CatalogFunctionId>(-1) })
    {
        SCOPED_TRACE(static_cast<int>(id));
        RURTestHelpers::ExpectError(
            [&] {
                CatalogFunctionInfo::GetInstance().GetRURMetadataTableIdForCatalogFunctionId(id);
            },
            { "HY000", ODBC_ERROR, "MetadataTableIDNotFoundForCatalogFunctionId", {} });
        EXPECT_STREQ("Unknown", CatalogFunctionInfo::GetInstance().GetString(id));
    }
}

TEST(CatalogFunctionInfoTest, SearchPatternArgumentsOfEachFunction)
{
    // The arguments that are patterns when SQL_ATTR_METADATA_ID is off; every
    // other function has none.
    const std::map<CatalogFunctionId, std::set<RUROutputMetadataColumnTag>> patterns = {
        { CATALOG_FUNCTION_TABLES, { RUR_SCHEMA_COLUMN_TAG, RUR_TABLE_NAME_COLUMN_TAG } },
        { CATALOG_FUNCTION_TABLES_SCHEMAS, { RUR_SCHEMA_COLUMN_TAG } },
        { CATALOG_FUNCTION_TABLE_PRIVILEGES, { RUR_SCHEMA_COLUMN_TAG, RUR_TABLE_NAME_COLUMN_TAG } },
        { CATALOG_FUNCTION_COLUMNS,
          { RUR_SCHEMA_COLUMN_TAG, RUR_TABLE_NAME_COLUMN_TAG, RUR_COLUMN_NAME_COLUMN_TAG } },
        { CATALOG_FUNCTION_COLUMN_PRIVILEGES, { RUR_COLUMN_NAME_COLUMN_TAG } },
        { CATALOG_FUNCTION_PROCEDURES, { RUR_SCHEMA_COLUMN_TAG, RUR_PROCEDURE_NAME_COLUMN_TAG } },
        { CATALOG_FUNCTION_PROCEDURE_COLUMNS,
          { RUR_SCHEMA_COLUMN_TAG, RUR_PROCEDURE_NAME_COLUMN_TAG, RUR_COLUMN_NAME_COLUMN_TAG } },
    };
    // Every tag that names a catalog argument.
    const RUROutputMetadataColumnTag argumentTags[] = {
        RUR_CATALOG_COLUMN_TAG,        RUR_SCHEMA_COLUMN_TAG,       RUR_TABLE_NAME_COLUMN_TAG,
        RUR_PROCEDURE_NAME_COLUMN_TAG, RUR_COLUMN_NAME_COLUMN_TAG,  RUR_PKTABLE_CAT_COLUMN_TAG,
        RUR_PKTABLE_SCHEM_COLUMN_TAG,  RUR_PKTABLE_NAME_COLUMN_TAG, RUR_FKTABLE_CAT_COLUMN_TAG,
        RUR_FKTABLE_SCHEM_COLUMN_TAG,  RUR_FKTABLE_NAME_COLUMN_TAG,
    };
    // Every identifier meets all 11 argument tags, so the pairs that must not be patterns are
    // checked as well. CATALOG_FUNCTION_FOREIGN_KEYS, for instance, has no entry in the map and
    // must answer false 11 times.
    for (int i = 0; i < NUM_CATALOG_FUNCTIONS; ++i)
    {
        const CatalogFunctionId id = static_cast<CatalogFunctionId>(i);
        const auto found = patterns.find(id);
        for (const RUROutputMetadataColumnTag tag : argumentTags)
        {
            SCOPED_TRACE("id " + std::to_string(i) + " tag " + std::to_string(tag));
            // The end test has to come first: an identifier without an entry yields the end
            // iterator, which must not be dereferenced.
            const bool expected = (patterns.end() != found) && (0 != found->second.count(tag));
            EXPECT_EQ(expected, CatalogFunctionUtilities::SupportsSearchPattern(id, tag));
        }
    }
    // The expected text is the source of the asserted condition, so rewording that condition in
    // SupportsSearchPattern means changing it here too.
    EXPECT_THAT(RURTestHelpers::AssertionText([] {
                    CatalogFunctionUtilities::SupportsSearchPattern(BEYOND_LAST_ID,
                                                                    RUR_SCHEMA_COLUMN_TAG);
                }),
                ::testing::HasSubstr(
                    "static_cast<size_t>(in_catalogFunctionID) < m_patternFilterMap.size()"));
}

namespace
{
    // A row set of 12 columns and 3 rows whose cell (row, column) is
    // column + 1 bytes long; it records what it is asked.
    class RecordingStatisticsResult : public IResult
    {
    public:
        using IResult::GetRowCount;
        using IResult::RetrieveData;

        // The flag belongs to the test and must outlive this object, because the destructor writes
        // through the pointer.
        explicit RecordingStatisticsResult(bool* out_deleted) : m_deleted(out_deleted) {}

        // The flag lets a test see who owns the result: it can still be read once the object
        // itself is gone.
        ~RecordingStatisticsResult() override { *m_deleted = true; }

        // The answer is a fixed 2, unlike the rowset size the test passes, so a wrapper that
        // returned its own argument would be noticed.
        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<IBulkProcessor*>&) override
        {
            m_calls.push_back("BulkFetch " + std::to_string(in_rowsetSize));
            return 2;
        }
        void CloseCursor() override { m_calls.push_back("CloseCursor"); }
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override
        {
            m_calls.push_back("SetDataNeeded " + std::to_string(in_column) +
                              (in_needed ? " 1" : " 0"));
        }
        bool GetDataNeeded(vireo_uint16 in_column) override { return 3 == in_column; }
        // Both forms of RetrieveData that the tests call on the wrapper end up here, which is why
        // each cell is logged twice. The length depends on the column, column 4 giving 5, so a
        // wrapper that asked for the wrong column would show.
        bool RetrieveData(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override
        {
            m_retrieved.push_back(in_column);
            EXPECT_EQ(0, in_offset);
            EXPECT_EQ(IResult::RETRIEVE_ALL_DATA, in_maxSize);
            io_data->SetNull(false);
            io_data->SetLength(in_column + 1u);
            return false;
        }
        void MarkCell(vireo_uint16 in_column) override
        {
            m_calls.push_back("MarkCell " + std::to_string(in_column));
        }
        ResultType GetResultType() override { return RESULT_SET; }
        bool HasRowCount() override { return true; }
        bool GetRowCount(vireo_uint64& out_rowCount) override
        {
            out_rowCount = 3;
            return true;
        }
        IColumns* GetSelectColumns() override { return m_columns; }
        // Removing 9 changes the caller's set, which shows that the wrapper hands on the set
        // itself and not a copy.
        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override
        {
            io_columns.erase(9);
            return true;
        }
        void SetCursorType(RURCursorType) override { m_calls.push_back("SetCursorType"); }
        void SetFetchRowsetSize(vireo_uint32 in_size) override
        {
            m_calls.push_back("SetFetchRowsetSize " + std::to_string(in_size));
        }
        // The post-increment gives true while m_row is 0, 1 and 2 and false on the fourth call,
        // which makes three rows. The direction and offset are ignored.
        bool Move(RURDirection, vireo_int32) override { return m_row++ < 3; }

        std::vector<std::string> m_calls;
        std::vector<vireo_uint16> m_retrieved;
        // A marker for comparing addresses, not a real IColumns: it points at an int and must not
        // be dereferenced.
        IColumns* m_columns = reinterpret_cast<IColumns*>(&m_row);

    private:
        bool* m_deleted;
        int m_row = 0;
    };

    class AccessStatisticsResultWrapperTest : public testing::Test
    {
    protected:
        AccessStatisticsResultWrapperTest() :
            m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
            m_metadata.reset(
                m_metadataFactory.CreateNewSqlTypeMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
            m_data = m_dataFactory.CreateNewSqlData(*m_metadata);
        }

        // Declaration order matters: the metadata factory is constructed with the address of
        // m_utilities, and members are built from top to bottom and destroyed in reverse, so
        // m_data goes before the metadata it was made from.
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlDataFactory m_dataFactory;
        std::unique_ptr<SqlTypeMetadata> m_metadata;
        AutoPtr<SqlData> m_data;
    };
}

TEST_F(AccessStatisticsResultWrapperTest, TheTenthColumnIsNullOnEveryRow)
{
    bool deleted = false;
    // The raw pointer stays usable for reading the log as long as the wrapper, which takes the
    // object over, is alive.
    RecordingStatisticsResult* const result = new RecordingStatisticsResult(&deleted);
    AutoPtr<IResult> holder(result);
    AccessStatisticsResultWrapper wrapper(holder);
    // Constructing the wrapper empties the holder, so there is one owner and no double delete at
    // the end of the test.
    EXPECT_TRUE(holder.IsNull());

    int rows = 0;
    while (wrapper.Move(RUR_DIR_NEXT, 0))
    {
        ++rows;
        // Columns count from 0 here, so the tenth column is index 9.
        for (vireo_uint16 column = 0; column < 12; ++column)
        {
            SCOPED_TRACE("row " + std::to_string(rows) + " column " + std::to_string(column));
            // A previous value must not show through.
            m_data->SetNull(false);
            // The return value is false for the NULL column too, so a caller has to look at IsNull
            // and not at the result.
            EXPECT_FALSE(wrapper.RetrieveData(column, m_data.Get(), 0, IResult::RETRIEVE_ALL_DATA));
            EXPECT_EQ(9 == column, m_data->IsNull());
            if (9 != column)
            {
                EXPECT_EQ(column + 1u, m_data->GetLength());
            }
            // The 64-bit form: 0 for NULL, else the length.
            m_data->SetNull(false);
            // The 0ULL offset and the SqlData passed by reference select the other overload.
            EXPECT_EQ((9 == column) ? 0 : column + 1,
                      wrapper.RetrieveData(column, *m_data, 0ULL, IResult::RETRIEVE_ALL_DATA));
        }
    }
    EXPECT_EQ(3, rows);
    for (const vireo_uint16 column : result->m_retrieved)
    {
        EXPECT_NE(9, column);
    }
    // Three rows, 11 columns that reach the wrapped result and two forms of the call make 66.
    // Together with the loop above, this shows that column 9 is answered by the wrapper alone and
    // that no other cell is skipped or fetched twice.
    EXPECT_EQ(3u * 11u * 2u, result->m_retrieved.size());
    EXPECT_FALSE(deleted);
}

TEST_F(AccessStatisticsResultWrapperTest, EveryOtherOperationPassesThrough)
{
    bool deleted = false;
    RecordingStatisticsResult* const result = new RecordingStatisticsResult(&deleted);
    {
        // The braces are needed: with parentheses the line would declare a function taking a
        // parameter named result. The inner block ends the wrapper's life before the final check
        // of the flag.
        AccessStatisticsResultWrapper wrapper{ AutoPtr<IResult>(result) };
        EXPECT_EQ(RESULT_SET, wrapper.GetResultType());
        EXPECT_TRUE(wrapper.HasRowCount());
        vireo_uint64 count = 0;
        EXPECT_TRUE(wrapper.GetRowCount(count));
        EXPECT_EQ(3u, count);
        EXPECT_EQ(result->m_columns, wrapper.GetSelectColumns());
        EXPECT_TRUE(wrapper.GetDataNeeded(3));
        EXPECT_FALSE(wrapper.GetDataNeeded(9));
        std::set<vireo_uint32> columns = { 8, 9, 10 };
        EXPECT_TRUE(wrapper.IsBulkFetchSupported(columns));
        EXPECT_EQ((std::set<vireo_uint32>{ 8, 10 }), columns);
        EXPECT_EQ(2u, wrapper.BulkFetch(5, {}));
        wrapper.SetCursorType(RUR_FORWARD_ONLY);
        wrapper.SetFetchRowsetSize(7);
        // Column 9 gets no special treatment in SetDataNeeded and MarkCell; only retrieving its
        // data differs.
        wrapper.SetDataNeeded(9, true);
        wrapper.MarkCell(9);
        wrapper.CloseCursor();
        // Comparing the whole log pins the order and the arguments and rules out extra calls. It
        // must happen inside the block, since result dangles once the wrapper is gone.
        EXPECT_EQ((std::vector<std::string>{ "BulkFetch 5", "SetCursorType", "SetFetchRowsetSize 7",
                                             "SetDataNeeded 9 1", "MarkCell 9", "CloseCursor" }),
                  result->m_calls);
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}
