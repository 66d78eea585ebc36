/*
 * Checks the two catalog sources for stored procedures: one gives a row for each procedure, the
 * other a row for each parameter and result column. ProcedureStore plays the data store. The
 * metadata helper supplies the names, the source opens each named procedure through the engine and
 * reads its declarations, and Rows turns the catalog result into text, one string a row with its
 * cells split by a bar. Some tests build the source directly, to reach single cells or the failure
 * of its constructor.
 */
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IConnection.h"
#include "RUR/RURMetadataTableID.h"
#include "SQLEngine/RURExt/Metadata/RURExtProcedureColumnsMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtProceduresMetadataSource.h"
#include "SQLEngine/RURExt/RURExtMetadataIdentifier.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "Support/EncodingInfo.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Variant.h"
#include "support/TestSqlDataEngine/TestCatalogSourcesEngine.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestResultsProcedure.h"
#include "support/TestSqlDataEngine/TestScriptedMetadataHelper.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo;
using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    RURExtMetadataIdentifier ProcedureName(const char* in_catalog, const char* in_schema, const char* in_name)
    {
        // A null catalog or schema becomes an empty string, which the message about a missing
        // procedure prints as NULL. in_name gets no such check and must not be null.
        RURExtMetadataIdentifier name;
        name.m_catalog = (nullptr == in_catalog) ? vireo_wstring() : W(in_catalog);
        name.m_schema = (nullptr == in_schema) ? vireo_wstring() : W(in_schema);
        name.m_name = W(in_name);
        return name;
    }

    // The store: P1 with a return value, two parameters and result sets of
    // 3, 0 (a row count) and 2 columns; EMPTY with neither parameters nor
    // result columns; P2 without a return value, parameters numbered from 0.
    struct ProcedureStore
    {
        ProcedureStore()
        {
            SharedPtr<TestResultsProcedure> p1(new TestResultsProcedure("c", "s", "P1"));
            p1->AddParameter("ret", 0, RUR_PARAM_RETURN_VALUE, SQL_INTEGER, RUR_NULLABLE);
            p1->AddParameter("name", 1, RUR_PARAM_INPUT, SQL_VARCHAR, RUR_NULLABLE);
            p1->AddParameter("count", 2, RUR_PARAM_OUTPUT, SQL_INTEGER, RUR_NULLABLE_UNKNOWN);
            p1->AddResult({ TypedColumn("A", SQL_INTEGER), TypedColumn("B", SQL_VARCHAR), TypedColumn("C", SQL_FLOAT) });
            // This result lies between two that have columns, which shows that it adds no row and
            // that numbering starts over: C is 3, then D is 1.
            p1->AddResult({}, true);
            p1->AddResult({ TypedColumn("D", SQL_TYPE_DATE), TypedColumn("E", SQL_DOUBLE) });
            SharedPtr<TestResultsProcedure> empty(new TestResultsProcedure("c", "s", "EMPTY"));
            empty->AddResult({}, true);
            SharedPtr<TestResultsProcedure> p2(new TestResultsProcedure("c", "s", "P2"));
            // Declared from 0 without a return value, these are reported at positions 1, 2 and 3.
            // In P1 the 0 belongs to the return value, and name stays at 1.
            p2->AddParameter("x", 0, RUR_PARAM_INPUT, SQL_INTEGER, RUR_NO_NULLS);
            p2->AddParameter("y", 1, RUR_PARAM_INPUT_OUTPUT, SQL_INTEGER);
            p2->AddParameter("z", 2, RUR_PARAM_INPUT, SQL_INTEGER);
            m_engine.AddProcedure(SharedPtr<RURExtProcedure>(p1.Get()));
            m_engine.AddProcedure(SharedPtr<RURExtProcedure>(empty.Get()));
            m_engine.AddProcedure(SharedPtr<RURExtProcedure>(p2.Get()));
            m_names = { ProcedureName("c", "s", "P1"), ProcedureName("c", "s", "EMPTY"),
                        ProcedureName("c", "s", "P2") };
            // Two names for VARCHAR (the first wins); none for FLOAT.
            m_engine.TypeInfoRows() = { { "INTEGER", SQL_INTEGER }, { "VARCHAR", SQL_VARCHAR },
                                        { "Varchar2", SQL_VARCHAR }, { "DATE", SQL_TYPE_DATE },
                                        { "DOUBLE", SQL_DOUBLE } };
            // The callbacks capture this, so the store must not be copied or moved. Helper() runs
            // each time a source is made, so a test can change m_names after construction and
            // still have it take effect.
            m_engine.OfferSource(MDT_PROCEDURES, [this](const RURRestrictionMap& in_restrictions) {
                return AutoPtr<RURMetadataSource>(
                    new RURExtProceduresMetadataSource(in_restrictions, Helper(), &m_engine));
            });
            m_engine.OfferSource(MDT_PROCEDURE_COLUMNS, [this](const RURRestrictionMap& in_restrictions) {
                return AutoPtr<RURMetadataSource>(
                    new RURExtProcedureColumnsMetadataSource(in_restrictions, Helper(), &m_engine));
            });
        }

        AutoPtr<RURExtMetadataHelper> Helper() const
        {
            return AutoPtr<RURExtMetadataHelper>(
                new TestScriptedMetadataHelper(std::vector<RURExtMetadataIdentifier>(), m_names));
        }

        std::vector<std::string> Rows(RURMetadataTableID in_tableID, const std::vector<std::string>& in_columns)
        {
            // The call takes one argument for each restriction: catalog, schema and procedure
            // name, plus the column name for the columns catalog.
            const size_t count = (MDT_PROCEDURES == in_tableID) ? 3 : 4;
            AutoPtr<IResult> result = m_engine.MakeNewMetadataResult(
                in_tableID, std::vector<Variant>(count, Variant(vireo_wstring())), W("\\"), W("\""), false);
            return CatalogRows(m_engine, *result, in_columns);
        }

        TestCatalogSourcesEngine m_engine;
        // Names the helper reports as existing. Each has to match a procedure added to the engine,
        // or opening it fails the whole catalog call.
        std::vector<RURExtMetadataIdentifier> m_names;
    };

    // The application's C encodings, as the ODBC layer reports them.
    struct ProcedureOdbcContext : IConnection::OdbcContext
    {
        // One encoding answers for both character types, so the result does not depend on which of
        // the two the source asks for.
        explicit ProcedureOdbcContext(EncodingType in_encoding) : m_encoding(in_encoding) {}
        EncodingType GetSqlCCharEncoding() const override { return m_encoding; }
        EncodingType GetSqlCWCharEncoding() const override { return m_encoding; }
        EncodingType m_encoding;
    };

    std::string StandardName(vireo_int16 in_sqlType)
    {
        return SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType).GetAsUTF8();
    }
}

TEST(RURExtProcedureSourcesTest, ProceduresTellTheirType)
{
    ProcedureStore store;
    // PROCEDURE_TYPE is 2 for P1, the only one declared with a return value, and 1 for the others.
    // The three counts read -1 throughout, even though P1 declares its parameters and results.
    EXPECT_EQ((std::vector<std::string>{ "c|s|P1|-1|-1|-1|-|2", "c|s|EMPTY|-1|-1|-1|-|1", "c|s|P2|-1|-1|-1|-|1" }),
              store.Rows(MDT_PROCEDURES, { "PROCEDURE_CAT", "PROCEDURE_SCHEM", "PROCEDURE_NAME", "NUM_INPUT_PARAMS",
                                           "NUM_OUTPUT_PARAMS", "NUM_RESULT_SETS", "REMARKS", "PROCEDURE_TYPE" }));
}

// Parameters first, then the columns of each result set that has columns;
// a procedure with neither adds no row.
TEST(RURExtProcedureSourcesTest, ProcedureColumnsListParametersThenResultColumns)
{
    ProcedureStore store;
    const std::vector<std::string> rows =
        store.Rows(MDT_PROCEDURE_COLUMNS, { "PROCEDURE_NAME", "COLUMN_NAME", "COLUMN_TYPE", "ORDINAL_POSITION",
                                            "NULLABLE", "IS_NULLABLE", "DATA_TYPE", "TYPE_NAME" });
    // COLUMN_TYPE reads 1 input, 2 input and output, 3 result column, 4 output, 5 return value.
    // The return value is reported as not nullable although it is declared nullable, and unknown
    // nullability gives 2 with an empty IS_NULLABLE. C has no type information row, so its name is
    // the library's standard one.
    const std::vector<std::string> expected = {
        "P1|ret|5|0|0|NO|4|INTEGER",
        "P1|name|1|1|1|YES|12|VARCHAR",
        "P1|count|4|2|2||4|INTEGER",
        "P1|A|3|1|1|YES|4|INTEGER",
        "P1|B|3|2|1|YES|12|VARCHAR",
        "P1|C|3|3|1|YES|6|" + StandardName(SQL_FLOAT),
        "P1|D|3|1|1|YES|91|DATE",
        "P1|E|3|2|1|YES|8|DOUBLE",
        "P2|x|1|1|0|NO|4|INTEGER",
        "P2|y|2|2|1|YES|4|INTEGER",
        "P2|z|1|3|1|YES|4|INTEGER",
    };
    EXPECT_EQ(expected, rows);
}

// The values that set this source apart from the columns source: NULL
// DECIMAL_DIGITS and NUM_PREC_RADIX for integers, UNSIGNED_ATTRIBUTE from
// the metadata's numeric flags (NULL for VARCHAR), and the result-set flag.
TEST(RURExtProcedureSourcesTest, IntegerParameterBesideIntegerColumn)
{
    ProcedureStore store;
    RURRestrictionMap restrictions;
    // The restriction is in lower case and still selects P1: its three parameters and five result
    // columns make the 8 rows counted below. Unrestricted there would be 11.
    restrictions[RUR_PROCEDURE_NAME_COLUMN_TAG] = W("p1");
    RURExtProcedureColumnsMetadataSource source(restrictions, store.Helper(), &store.m_engine);
    // Reads one cell of the current row as a small integer, so it suits only columns of that type.
    // NULL is tested before the buffer is read.
    const auto cell = [&](RUROutputMetadataColumnTag in_tag) {
        AutoPtr<SqlTypeMetadata> metadata(
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(SQL_SMALLINT, false,
                                                                                              ZUZ_BUFFER_OWNED));
        AutoPtr<SqlData> data = store.m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*metadata);
        source.GetMetadata(in_tag, data.Get(), 0, -1);
        return data->IsNull() ? std::string("-")
                              : std::to_string(*static_cast<const vireo_int16*>(data->GetBuffer()));
    };
    std::map<std::string, std::string> seen;
    // The source starts before its first row, so Move is called before the first read and its
    // false ends the loop.
    for (int row = 0; source.Move(RUR_DIR_NEXT, 0); ++row)
    {
        seen[std::to_string(row)] = cell(RUR_DECIMAL_DIGITS_COLUMN_TAG) + "|" + cell(RUR_UNSIGNED_ATTRIBUTE_COLUMN_TAG) +
                                    "|" + cell(RUR_IS_RESULT_SET_COLUMN_COLUMN_TAG);
    }
    ASSERT_EQ(8u, seen.size());
    EXPECT_EQ("-|0|0", seen["0"]);  // the INTEGER return value
    EXPECT_EQ("-|-|0", seen["1"]);  // the VARCHAR parameter
    EXPECT_EQ("-|0|1", seen["3"]);  // the INTEGER column A
    EXPECT_EQ("-|-|1", seen["4"]);  // the VARCHAR column B
}

// The nested type-information result is closed when reading it fails, and
// the error passes on.
TEST(RURExtProcedureSourcesTest, FailingTypeInformationIsClosed)
{
    ProcedureStore store;
    store.m_engine.FailTypeInfoOnceAtRow(2);
    // Type information is read in the constructor, so the error leaves the constructor. The
    // destructor of an object that was never completed does not run, so the close counted below
    // cannot be left to it.
    EXPECT_THROW(RURExtProcedureColumnsMetadataSource(RURRestrictionMap(), store.Helper(), &store.m_engine),
                 std::runtime_error);
    EXPECT_EQ(1, store.m_engine.GetTypeInfoReads());
    EXPECT_EQ(1, store.m_engine.GetTypeInfoCloses());
}

// A procedure the helper names but the store cannot open: the names are
// escaped in the message, NULL unquoted.
TEST(RURExtProcedureSourcesTest, MissingProcedureNamesItEscaped)
{
    ProcedureStore store;
    store.m_names = { ProcedureName("a\"b\\", nullptr, "gone") };
    for (const RURMetadataTableID id : { MDT_PROCEDURES, MDT_PROCEDURE_COLUMNS })
    {
        SCOPED_TRACE(id);
        try
        {
            store.Rows(id, { "PROCEDURE_NAME" });
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const std::runtime_error& e)
        {
            const std::string message = e.what();
            EXPECT_NE(std::string::npos,
                      message.find("Vireo::RURExt::RURExtSqlDataEngine::OpenProcedure(\"a\\\"b\\\\\", NULL, \"gone\") "
                                   "returned NULL, even though that Catalog/Schema/ProcedureName was returned from "
                                   "the metadata helper!"))
                << message;
        }
    }
}

// The catalog calls as a driver makes them: the engine's default sources
// over the store's helper, the RUR layer's filtering result and the
// engine's sort into the catalog function's order.
TEST(RURExtProcedureSourcesTest, CatalogCallsThroughTheEnginePipeline)
{
    ProcedureStore store;
    store.m_engine.SortCatalogResults(true);
    // The names are given as P2, P1, EMPTY and come back as EMPTY, P1, P2, so the order is the
    // work of the engine's sort.
    store.m_engine.NameCatalogObjects({}, { ProcedureName("c", "s", "P2"), ProcedureName("c", "s", "P1"),
                                            ProcedureName("c", "s", "EMPTY") });
    const auto call = [&](RURMetadataTableID in_id, const std::vector<Variant>& in_arguments,
                          const std::vector<std::string>& in_columns) {
        AutoPtr<IResult> result = store.m_engine.MakeNewMetadataResult(in_id, in_arguments, W("\\"), W("\""), false);
        return CatalogRows(store.m_engine, *result, in_columns);
    };
    EXPECT_EQ((std::vector<std::string>{ "EMPTY|1", "P1|2", "P2|1" }),
              call(MDT_PROCEDURES, { Variant(W("c")), Variant(W("s")), Variant(W("%")) },
                   { "PROCEDURE_NAME", "PROCEDURE_TYPE" }));
    // The procedure argument picks out P2, and the percent sign for the column lets all three
    // parameters through.
    EXPECT_EQ((std::vector<std::string>{ "P2|x|1", "P2|y|2", "P2|z|3" }),
              call(MDT_PROCEDURE_COLUMNS, { Variant(W("c")), Variant(W("s")), Variant(W("P2")), Variant(W("%")) },
                   { "PROCEDURE_NAME", "COLUMN_NAME", "ORDINAL_POSITION" }));
}

// BUFFER_LENGTH of a character column counts the application's bytes per
// code point; other types give their octet length.
TEST(RURExtProcedureSourcesTest, BufferLengthFollowsTheApplicationEncoding)
{
    // B is 10 characters long. UTF-8 is counted with 4 bytes each, giving 40, and Latin-1 with 1,
    // giving 10. An invalid encoding has no byte width, and the result is -4 in place of a
    // product.
    const struct
    {
        EncodingType m_encoding;
        const char* m_varchar;
    } rows[] = { { ENC_UTF8, "B|40|10" }, { ENC_LATIN1, "B|10|10" }, { ENC_INVALID, "B|-4|10" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_varchar);
        ProcedureStore store;
        // Set before Rows is called, since the source is made there, and kept alive until the pass
        // ends.
        ProcedureOdbcContext context(row.m_encoding);
        store.m_engine.GetConnection().SetDataAccessApiContext(context);
        const std::vector<std::string> found = store.Rows(
            MDT_PROCEDURE_COLUMNS, { "COLUMN_NAME", "BUFFER_LENGTH", "CHAR_OCTET_LENGTH" });
        // P1's three parameters fill rows 0 to 2, so A is row 3 and B row 4.
        ASSERT_LE(5u, found.size());
        EXPECT_EQ("A|4|-", found[3]);
        EXPECT_EQ(row.m_varchar, found[4]);
    }
}
