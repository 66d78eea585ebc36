#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include "RUR/BadColumnException.h"
#include "RUR/RURException.h"
#include "RUR/RURMetadataTableID.h"
#include "SQLEngine/RURExt/Metadata/RURExtPrimaryKeysMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtStatisticsMetadataSource.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Variant.h"
#include "support/TestSqlDataEngine/TestCatalogSourcesEngine.h"
#include "support/TestSqlDataEngine/TestKeyedTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo;
using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    const std::vector<std::string> KEY_COLUMNS = { "TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME",
                                                   "COLUMN_NAME", "KEY_SEQ", "PK_NAME" };
    const std::vector<std::string> STATISTICS_COLUMNS = {
        "TABLE_CAT", "TABLE_SCHEM", "NON_UNIQUE", "INDEX_QUALIFIER", "INDEX_NAME", "TYPE",
        "ORDINAL_POSITION", "COLUMN_NAME", "ASC_OR_DESC", "CARDINALITY", "PAGES", "FILTER_CONDITION",
    };

    // Cat.Sch.Keyed(A, B, C, D) of 10 rows (unless told otherwise): a unique
    // index on A ascending and D descending, a non-unique one on B without
    // order, an index without columns, and a primary key on C and A, then
    // a second primary key that must not be reported.
    SharedPtr<TestKeyedTable> MakeKeyedTable(bool in_knowsRowCount = true)
    {
        SharedPtr<TestKeyedTable> table(new TestKeyedTable(
            "Cat", "Sch", "Keyed",
            { TypedColumn("A", SQL_INTEGER), TypedColumn("B", SQL_VARCHAR), TypedColumn("C", SQL_INTEGER),
              TypedColumn("D", SQL_INTEGER) }));
        table->AddIndex("UX", RUREXT_INDEX_HASHED, true, false,
                        { { "A", RUREXT_SORT_ASCENDING }, { "D", RUREXT_SORT_DESCENDING } });
        table->AddIndex("NX", RUREXT_INDEX_OTHER, false, false, { { "B", RUREXT_SORT_UNSPECIFIED } });
        table->AddIndex("EMPTY", RUREXT_INDEX_OTHER, true, false, {});
        table->AddIndex("PK", RUREXT_INDEX_CLUSTERED, true, true,
                        { { "C", RUREXT_SORT_ASCENDING }, { "A", RUREXT_SORT_ASCENDING } });
        table->AddIndex("PK2", RUREXT_INDEX_CLUSTERED, true, true, { { "B", RUREXT_SORT_ASCENDING } });
        if (in_knowsRowCount)
        {
            table->SetRowCount(10);
        }
        return table;
    }

    void AddKeyedTable(TestSqlDataEngine& io_engine, const SharedPtr<TestKeyedTable>& in_table)
    {
        io_engine.AddTable(SharedPtr<TestDataSourceTable>(in_table.Get()));
    }

    // An empty holder of the SQL type's standard metadata, which it keeps
    // alive: a holder only borrows its metadata.
    class KeysTestCell
    {
    public:
        KeysTestCell(TestSqlDataEngine& in_engine, vireo_int16 in_sqlType) :
            m_metadata(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                in_sqlType, false, ZUZ_BUFFER_OWNED)),
            m_data(in_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*m_metadata))
        {
        }

        SqlData* Get() const { return m_data.Get(); }
        SqlData* operator->() const { return m_data.Get(); }
        SqlData& operator*() const { return *m_data; }

    private:
        AutoPtr<SqlTypeMetadata> m_metadata;
        AutoPtr<SqlData> m_data;
    };

    AutoPtr<IResult> PrimaryKeys(TestCatalogSourcesEngine& io_engine, const char* in_table)
    {
        io_engine.OfferDefaultSource(MDT_PRIMARY_KEYS);
        return io_engine.MakeNewMetadataResult(
            MDT_PRIMARY_KEYS,
            { Variant(W("Cat")), Variant(W("Sch")), Variant((nullptr == in_table) ? vireo_wstring() : W(in_table)) },
            W("\\"), W("\""), false);
    }

    AutoPtr<IResult> Statistics(TestCatalogSourcesEngine& io_engine, vireo_uint16 in_unique)
    {
        io_engine.OfferDefaultSource(MDT_STATISTICS);
        return io_engine.MakeNewMetadataResult(MDT_STATISTICS,
                                               { Variant(W("Cat")), Variant(W("Sch")), Variant(W("Keyed")),
                                                 Variant(in_unique), Variant(static_cast<vireo_uint16>(1)) },
                                               W("\\"), W("\""), false);
    }
}

// The key columns of the first primary key in key order, with the names the
// table reports; no rows without a table name, a table or a key.
TEST(RURExtKeysMetadataSourcesTest, PrimaryKeyColumnsInKeyOrder)
{
    TestCatalogSourcesEngine engine;
    AddKeyedTable(engine, MakeKeyedTable());
    AutoPtr<IResult> keys = PrimaryKeys(engine, "Keyed");
    EXPECT_EQ((std::vector<std::string>{ "Cat|Sch|Keyed|C|1|PK", "Cat|Sch|Keyed|A|2|PK" }),
              CatalogRows(engine, *keys, KEY_COLUMNS));
    ASSERT_FALSE(engine.GetOpenTableCalls().empty());
    EXPECT_EQ("Cat", engine.GetOpenTableCalls().back().m_catalog);
    EXPECT_EQ(TABLE_OPEN_READ_ONLY, engine.GetOpenTableCalls().back().m_openType);

    EXPECT_TRUE(CatalogRows(engine, *PrimaryKeys(engine, "nosuch"), KEY_COLUMNS).empty());
    const size_t calls = engine.GetOpenTableCalls().size();
    EXPECT_TRUE(CatalogRows(engine, *PrimaryKeys(engine, nullptr), KEY_COLUMNS).empty());
    EXPECT_EQ(calls, engine.GetOpenTableCalls().size());

    TestCatalogSourcesEngine keyless;
    SharedPtr<TestKeyedTable> table(new TestKeyedTable("Cat", "Sch", "Keyed", { TypedColumn("A", SQL_INTEGER) }));
    table->AddIndex("UX", RUREXT_INDEX_OTHER, true, false, { { "A", RUREXT_SORT_ASCENDING } });
    AddKeyedTable(keyless, table);
    EXPECT_TRUE(CatalogRows(keyless, *PrimaryKeys(keyless, "Keyed"), KEY_COLUMNS).empty());
}

// The table-statistics row first when the row count is known, then the
// columns of each listed index; Unique 0 leaves out the non-unique index.
TEST(RURExtKeysMetadataSourcesTest, StatisticsRowsByUniqueArgumentAndRowCount)
{
    const std::string statistics = "Cat|Sch|-|-|-|0|-|-|-|10|-|-";
    const std::string ux1 = "Cat|Sch|0|-|UX|2|1|A|A|-|-|-";
    const std::string ux2 = "Cat|Sch|0|-|UX|2|2|D|D|-|-|-";
    const std::string nx = "Cat|Sch|1|-|NX|3|1|B|-|-|-|-";
    const std::string pk1 = "Cat|Sch|0|-|PK|1|1|C|A|-|-|-";
    const std::string pk2 = "Cat|Sch|0|-|PK|1|2|A|A|-|-|-";
    const std::string pk2b = "Cat|Sch|0|-|PK2|1|1|B|A|-|-|-";
    const struct
    {
        const char* m_name;
        vireo_uint16 m_unique;
        bool m_knowsRowCount;
        std::vector<std::string> m_rows;
    } rows[] = {
        { "all indexes", 1, true, { statistics, ux1, ux2, nx, pk1, pk2, pk2b } },
        { "unique only", 0, true, { statistics, ux1, ux2, pk1, pk2, pk2b } },
        { "row count unknown", 0, false, { ux1, ux2, pk1, pk2, pk2b } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        TestCatalogSourcesEngine engine;
        AddKeyedTable(engine, MakeKeyedTable(row.m_knowsRowCount));
        AutoPtr<IResult> result = Statistics(engine, row.m_unique);
        EXPECT_EQ(row.m_rows, CatalogRows(engine, *result, STATISTICS_COLUMNS));
    }
    {
        SCOPED_TRACE("a row count beyond CARDINALITY");
        TestCatalogSourcesEngine engine;
        SharedPtr<TestKeyedTable> table = MakeKeyedTable();
        table->SetRowCount(2147483648ULL);
        AddKeyedTable(engine, table);
        AutoPtr<IResult> result = Statistics(engine, 0);
        const std::vector<std::string> found = CatalogRows(engine, *result, STATISTICS_COLUMNS);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(ux1, found.front());
    }
}

TEST(RURExtKeysMetadataSourcesTest, RefusalsOfTheKeySources)
{
    TestCatalogSourcesEngine engine;
    AddKeyedTable(engine, MakeKeyedTable());
    RURRestrictionMap restrictions;
    restrictions[RUR_TABLE_NAME_COLUMN_TAG] = W("Keyed");
    restrictions[RUR_PKTABLE_NAME_COLUMN_TAG] = W("Keyed");
    EXPECT_THROW(RURExtPrimaryKeysMetadataSource(restrictions, nullptr), SEInvalidArgumentException);
    EXPECT_THROW(RURExtStatisticsMetadataSource(restrictions, nullptr), SEInvalidArgumentException);

    restrictions[RUR_UNIQUE_OPTION_COLUMN_TAG] = W("x");
    EXPECT_THROW(RURExtStatisticsMetadataSource(restrictions, &engine), ErrorException);
    restrictions[RUR_UNIQUE_OPTION_COLUMN_TAG] = W("1");

    RURExtStatisticsMetadataSource statistics(restrictions, &engine);
    ExpectError<RURException>([&] { statistics.Move(static_cast<RURDirection>(0), 0); },
                              { "HY000", RUR_ERROR, "ResultSetTraverseDirNotSupported", { "0" } });
    ASSERT_TRUE(statistics.Move(RUR_DIR_NEXT, 0));
    KeysTestCell cell(engine, SQL_INTEGER);
    ExpectError<BadColumnException>([&] { statistics.GetMetadata(RUR_DATA_TYPE_COLUMN_TAG, cell.Get(), 0, -1); },
                                    { "HY000", RUR_ERROR, "InvalidColumnNum", { "15" } });

    {
        SCOPED_TRACE("the names the table reports");
        RURRestrictionMap upper;
        upper[RUR_TABLE_NAME_COLUMN_TAG] = W("KEYED");
        RURExtStatisticsMetadataSource named(upper, &engine);
        ASSERT_TRUE(named.Move(RUR_DIR_NEXT, 0));
        KeysTestCell text(engine, SQL_WVARCHAR);
        named.GetMetadata(RUR_TABLE_NAME_COLUMN_TAG, text.Get(), 0, -1);
        EXPECT_EQ("Keyed", vireo_wstring(*text).GetAsUTF8());
    }

    RURExtPrimaryKeysMetadataSource keys(restrictions, &engine);
    EXPECT_THROW(keys.GetMetadata(RUR_PK_NAME_COLUMN_TAG, nullptr, 0, -1), std::runtime_error);
    ASSERT_TRUE(keys.Move(RUR_DIR_NEXT, 0));
    ExpectError<BadColumnException>([&] { keys.GetMetadata(RUR_TABLE_NAME_COLUMN_TAG, nullptr, 0, -1); },
                                    { "HY000", RUR_ERROR, "InvalidColumnNum", { "2" } });
    keys.CloseCursor();
    EXPECT_FALSE(keys.Move(RUR_DIR_NEXT, 0));
}

// SEQ_IN_INDEX fills the whole of its holder, 32-bit as the RUR layer
// types it, 16-bit in a SMALLINT one.
TEST(RURExtKeysMetadataSourcesTest, SequenceInIndexFillsItsHolder)
{
    TestCatalogSourcesEngine engine;
    AddKeyedTable(engine, MakeKeyedTable(false));
    RURRestrictionMap restrictions;
    restrictions[RUR_TABLE_NAME_COLUMN_TAG] = W("Keyed");
    RURExtStatisticsMetadataSource statistics(restrictions, &engine);
    ASSERT_TRUE(statistics.Move(RUR_DIR_NEXT, 0));
    ASSERT_TRUE(statistics.Move(RUR_DIR_NEXT, 0));
    for (const vireo_int16 type : { static_cast<vireo_int16>(SQL_INTEGER), static_cast<vireo_int16>(SQL_SMALLINT) })
    {
        SCOPED_TRACE(type);
        KeysTestCell cell(engine, type);
        std::memset(cell->GetBuffer(), 0xFF, (SQL_INTEGER == type) ? 4 : 2);
        statistics.GetMetadata(RUR_ORDINAL_POSITION_COLUMN_TAG, cell.Get(), 0, -1);
        if (SQL_INTEGER == type)
        {
            EXPECT_EQ(2, *static_cast<const vireo_int32*>(cell->GetBuffer()));
        }
        else
        {
            EXPECT_EQ(2, *static_cast<const vireo_int16*>(cell->GetBuffer()));
        }
    }
}

// ASC_OR_DESC is one character in the column's own wide encoding.
TEST(RURExtKeysMetadataSourcesTest, SortOrderLetterIsOneWideCharacter)
{
    TestCatalogSourcesEngine engine;
    AddKeyedTable(engine, MakeKeyedTable(false));
    RURRestrictionMap restrictions;
    restrictions[RUR_TABLE_NAME_COLUMN_TAG] = W("Keyed");
    const struct
    {
        EncodingType m_encoding;
        vireo_uint32 m_unitSize;
    } encodings[] = { { ENC_UTF16_LE, 2 }, { ENC_UTF32_LE, 4 } };
    for (const auto& encoding : encodings)
    {
        SCOPED_TRACE(encoding.m_unitSize);
        AutoPtr<SqlTypeMetadata> metadata(
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(SQL_WCHAR, false,
                                                                                              ZUZ_BUFFER_OWNED));
        metadata->SetEncoding(encoding.m_encoding);
        metadata->SetLength(1);
        AutoPtr<SqlData> cell = engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*metadata);
        RURExtStatisticsMetadataSource statistics(restrictions, &engine);
        // UX: A ascending, then D descending.
        for (const char* letter : { "A", "D" })
        {
            ASSERT_TRUE(statistics.Move(RUR_DIR_NEXT, 0));
            EXPECT_FALSE(statistics.GetMetadata(RUR_ASC_OR_DESC_COLUMN_TAG, cell.Get(), 0, -1));
            ASSERT_FALSE(cell->IsNull());
            EXPECT_EQ(encoding.m_unitSize, cell->GetLength());
            EXPECT_EQ(std::string(letter), vireo_wstring(*cell).GetAsUTF8());
        }
    }
}

// Primary keys and statistics as a driver calls them: the engine's default
// sources, the RUR layer's filtering result and the engine's sort.
TEST(RURExtKeysMetadataSourcesTest, KeysAndStatisticsInTheCatalogOrder)
{
    TestCatalogSourcesEngine engine;
    engine.SortCatalogResults(true);
    AddKeyedTable(engine, MakeKeyedTable(false));
    AutoPtr<IResult> keys = engine.MakeNewMetadataResult(
        MDT_PRIMARY_KEYS, { Variant(W("Cat")), Variant(W("Sch")), Variant(W("Keyed")) }, W("\\"), W("\""), false);
    EXPECT_EQ((std::vector<std::string>{ "Keyed|C|1|PK", "Keyed|A|2|PK" }),
              CatalogRows(engine, *keys, { "TABLE_NAME", "COLUMN_NAME", "KEY_SEQ", "PK_NAME" }));
    AutoPtr<IResult> statistics = engine.MakeNewMetadataResult(
        MDT_STATISTICS,
        { Variant(W("Cat")), Variant(W("Sch")), Variant(W("Keyed")), Variant(static_cast<vireo_uint16>(0)),
          Variant(static_cast<vireo_uint16>(1)) },
        W("\\"), W("\""), false);
    EXPECT_EQ((std::vector<std::string>{ "PK|1|C", "PK|2|A", "PK2|1|B", "UX|1|A", "UX|2|D" }),
              CatalogRows(engine, *statistics, { "INDEX_NAME", "ORDINAL_POSITION", "COLUMN_NAME" }));
}
