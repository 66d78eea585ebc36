/*
 * Checks two rule tables of the engine: which SQL type may be converted to which, and which types
 * may be used for hash aggregation. The conversion rules are restated as sets of type codes per
 * source family, and the first test walks the full square of source and target types against them,
 * then checks the bit masks that stand for the types. The second test pins single pairs, mask
 * values and the errors for unknown codes. The last one compares answers given over a connection
 * that knows a custom type with answers given without a connection.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtSupportedConversions.h"
#include "SQLEngine/RURExt/RURExtSupportedSqlTypeForHashAggregation.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectSqlError;

namespace
{
    // A set, so that overlapping families merge without duplicates and count() serves as a
    // membership test that yields 0 or 1.
    typedef std::set<vireo_int16> ConversionTypeSet;

    ConversionTypeSet UnionOfTypes(std::initializer_list<ConversionTypeSet> in_sets)
    {
        ConversionTypeSet all;
        for (const ConversionTypeSet& set : in_sets)
        {
            all.insert(set.begin(), set.end());
        }
        return all;
    }

    // The families as the conversion rules name them.
    const ConversionTypeSet CONV_CHARACTER_TYPES = { SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR };
    // Kept apart from the full binary family because numbers, dates, times, intervals and guids
    // convert to the two short binary types but not to SQL_LONGVARBINARY.
    const ConversionTypeSet CONV_SHORT_BINARY_TYPES = { SQL_BINARY, SQL_VARBINARY };
    const ConversionTypeSet CONV_BINARY_TYPES = { SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY };
    const ConversionTypeSet CONV_EXACT_TYPES = { SQL_NUMERIC, SQL_DECIMAL };
    const ConversionTypeSet CONV_WHOLE_TYPES = { SQL_INTEGER, SQL_SMALLINT, SQL_TINYINT, SQL_BIGINT };
    const ConversionTypeSet CONV_APPROXIMATE_TYPES = { SQL_FLOAT, SQL_REAL, SQL_DOUBLE };
    // Constants of one source file are initialised in the order they are written, so a union has
    // to stay below the sets it reads. Moved above them, it would copy sets that are not built
    // yet.
    const ConversionTypeSet CONV_NUMERIC_TYPES = UnionOfTypes({ CONV_EXACT_TYPES, CONV_WHOLE_TYPES, CONV_APPROXIMATE_TYPES });
    const ConversionTypeSet CONV_BIT_TYPES = { SQL_BIT };
    // Holds both the ODBC 2 code and the ODBC 3 code for a date; the time and timestamp sets below
    // pair their codes the same way.
    const ConversionTypeSet CONV_DATE_TYPES = { SQL_DATE, SQL_TYPE_DATE };
    const ConversionTypeSet CONV_TIME_TYPES = { SQL_TIME, SQL_TYPE_TIME };
    const ConversionTypeSet CONV_TIMESTAMP_TYPES = { SQL_TIMESTAMP, SQL_TYPE_TIMESTAMP };
    const ConversionTypeSet CONV_YEAR_MONTH_TYPES = { SQL_INTERVAL_YEAR, SQL_INTERVAL_MONTH, SQL_INTERVAL_YEAR_TO_MONTH };
    const ConversionTypeSet CONV_DAY_TIME_TYPES = { SQL_INTERVAL_DAY,
                                        SQL_INTERVAL_HOUR,
                                        SQL_INTERVAL_MINUTE,
                                        SQL_INTERVAL_SECOND,
                                        SQL_INTERVAL_DAY_TO_HOUR,
                                        SQL_INTERVAL_DAY_TO_MINUTE,
                                        SQL_INTERVAL_DAY_TO_SECOND,
                                        SQL_INTERVAL_HOUR_TO_MINUTE,
                                        SQL_INTERVAL_HOUR_TO_SECOND,
                                        SQL_INTERVAL_MINUTE_TO_SECOND };
    const ConversionTypeSet CONV_GUID_TYPES = { SQL_GUID };
    // Serves as the list of targets and as the yardstick for complete coverage. It comes to 39
    // codes: 6 character, 3 binary, 9 numeric, 1 bit, 6 date and time, 13 interval and 1 guid.
    const ConversionTypeSet CONV_ALL_TYPES = UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_BINARY_TYPES, CONV_NUMERIC_TYPES, CONV_BIT_TYPES, CONV_DATE_TYPES, CONV_TIME_TYPES,
                                         CONV_TIMESTAMP_TYPES, CONV_YEAR_MONTH_TYPES, CONV_DAY_TIME_TYPES, CONV_GUID_TYPES });

    // One conversion rule: the types in m_sources share exactly the targets in m_allowed, and a
    // target outside that set must be refused.
    struct ConversionSourceFamily
    {
        const char* m_name;
        ConversionTypeSet m_sources;
        ConversionTypeSet m_allowed;
    };

    std::string ConversionTypeName(vireo_int16 in_sqlType)
    {
        // The expected errors below take the type's name from the same utilities, so the tests do
        // not fix the wording for unknown codes such as 1234 or 0.
        return SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType).GetAsUTF8();
    }

    // A code outside the standard families above. HashCustomTypeUtilities recognises it, while the
    // utilities used without a connection do not.
    const vireo_int16 CONVERSION_CUSTOM_SQL_TYPE = 1234;

    // A connection whose type utilities know one custom type.
    class HashCustomTypeUtilities : public SqlDataTypeUtilities
    {
    public:
        bool IsSupportedCustomType(vireo_int16 in_sqlType) const override
        {
            return CONVERSION_CUSTOM_SQL_TYPE == in_sqlType;
        }
    };

    class HashCustomTypeConnection : public Vireo::TestSqlEngine::TestSqlConnection
    {
    public:
        explicit HashCustomTypeConnection(Vireo::RUR::IEnvironment* in_environment) : TestSqlConnection(in_environment)
        {
        }

        SqlDataTypeUtilities* GetSqlDataTypeUtilities() override
        {
            // The utilities are a member of the connection, so the pointer is good for as long as
            // the connection lives and the caller must not delete it.
            return &m_utilities;
        }

    private:
        HashCustomTypeUtilities m_utilities;
    };
}

TEST(RURExtSupportedConversionsTest, EverySourceFamilyConvertsToWhatItsRuleAllows)
{
    Vireo::TestSqlEngine::TestSqlDataEngine engine;
    const std::vector<ConversionSourceFamily> families = {
        { "short character", { SQL_CHAR, SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR }, CONV_ALL_TYPES },
        { "long character", { SQL_LONGVARCHAR, SQL_WLONGVARCHAR },
          UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_NUMERIC_TYPES, CONV_BIT_TYPES, CONV_DATE_TYPES, CONV_TIME_TYPES, CONV_TIMESTAMP_TYPES, CONV_YEAR_MONTH_TYPES,
                  CONV_DAY_TIME_TYPES, CONV_GUID_TYPES }) },
        { "exact numeric", CONV_EXACT_TYPES, UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_NUMERIC_TYPES, CONV_YEAR_MONTH_TYPES, CONV_DAY_TIME_TYPES }) },
        { "other numeric", UnionOfTypes({ CONV_WHOLE_TYPES, CONV_APPROXIMATE_TYPES }),
          UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_NUMERIC_TYPES, CONV_BIT_TYPES, CONV_SHORT_BINARY_TYPES, CONV_YEAR_MONTH_TYPES, CONV_DAY_TIME_TYPES }) },
        { "bit", CONV_BIT_TYPES, UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_NUMERIC_TYPES, CONV_BIT_TYPES, CONV_BINARY_TYPES }) },
        { "binary", CONV_BINARY_TYPES, UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_BINARY_TYPES }) },
        { "date", CONV_DATE_TYPES, UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_SHORT_BINARY_TYPES, CONV_DATE_TYPES, CONV_TIMESTAMP_TYPES }) },
        { "time", CONV_TIME_TYPES, UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_SHORT_BINARY_TYPES, CONV_TIME_TYPES, CONV_TIMESTAMP_TYPES }) },
        { "timestamp", CONV_TIMESTAMP_TYPES,
          UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_SHORT_BINARY_TYPES, CONV_DATE_TYPES, CONV_TIME_TYPES, CONV_TIMESTAMP_TYPES }) },
        { "year-month interval", CONV_YEAR_MONTH_TYPES,
          UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_EXACT_TYPES, CONV_WHOLE_TYPES, CONV_SHORT_BINARY_TYPES, CONV_YEAR_MONTH_TYPES }) },
        { "day-time interval", CONV_DAY_TIME_TYPES,
          UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_EXACT_TYPES, CONV_WHOLE_TYPES, CONV_SHORT_BINARY_TYPES, CONV_DAY_TIME_TYPES }) },
        { "guid", CONV_GUID_TYPES, UnionOfTypes({ CONV_CHARACTER_TYPES, CONV_SHORT_BINARY_TYPES, CONV_GUID_TYPES }) },
    };
    RURExtSupportedConversions conversions;
    ConversionTypeSet covered;
    for (const ConversionSourceFamily& family : families)
    {
        for (vireo_int16 source : family.m_sources)
        {
            covered.insert(source);
            // The targets run over the full list and not just the allowed ones, so a pair that is
            // wrongly accepted fails as surely as one that is wrongly refused: 39 by 39, or 1521
            // pairs.
            for (vireo_int16 target : CONV_ALL_TYPES)
            {
                SCOPED_TRACE(std::string(family.m_name) + " " + ConversionTypeName(source) + " to " + ConversionTypeName(target));
                EXPECT_EQ(0 != family.m_allowed.count(target), conversions.IsSupportedConversion(source, target));
            }
        }
    }
    // Fails when a type is added to CONV_ALL_TYPES without a family to test it as a source, or the
    // other way round.
    EXPECT_EQ(CONV_ALL_TYPES, covered);

    // The bits are distinct per family and shared only by codes of one kind.
    std::set<vireo_uint32> bits;
    for (vireo_int16 type : CONV_ALL_TYPES)
    {
        const vireo_uint32 bit = RURExtSupportedConversions::SqlTypeToBitMask(type);
        // Clearing the lowest set bit must leave nothing, so a mask may not have two bits set: 0x4
        // & 0x3 is 0, but 0x6 & 0x5 is 0x4.
        EXPECT_EQ(0u, bit & (bit - 1)) << ConversionTypeName(type);
        // The highest bit allowed is therefore 0x1000000, which leaves the 25 positions from 0 to
        // 24.
        EXPECT_GT(0x2000000u, bit);
        bits.insert(bit);
    }
    // The 19 character, binary, numeric and bit types take one bit apiece; date, time, timestamp,
    // the two interval kinds and guid add six more, which makes 25.
    EXPECT_EQ(25u, bits.size());
    EXPECT_EQ(RURExtSupportedConversions::SqlTypeToBitMask(SQL_DATE),
              RURExtSupportedConversions::SqlTypeToBitMask(SQL_TYPE_DATE));
    EXPECT_EQ(RURExtSupportedConversions::SqlTypeToBitMask(SQL_INTERVAL_YEAR),
              RURExtSupportedConversions::SqlTypeToBitMask(SQL_INTERVAL_YEAR_TO_MONTH));
    EXPECT_EQ(RURExtSupportedConversions::SqlTypeToBitMask(SQL_INTERVAL_DAY),
              RURExtSupportedConversions::SqlTypeToBitMask(SQL_INTERVAL_MINUTE_TO_SECOND));
}

TEST(RURExtSupportedConversionsTest, NamedPairsAndUnknownTypes)
{
    Vireo::TestSqlEngine::TestSqlDataEngine engine;
    RURExtSupportedConversions conversions;
    EXPECT_TRUE(conversions.IsSupportedConversion(SQL_CHAR, SQL_GUID));
    // Long character data is refused as binary although SQL_CHAR and SQL_VARCHAR convert to every
    // standard type.
    EXPECT_FALSE(conversions.IsSupportedConversion(SQL_LONGVARCHAR, SQL_BINARY));
    EXPECT_FALSE(conversions.IsSupportedConversion(SQL_TYPE_DATE, SQL_TYPE_TIME));
    // The timestamp carries a time part and converts, whereas the date in the pair above has none
    // to give.
    EXPECT_TRUE(conversions.IsSupportedConversion(SQL_TYPE_TIMESTAMP, SQL_TYPE_TIME));
    EXPECT_TRUE(conversions.IsSupportedConversion(SQL_INTEGER, SQL_VARBINARY));
    EXPECT_FALSE(conversions.IsSupportedConversion(SQL_INTEGER, SQL_LONGVARBINARY));
    // A bit reaches the long binary type that the integer just above is refused.
    EXPECT_TRUE(conversions.IsSupportedConversion(SQL_BIT, SQL_LONGVARBINARY));
    // The two ends of the mask range are pinned by value, so the bits cannot be renumbered
    // unnoticed.
    EXPECT_EQ(0x1000000u, RURExtSupportedConversions::SqlTypeToBitMask(SQL_GUID));
    EXPECT_EQ(0x1u, RURExtSupportedConversions::SqlTypeToBitMask(SQL_CHAR));

    // A data store's own type converts to itself and to nothing else.
    EXPECT_TRUE(conversions.IsSupportedConversion(CONVERSION_CUSTOM_SQL_TYPE, CONVERSION_CUSTOM_SQL_TYPE));
    // A code without a mask raises HY004 instead of answering false, on whichever side it stands,
    // and the message names that code and not its partner. The pair of equal codes above therefore
    // has to be settled before any mask is looked up.
    ExpectSqlError([&] { conversions.IsSupportedConversion(CONVERSION_CUSTOM_SQL_TYPE, SQL_CHAR); }, "HY004",
                   "InvalidSqlDataType", { ConversionTypeName(CONVERSION_CUSTOM_SQL_TYPE), "RURExt/RURExtSupportedConversions", "*" });
    ExpectSqlError([&] { conversions.IsSupportedConversion(SQL_VARCHAR, CONVERSION_CUSTOM_SQL_TYPE); }, "HY004",
                   "InvalidSqlDataType", { ConversionTypeName(CONVERSION_CUSTOM_SQL_TYPE), "RURExt/RURExtSupportedConversions", "*" });
    // SQL_C_SLONG is the code of a C type, not of an SQL type, so it is refused like any unknown
    // code.
    ExpectSqlError([&] { conversions.IsSupportedConversion(SQL_VARCHAR, SQL_C_SLONG); }, "HY004",
                   "InvalidSqlDataType", { ConversionTypeName(SQL_C_SLONG), "RURExt/RURExtSupportedConversions", "*" });
    ExpectSqlError([&] { RURExtSupportedConversions::SqlTypeToBitMask(0); }, "HY004", "InvalidSqlDataType",
                   { ConversionTypeName(0), "RURExt/RURExtSupportedConversions", "*" });
}

TEST(RURExtSupportedConversionsTest, HashAggregationRefusesFloatDoubleAndCustomTypes)
{
    Vireo::TestSqlEngine::TestSqlDataEngine engine;
    // The parent environment is borrowed from the engine's connection. The engine is declared
    // first and so is destroyed last, after the objects that depend on it.
    HashCustomTypeConnection connection(engine.GetConnection().GetParentEnvironment());
    // Answers through the utilities of the connection above, so it must not outlive that
    // connection. The object on the next line has no connection to ask.
    const RURExtSupportedSqlTypeForHashAggregation overConnection(connection);
    const RURExtSupportedSqlTypeForHashAggregation processWide;
    struct HashAggregationCase
    {
        vireo_int16 m_sqlType;
        bool m_overConnection;
        bool m_processWide;
    };
    // SQL_REAL is accepted although the wider SQL_FLOAT and SQL_DOUBLE are refused. The custom
    // code splits the two objects: it is refused where the utilities report it as custom and
    // accepted where nothing marks it so.
    const std::vector<HashAggregationCase> cases = {
        { SQL_INTEGER, true, true },       { SQL_REAL, true, true },           { SQL_FLOAT, false, false },
        { SQL_DOUBLE, false, false },      { SQL_VARCHAR, true, true },        { SQL_TYPE_DATE, true, true },
        { CONVERSION_CUSTOM_SQL_TYPE, false, true },
    };
    for (const HashAggregationCase& row : cases)
    {
        SCOPED_TRACE(row.m_sqlType);
        EXPECT_EQ(row.m_overConnection, overConnection.IsSupportedForHashAggregation(row.m_sqlType));
        EXPECT_EQ(row.m_processWide, processWide.IsSupportedForHashAggregation(row.m_sqlType));
    }
}
