/*
 * Runs a scripted subclass of RURExtTypeInfoMetadataSource and compares the type rows it yields.
 * TypeInfoRowsOf offers that source to a test engine, asks for the type information and returns
 * the rows as text, so most tests supply a script and check strings. The source walks 36 standard
 * types first and passes each to AdjustTypeInfo, whose answer drops the type, keeps it or offers
 * it again; the user types follow without being passed there. The last test calls the source
 * directly to reach its errors and its closed state.
 */
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include "RUR/BadColumnException.h"
#include "RUR/RURException.h"
#include "RUR/RURMetadataTableID.h"
#include "SQLEngine/RURExt/Metadata/RURExtTypeInfoMetadataSource.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "Support/InvalidOperationException.h"
#include "Support/Variant.h"
#include "support/TestSqlDataEngine/TestCatalogSourcesEngine.h"

using namespace Vireo;
using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // A store's type information: AdjustTypeInfo answers from the script
    // (called with the record and the number of the call, from 0); each user
    // data type becomes a row named after it.
    class TypeInfoScriptedSource : public RURExtTypeInfoMetadataSource
    {
    public:
        // The answer steers the walk: 0 drops the record, 1 emits it and moves on, and a value
        // such as 2 emits it and offers it once more.
        typedef std::function<vireo_uint32(SqlTypeInfo&, int)> Script;

        TypeInfoScriptedSource(const RURRestrictionMap& in_restrictions, bool in_odbc3, const Script& in_script,
                               bool in_describesUserTypes = true) :
            RURExtTypeInfoMetadataSource(in_restrictions, in_odbc3),
            m_script(in_script),
            m_describesUserTypes(in_describesUserTypes)
        {
        }

        // Holds the type's name at each offer, so a type offered twice appears twice. User types
        // do not show up here.
        std::vector<std::string> m_namesSeen;

    protected:
        vireo_uint32 AdjustTypeInfo(SqlTypeInfo& io_info) override
        {
            // Recorded before the script runs, because the script may rename the record.
            m_namesSeen.push_back(io_info.m_typeName.GetAsUTF8());
            // The first offer gets number 0. A repeated offer takes a number too, so call numbers
            // match positions in STANDARD_ORDER only while nothing is repeated.
            return m_script(io_info, m_calls++);
        }

        void InitializeUserDataType(vireo_uint16 in_userDataType, SqlTypeInfo& io_info) override
        {
            if (!m_describesUserTypes)
            {
                // The base version refuses by throwing, so control does not reach the assignments
                // below in this case.
                RURExtTypeInfoMetadataSource::InitializeUserDataType(in_userDataType, io_info);
            }
            // Just three fields are set after the reset, so the other columns of a user row show
            // what the reset leaves, such as column size 1 in the USER301 row.
            ResetType(io_info);
            io_info.m_sqlType = SQL_VARCHAR;
            io_info.m_userDataType = in_userDataType;
            io_info.m_typeName = vireo_wstring(("USER" + std::to_string(in_userDataType)).c_str());
        }

    private:
        Script m_script;
        bool m_describesUserTypes;
        int m_calls = 0;
    };

    // ODBC type codes in the order the source yields them, so an index into this list is also a
    // row number while no type is dropped or repeated. Positions 9 to 21 hold the 13 interval
    // codes, and 28 to 30 the date, time and timestamp codes in their ODBC 3 form.
    const std::vector<vireo_int16> STANDARD_ORDER = {
        1, -5, -2, -7, 3, 8, 6, -11, 4, 103, 108, 109, 110, 104, 111, 112, 105, 113,
        102, 106, 101, 107, -1, -4, 2, 7, 5, -6, 91, 92, 93, -3, 12, -8, -10, -9,
    };

    // The spot strings below list their fields in this order, so both must change together. The
    // interval check also needs the last two columns to stay last, as it compares the final four
    // characters of a row.
    const std::vector<std::string> SPOT_COLUMNS = {
        "TYPE_NAME", "LOCAL_TYPE_NAME", "DATA_TYPE",     "COLUMN_SIZE",   "LITERAL_PREFIX", "LITERAL_SUFFIX",
        "CREATE_PARAMS", "CASE_SENSITIVE", "SEARCHABLE",   "MINIMUM_SCALE",  "MAXIMUM_SCALE",
        "NUM_PREC_RADIX", "SQL_DATA_TYPE", "INTERVAL_PRECISION",
    };

    // The rows of the type information (all types asked for), the named
    // columns joined by "|", read through the filtering result.
    std::vector<std::string> TypeInfoRowsOf(bool in_odbc3, const TypeInfoScriptedSource::Script& in_script,
                                            const std::vector<std::string>& in_columns,
                                            std::vector<std::string>* out_namesSeen = nullptr)
    {
        TestCatalogSourcesEngine engine;
        TypeInfoScriptedSource* made = nullptr;
        engine.OfferSource(MDT_TYPE_INFO, [&](const RURRestrictionMap& in_restrictions) {
            AutoPtr<TypeInfoScriptedSource> source(new TypeInfoScriptedSource(in_restrictions, in_odbc3, in_script));
            // 301 goes in before 300 so that the rows show the order of adding and not a numeric
            // sort.
            source->AddUserDataType(301);
            source->AddUserDataType(300);
            made = source.Get();
            return AutoPtr<RURMetadataSource>(source.Relinquish());
        });
        AutoPtr<IResult> result = engine.MakeNewMetadataResult(
            MDT_TYPE_INFO, std::vector<Variant>{ Variant(static_cast<vireo_int16>(0)) }, W("\\"), W("\""), false);
        std::vector<std::string> rows = CatalogRows(engine, *result, in_columns);
        // The names are copied after the rows have been read, when the walk is complete, and
        // before result goes out of scope, since made is a plain pointer that does not keep the
        // source alive.
        if (nullptr != out_namesSeen)
        {
            *out_namesSeen = made->m_namesSeen;
        }
        return rows;
    }

    vireo_int16 DateTimeCode(vireo_int16 in_odbc3Code, bool in_odbc3)
    {
        // The ODBC 3 codes lie 82 above their ODBC 2 counterparts: 91 becomes 9, 92 becomes 10 and
        // 93 becomes 11. Other codes must not be passed here.
        return in_odbc3 ? in_odbc3Code : static_cast<vireo_int16>(in_odbc3Code - 82);
    }
}

// Every standard type in order with its standard values, then the user
// types in the order added; spot rows from the standard table, under both
// date-time codes.
TEST(RURExtTypeInfoMetadataSourceTest, AllStandardTypesThenUserTypes)
{
    for (const bool odbc3 : { true, false })
    {
        SCOPED_TRACE(odbc3 ? "ODBC 3 codes" : "ODBC 2 codes");
        const std::vector<std::string> rows =
            TypeInfoRowsOf(odbc3, [](SqlTypeInfo&, int) { return 1u; }, { "DATA_TYPE" });
        std::vector<std::string> expected;
        for (vireo_int16 code : STANDARD_ORDER)
        {
            const bool dateTime = (91 <= code) && (code <= 93);
            expected.push_back(std::to_string(dateTime ? DateTimeCode(code, odbc3) : code));
        }
        expected.push_back("12");
        expected.push_back("12");
        EXPECT_EQ(expected, rows);

        const std::vector<std::string> spots = TypeInfoRowsOf(odbc3, [](SqlTypeInfo&, int) { return 1u; },
                                                              SPOT_COLUMNS);
        // 36 standard rows and two user rows; a wrong count stops here because the checks below
        // index up to row 36.
        ASSERT_EQ(38u, spots.size());
        // Name and DATA_TYPE change with the ODBC version, while SQL_DATA_TYPE stays 9 for these
        // three rows under both.
        const std::string date = odbc3 ? "TYPE_DATE|TYPE_DATE|91" : "DATE|DATE|9";
        const std::string time = odbc3 ? "TYPE_TIME|TYPE_TIME|92" : "TIME|TIME|10";
        const std::string timestamp = odbc3 ? "TYPE_TIMESTAMP|TYPE_TIMESTAMP|93" : "TIMESTAMP|TIMESTAMP|11";
        const std::map<size_t, std::string> spotRows = {
            { 0, "CHAR|CHAR|1|255|'|'|LENGTH|1|3|-|-|-|1|-" },
            { 3, "BIT|BIT|-7|1|-|-|-|0|2|0|0|-|-7|-" },
            { 4, "DECIMAL|DECIMAL|3|38|-|-|precision,scale|0|2|0|38|10|3|-" },
            { 6, "FLOAT|FLOAT|6|53|-|-|-|0|2|-|-|2|6|-" },
            { 8, "INTEGER|SINTEGER|4|10|-|-|-|0|2|0|0|10|4|-" },
            { 12, "INTERVAL_DAY_TO_SECOND|INTERVAL_DAY_TO_SECOND|110|18|-|-|-|0|2|-|-|-|10|2" },
            { 20, "INTERVAL_YEAR|INTERVAL_YEAR|101|2|-|-|-|0|2|-|-|-|10|2" },
            { 23, "LONGVARBINARY|LONGVARBINARY|-4|2147483647|0x|-|LENGTH|0|0|-|-|-|-4|-" },
            { 28, date + "|10|'|'|-|0|3|-|-|-|9|-" },
            { 29, time + "|8|'|'|-|0|3|0|0|-|9|-" },
            { 30, timestamp + "|29|'|'|-|0|3|0|0|-|9|-" },
            { 32, "VARCHAR|VARCHAR|12|510|'|'|max length|1|3|-|-|-|12|-" },
            { 36, "USER301|-|12|1|-|-|-|0|3|-|-|-|12|-" },
        };
        for (const auto& spot : spotRows)
        {
            SCOPED_TRACE(spot.first);
            EXPECT_EQ(spot.second, spots[spot.first]);
        }
        // Every interval is a verbose type 10 with leading precision 2.
        for (size_t i = 9; i <= 21; ++i)
        {
            EXPECT_EQ("10|2", spots[i].substr(spots[i].size() - 4)) << spots[i];
        }
    }
}

// A dropped type gives no row; the user types follow even when the last
// standard types are all dropped.
TEST(RURExtTypeInfoMetadataSourceTest, DroppedTypesStillLeadToUserTypes)
{
    // Calls 0 to 30 keep their types and calls 31 to 35 drop the last five, leaving 31 standard
    // rows. The script would answer 0 for the user types as well, so their two rows also show that
    // they bypass it.
    const std::vector<std::string> rows = TypeInfoRowsOf(
        true, [](SqlTypeInfo&, int in_call) { return (in_call >= 31) ? 0u : 1u; }, { "TYPE_NAME" });
    ASSERT_EQ(33u, rows.size());
    EXPECT_EQ("TYPE_TIMESTAMP", rows[30]);
    EXPECT_EQ("USER301", rows[31]);
    EXPECT_EQ("USER300", rows[32]);
}

// An answer other than 0 and 1 offers the same record again, unrefilled.
TEST(RURExtTypeInfoMetadataSourceTest, RepeatOffersTheChangedRecordAgain)
{
    std::vector<std::string> seen;
    const std::vector<std::string> rows = TypeInfoRowsOf(
        true,
        [](SqlTypeInfo& io_info, int) {
            // The name test ends the repetition: the second offer already carries the changed name
            // and gets 1. Without it VARCHAR would be offered without end.
            if ((SQL_VARCHAR == io_info.m_sqlType) && (L"changed" != io_info.m_typeName))
            {
                io_info.m_typeName = vireo_wstring(L"changed");
                io_info.m_columnSize = 7;
                return 2u;
            }
            return 1u;
        },
        { "TYPE_NAME", "COLUMN_SIZE" }, &seen);
    // 36 standard rows, one for the repeat and two user rows. WCHAR keeps its size of 255, so the
    // change does not leak into the next type.
    ASSERT_EQ(39u, rows.size());
    EXPECT_EQ("changed|7", rows[32]);
    EXPECT_EQ("changed|7", rows[33]);
    EXPECT_EQ("WCHAR|255", rows[34]);
    ASSERT_EQ(37u, seen.size());
    EXPECT_EQ("VARCHAR", seen[32]);
    EXPECT_EQ("changed", seen[33]);
}

TEST(RURExtTypeInfoMetadataSourceTest, RefusalsAndTheEndOfTheWalk)
{
    TestSqlDataEngine engine;
    const RURRestrictionMap none;
    {
        SCOPED_TRACE("a user type the store does not describe");
        // Answering 0 drops every standard type, so a single Move runs on to the user type and
        // meets the refusal.
        TypeInfoScriptedSource source(none, true, [](SqlTypeInfo&, int) { return 0u; }, false);
        source.AddUserDataType(300);
        try
        {
            source.Move(RUR_DIR_NEXT, 0);
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const InvalidOperationException& e)
        {
            // The catch clause would also accept a derived class; typeid insists on this exact
            // one.
            EXPECT_EQ(typeid(InvalidOperationException), typeid(e));
            const std::vector<std::string> params = ParamsOf(e);
            ASSERT_EQ(3u, params.size());
            EXPECT_EQ("InitializeUserDataType", params[0]);
        }
    }
    TypeInfoScriptedSource source(none, true, [](SqlTypeInfo&, int) { return 1u; });
    SqlTypeInfo info;
    EXPECT_THROW(source.InitializeSqlType(999, info), SEInvalidArgumentException);
    ExpectError<RURException>([&] { source.Move(static_cast<RURDirection>(3), 0); },
                              { "HY000", RUR_ERROR, "ResultSetTraverseDirNotSupported", { "3" } });
    ASSERT_TRUE(source.Move(RUR_DIR_NEXT, 0));
    // A row is current at this point, so the refusal concerns the column tag and not the position.
    ExpectError<BadColumnException>([&] { source.GetMetadata(RUR_COLUMN_NAME_COLUMN_TAG, nullptr, 0, -1); },
                                    { "HY000", RUR_ERROR, "InvalidColumnNum", { "10" } });
    // Just one of the 36 types has been read, so the false below comes from the close and not from
    // running out of types.
    source.CloseCursor();
    EXPECT_FALSE(source.Move(RUR_DIR_NEXT, 0));
}
