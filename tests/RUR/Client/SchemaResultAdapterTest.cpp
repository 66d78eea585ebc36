/*
 * Drives catalog results through the adapters that reshape them for OLE DB, and checks the
 * reshaped column descriptions and values against literal expectations. A test builds fake catalog
 * rows as text cells, feeds them to an engine, runs one schema table and reads the adapted result
 * forward, comparing rows rendered as strings in which a null shows as "<NULL>". The fixture puts
 * the process-wide factories in place before the engine is built and drops them after it is gone,
 * so tests share no state beyond what start-up installed. The first group covers the adapters that
 * replace single columns of a wrapped result; the second covers the type-information adapter,
 * which sorts and restricts its rows and has a cursor of its own.
 */
#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataEngineTestHelpers.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/FilteredMetadataResult.h"
#include "RUR/ProviderTypesResultAdapter.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/SchemaResultAdapter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    // Installs the process-wide factories the adapters read, where start-up
    // has not, and takes them away again.
    template <typename T>
    class InstalledSingleton
    {
    public:
        // Takes ownership of in_instance in both cases: it becomes the shared instance when there
        // is none yet, and is deleted at once when there is. The test for null runs in the
        // initializer, before SetInstance can change the pointer it looks at.
        explicit InstalledSingleton(T* in_instance) : m_installed(nullptr == SingletonWrapperT<T>::s_instance)
        {
            if (m_installed)
            {
                SingletonWrapperT<T>::SetInstance(in_instance);
            }
            else
            {
                delete in_instance;
            }
        }

        ~InstalledSingleton()
        {
            // An instance that was already there at construction is left alone, since other code
            // may still use it. Clearing the pointer after the delete lets the next test's
            // constructor see null and install a fresh instance instead of keeping a dangling one.
            if (m_installed)
            {
                delete SingletonWrapperT<T>::s_instance;
                SingletonWrapperT<T>::s_instance = nullptr;
            }
        }

    private:
        // Decided once at construction; the destructor relies on it to tell its own instance from
        // one it merely found.
        bool m_installed;
    };

    // The catalog pipeline under OLE DB with the metadata-ID flag, the rows
    // passing unfiltered.
    class SchemaAdapterTest : public DataEngineTest
    {
    protected:
        void SetUp() override
        {
            DataEngineTest::SetUp();
            m_utilities.reset(new InstalledSingleton<SqlDataTypeUtilities>(new SqlDataTypeUtilities()));
            m_types.reset(new InstalledSingleton<SqlTypeMetadataFactory>(new SqlTypeMetadataFactory()));
            m_data.reset(new InstalledSingleton<SqlDataFactory>(new SqlDataFactory()));
            SetEnvironment(3, 3);
            SetFiltering(0);
        }

        void TearDown() override
        {
            // The engine is released first, while the factories it may read still exist. The
            // factories then go in the reverse of their order in SetUp, and the base fixture comes
            // last.
            m_engine.reset();
            m_data.reset();
            m_types.reset();
            m_utilities.reset();
            DataEngineTest::TearDown();
        }

        // Runs one schema table over in_rows and hands back the adapted result, positioned before
        // its first row. The arguments are the table's restrictions, in the order the table
        // expects them.
        AutoPtr<IResult> Adapted(RURMetadataTableID in_tableID, const std::vector<FakeRow>& in_rows,
                                 const std::vector<Variant>& in_arguments)
        {
            Engine(in_rows);
            AutoPtr<IResult> result = Run(in_tableID, in_arguments, true);
            // The cast also holds for the type-information table, so its adapter is a
            // SchemaResultAdapter too. A mismatch is recorded without stopping the test.
            EXPECT_NE(nullptr, dynamic_cast<SchemaResultAdapter*>(result.Get()));
            // Set before the first Move; callers can start reading straight away.
            result->SetCursorType(RUR_FORWARD_ONLY);
            return result;
        }

        // The column of every row, read as the given type.
        std::vector<std::string> Column(IResult& in_result, vireo_uint16 in_column,
                                        vireo_int16 in_sqlType)
        {
            return Columns(in_result, { { in_column, in_sqlType } });
        }

        // Every row's columns, read as the given types and joined by blanks;
        // the wrapped results cannot be read twice.
        std::vector<std::string> Columns(IResult& in_result,
                                         const std::vector<std::pair<vireo_uint16, vireo_int16>>& in_columns)
        {
            std::vector<std::string> rows;
            // Reads from wherever the cursor stands to the end. A test that has already moved over
            // four of seven rows gets the last three, and nothing is left to read afterwards, so
            // all columns of interest must be named in one call.
            while (in_result.Move(RUR_DIR_NEXT, 0))
            {
                std::string row;
                for (const auto& column : in_columns)
                {
                    row += (row.empty() ? "" : " ") + Read(in_result, column.first, column.second);
                }
                rows.push_back(row);
            }
            return rows;
        }

        // Held by pointer so that they can be built after the base fixture's SetUp and released in
        // a chosen order in TearDown, rather than with the fixture object itself.
        std::unique_ptr<InstalledSingleton<SqlDataTypeUtilities>> m_utilities;
        std::unique_ptr<InstalledSingleton<SqlTypeMetadataFactory>> m_types;
        std::unique_ptr<InstalledSingleton<SqlDataFactory>> m_data;
    };

    FakeRow CatalogRow(std::initializer_list<std::pair<const RUROutputMetadataColumnTag, const char*>> in_cells)
    {
        FakeRow row;
        for (const auto& cell : in_cells)
        {
            // A null value leaves its tag out of the row altogether, whereas an empty string is
            // stored as a cell. That keeps null and empty text apart in the expectations.
            if (nullptr != cell.second)
            {
                row[cell.first] = cell.second;
            }
        }
        return row;
    }

    // Checks the description of a column that the adapter supplies itself. Name and label must
    // agree, and the column must be unsearchable, read-only and case-insensitive whatever the
    // wrapped column says; type, sign and nullability vary by column and come from the caller.
    void ExpectReplacement(IResult& in_result, vireo_uint16 in_column, const char* in_name,
                           vireo_int16 in_sqlType, bool in_isUnsigned, RURNullable in_nullable)
    {
        SCOPED_TRACE(in_name);
        IColumn* column = in_result.GetSelectColumns()->GetColumn(in_column);
        vireo_wstring name;
        column->GetName(name);
        EXPECT_EQ(in_name, Narrow(name));
        column->GetLabel(name);
        EXPECT_EQ(in_name, Narrow(name));
        EXPECT_EQ(in_sqlType, column->GetMetadata()->GetSqlType());
        // The flag speaks for the integer types; the factory's standard BIT
        // and character types answer their own way.
        if ((SQL_SMALLINT == in_sqlType) || (SQL_INTEGER == in_sqlType))
        {
            EXPECT_EQ(in_isUnsigned, column->GetMetadata()->IsUnsigned());
        }
        EXPECT_EQ(in_nullable, column->IsNullable());
        EXPECT_EQ(RUR_PRED_NONE, column->GetSearchable());
        EXPECT_EQ(RUR_READ_ONLY, column->GetUpdatable());
        EXPECT_FALSE(column->IsCaseSensitive());
    }
}

TEST_F(SchemaAdapterTest, GrantableTextBecomesAFlagInBothPrivilegesRowsets)
{
    // Column numbers count from zero, so the flag at 6 of 7 columns and at 9 of 10 is the last one
    // in either rowset.
    const struct
    {
        RURMetadataTableID m_tableID;
        std::vector<Variant> m_arguments;
        vireo_uint16 m_column;
        vireo_uint16 m_count;
    } tables[] = { { MDT_TABLE_PRIVILEGES, Args({ "C", "S", "T" }), 6, 7 },
                   { MDT_COLUMN_PRIVILEGES, Args({ "C", "S", "T", "X" }), 9, 10 } };
    std::vector<FakeRow> rows;
    // The comparison is exact: "YES" gives 1, while "NO", "Yes" and the empty text give 0. A
    // missing value stays null and does not turn into 0.
    for (const char* grantable : { "YES", "NO", "Yes", "", N })
    {
        rows.push_back(CatalogRow({ { RUR_GRANTOR_COLUMN_TAG, "ADMIN" }, { RUR_GRANTEE_COLUMN_TAG, "ANNA" },
                             { RUR_PRIVILEGE_COLUMN_TAG, "SELECT" },
                             { RUR_IS_GRANTABLE_COLUMN_TAG, grantable } }));
    }
    for (const auto& table : tables)
    {
        SCOPED_TRACE(table.m_tableID);
        AutoPtr<IResult> result = Adapted(table.m_tableID, rows, table.m_arguments);
        EXPECT_EQ(table.m_count, result->GetSelectColumns()->GetColumnCount());
        ExpectReplacement(*result, table.m_column, "IS_GRANTABLE", SQL_BIT, false, RUR_NO_NULLS);
        // Every other column is the wrapped result's.
        EXPECT_EQ((std::vector<std::string>{ "1 ANNA", "0 ANNA", "0 ANNA", "0 ANNA", "<NULL> ANNA" }),
                  Columns(*result, { { table.m_column, SQL_BIT }, { 1, SQL_WVARCHAR } }));
    }
}

TEST_F(SchemaAdapterTest, DataTypeFollowsTheUnsignedIndicatorInBothColumnRowsets)
{
    // The two rowsets hold the same facts at different positions, and they encode nullability
    // differently: MDT_COLUMNS uses the text "YES", matched exactly so that "yes" gives 0, while
    // MDT_PROCEDURE_COLUMNS uses "1" and "0". The last two lists run parallel to the types below,
    // one entry for each of the six rows.
    const struct
    {
        RURMetadataTableID m_tableID;
        vireo_uint16 m_dataType;
        vireo_uint16 m_indicator;
        vireo_uint16 m_isNullable;
        RUROutputMetadataColumnTag m_isNullableTag;
        std::vector<const char*> m_isNullableValues;
        std::vector<std::string> m_flags;
    } tables[] = { { MDT_COLUMNS, 11, 28, 10, RUR_IS_NULLABLE_COLUMN_TAG,
                     { "YES", "NO", "", "yes", N, "YES" }, { "1", "0", "0", "0", "<NULL>", "1" } },
                   { MDT_PROCEDURE_COLUMNS, 9, 16, 8, RUR_IS_NULLABLE_FLAG_COLUMN_TAG,
                     { "1", "0", "1", N, "0", "1" }, { "1", "0", "1", "<NULL>", "0", "1" } } };
    // SQL type, indicator: signed unless the indicator is set; an unknown
    // type has code 0; no type, no code.
    const std::vector<std::pair<const char*, const char*>> types = {
        { "4", N }, { "4", "0" }, { "4", "1" }, { "5", "1" }, { "999", "1" }, { N, "1" }
    };
    // Expected codes for the six types in order. SQL type 4 gives 3 when the indicator is missing
    // or "0" and 19 when it is "1"; type 5 with "1" gives 18. The unknown 999 gives 0 even with
    // the indicator set, and a missing type gives null.
    const std::vector<std::string> codes = { "3", "3", "19", "18", "0", "<NULL>" };
    for (const auto& table : tables)
    {
        SCOPED_TRACE(table.m_tableID);
        std::vector<FakeRow> rows;
        for (std::size_t i = 0; i < types.size(); ++i)
        {
            rows.push_back(CatalogRow({ { RUR_COLUMN_NAME_COLUMN_TAG, "C" },
                                 { RUR_DATA_TYPE_COLUMN_TAG, types[i].first },
                                 { RUR_UNSIGNED_ATTRIBUTE_COLUMN_TAG, types[i].second },
                                 { table.m_isNullableTag, table.m_isNullableValues[i] },
                                 { RUR_ORDINAL_POSITION_COLUMN_TAG, "7" } }));
        }
        AutoPtr<IResult> result = Adapted(table.m_tableID, rows, Args({ "C", "S", "T", "X" }));
        ExpectReplacement(*result, table.m_dataType, "DATA_TYPE", SQL_SMALLINT, true, RUR_NO_NULLS);
        ExpectReplacement(*result, table.m_isNullable, "IS_NULLABLE", SQL_BIT, false, RUR_NO_NULLS);
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < codes.size(); ++i)
        {
            // Pairs code and flag by index. The third MDT_COLUMNS row, for example, has type "4",
            // indicator "1" and an empty nullable text, which makes "19 0".
            expected.push_back(codes[i] + " " + table.m_flags[i]);
        }
        EXPECT_EQ(expected, Columns(*result, { { table.m_dataType, SQL_SMALLINT },
                                               { table.m_isNullable, SQL_BIT } }));

        // Asking for DATA_TYPE asks for the indicator too; not asking does not.
        EXPECT_FALSE(result->GetDataNeeded(table.m_indicator));
        // The request with false comes before the one with true, so the indicator's later "needed"
        // state can only stem from the latter. Without that link the wrapped result might not
        // deliver the indicator, and DATA_TYPE could not be given its sign.
        result->SetDataNeeded(table.m_dataType, false);
        EXPECT_FALSE(result->GetDataNeeded(table.m_indicator));
        result->SetDataNeeded(table.m_dataType, true);
        EXPECT_TRUE(result->GetDataNeeded(table.m_indicator));
        EXPECT_TRUE(result->GetDataNeeded(table.m_dataType));
    }
}

TEST_F(SchemaAdapterTest, ColumnRowsetsDescribeTheirCountersUnsigned)
{
    // No rows are needed, as these checks concern the column descriptions alone.
    AutoPtr<IResult> columns = Adapted(MDT_COLUMNS, {}, Args({ "C", "S", "T", "X" }));
    EXPECT_EQ(29u, columns->GetSelectColumns()->GetColumnCount());
    ExpectReplacement(*columns, 6, "ORDINAL_POSITION", SQL_INTEGER, true, RUR_NULLABLE);
    ExpectReplacement(*columns, 14, "CHARACTER_OCTET_LENGTH", SQL_INTEGER, true, RUR_NULLABLE);
    ExpectReplacement(*columns, 15, "NUMERIC_PRECISION", SQL_SMALLINT, true, RUR_NULLABLE);
    AutoPtr<IResult> procedureColumns = Adapted(MDT_PROCEDURE_COLUMNS, {}, Args({ "C", "S", "P", "X" }));
    ExpectReplacement(*procedureColumns, 7, "ORDINAL_POSITION", SQL_INTEGER, true, RUR_NULLABLE);
    // The two column rowsets differ here: octet length and numeric precision are nullable in
    // MDT_COLUMNS but not in MDT_PROCEDURE_COLUMNS, and the precision is a SMALLINT in the former
    // and an INTEGER in the latter. One shared description would not fit both.
    ExpectReplacement(*procedureColumns, 12, "CHARACTER_OCTET_LENGTH", SQL_INTEGER, true, RUR_NO_NULLS);
    ExpectReplacement(*procedureColumns, 13, "NUMERIC_PRECISION", SQL_INTEGER, true, RUR_NO_NULLS);
    AutoPtr<IResult> keys = Adapted(MDT_PRIMARY_KEYS, {}, Args({ "C", "S", "T" }));
    ExpectReplacement(*keys, 6, "ORDINAL", SQL_INTEGER, true, RUR_NO_NULLS);
}

TEST_F(SchemaAdapterTest, RuleCodesBecomeRuleTextsThatReadInParts)
{
    std::vector<FakeRow> rows;
    // The four codes that have a text come first, so they can be read row by row, and the three
    // that give null follow. Both rules get the same code, so columns 13 and 14 must agree in each
    // row.
    const char* codes[] = { "0", "2", "3", "4", "1", "5", N };
    for (const char* code : codes)
    {
        rows.push_back(CatalogRow({ { RUR_PKTABLE_NAME_COLUMN_TAG, "ORDERS" }, { RUR_KEY_SEQ_COLUMN_TAG, "2" },
                             { RUR_UPDATE_RULE_COLUMN_TAG, code }, { RUR_DELETE_RULE_COLUMN_TAG, code } }));
    }
    AutoPtr<IResult> result = Adapted(MDT_FOREIGN_KEYS, rows, Args({ "C", "S", "T", "C", "S", "T" }));
    ExpectReplacement(*result, 12, "ORDINAL", SQL_INTEGER, true, RUR_NO_NULLS);
    ExpectReplacement(*result, 13, "UPDATE_RULE", SQL_WVARCHAR, false, RUR_NULLABLE);
    ExpectReplacement(*result, 14, "DELETE_RULE", SQL_WVARCHAR, false, RUR_NULLABLE);
    // Rows 0 to 3: "CASCADE", "SET NULL", "NO ACTION", "SET DEFAULT".
    const std::vector<std::string> texts = { "CASCADE", "SET NULL", "NO ACTION" };
    for (const std::string& text : texts)
    {
        ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
        EXPECT_EQ(text, Read(*result, 13, SQL_WVARCHAR));
        EXPECT_EQ(text, Read(*result, 14, SQL_WVARCHAR));
        EXPECT_EQ("2", Read(*result, 12, SQL_INTEGER));
    }
    // The fourth row, code "4", is kept for reading in parts.
    ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
    AutoPtr<SqlTypeMetadata> type(TypeFactory()->CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, ZUZ_BUFFER_OWNED));
    AutoPtr<SqlData> whole = Conn().GetSqlDataFactory()->CreateNewSqlData(*type);
    // RetrieveData returns whether data remains after the call: false here because all of it was
    // asked for, true below when just the first half is.
    EXPECT_FALSE(result->RetrieveData(13, whole.Get(), 0, IResult::RETRIEVE_ALL_DATA));
    const vireo_int32 length = static_cast<vireo_int32>(whole->GetLength());
    const vireo_int32 firstPart = length / 2;
    AutoPtr<SqlData> part = Conn().GetSqlDataFactory()->CreateNewSqlData(*type);
    EXPECT_TRUE(result->RetrieveData(13, part.Get(), 0, firstPart));
    std::string text = Text(*part);
    // Continues at the offset where the first part ended, into the same data object. Its former
    // content is replaced, which is why the first text is saved before this call.
    EXPECT_FALSE(result->RetrieveData(13, part.Get(), firstPart, IResult::RETRIEVE_ALL_DATA));
    text += Text(*part);
    EXPECT_EQ("SET DEFAULT", text);
    // Reading column 13 in parts must leave column 14 of the same row readable from its start.
    EXPECT_EQ("SET DEFAULT", Read(*result, 14, SQL_WVARCHAR));
    // Restrict and the codes OLE DB has no text for.
    EXPECT_EQ((std::vector<std::string>{ "<NULL> <NULL>", "<NULL> <NULL>", "<NULL> <NULL>" }),
              Columns(*result, { { 13, SQL_WVARCHAR }, { 14, SQL_WVARCHAR } }));
}

// Here the values change but the column keeps its description: the wrapped 0, 1 and 2 come out as
// 1, 2 and 3, a missing type stays null, and name and SQL type are unchanged.
TEST_F(SchemaAdapterTest, ProcedureTypesCountFromOneAndTheColumnsStay)
{
    std::vector<FakeRow> rows;
    for (const char* type : { "0", "1", "2", N })
    {
        rows.push_back(CatalogRow({ { RUR_PROCEDURE_NAME_COLUMN_TAG, "P" }, { RUR_PROCEDURE_TYPE_COLUMN_TAG, type } }));
    }
    AutoPtr<IResult> result = Adapted(MDT_PROCEDURES, rows, Args({ "C", "S", "P" }));
    EXPECT_EQ((std::vector<std::string>{ "1", "2", "3", "<NULL>" }), Column(*result, 3, SQL_SMALLINT));
    vireo_wstring name;
    result->GetSelectColumns()->GetColumn(3)->GetName(name);
    EXPECT_EQ("PROCEDURE_TYPE", Narrow(name));
    EXPECT_EQ(SQL_SMALLINT, result->GetSelectColumns()->GetColumn(3)->GetMetadata()->GetSqlType());
}

TEST_F(SchemaAdapterTest, PassThroughColumnsAnswerAsTheWrappedResult)
{
    const std::vector<FakeRow> rows = { CatalogRow({ { RUR_PKTABLE_NAME_COLUMN_TAG, "ORDERS" },
                                              { RUR_PKCOLUMN_NAME_COLUMN_TAG, "ORDER_ID" },
                                              { RUR_KEY_SEQ_COLUMN_TAG, "3" } }) };
    AutoPtr<IResult> result = Adapted(MDT_PRIMARY_KEYS, rows, Args({ "C", "S", "T" }));
    ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
    EXPECT_EQ("3", Read(*result, 6, SQL_INTEGER));
    AutoPtr<SqlTypeMetadata> type(TypeFactory()->CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, ZUZ_BUFFER_OWNED));
    AutoPtr<SqlData> data = Conn().GetSqlDataFactory()->CreateNewSqlData(*type);
    // Four bytes cannot hold the eight characters of "ORDER_ID", so more data is reported. The
    // next call starts again at offset 0 and gets the whole text, showing that a partial read does
    // not use up the value.
    EXPECT_TRUE(result->RetrieveData(3, data.Get(), 0, 4));
    EXPECT_FALSE(result->RetrieveData(3, data.Get(), 0, IResult::RETRIEVE_ALL_DATA));
    EXPECT_EQ("ORDER_ID", Text(*data));
    EXPECT_FALSE(result->Move(RUR_DIR_NEXT, 0));
}

TEST_F(SchemaAdapterTest, EverySchemaTableIsAdaptedAndRefusesBulkFetch)
{
    // The type-information table takes two restrictions, data type and best match, given here as
    // null. The others take names in the usual catalog, schema and object order.
    const struct
    {
        RURMetadataTableID m_tableID;
        std::vector<Variant> m_arguments;
    } tables[] = { { MDT_TABLE_PRIVILEGES, Args({ "C", "S", "T" }) },
                   { MDT_COLUMNS, Args({ "C", "S", "T", "X" }) },
                   { MDT_COLUMN_PRIVILEGES, Args({ "C", "S", "T", "X" }) },
                   { MDT_FOREIGN_KEYS, Args({ "C", "S", "T", "C", "S", "T" }) },
                   { MDT_PRIMARY_KEYS, Args({ "C", "S", "T" }) },
                   { MDT_PROCEDURES, Args({ "C", "S", "P" }) },
                   { MDT_PROCEDURE_COLUMNS, Args({ "C", "S", "P", "X" }) },
                   { MDT_TYPE_INFO, { Variant::Null(), Variant::Null() } } };
    for (const auto& table : tables)
    {
        SCOPED_TRACE(table.m_tableID);
        AutoPtr<IResult> result = Adapted(table.m_tableID, {}, table.m_arguments);
        // The set is passed in filled, to show that the refusal neither adds nor removes a column.
        std::set<vireo_uint32> bound = { 0, 1 };
        EXPECT_FALSE(result->IsBulkFetchSupported(bound));
        EXPECT_EQ(2u, bound.size());
        // A caller that ignores the answer above gets an error, not an empty fetch.
        ExpectError([&] { result->BulkFetch(10, {}); },
                    { "HY000", SUPPORT_ERROR, "InvalidOperation", { "FuncNotSupported", "*", "*" } });
        EXPECT_EQ(RESULT_SET, result->GetResultType());
        // With no rows loaded, the very first Move already reports the end.
        EXPECT_FALSE(result->Move(RUR_DIR_NEXT, 0));
    }
}

namespace
{
    // Builds a type row from text cells. The defaults describe a nullable type that claims to be a
    // best match, so a test spells out just the cells it is about.
    FakeRow TypeRow(const char* in_name, const char* in_sqlType, const char* in_bestMatch = "1",
                    const char* in_unsigned = N, const char* in_nullable = "1",
                    const char* in_searchable = "3")
    {
        return CatalogRow({ { RUR_TYPE_NAME_COLUMN_TAG, in_name }, { RUR_DATA_TYPE_COLUMN_TAG, in_sqlType },
                     { RUR_UNSIGNED_ATTRIBUTE_COLUMN_TAG, in_unsigned },
                     { RUR_NULLABLE_COLUMN_TAG, in_nullable }, { RUR_SEARCHABLE_COLUMN_TAG, in_searchable },
                     { RUR_CASE_SENSITIVE_COLUMN_TAG, "1" }, { RUR_FIXED_PREC_SCALE_COLUMN_TAG, "0" },
                     { RUR_AUTO_UNIQUE_VALUE_COLUMN_TAG, "2" }, { RUR_BEST_MATCH_COLUMN_TAG, in_bestMatch },
                     { RUR_IS_LONG_COLUMN_TAG, "0" } });
    }

    // Loaded in this order; sorted by code, best match first.
    const std::vector<FakeRow> MIXED_TYPES = {
        TypeRow("LONG VARCHAR", "-1"), TypeRow("INT", "4"),   TypeRow("CHAR", "1"),
        TypeRow("INTERVAL YEAR", "101"), TypeRow("INT4", "4"), TypeRow("VARCHAR", "12"),
        TypeRow("DOUBLE", "8", N),       TypeRow("BIT", "-7", "0"),
    };

    Variant NoRestriction()
    {
        return Variant::Null();
    }

    // Adds a reader for the two columns that show the sorting at work, the type name at 0 and the
    // best-match flag at 19.
    class ProviderTypesTest : public SchemaAdapterTest
    {
    protected:
        // Each delivered row as "name best-match".
        std::vector<std::string> Rows(IResult& in_result)
        {
            std::vector<std::string> rows;
            while (in_result.Move(RUR_DIR_NEXT, 0))
            {
                rows.push_back(Read(in_result, 0) + " " + Read(in_result, 19, SQL_BIT));
            }
            return rows;
        }
    };
}

TEST_F(ProviderTypesTest, EachCodeHasOneBestMatchByTheGroupRules)
{
    AutoPtr<IResult> result = Adapted(MDT_TYPE_INFO, MIXED_TYPES, { NoRestriction(), NoRestriction() });
    // Sorted by code, with the best match leading its group. INT, INTERVAL YEAR and INT4 share
    // code 3, and INT alone keeps the flag although all three claim it. BIT claims "0" and stays 0
    // even as the single row of its code. VARCHAR wins over LONG VARCHAR and CHAR, which follow in
    // load order.
    EXPECT_EQ((std::vector<std::string>{ "INT 1", "INTERVAL YEAR 0", "INT4 0", "DOUBLE 1", "BIT 0",
                                         "VARCHAR 1", "LONG VARCHAR 0", "CHAR 0" }),
              Rows(*result));

    // With VARCHAR loaded first nothing is displaced, and the other two stay in load order.
    const std::vector<FakeRow> variableFirst = { TypeRow("VARCHAR", "12"), TypeRow("CHAR", "1"),
                                                 TypeRow("LONG VARCHAR", "-1") };
    result = Adapted(MDT_TYPE_INFO, variableFirst, { NoRestriction(), NoRestriction() });
    EXPECT_EQ((std::vector<std::string>{ "VARCHAR 1", "CHAR 0", "LONG VARCHAR 0" }), Rows(*result));

    // The wide and binary groups follow the same rules.
    const std::vector<FakeRow> otherGroups = { TypeRow("NCHAR", "-8"), TypeRow("NTEXT", "-10"),
                                               TypeRow("BLOB", "-4"), TypeRow("VARBINARY", "-3"),
                                               TypeRow("NVARCHAR", "-9") };
    result = Adapted(MDT_TYPE_INFO, otherGroups, { NoRestriction(), NoRestriction() });
    // A displaced row follows the rows stored before it.
    EXPECT_EQ((std::vector<std::string>{ "VARBINARY 1", "BLOB 0", "NVARCHAR 1", "NTEXT 0", "NCHAR 0" }),
              Rows(*result));
}

TEST_F(ProviderTypesTest, RestrictionsSelectTheRowsAndTheirCount)
{
    // A null restriction lets all rows through. For the best match, false is a restriction of its
    // own and selects the rows without the flag, not all rows. Given together, the two
    // restrictions must both hold.
    const struct
    {
        const char* m_name;
        Variant m_dataType;
        Variant m_bestMatch;
        std::vector<std::string> m_names;
    } cases[] = {
        { "none", NoRestriction(), NoRestriction(),
          { "INT", "INTERVAL YEAR", "INT4", "DOUBLE", "BIT", "VARCHAR", "LONG VARCHAR", "CHAR" } },
        { "integer code", Variant(static_cast<vireo_uint16>(3)), NoRestriction(),
          { "INT", "INTERVAL YEAR", "INT4" } },
        { "a code without rows", Variant(static_cast<vireo_uint16>(7)), NoRestriction(), {} },
        { "best matches", NoRestriction(), Variant(true), { "INT", "DOUBLE", "VARCHAR" } },
        { "the others", NoRestriction(), Variant(false),
          { "INTERVAL YEAR", "INT4", "BIT", "LONG VARCHAR", "CHAR" } },
        { "character best", Variant(static_cast<vireo_uint16>(129)), Variant(true), { "VARCHAR" } },
        { "character others", Variant(static_cast<vireo_uint16>(129)), Variant(false),
          { "LONG VARCHAR", "CHAR" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        AutoPtr<IResult> result = Adapted(MDT_TYPE_INFO, MIXED_TYPES, { c.m_dataType, c.m_bestMatch });
        EXPECT_TRUE(result->HasRowCount());
        // Starts at a value that no case expects, so a call that returned true without setting the
        // count would show up, even in the case with zero rows.
        vireo_uint64 count = 99;
        // Asked for before the first Move: the count covers the rows left after the restrictions
        // and is known without reading them.
        EXPECT_TRUE(result->GetRowCount(count));
        EXPECT_EQ(c.m_names.size(), count);
        EXPECT_EQ(c.m_names, Walk(*result, 0));
    }
}

TEST_F(ProviderTypesTest, ValuesAreConvertedByTheColumnRules)
{
    // The last three cells of a row are the unsigned indicator, nullable and searchable. The
    // values include ones outside the convertible range, namely nullable "2" and searchable "4"
    // and "-1".
    const std::vector<FakeRow> rows = {
        TypeRow("INT", "4", "1", "0", "0", "0"),      TypeRow("UINT", "4", "1", "1", "1", "1"),
        TypeRow("SMALLINT", "5", "1", N, "2", "2"),   TypeRow("TINYINT", "-6", "1", "1", N, "4"),
        TypeRow("BIGINT", "-5", "1", N, "1", "-1"),
    };
    AutoPtr<IResult> result = Adapted(MDT_TYPE_INFO, rows, { NoRestriction(), NoRestriction() });
    IColumns* columns = result->GetSelectColumns();
    EXPECT_EQ(21u, columns->GetColumnCount());
    ExpectReplacement(*result, 1, "DATA_TYPE", SQL_SMALLINT, true, RUR_NO_NULLS);
    ExpectReplacement(*result, 6, "IS_NULLABLE", SQL_BIT, false, RUR_NULLABLE);
    ExpectReplacement(*result, 8, "SEARCHABLE", SQL_INTEGER, true, RUR_NO_NULLS);
    ExpectReplacement(*result, 10, "FIXED_PREC_SCALE", SQL_BIT, false, RUR_NO_NULLS);
    ExpectReplacement(*result, 9, "UNSIGNED_ATTRIBUTE", SQL_BIT, false, RUR_NULLABLE);

    std::vector<std::string> seen;
    while (result->Move(RUR_DIR_NEXT, 0))
    {
        std::string line = Read(*result, 0);
        for (vireo_uint16 column : { 1, 6, 7, 8, 9, 10, 11 })
        {
            // DATA_TYPE and SEARCHABLE are numbers; the other five columns in the list are flags.
            const vireo_int16 type = (1 == column) ? SQL_SMALLINT : ((8 == column) ? SQL_INTEGER : SQL_BIT);
            line += " " + Read(*result, column, type);
        }
        seen.push_back(line);
    }
    // Name, DATA_TYPE, IS_NULLABLE, CASE_SENSITIVE, SEARCHABLE,
    // UNSIGNED_ATTRIBUTE, FIXED_PREC_SCALE, AUTO_UNIQUE_VALUE; by code.
    EXPECT_EQ((std::vector<std::string>{ "SMALLINT 2 <NULL> 1 3 <NULL> 0 0",
                                         "INT 3 0 1 1 0 0 0",
                                         "TINYINT 17 <NULL> 1 <NULL> 1 0 0",
                                         "UINT 19 1 1 2 1 0 0",
                                         "BIGINT 20 1 1 <NULL> <NULL> 0 0" }),
              seen);
}

TEST_F(ProviderTypesTest, ValuesReadInPartsFromAnyOffset)
{
    AutoPtr<IResult> result =
        Adapted(MDT_TYPE_INFO, { TypeRow("ABCDE", "4") }, { NoRestriction(), NoRestriction() });
    ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
    AutoPtr<SqlTypeMetadata> type(TypeFactory()->CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, ZUZ_BUFFER_OWNED));
    AutoPtr<SqlData> data = Conn().GetSqlDataFactory()->CreateNewSqlData(*type);
    EXPECT_FALSE(result->RetrieveData(0, data.Get(), 0, IResult::RETRIEVE_ALL_DATA));
    EXPECT_EQ("ABCDE", Text(*data));
    const vireo_int32 length = static_cast<vireo_int32>(data->GetLength());
    // Offsets and sizes are in bytes. Dividing the length of the five-character text by 5 gives
    // the size of one character, so the cases hold for any character width: with two bytes, the
    // length is 10 and "CDE" starts at offset 4.
    const vireo_int32 unit = length / 5;

    const struct
    {
        const char* m_name;
        vireo_int32 m_offset;
        vireo_int32 m_maxSize;
        bool m_more;
        std::string m_text;
    } cases[] = {
        { "the first two", 0, 2 * unit, true, "AB" },
        { "the rest", 2 * unit, 10 * unit, false, "CDE" },
        { "past the end", 6 * unit, 10 * unit, false, "" },
        { "the rest from an offset", 2 * unit, IResult::RETRIEVE_ALL_DATA, false, "CDE" },
        { "all from past the end", 6 * unit, IResult::RETRIEVE_ALL_DATA, false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_more, result->RetrieveData(0, data.Get(), c.m_offset, c.m_maxSize));
        EXPECT_FALSE(data->IsNull());
        EXPECT_EQ(c.m_text, Text(*data));
    }
}

TEST_F(ProviderTypesTest, ForwardOnlyCursorOfItsOwn)
{
    // Adapted is not used here because it sets the cursor type, and the first walk has to succeed
    // without that.
    Engine(MIXED_TYPES);
    AutoPtr<IResult> result = Run(MDT_TYPE_INFO, { Variant(static_cast<vireo_uint16>(129)), NoRestriction() }, true);
    // Positioned by taking the result, before any cursor type is set.
    EXPECT_EQ((std::vector<std::string>{ "VARCHAR", "LONG VARCHAR", "CHAR" }), Walk(*result, 0));
    EXPECT_FALSE(result->Move(RUR_DIR_NEXT, 0));
    // Setting the cursor type rewinds to before the first row, after the end was reached as well
    // as after CloseCursor. Between CloseCursor and the next SetCursorType, Move finds no row.
    result->SetCursorType(RUR_FORWARD_ONLY);
    ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
    result->CloseCursor();
    EXPECT_FALSE(result->Move(RUR_DIR_NEXT, 0));
    result->SetCursorType(RUR_FORWARD_ONLY);
    EXPECT_EQ((std::vector<std::string>{ "VARCHAR", "LONG VARCHAR", "CHAR" }), Walk(*result, 0));

    result->SetDataNeeded(20, true);
    // The request is kept per column: asking for 20, the last one, does not mark its neighbour.
    EXPECT_TRUE(result->GetDataNeeded(20));
    EXPECT_FALSE(result->GetDataNeeded(19));
    result->SetFetchRowsetSize(10);
    const struct
    {
        const char* m_reason;
        std::function<void()> m_action;
    } refusals[] = {
        { "RUR_DIR_NEXT == in_direction", [&] { result->Move(static_cast<RURDirection>(1), 0); } },
        { "in_cursorType == RUR_FORWARD_ONLY", [&] { result->SetCursorType(static_cast<RURCursorType>(1)); } },
        { "Should never be called!", [&] { result->MarkCell(0); } },
        { "in_column < m_dataNeeded.size()", [&] { result->SetDataNeeded(21, true); } },
    };
    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE(refusal.m_reason);
        EXPECT_NE(std::string::npos, AssertionText(refusal.m_action).find(refusal.m_reason));
    }
}

TEST_F(ProviderTypesTest, AResultWithoutTheTypeInformationColumnsIsRefused)
{
    Engine({});
    // One column is fewer than the adapter requires. The result is put together by hand so that it
    // has this shape, which the catalog run used in the other tests does not give.
    std::vector<RUROutputMetadataColumn*> columns = { MakeColumn(RUR_TYPE_NAME_COLUMN_TAG) };
    std::vector<RURMetadataFilter*> noFilters;
    AutoPtr<IResult> wrapped(new FilteredMetadataResult(NewSource({}), columns, noFilters, nullptr, false));
    ProviderTypesResultAdapter adapter(false, 0, false, false);
    // The count is checked as the adapter takes the result, before a row is read, so a result that
    // is too narrow fails here and not later on a missing column index.
    EXPECT_NE(std::string::npos,
              AssertionText([&] { adapter.TakeResult(wrapped); }).find("TYPE_INFO_COLUMN_COUNT <= count"));
}
