// SQLGetTypeInfo through the RUR catalog layer and the Vozoro data engine,
// and what the catalog sources refuse.

#include "Vozoro/TQCatalogFixture.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>


#include "RUR/BadColumnException.h"
#include "RUR/RURMetadataSource.h"
#include "Vozoro/TQSchemaOnlyMetadataSource.h"
#include "Vozoro/TQTablesMetadataSource.h"
#include "Vozoro/TQTypeInfoMetadataSource.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using Vireo::Vozoro::TQSchemaOnlyMetadataSource;
using Vireo::Vozoro::TQTablesMetadataSource;
using Vireo::Vozoro::TQTypeInfoMetadataSource;

namespace
{
    // Has to equal the text that Rows prints for a NULL cell, since expected and actual rows are
    // compared as whole strings.
    const std::string N = "<NULL>";

    // One expected row in result order; the local name equals the name.
    std::string TypeRow(const std::string& in_name, int in_type, int in_size, const std::string& in_prefix,
                        const std::string& in_suffix, const std::string& in_params, int in_caseSensitive,
                        int in_searchable, const std::string& in_unsigned, const std::string& in_minimumScale,
                        const std::string& in_maximumScale, int in_verboseType, const std::string& in_subcode,
                        const std::string& in_radix, int in_userType)
    {
        // Joins the 19 columns of the ODBC result and a last one with the user type code. The
        // fixed cells say that the type is nullable (1) and has no fixed precision and scale (0);
        // the auto-unique value and the interval precision are NULL. The row for bigint begins
        // bigint|-5|19.
        return in_name + "|" + std::to_string(in_type) + "|" + std::to_string(in_size) + "|" + in_prefix + "|" +
               in_suffix + "|" + in_params + "|1|" + std::to_string(in_caseSensitive) + "|" +
               std::to_string(in_searchable) + "|" + in_unsigned + "|0|" + N + "|" + in_name + "|" + in_minimumScale +
               "|" + in_maximumScale + "|" + std::to_string(in_verboseType) + "|" + in_subcode + "|" + in_radix + "|" +
               N + "|" + std::to_string(in_userType);
    }

    // The DATA_TYPE cell of an expected row.
    int DataType(const std::string& in_row)
    {
        // The code stands between the first and the second bar. In bigint|-5|19 the number starts
        // at 7 and the next bar is at 9, so the two characters -5 are converted. A row without a
        // number there would make stoi throw.
        const std::size_t start = in_row.find('|') + 1;
        return std::stoi(in_row.substr(start, in_row.find('|', start) - start));
    }

    // The longest statement the service starts (SQL_MAX_STATEMENT_LEN), which
    // holds the longest text a parameter sends, and half as many bytes.
    const int LONGEST_TEXT = 262144;
    // A byte takes two hex digits in an X'' literal, so 262144 characters hold 262144 / 2 = 131072
    // bytes.
    const int LONGEST_BINARY = 131072;

    // The rows of one ODBC version: dates and time stamps under its codes only.
    std::vector<std::string> AllTypeRows(int in_stringLength, int in_complexLength, bool in_odbc2 = false)
    {
        // ODBC 2 uses 9 and 11 for date and time stamp where ODBC 3 uses 91 and 93. Only the
        // DATA_TYPE cell follows them; the verbose type stays 9 in both, with 1 or 3 as its
        // subcode.
        const int date = in_odbc2 ? 9 : 91;
        const int timestamp = in_odbc2 ? 11 : 93;
        // The order here matters only among rows of equal DATA_TYPE, which the sort leaves alone:
        // float has to stand before real, as both are 7.
        std::vector<std::string> rows = {
            TypeRow("boolean", -7, 1, N, N, N, 0, 2, N, N, N, -7, N, N, 0),
            TypeRow("tinyint", -6, 3, N, N, N, 0, 2, "0", "0", "0", -6, N, "10", 0),
            TypeRow("smallint", 5, 5, N, N, N, 0, 2, "0", "0", "0", 5, N, "10", 0),
            TypeRow("integer", 4, 10, N, N, N, 0, 2, "0", "0", "0", 4, N, "10", 0),
            TypeRow("bigint", -5, 19, N, N, N, 0, 2, "0", "0", "0", -5, N, "10", 0),
            TypeRow("float", 7, 24, N, N, N, 0, 2, "0", N, N, 7, N, "2", 0),
            TypeRow("real", 7, 24, N, N, N, 0, 2, "0", N, N, 7, N, "2", 0),
            TypeRow("double", 8, 53, N, N, N, 0, 2, "0", N, N, 8, N, "2", 0),
            TypeRow("decimal", 3, 38, N, N, "precision,scale", 0, 2, "0", "0", "38", 3, N, "10", 0),
            TypeRow("date", date, 10, "DATE '", "'", N, 0, 2, N, N, N, 9, "1", N, 0),
            TypeRow("timestamp", timestamp, 23, "TIMESTAMP '", "'", N, 0, 2, N, "3", "3", 9, "3", N, 0),
            TypeRow("varbinary", -3, LONGEST_BINARY, "X'", "'", N, 0, 2, N, N, N, -3, N, N, 0),
            TypeRow("char", 1, LONGEST_TEXT, "'", "'", "length", 1, 3, N, N, N, 1, N, N, 0),
            TypeRow("char", -8, LONGEST_TEXT, "'", "'", "length", 1, 3, N, N, N, -8, N, N, 0),
        };
        // Plain and wide character types get the same five rows each, with varchar first as the
        // closest mapping. The sizes of string and of the complex types come from the connection's
        // settings and are not limits of the service.
        for (int type : { 12, -9 })
        {
            rows.push_back(TypeRow("varchar", type, LONGEST_TEXT, "'", "'", "max length", 1, 3, N, N, N, type, N, N, 0));
            rows.push_back(
                TypeRow("string", type, in_stringLength, "'", "'", N, 1, 3, N, N, N, type, N, N, 16384));
            // Starts again for each type code, so array, map and struct are 16385, 16386 and 16387
            // under both 12 and -9.
            int userType = 16385;
            for (const char* name : { "array", "map", "struct" })
            {
                rows.push_back(
                    TypeRow(name, type, in_complexLength, "'", "'", N, 1, 3, N, N, N, type, N, N, userType++));
            }
        }
        // ODBC's order: by DATA_TYPE, the rows of one type as listed above
        // (the closest mapping first).
        std::stable_sort(rows.begin(), rows.end(), [](const std::string& in_left, const std::string& in_right) {
            // Compares numbers, as text order would put 12 before 3. A sort that is not stable
            // could swap float and real.
            return DataType(in_left) < DataType(in_right);
        });
        return rows;
    }

    // The rows of one DATA_TYPE among all.
    std::vector<std::string> RowsOfType(const std::vector<std::string>& in_all, int in_type)
    {
        std::vector<std::string> rows;
        std::copy_if(in_all.begin(), in_all.end(), std::back_inserter(rows),
                     [in_type](const std::string& in_row) { return DataType(in_row) == in_type; });
        return rows;
    }

    class TQTypeInfoTest : public VozoroTestHelpers::CatalogTest
    {
    protected:
        void SetUp() override
        {
            CatalogTest::SetUp();
            // The two lengths differ from each other, so a mixed-up column size shows. The tests
            // pass the same 1000 and 2000 to AllTypeRows and must change with them.
            ASSERT_EQ("", Connect({ { "MetadataRetrievalMethod", "Glue" },
                                    { "ConnectionTest", "0" },
                                    { "StringColumnLength", "1000" },
                                    { "ComplexTypeColumnLength", "2000" } }));
        }

        AutoPtr<IResult> TypeInfo(vireo_int16 in_type)
        {
            return Catalog(MDT_TYPE_INFO, { Variant(in_type) });
        }

        // As a connect in an environment of that version sets it.
        void SetOdbcVersion(vireo_int32 in_version)
        {
            m_harness->m_environment->SetProperty(RUR_ENV_ODBC_VERSION,
                                                  AttributeData::MakeNewInt32AttributeData(in_version));
            // The connection already exists when a test calls this, so the driver's own flag has
            // to be set along with the environment property; with one alone, the two would stand
            // for different versions.
            m_harness->Settings().m_odbc2Behaviour = (2 == in_version);
        }
    };

    TEST_F(TQTypeInfoTest, AllTypesInOdbcOrderWithEveryColumn)
    {
        AutoPtr<IResult> result = TypeInfo(SQL_ALL_TYPES);
        EXPECT_EQ(AllTypeRows(1000, 2000), Rows(*result));
        SetOdbcVersion(2);
        result = TypeInfo(SQL_ALL_TYPES);
        EXPECT_EQ(AllTypeRows(1000, 2000, true), Rows(*result));
        EXPECT_TRUE(Requests().empty()) << "the table is the driver's own";
    }

    TEST_F(TQTypeInfoTest, OneTypeGivesItsRowsOnly)
    {
        const std::vector<std::string> all = AllTypeRows(1000, 2000);
        // A type that is not in the table, such as 2, -1 or -4, gives an empty result and no
        // error.
        const struct
        {
            vireo_int16 m_type;
            std::size_t m_count;
        } cases[] = { { 12, 5 }, { -9, 5 }, { -7, 1 }, { 3, 1 }, { 7, 2 }, { 91, 1 }, { 2, 0 }, { -1, 0 }, { -4, 0 } };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_type);
            AutoPtr<IResult> result = TypeInfo(c.m_type);
            const std::vector<std::string> rows = Rows(*result);
            EXPECT_EQ(RowsOfType(all, c.m_type), rows);
            // This count is written by hand and does not come from AllTypeRows, so an expected
            // list that is empty by mistake cannot pass.
            EXPECT_EQ(c.m_count, rows.size());
        }
    }

    TEST_F(TQTypeInfoTest, DateFollowsTheApplicationsOdbcVersion)
    {
        // The code asked for may be of either version, but the answer carries that of the
        // application: version 3 asking for 9 gets 91, and version 2 asking for 91 gets 9.
        const struct
        {
            vireo_int32 m_version;
            vireo_int16 m_asked;
            const char* m_name;
            const char* m_dataType;
        } cases[] = { { 3, 9, "date", "91" },       { 3, 91, "date", "91" }, { 3, 11, "timestamp", "93" },
                      { 2, 91, "date", "9" },       { 2, 9, "date", "9" },   { 2, 93, "timestamp", "11" } };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.m_version) + " asks " + std::to_string(c.m_asked));
            SetOdbcVersion(c.m_version);
            AutoPtr<IResult> result = TypeInfo(c.m_asked);
            EXPECT_EQ((std::vector<std::string>{ c.m_name }), Column(*result, 0));
            // A new result is asked for, so the second column is read from the first row too.
            result = TypeInfo(c.m_asked);
            EXPECT_EQ((std::vector<std::string>{ c.m_dataType }), Column(*result, 1));
        }
    }

    TEST_F(TQTypeInfoTest, ClosingTheCursorReadsFromTheFirstRowAgain)
    {
        AutoPtr<IResult> result = TypeInfo(SQL_ALL_TYPES);
        ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
        ASSERT_TRUE(result->Move(RUR_DIR_NEXT, 0));
        // The rows of -9 sort first, varchar and then string, so the second move stands on string.
        EXPECT_EQ("string", Cell(*result, 0));
        // Closing after two moves must bring those two rows back as well.
        result->CloseCursor();
        EXPECT_EQ(AllTypeRows(1000, 2000), Rows(*result));
    }

    TEST_F(TQTypeInfoTest, SourcesReadForwardOnlyAndRefuseColumnsTheyDoNotHave)
    {
        RURRestrictionMap restrictions;
        TQTypeInfoMetadataSource types(restrictions, nullptr, m_harness->Settings());
        m_statement.reset(m_harness->m_connection->CreateStatement());
        Vireo::Vozoro::TQClient& client = *m_harness->m_connection->GetClient();
        TQTablesMetadataSource tables(m_statement.get(), restrictions, client, vireo_wstring(L""));
        TQSchemaOnlyMetadataSource schemas(m_statement.get(), restrictions, client);
        for (RURMetadataSource* source : std::vector<RURMetadataSource*>{ &types, &tables, &schemas })
        {
            try
            {
                source->Move(static_cast<RURDirection>(1), 0);
                ADD_FAILURE() << "moved backwards";
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ("HY000", std::string(SQLState(e.GetStateKey()).c_str()));
                EXPECT_EQ("TQResultSetTraverseDirNotSupported", e.GetMessageKeyOrText().GetAsUTF8());
            }
        }
        // Without the filters handed down the tables source has no rows, however often asked.
        EXPECT_FALSE(tables.Move(RUR_DIR_NEXT, 0));
        EXPECT_FALSE(tables.Move(RUR_DIR_NEXT, 0));

        // The refused backward move above has used up no row: the first forward move still finds
        // the single schema.
        ASSERT_TRUE(schemas.Move(RUR_DIR_NEXT, 0));
        AutoPtr<SqlTypeMetadata> type(m_metadataFactory.CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, ZUZ_BUFFER_OWNED));
        AutoPtr<SqlData> cell = m_dataFactory.CreateNewSqlData(*type);
        for (const RUROutputMetadataColumnTag tag : { RUR_CATALOG_COLUMN_TAG, RUR_TABLE_NAME_COLUMN_TAG })
        {
            try
            {
                schemas.GetMetadata(tag, cell.Get(), 0, IResult::RETRIEVE_ALL_DATA);
                ADD_FAILURE() << "answered tag " << tag;
            }
            catch (const BadColumnException& e)
            {
                EXPECT_EQ("InvalidColumnNum", e.GetMessageKeyOrText().GetAsUTF8());
                // Has to stop the test when the list is empty, because the next line reads its
                // first entry.
                ASSERT_EQ(1U, e.GetMessageParams().size());
                EXPECT_EQ(std::to_string(tag), e.GetMessageParams()[0].GetAsUTF8());
            }
        }
        // The refusals leave source and cell usable: the schema column of the same row can still
        // be read.
        schemas.GetMetadata(RUR_SCHEMA_COLUMN_TAG, cell.Get(), 0, IResult::RETRIEVE_ALL_DATA);
        EXPECT_EQ("default", vireo_wstring(*cell).GetAsUTF8());
        EXPECT_FALSE(schemas.Move(RUR_DIR_NEXT, 0));
        schemas.CloseCursor();
        // Unlike the type table, which starts over after CloseCursor, this source stays at its
        // end.
        EXPECT_FALSE(schemas.Move(RUR_DIR_NEXT, 0)) << "closing does not rewind";
    }
}
