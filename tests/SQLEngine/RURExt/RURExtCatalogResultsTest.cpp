#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/RURCursorType.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURDirection.h"
#include "RUR/RURException.h"
#include "RUR/RURMetadataTableID.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "RUR/ResultType.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSortedResultSet.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "Support/AttributeData.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Variant.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo;
using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    const vireo_uint32 NULLS_HIGH = 0;
    const vireo_uint32 NULLS_LOW = 1;
    const vireo_uint32 NULLS_AT_START = 2;
    const vireo_uint32 NULLS_AT_END = 4;

    // One cell as text: "-" for NULL, a number, or the text.
    std::string CellText(TestSqlDataEngine& in_engine, IResult& in_result, vireo_uint16 in_column)
    {
        const SqlTypeMetadata* metadata = in_result.GetSelectColumns()->GetColumn(in_column)->GetMetadata();
        AutoPtr<SqlData> cell = in_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*metadata);
        in_result.RetrieveData(in_column, cell.Get(), 0, -1);
        if (cell->IsNull())
        {
            return "-";
        }
        switch (metadata->GetSqlType())
        {
            case SQL_SMALLINT:
                return std::to_string(*static_cast<const vireo_int16*>(cell->GetBuffer()));
            case SQL_INTEGER:
                return std::to_string(*static_cast<const vireo_int32*>(cell->GetBuffer()));
            default:
                return vireo_wstring(*cell).GetAsUTF8();
        }
    }

    // Every row of the result, the given columns joined by "|".
    std::vector<std::string> RowsOf(TestSqlDataEngine& in_engine, IResult& in_result,
                                    const std::vector<vireo_uint16>& in_columns)
    {
        std::vector<std::string> rows;
        while (in_result.Move(RUR_DIR_NEXT, 1))
        {
            std::string row;
            for (vireo_uint16 column : in_columns)
            {
                row += (row.empty() ? "" : "|") + CellText(in_engine, in_result, column);
            }
            rows.push_back(row);
        }
        return rows;
    }

    TestCatalogValue TextOrNullCell(const char* in_text)
    {
        return (nullptr == in_text) ? CatalogNull() : CatalogText(in_text);
    }

    AutoPtr<IResult> Catalog(TestSqlDataEngine& io_engine, RURMetadataTableID in_id, size_t in_arguments)
    {
        return io_engine.MakeNewMetadataResult(in_id, std::vector<Variant>(in_arguments, Variant(vireo_wstring())),
                                               W("\\"), W("\""), false);
    }

    void SetNullCollation(TestSqlDataEngine& io_engine, vireo_uint32 in_collation)
    {
        io_engine.GetConnection().SetProperty(RUR_CONN_NULL_COLLATION,
                                              AttributeData::MakeNewUInt16AttributeData(
                                                  static_cast<vireo_uint16>(in_collation)));
    }
}

// Tables come in TABLE_TYPE, TABLE_CAT, TABLE_SCHEM, TABLE_NAME order, their
// NULLs placed by the connection's null collation.
TEST(RURExtCatalogResultsTest, TablesSortByTypeCatalogSchemaName)
{
    const std::vector<std::string> nullsFirst = { "TABLE|-|s|c", "TABLE|c1|s|d", "TABLE|c2|s|b", "VIEW|-|s|a" };
    const std::vector<std::string> nullsLast = { "TABLE|c1|s|d", "TABLE|c2|s|b", "TABLE|-|s|c", "VIEW|-|s|a" };
    const struct
    {
        vireo_uint32 m_collation;
        std::vector<std::string> m_rows;
    } rows[] = {
        { NULLS_HIGH, nullsLast },
        { NULLS_LOW, nullsFirst },
        { NULLS_AT_START, nullsFirst },
        { NULLS_AT_END, nullsLast },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_collation);
        TestSqlDataEngine engine;
        engine.SortCatalogResults(true);
        SetNullCollation(engine, row.m_collation);
        const auto table = [](const char* in_type, const char* in_catalog, const char* in_name) {
            return std::map<RUROutputMetadataColumnTag, TestCatalogValue>{
                { RUR_TABLE_TYPE_COLUMN_TAG, TextOrNullCell(in_type) },
                { RUR_CATALOG_COLUMN_TAG, TextOrNullCell(in_catalog) },
                { RUR_SCHEMA_COLUMN_TAG, TextOrNullCell("s") },
                { RUR_TABLE_NAME_COLUMN_TAG, TextOrNullCell(in_name) },
            };
        };
        engine.SetCatalogRows(MDT_TABLES, { table("VIEW", nullptr, "a"), table("TABLE", "c2", "b"),
                                            table("TABLE", nullptr, "c"), table("TABLE", "c1", "d") });
        AutoPtr<IResult> result = Catalog(engine, MDT_TABLES, 4);
        EXPECT_EQ(row.m_rows, RowsOf(engine, *result, { 3, 0, 1, 2 }));
    }
    TestSqlDataEngine engine;
    engine.SortCatalogResults(true);
    SetNullCollation(engine, 3);
    engine.SetCatalogRows(MDT_TABLES, {});
    EXPECT_THROW(Catalog(engine, MDT_TABLES, 4), SEInvalidArgumentException);
}

TEST(RURExtCatalogResultsTest, ColumnsSortByTableThenPosition)
{
    TestSqlDataEngine engine;
    engine.SortCatalogResults(true);
    const auto column = [](const char* in_table, const char* in_name, vireo_int32 in_position) {
        return std::map<RUROutputMetadataColumnTag, TestCatalogValue>{
            { RUR_TABLE_NAME_COLUMN_TAG, TextOrNullCell(in_table) },
            { RUR_COLUMN_NAME_COLUMN_TAG, TextOrNullCell(in_name) },
            { RUR_ORDINAL_POSITION_COLUMN_TAG, CatalogNumber(in_position) },
        };
    };
    engine.SetCatalogRows(MDT_COLUMNS, { column("u", "c", 2), column("t", "b", 2), column("u", "a", 1),
                                         column("t", "z", 1), column("t", "y", 10) });
    AutoPtr<IResult> result = Catalog(engine, MDT_COLUMNS, 4);
    EXPECT_EQ((std::vector<std::string>{ "t|z|1", "t|b|2", "t|y|10", "u|a|1", "u|c|2" }),
              RowsOf(engine, *result, { 2, 3, 16 }));
}

// Foreign keys of a primary-key table sort by the foreign-key table, those
// of a foreign-key table by the primary-key table, each then by KEY_SEQ;
// without a table name they stay in the source's order.
TEST(RURExtCatalogResultsTest, ForeignKeysSortByTheTableNotNamed)
{
    const auto key = [](const char* in_pkSchema, const char* in_pkTable, const char* in_fkSchema,
                        const char* in_fkTable, vireo_int32 in_sequence) {
        return std::map<RUROutputMetadataColumnTag, TestCatalogValue>{
            { RUR_PKTABLE_SCHEM_COLUMN_TAG, CatalogText(in_pkSchema) },
            { RUR_PKTABLE_NAME_COLUMN_TAG, CatalogText(in_pkTable) },
            { RUR_PKCOLUMN_NAME_COLUMN_TAG, CatalogText("k") },
            { RUR_FKTABLE_SCHEM_COLUMN_TAG, CatalogText(in_fkSchema) },
            { RUR_FKTABLE_NAME_COLUMN_TAG, CatalogText(in_fkTable) },
            { RUR_FKCOLUMN_NAME_COLUMN_TAG, CatalogText("r") },
            { RUR_KEY_SEQ_COLUMN_TAG, CatalogNumber(in_sequence) },
        };
    };
    const TestCatalogRows keys = {
        key("s", "pt", "s2", "fb", 2), key("s2", "pb", "s", "ft", 1), key("s", "pt", "s1", "fz", 1),
        key("s1", "pz", "s", "ft", 1), key("s", "pt", "s2", "fb", 1), key("s1", "pa", "s", "ft", 2),
        key("s", "pt", "s1", "fa", 1), key("s1", "pa", "s", "ft", 1),
    };
    const struct
    {
        const char* m_name;
        const char* m_pkTable;
        const char* m_fkTable;
        std::vector<std::string> m_rows;
    } rows[] = {
        { "a primary-key table", "pt", nullptr,
          { "s|pt|s1|fa|1", "s|pt|s1|fz|1", "s|pt|s2|fb|1", "s|pt|s2|fb|2" } },
        { "a foreign-key table", nullptr, "ft",
          { "s1|pa|s|ft|1", "s1|pa|s|ft|2", "s1|pz|s|ft|1", "s2|pb|s|ft|1" } },
        { "both tables", "pt", "fb", { "s|pt|s2|fb|1", "s|pt|s2|fb|2" } },
        { "no table", nullptr, nullptr,
          { "s|pt|s2|fb|2", "s2|pb|s|ft|1", "s|pt|s1|fz|1", "s1|pz|s|ft|1", "s|pt|s2|fb|1", "s1|pa|s|ft|2",
            "s|pt|s1|fa|1", "s1|pa|s|ft|1" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        TestSqlDataEngine engine;
        engine.SortCatalogResults(true);
        engine.SetCatalogRows(MDT_FOREIGN_KEYS, keys);
        const auto name = [](const char* in_name) {
            return Variant((nullptr == in_name) ? vireo_wstring() : W(in_name));
        };
        std::vector<Variant> arguments(6, Variant(vireo_wstring()));
        arguments[2] = name(row.m_pkTable);
        arguments[5] = name(row.m_fkTable);
        AutoPtr<IResult> result = engine.MakeNewMetadataResult(MDT_FOREIGN_KEYS, arguments, W("\\"), W("\""), false);
        EXPECT_EQ(row.m_rows, RowsOf(engine, *result, { 1, 2, 5, 6, 8 }));
    }
}

TEST(RURExtCatalogResultsTest, TypeInformationSortsByDataTypeThenName)
{
    TestSqlDataEngine engine;
    engine.SortCatalogResults(true);
    engine.TypeInfoRows() = { { "VARCHAR", SQL_VARCHAR }, { "INTEGER", SQL_INTEGER }, { "CHAR", SQL_CHAR },
                              { "BCHAR", SQL_CHAR } };
    AutoPtr<IResult> result = engine.MakeNewMetadataResult(
        MDT_TYPE_INFO, std::vector<Variant>{ Variant(static_cast<vireo_int16>(0)) }, W("\\"), W("\""), false);
    EXPECT_EQ((std::vector<std::string>{ "BCHAR|1", "CHAR|1", "INTEGER|4", "VARCHAR|12" }),
              RowsOf(engine, *result, { 0, 1 }));
}

TEST(RURExtCatalogResultsTest, DefaultSourcesNeedHelperAndSupport)
{
    const ExpectedError notImplemented = { "HYC00", RUR_ERROR, "FuncNotSupported", {} };
    {
        SCOPED_TRACE("no helper");
        TestSqlDataEngine engine;
        engine.SortCatalogResults(true);
        ExpectError<RURException>([&] { Catalog(engine, MDT_TABLES, 4); }, notImplemented);
    }
    {
        SCOPED_TRACE("a helper, no rows");
        TestSqlDataEngine engine;
        engine.SortCatalogResults(true);
        engine.SetHasMetadataHelper(true);
        AutoPtr<IResult> result = Catalog(engine, MDT_TABLES, 4);
        EXPECT_FALSE(result->Move(RUR_DIR_NEXT, 1));
        // Catalog names are not supported by the harness's connection.
        RURRestrictionMap restrictions;
        ExpectError<RURException>([&] { engine.CreateDefaultMetadataImplementation(MDT_CATALOGS_ONLY, restrictions); },
                                  notImplemented);
        EXPECT_FALSE(engine.CreateDefaultMetadataImplementation(static_cast<RURMetadataTableID>(20), restrictions)
                         .IsNull());
        std::vector<RUROutputMetadataColumn*> columns;
        std::vector<RURMetadataFilter*> filters;
        ExpectError<RURException>(
            [&] {
                engine.GetMetadataResultImplementation(static_cast<RURMetadataTableID>(22), restrictions,
                                                       AutoPtr<RURMetadataSource>(), columns, filters);
            },
            { "HY000", RUR_ERROR, "InvalidMetadataTableID", { "22" } });
    }
}

TEST(RURExtCatalogResultsTest, SortedResultOverATable)
{
    TestSqlDataEngine engine;
    RURExtDataEngineContext& context = engine.GetContext();
    const struct
    {
        const char* m_name;
        bool m_isAscending;
        vireo_uint32 m_collation;
        std::vector<std::string> m_rows;
    } rows[] = {
        { "descending, NULLs high", false, NULLS_HIGH, { "3|-", "2|y", "1|x" } },
        { "descending, NULLs low", false, NULLS_LOW, { "2|y", "1|x", "3|-" } },
        { "ascending, NULLs high", true, NULLS_HIGH, { "1|x", "2|y", "3|-" } },
        { "ascending, NULLs at the start", true, NULLS_AT_START, { "3|-", "1|x", "2|y" } },
    };
    for (const auto& row : rows)
    {
        for (const bool compress : { false, true })
        {
            SCOPED_TRACE(std::string(row.m_name) + (compress ? ", compressed" : ""));
            TestRowTable* t = new TestRowTable("t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) },
                                               { { IntCell(1), TextCell("x") },
                                                 { IntCell(2), TextCell("y") },
                                                 { IntCell(3), NullCell() } },
                                               false);
            RURExtSortedResultSet sorted(*context.GetStatement(), context, AutoPtr<IResult>(t),
                                         { SESortSpec{ 1, row.m_isAscending } },
                                         context.GetCustomBehaviorProvider(), row.m_collation, compress);
            EXPECT_EQ(std::vector<std::string>{ "DoCloseCursor" }, t->m_calls);
            // The first move gives the first sorted row, whatever it asks.
            EXPECT_EQ(row.m_rows, RowsOf(engine, sorted, { 0, 1 }));
        }
    }
}

namespace
{
    // Table t whose store fails when it reaches its second row.
    class FailingSecondRowTable : public TestRowTable
    {
    public:
        FailingSecondRowTable() :
            TestRowTable("t", { TypedColumn("a", SQL_INTEGER) }, { { IntCell(2) }, { IntCell(1) } }, false)
        {
        }

    protected:
        bool MoveToNextRow() override
        {
            if (++m_moves > 1)
            {
                throw std::runtime_error("the store failed");
            }
            return TestRowTable::MoveToNextRow();
        }

    private:
        int m_moves = 0;
    };
}

TEST(RURExtCatalogResultsTest, SortedResultRefusalsAndFailures)
{
    TestSqlDataEngine engine;
    RURExtDataEngineContext& context = engine.GetContext();
    RURExtCustomBehaviorProvider* provider = context.GetCustomBehaviorProvider();
    const std::vector<SESortSpec> byA = { SESortSpec{ 0, true } };
    const auto table = [] {
        return AutoPtr<IResult>(new TestRowTable("t", { TypedColumn("a", SQL_INTEGER) }, {}, false));
    };
    const ExpectedError invalid = { "HY000", SQL_ENGINE_ERROR, "InvalidArgument",
                                    { "RURExt/RURExtSortedResultSet", "*" } };
    ExpectError<SEInvalidArgumentException>(
        [&] { RURExtSortedResultSet(*context.GetStatement(), context, AutoPtr<IResult>(), byA, provider, 0, false); },
        invalid);
    ExpectError<SEInvalidArgumentException>(
        [&] { RURExtSortedResultSet(*context.GetStatement(), context, table(), byA, nullptr, 0, false); }, invalid);

    const int live = TestRowTable::Live();
    EXPECT_THROW(RURExtSortedResultSet(*context.GetStatement(), context,
                                       AutoPtr<IResult>(new FailingSecondRowTable()), byA, provider, 0, false),
                 std::runtime_error);
    EXPECT_EQ(live, TestRowTable::Live());

    RURExtSortedResultSet empty(*context.GetStatement(), context, table(), byA, provider, 0, false);
    EXPECT_EQ(RESULT_SET, empty.GetResultType());
    std::set<vireo_uint32> columns = { 0 };
    EXPECT_FALSE(empty.IsBulkFetchSupported(columns));
    empty.SetCursorType(RUR_FORWARD_ONLY);
    ExpectError<RURException>([&] { empty.SetCursorType(static_cast<RURCursorType>(1)); },
                              { "HY000", RUR_ERROR, "CursorTypeNotSupported", { "1" } });
    ExpectError<RURException>([&] { empty.BulkFetch(1, {}); }, { "HY000", RUR_ERROR, "FuncNotSupported", {} });
    EXPECT_FALSE(empty.Move(RUR_DIR_NEXT, 1));
}
