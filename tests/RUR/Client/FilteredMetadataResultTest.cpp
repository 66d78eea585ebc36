#include <sql.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataSourceTestHelpers.h"
#include "RUR/BasicFilteredMetadataResult.h"
#include "RUR/FilteredMetadataResult.h"
#include "RUR/IColumns.h"
#include "RUR/NullColumnsMetadataResult.h"
#include "RUR/RUREmptyMetadataSource.h"
#include "RUR/RURTableTypeOnlyMetadataSource.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    ExpectedError MetadataRefusal(const char* in_key, std::vector<std::string> in_params = {})
    {
        return { "HY000", RUR_ERROR, in_key, in_params };
    }

    const std::vector<FakeRow> THREE_TABLES = {
        { { RUR_CATALOG_COLUMN_TAG, "CAT" }, { RUR_TABLE_NAME_COLUMN_TAG, "CUSTOMERS" },
          { RUR_TABLE_TYPE_COLUMN_TAG, "TABLE" } },
        { { RUR_CATALOG_COLUMN_TAG, "CAT" }, { RUR_TABLE_NAME_COLUMN_TAG, "ORDERS" },
          { RUR_TABLE_TYPE_COLUMN_TAG, "VIEW" } },
        { { RUR_CATALOG_COLUMN_TAG, "OTHER" }, { RUR_TABLE_NAME_COLUMN_TAG, "PARTS" },
          { RUR_TABLE_TYPE_COLUMN_TAG, "TABLE" } },
    };

    class FilteredMetadataResultTest : public MetadataResultTest
    {
    protected:
        void TearDown() override
        {
            EXPECT_EQ(0, FakeMetadataSource::s_live);
            MetadataResultTest::TearDown();
        }

        // Catalog, table name and table type.
        void AddTableColumns()
        {
            m_columns.push_back(MakeColumn(RUR_CATALOG_COLUMN_TAG));
            m_columns.push_back(MakeColumn(RUR_TABLE_NAME_COLUMN_TAG));
            m_columns.push_back(MakeColumn(RUR_TABLE_TYPE_COLUMN_TAG));
        }

        std::unique_ptr<FilteredMetadataResult> Make(FakeMetadataSource* in_source, bool in_filtering)
        {
            return std::unique_ptr<FilteredMetadataResult>(
                new FilteredMetadataResult(in_source, m_columns, m_filters, nullptr, in_filtering));
        }

        AutoVector<RUROutputMetadataColumn> m_columns;
        AutoVector<RURMetadataFilter> m_filters;
    };
}

TEST_F(FilteredMetadataResultTest, WithoutASourceNothingIsTaken)
{
    AddTableColumns();
    m_filters.push_back(MakeFilter(RUR_TABLE_NAME_COLUMN_TAG, "ORDERS"));
    ExpectError([&] { Make(nullptr, true); }, MetadataRefusal("MetadataSourceNotFound"));
    ExpectError(
        [&] {
            BasicFilteredMetadataResult(AutoPtr<RURMetadataSource>(), m_columns, m_filters, nullptr,
                                        false);
        },
        MetadataRefusal("MetadataSourceNotFound"));
    // The caller still owns what it passed.
    EXPECT_EQ(3u, m_columns.size());
    EXPECT_EQ(1u, m_filters.size());
}

TEST_F(FilteredMetadataResultTest, FilteringOffShowsEverySourceRowAndPassesNothingDown)
{
    AddTableColumns();
    m_filters.push_back(MakeFilter(RUR_TABLE_NAME_COLUMN_TAG, "ORDERS"));
    FakeMetadataSource* source = NewSource(THREE_TABLES);
    std::unique_ptr<FilteredMetadataResult> result = Make(source, false);
    EXPECT_TRUE(m_columns.empty());
    EXPECT_TRUE(m_filters.empty());

    EXPECT_EQ((std::vector<std::string>{ "CUSTOMERS", "ORDERS", "PARTS" }), Walk(*result, 1));
    EXPECT_EQ(0, source->m_passdowns);
    // Only the cells read: no filter column was fetched.
    EXPECT_EQ(std::vector<vireo_int32>(3, RUR_TABLE_NAME_COLUMN_TAG), source->m_asked);
    EXPECT_EQ(3, result->GetSelectColumns()->GetColumnCount());
}

TEST_F(FilteredMetadataResultTest, FilteringOnKeepsOnlyRowsThatPassAndTheRowCountFollowsTheFilters)
{
    struct Case
    {
        const char* m_name;
        bool m_sourceTakesFilter;
        vireo_int32 m_sourceCount;
        bool m_hasCount;
    };
    const Case cases[] = {
        { "filter left in the result, count known to the source", false, 1, false },
        { "filter taken by the source, count known", true, 1, true },
        { "filter taken by the source, count unknown", true, -1, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        AddTableColumns();
        m_filters.push_back(MakeFilter(RUR_TABLE_NAME_COLUMN_TAG, "ORDERS"));
        // A source that takes the filter must honour it itself.
        FakeMetadataSource* source =
            NewSource(c.m_sourceTakesFilter ? std::vector<FakeRow>{ THREE_TABLES[1] } : THREE_TABLES);
        source->m_rowCount = c.m_sourceCount;
        if (c.m_sourceTakesFilter)
        {
            source->m_takenTags.insert(RUR_TABLE_NAME_COLUMN_TAG);
        }
        std::unique_ptr<FilteredMetadataResult> result = Make(source, true);
        EXPECT_EQ(1, source->m_passdowns);

        vireo_uint64 count = 99;
        EXPECT_EQ(c.m_hasCount, result->GetRowCount(count));
        EXPECT_EQ(c.m_hasCount, result->HasRowCount());
        if (c.m_hasCount)
        {
            EXPECT_EQ(1u, count);
        }
        EXPECT_EQ((std::vector<std::string>{ "ORDERS" }), Walk(*result, 1));
        EXPECT_FALSE(result->Move(RUR_DIR_NEXT, 0));
    }
}

TEST_F(FilteredMetadataResultTest, ARowFailingTheFirstFilterNeverFetchesTheSecondFiltersColumn)
{
    AddTableColumns();
    m_filters.push_back(MakeFilter(RUR_CATALOG_COLUMN_TAG, "CAT"));
    m_filters.push_back(MakeFilter(RUR_TABLE_TYPE_COLUMN_TAG, "TABLE"));
    FakeMetadataSource* source = NewSource(THREE_TABLES);
    std::unique_ptr<FilteredMetadataResult> result = Make(source, true);

    EXPECT_TRUE(result->Move(RUR_DIR_NEXT, 0));
    EXPECT_EQ("CUSTOMERS", Read(*result, 1));
    source->m_asked.clear();
    // ORDERS passes the catalog filter and fails on its type; PARTS fails
    // on its catalog, so its type is never fetched.
    EXPECT_FALSE(result->Move(RUR_DIR_NEXT, 0));
    EXPECT_EQ((std::vector<vireo_int32>{ RUR_CATALOG_COLUMN_TAG, RUR_TABLE_TYPE_COLUMN_TAG,
                                         RUR_CATALOG_COLUMN_TAG }),
              source->m_asked);
}

TEST_F(FilteredMetadataResultTest, ColumnsMapToTheSourceToDerivedValuesAndToCustomColumns)
{
    const std::vector<FakeRow> row = { { { RUR_CATALOG_COLUMN_TAG, "CAT" },
                                         { RUR_SCHEMA_COLUMN_TAG, "SCH" },
                                         { RUR_TABLE_NAME_COLUMN_TAG, "T" },
                                         { RUR_REMARKS_COLUMN_TAG, "R" } } };
    m_columns.push_back(MakeColumn(RUR_CATALOG_COLUMN_TAG));
    m_columns.push_back(MakeColumn(RUR_SCHEMA_COLUMN_TAG, MDD_NULL));
    m_columns.push_back(MakeColumn(RUR_TABLE_NAME_COLUMN_TAG));
    m_columns.push_back(MakeColumn(RUR_TABLE_TYPE_COLUMN_TAG));
    m_columns.push_back(MakeColumn(RUR_REMARKS_COLUMN_TAG));
    FakeMetadataSource* source = NewSource(row);
    source->m_customIDs = { 40, 41 };
    std::unique_ptr<FilteredMetadataResult> result = Make(source, true);
    ASSERT_EQ(7, result->GetSelectColumns()->GetColumnCount());
    ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));

    EXPECT_EQ("CAT", Read(*result, 0));
    // Always NULL, and never asked of the source.
    source->m_asked.clear();
    EXPECT_EQ("<NULL>", Read(*result, 1));
    EXPECT_TRUE(source->m_asked.empty());
    EXPECT_EQ("<NULL>", Read(*result, 3));
    EXPECT_EQ("R", Read(*result, 4));
    EXPECT_EQ("custom 41", Read(*result, 6));
    EXPECT_EQ((std::vector<vireo_uint16>{ 41 }), source->m_customAsked);
    ExpectError([&] { Read(*result, 7); }, MetadataRefusal("InvalidColumnNum", { "7" }));
}

TEST_F(FilteredMetadataResultTest, EachResultClassAnswersDerivedColumnsItsOwnWay)
{
    const std::vector<FakeRow> row = { { { RUR_SCHEMA_COLUMN_TAG, "SCH" } } };
    const RURDerivedMetadataColumnID other = static_cast<RURDerivedMetadataColumnID>(202);
    SqlData* unused = nullptr;
    {
        m_columns.push_back(MakeColumn(RUR_SCHEMA_COLUMN_TAG, MDD_NULL));
        std::unique_ptr<FilteredMetadataResult> result = Make(NewSource(row), true);
        ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
        EXPECT_EQ("<NULL>", Read(*result, 0));
        EXPECT_NE(std::string::npos,
                  AssertionText([&] { result->GetDerivedMetadata(other, unused, 0, -1); })
                      .find("Invalid enum value 202"));
    }
    {
        m_columns.push_back(MakeColumn(RUR_SCHEMA_COLUMN_TAG, MDD_NULL));
        NullColumnsMetadataResult result(NewSource(row), m_columns, m_filters, nullptr);
        ASSERT_TRUE(result.Move(RUR_DIR_NEXT, 0));
        EXPECT_EQ("<NULL>", Read(result, 0));
        ExpectError([&] { result.GetDerivedMetadata(other, unused, 0, -1); },
                    MetadataRefusal("InvalidDerivedColumnID"));
    }
    {
        m_columns.push_back(MakeColumn(RUR_SCHEMA_COLUMN_TAG, MDD_NULL));
        BasicFilteredMetadataResult result(NewSource(row), m_columns, m_filters, nullptr, true);
        ASSERT_TRUE(result.Move(RUR_DIR_NEXT, 0));
        ExpectError([&] { Read(result, 0); }, MetadataRefusal("CannotGetDerivedDataOnBasicResult"));
    }
}

TEST_F(FilteredMetadataResultTest, TheStatisticsFlagBlanksColumnNine)
{
    FakeRow row;
    for (int tag = 0; tag < 10; ++tag)
    {
        row[static_cast<RUROutputMetadataColumnTag>(tag)] = "v" + std::to_string(tag);
        m_columns.push_back(MakeColumn(static_cast<RUROutputMetadataColumnTag>(tag)));
    }
    std::unique_ptr<FilteredMetadataResult> result = Make(NewSource({ row }), true);
    ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
    EXPECT_EQ("v9", Read(*result, 9));
    result->SetIsSqlStatistics(true);
    EXPECT_EQ("<NULL>", Read(*result, 9));
    EXPECT_EQ("v8", Read(*result, 8));
}

TEST_F(FilteredMetadataResultTest, FlagsCursorAndRefusals)
{
    AddTableColumns();
    FakeMetadataSource* source = NewSource(THREE_TABLES);
    std::unique_ptr<FilteredMetadataResult> result = Make(source, true);

    result->SetDataNeeded(3, true);
    for (vireo_uint16 column = 0; column < 6; ++column)
    {
        EXPECT_EQ(3 == column, result->GetDataNeeded(column)) << column;
    }
    result->SetDataNeeded(3, false);
    EXPECT_FALSE(result->GetDataNeeded(3));

    EXPECT_EQ(RESULT_SET, result->GetResultType());
    std::set<vireo_uint32> bound = { 0, 1 };
    EXPECT_FALSE(result->IsBulkFetchSupported(bound));
    EXPECT_EQ(2u, bound.size());
    result->SetCursorType(RUR_FORWARD_ONLY);
    ExpectError([&] { result->SetCursorType(static_cast<RURCursorType>(1)); },
                MetadataRefusal("CursorTypeNotSupported", { "1" }));
    ExpectError([&] { result->MarkCell(0); }, MetadataRefusal("CellmarkingNotSupported"));
    ExpectError([&] { result->BulkFetch(10, {}); }, MetadataRefusal("FuncNotSupported"));

    EXPECT_TRUE(result->Move(RUR_DIR_NEXT, 0));
    result->CloseCursor();
    EXPECT_EQ(1, source->m_closes);
    EXPECT_EQ("CUSTOMERS", Walk(*result, 1).front());
}

TEST_F(FilteredMetadataResultTest, AFailedConstructionDestroysTheSourceAndWhatItTook)
{
    AddTableColumns();
    m_filters.push_back(MakeFilter(RUR_TABLE_NAME_COLUMN_TAG, "ORDERS"));
    FakeMetadataSource* source = NewSource(THREE_TABLES);
    source->m_customIDs = { 1, 2 };
    source->m_throwInCustomColumns = true;
    EXPECT_THROW(Make(source, true), std::runtime_error);
    EXPECT_EQ(0, FakeMetadataSource::s_live);
    EXPECT_TRUE(m_columns.empty());
    EXPECT_TRUE(m_filters.empty());
}

TEST_F(FilteredMetadataResultTest, SourceErrorsPassThroughMove)
{
    AddTableColumns();
    FakeMetadataSource* source = NewSource(THREE_TABLES);
    source->m_throwOnMove = true;
    std::unique_ptr<FilteredMetadataResult> result = Make(source, true);
    EXPECT_THROW(result->Move(RUR_DIR_NEXT, 0), std::runtime_error);
}

TEST_F(MetadataResultTest, TheReadyMadeSources)
{
    RUREmptyMetadataSource empty((RURRestrictionMap()));
    EXPECT_FALSE(empty.Move(RUR_DIR_NEXT, 0));
    EXPECT_EQ(-1, empty.GetRowCount());
    AutoPtr<SqlTypeMetadata> type(
        TypeFactory()->CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, ZUZ_BUFFER_OWNED));
    AutoPtr<SqlData> data = Conn().GetSqlDataFactory()->CreateNewSqlData(*type);
    data->SetNull(false);
    EXPECT_FALSE(empty.GetMetadata(RUR_TABLE_NAME_COLUMN_TAG, data.Get(), 0, -1));
    EXPECT_TRUE(data->IsNull());
    ExpectError([&] { empty.GetCustomMetadata(1, data.Get(), 0, -1); },
                MetadataRefusal("FuncNotSupported"));

    std::vector<RUROutputMetadataColumn*> columns = { MakeColumn(RUR_TABLE_TYPE_COLUMN_TAG) };
    std::vector<RURMetadataFilter*> filters;
    FilteredMetadataResult result(new RURTableTypeOnlyMetadataSource(RURRestrictionMap()), columns,
                                  filters, nullptr, true);
    EXPECT_EQ("<NULL>", Read(result, 0));
    const std::vector<std::string> all = { "TABLE", "SYSTEM TABLE", "VIEW" };
    EXPECT_EQ(all, Walk(result, 0));
    EXPECT_FALSE(result.Move(RUR_DIR_NEXT, 0));
    result.CloseCursor();
    EXPECT_EQ(all, Walk(result, 0));

    RURTableTypeOnlyMetadataSource own(RURRestrictionMap(), { vireo_wstring("EXTERNAL") });
    EXPECT_TRUE(own.Move(RUR_DIR_NEXT, 0));
    ExpectError([&] { own.GetMetadata(RUR_TABLE_NAME_COLUMN_TAG, data.Get(), 0, -1); },
                MetadataRefusal("InvalidColumnNum", { "2" }));
    ExpectError([&] { own.Move(static_cast<RURDirection>(1), 0); },
                MetadataRefusal("ResultSetTraverseDirNotSupported", { "1" }));
    EXPECT_FALSE(own.GetMetadata(RUR_TABLE_TYPE_COLUMN_TAG, data.Get(), 0, -1));
    EXPECT_EQ("EXTERNAL", Text(*data));
    EXPECT_FALSE(own.Move(RUR_DIR_NEXT, 0));
}
