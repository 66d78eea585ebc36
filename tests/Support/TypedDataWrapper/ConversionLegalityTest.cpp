// Which C and SQL types a parameter may pair, in each direction, and which
// SQL types cast into which: the answers against the legality tables written
// out by type group, and for every legal pair a converter built through the
// factory, so that "legal" is checked to mean "a converter exists".

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "RecordingWarningListener.h"
#include "Support/ErrorException.h"
#include "Support/ICToSqlConverter.h"
#include "Support/ISqlToCConverter.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypeConversionInfo.h"

using namespace Vireo::Support;

namespace
{
    // Names of their own: test files may share one unit.
    namespace ConversionLegalityTables
    {
    typedef std::vector<vireo_int16> Codes;

    // Appends the groups in order and keeps duplicates. They do no harm in the rules, because
    // Expand gathers the pairs in a set.
    Codes Join(std::initializer_list<Codes> in_groups)
    {
        Codes all;
        for (const Codes& group : in_groups)
        {
            all.insert(all.end(), group.begin(), group.end());
        }
        return all;
    }

    // The SQL type groups.
    const Codes SQL_CHARACTER = { SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR };
    const Codes SQL_BINARIES = { SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY };
    const Codes SQL_EXACT = { SQL_NUMERIC, SQL_DECIMAL, SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER, SQL_BIGINT };
    const Codes SQL_APPROXIMATE = { SQL_REAL, SQL_FLOAT, SQL_DOUBLE };
    // These six also belong to the day-time and year-month groups below. They are kept apart
    // because a C number may be sent to them but not to an interval of several fields.
    const Codes SQL_SINGLE_FIELD = { SQL_INTERVAL_DAY, SQL_INTERVAL_HOUR, SQL_INTERVAL_MINUTE,
                                     SQL_INTERVAL_SECOND, SQL_INTERVAL_MONTH, SQL_INTERVAL_YEAR };
    const Codes SQL_DAY_TIME = { SQL_INTERVAL_DAY, SQL_INTERVAL_HOUR, SQL_INTERVAL_MINUTE,
                                 SQL_INTERVAL_SECOND, SQL_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_MINUTE,
                                 SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_HOUR_TO_MINUTE,
                                 SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND };
    const Codes SQL_YEAR_MONTH = { SQL_INTERVAL_YEAR, SQL_INTERVAL_MONTH, SQL_INTERVAL_YEAR_TO_MONTH };
    // Constants in one source file are initialised from top to bottom, so a group must stand below
    // the groups it joins. Moved above SQL_DAY_TIME, this one would read a vector not yet built.
    const Codes SQL_INTERVALS = Join({ SQL_DAY_TIME, SQL_YEAR_MONTH });
    // The tests walk this list against C_ALL, so a type missing here is checked neither as legal
    // nor as refused. It holds 36 codes: 6 character, 1 bit, 3 binary, 6 exact, 3 approximate, 3
    // date-time, 13 interval and 1 GUID.
    const Codes SQL_ALL = Join({ SQL_CHARACTER, { SQL_BIT }, SQL_BINARIES, SQL_EXACT, SQL_APPROXIMATE,
                                 { SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP }, SQL_INTERVALS, { SQL_GUID } });

    // The C type groups.
    const Codes C_INTEGERS = { SQL_C_STINYINT, SQL_C_UTINYINT, SQL_C_TINYINT, SQL_C_SSHORT, SQL_C_USHORT,
                               SQL_C_SHORT, SQL_C_SLONG, SQL_C_ULONG, SQL_C_LONG, SQL_C_SBIGINT, SQL_C_UBIGINT };
    const Codes C_DAY_TIME = { SQL_C_INTERVAL_DAY, SQL_C_INTERVAL_HOUR, SQL_C_INTERVAL_MINUTE,
                               SQL_C_INTERVAL_SECOND, SQL_C_INTERVAL_DAY_TO_HOUR, SQL_C_INTERVAL_DAY_TO_MINUTE,
                               SQL_C_INTERVAL_DAY_TO_SECOND, SQL_C_INTERVAL_HOUR_TO_MINUTE,
                               SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE_TO_SECOND };
    const Codes C_YEAR_MONTH = { SQL_C_INTERVAL_YEAR, SQL_C_INTERVAL_MONTH, SQL_C_INTERVAL_YEAR_TO_MONTH };
    const Codes C_INTERVALS = Join({ C_DAY_TIME, C_YEAR_MONTH });
    // Bit and numeric share the rule of the integers and floating types for input, which makes 15
    // codes with one set of targets.
    const Codes C_NUMBERS = Join({ { SQL_C_BIT, SQL_C_NUMERIC }, C_INTEGERS, { SQL_C_FLOAT, SQL_C_DOUBLE } });
    // Binary stands with the two text types because on input it may pair with every SQL type, as
    // they may.
    const Codes C_TEXT = { SQL_C_CHAR, SQL_C_WCHAR, SQL_C_BINARY };
    // Holds 35 codes, so with SQL_ALL each direction is checked over 36 times 35, or 1260, pairs.
    const Codes C_ALL = Join({ { SQL_C_CHAR, SQL_C_WCHAR, SQL_C_BIT, SQL_C_BINARY, SQL_C_NUMERIC }, C_INTEGERS,
                               { SQL_C_FLOAT, SQL_C_DOUBLE, SQL_C_TYPE_DATE, SQL_C_TYPE_TIME,
                                 SQL_C_TYPE_TIMESTAMP },
                               C_INTERVALS, { SQL_C_GUID } });

    // Every code of m_from pairs with every code of m_to. Rules only add pairs: what no rule names
    // is expected to be refused, so there is no way to write an exception inside the table.
    struct Rule
    {
        // The source side: C types in INPUT_RULES, SQL types in OUTPUT_RULES.
        Codes m_from;
        Codes m_to;
    };

    // Input parameters: C type to SQL type.
    const std::vector<Rule> INPUT_RULES = {
        { C_TEXT, SQL_ALL },
        { C_NUMBERS, Join({ SQL_CHARACTER, { SQL_BIT }, SQL_EXACT, SQL_APPROXIMATE, SQL_SINGLE_FIELD }) },
        { { SQL_C_TYPE_DATE }, Join({ SQL_CHARACTER, { SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP } }) },
        { { SQL_C_TYPE_TIME }, Join({ SQL_CHARACTER, { SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP } }) },
        { { SQL_C_TYPE_TIMESTAMP }, Join({ SQL_CHARACTER, { SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP } }) },
        { { SQL_C_INTERVAL_DAY, SQL_C_INTERVAL_HOUR, SQL_C_INTERVAL_MINUTE, SQL_C_INTERVAL_SECOND },
          Join({ SQL_CHARACTER, SQL_EXACT, SQL_DAY_TIME }) },
        { { SQL_C_INTERVAL_DAY_TO_HOUR, SQL_C_INTERVAL_DAY_TO_MINUTE, SQL_C_INTERVAL_DAY_TO_SECOND,
            SQL_C_INTERVAL_HOUR_TO_MINUTE, SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE_TO_SECOND },
          Join({ SQL_CHARACTER, SQL_DAY_TIME }) },
        { { SQL_C_INTERVAL_MONTH, SQL_C_INTERVAL_YEAR }, Join({ SQL_CHARACTER, SQL_EXACT, SQL_YEAR_MONTH }) },
        { { SQL_C_INTERVAL_YEAR_TO_MONTH }, Join({ SQL_CHARACTER, SQL_YEAR_MONTH }) },
        { { SQL_C_GUID }, Join({ SQL_CHARACTER, { SQL_GUID } }) },
    };

    // Output parameters: SQL type to C type.
    const Codes C_TEXT_OUT = { SQL_C_CHAR, SQL_C_WCHAR, SQL_C_BINARY };
    // Not the input table reversed. SQL numbers reach all 13 C intervals here, while C numbers
    // reach only the six single-field SQL ones. Single-field intervals go out to numeric and the
    // integers but not to bit, float or double. The numbers' rule also covers OPEN_PAIR, which the
    // output test takes out again.
    const std::vector<Rule> OUTPUT_RULES = {
        { SQL_CHARACTER, C_ALL },
        { Join({ { SQL_BIT }, SQL_EXACT, SQL_APPROXIMATE }),
          Join({ { SQL_C_CHAR, SQL_C_WCHAR, SQL_C_BIT, SQL_C_BINARY, SQL_C_NUMERIC }, C_INTEGERS,
                 { SQL_C_FLOAT, SQL_C_DOUBLE }, C_INTERVALS }) },
        { SQL_BINARIES, C_TEXT_OUT },
        { { SQL_TYPE_DATE }, Join({ C_TEXT_OUT, { SQL_C_TYPE_DATE, SQL_C_TYPE_TIMESTAMP } }) },
        { { SQL_TYPE_TIME }, Join({ C_TEXT_OUT, { SQL_C_TYPE_TIME, SQL_C_TYPE_TIMESTAMP } }) },
        { { SQL_TYPE_TIMESTAMP },
          Join({ C_TEXT_OUT, { SQL_C_TYPE_DATE, SQL_C_TYPE_TIME, SQL_C_TYPE_TIMESTAMP } }) },
        { { SQL_INTERVAL_DAY, SQL_INTERVAL_HOUR, SQL_INTERVAL_MINUTE, SQL_INTERVAL_SECOND },
          Join({ C_TEXT_OUT, { SQL_C_NUMERIC }, C_INTEGERS, C_DAY_TIME }) },
        { { SQL_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_SECOND,
            SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND },
          Join({ C_TEXT_OUT, C_DAY_TIME }) },
        { { SQL_INTERVAL_MONTH, SQL_INTERVAL_YEAR }, Join({ C_TEXT_OUT, { SQL_C_NUMERIC }, C_INTEGERS, C_YEAR_MONTH }) },
        { { SQL_INTERVAL_YEAR_TO_MONTH }, Join({ C_TEXT_OUT, C_YEAR_MONTH }) },
        { { SQL_GUID }, Join({ C_TEXT_OUT, { SQL_C_GUID } }) },
    };

    // Casts between SQL types, by internal type code, the unsigned integers
    // included.
    typedef std::vector<ZUZType> Types;

    // Both ends are included. The groups built from this depend on the order of the ZUZType
    // enumerators: a new one placed between the ends joins the group without any change here. If
    // in_first lies after in_last the result is empty.
    Types TypeRange(ZUZType in_first, ZUZType in_last)
    {
        Types types;
        // Counts in int because an enumeration has no increment of its own; each step is cast
        // back.
        for (int type = in_first; type <= in_last; ++type)
        {
            types.push_back(static_cast<ZUZType>(type));
        }
        return types;
    }

    // Does for internal type codes what Join does for ODBC codes. Duplicates are again harmless,
    // since the cast test collects its pairs in a set.
    Types JoinTypes(std::initializer_list<Types> in_groups)
    {
        Types all;
        for (const Types& group : in_groups)
        {
            all.insert(all.end(), group.begin(), group.end());
        }
        return all;
    }

    const Types CAST_TEXT = TypeRange(ZUZ_SQL_CHAR, ZUZ_SQL_WLONGVARCHAR);
    const Types CAST_BINARY = TypeRange(ZUZ_SQL_BINARY, ZUZ_SQL_LONGVARBINARY);
    // Kept apart from CAST_NUMBERS, which starts at the same code but runs on to double, because
    // intervals cast to the exact types and integers but not to the floating ones.
    const Types CAST_EXACT_AND_INTEGERS = TypeRange(ZUZ_SQL_NUMERIC, ZUZ_SQL_UBIGINT);
    const Types CAST_NUMBERS = TypeRange(ZUZ_SQL_NUMERIC, ZUZ_SQL_DOUBLE);
    // This group and the day-time one are listed code by code, so unlike the ranges they do not
    // depend on the enumerators' order.
    const Types CAST_YEAR_MONTH = { ZUZ_SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_YEAR,
                                    ZUZ_SQL_INTERVAL_YEAR_TO_MONTH };
    const Types CAST_DAY_TIME = { ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_DAY_TO_HOUR,
                                  ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, ZUZ_SQL_INTERVAL_DAY_TO_SECOND,
                                  ZUZ_SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE,
                                  ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_INTERVAL_MINUTE,
                                  ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, ZUZ_SQL_INTERVAL_SECOND };
    const Types CAST_INTERVALS = TypeRange(ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH);
    // The cast test uses every code in this range as source and as target, so each one must be a
    // type that GetSqlTypeForZUZType can turn into an SQL code.
    const Types CAST_ALL = TypeRange(ZUZ_SQL_CHAR, ZUZ_SQL_GUID);

    // Read like Rule, with internal type codes on both sides. The casts differ from the output
    // table in places: a GUID goes out to SQL_C_BINARY there, but here it casts only to text and
    // to itself.
    struct CastRule
    {
        Types m_from;
        Types m_to;
    };

    // Numbers reach every interval: a multi-field one refuses each value
    // when it converts, not when it is asked for.
    const std::vector<CastRule> CAST_RULES = {
        { CAST_TEXT, CAST_ALL },
        { JoinTypes({ { ZUZ_SQL_BIT }, CAST_NUMBERS }),
          JoinTypes({ CAST_TEXT, { ZUZ_SQL_BIT }, CAST_BINARY, CAST_NUMBERS, CAST_INTERVALS }) },
        { CAST_BINARY, JoinTypes({ CAST_TEXT, CAST_BINARY }) },
        { { ZUZ_SQL_TYPE_DATE },
          JoinTypes({ CAST_TEXT, CAST_BINARY, { ZUZ_SQL_TYPE_DATE, ZUZ_SQL_TYPE_TIMESTAMP } }) },
        { { ZUZ_SQL_TYPE_TIME },
          JoinTypes({ CAST_TEXT, CAST_BINARY, { ZUZ_SQL_TYPE_TIME, ZUZ_SQL_TYPE_TIMESTAMP } }) },
        { { ZUZ_SQL_TYPE_TIMESTAMP },
          JoinTypes({ CAST_TEXT, CAST_BINARY,
                      { ZUZ_SQL_TYPE_DATE, ZUZ_SQL_TYPE_TIME, ZUZ_SQL_TYPE_TIMESTAMP } }) },
        { CAST_DAY_TIME,
          JoinTypes({ CAST_TEXT, CAST_BINARY, CAST_EXACT_AND_INTEGERS, CAST_DAY_TIME }) },
        { CAST_YEAR_MONTH,
          JoinTypes({ CAST_TEXT, CAST_BINARY, CAST_EXACT_AND_INTEGERS, CAST_YEAR_MONTH }) },
        { { ZUZ_SQL_GUID }, JoinTypes({ CAST_TEXT, { ZUZ_SQL_GUID } }) },
    };

    // The one pair the tables leave open: no builder, so refused.
    const std::pair<vireo_int16, vireo_int16> OPEN_PAIR(SQL_INTEGER, SQL_C_INTERVAL_MINUTE_TO_SECOND);

    // Builds the cross product of each rule: the GUID rule of the output table gives 1 times 4
    // pairs, the binary one 3 times 3. A pair named by two rules is stored once, so the tests need
    // only ask whether it is present.
    std::set<std::pair<vireo_int16, vireo_int16>> Expand(const std::vector<Rule>& in_rules)
    {
        std::set<std::pair<vireo_int16, vireo_int16>> pairs;
        for (const Rule& rule : in_rules)
        {
            for (vireo_int16 from : rule.m_from)
            {
                for (vireo_int16 to : rule.m_to)
                {
                    pairs.insert(std::make_pair(from, to));
                }
            }
        }
        return pairs;
    }

    // "key|first|second" of the thrown error, or "none".
    template <typename Action>
    std::string RefusalOf(Action in_action)
    {
        // Only ErrorException is turned into text; any other exception passes through and fails
        // the test.
        try
        {
            in_action();
        }
        catch (const ErrorException& e)
        {
            std::string text = e.GetMessageKeyOrText().GetAsUTF8();
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                // Each parameter gets its own bar in front, so the last one can be checked by the
                // end of the string.
                text += "|" + param.GetAsUTF8();
            }
            return text;
        }
        // Reached only when the action did not throw. The word is four characters long, so the
        // callers that cut up to four characters off the end stay within the string even then.
        return "none";
    }
    }

    class ConversionLegalityTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        // m_info and m_converters need each other. m_info is given the factory's address when it
        // is built, and the factory learns of m_info only in the body, once both exist.
        ConversionLegalityTest() :
            m_cFactory(&m_cUtilities),
            m_info(&m_cUtilities, &m_utilities, &m_converters)
        {
            m_converters.AssociateTypeConversionInfo(m_info);
        }

        // Whether the factory builds a converter for the pair (refusing it
        // with an error otherwise).
        bool BuildsCToSql(vireo_int16 in_cType, vireo_int16 in_sqlType)
        {
            // Declared before the value made from it, so it is destroyed after that value.
            std::unique_ptr<SqlTypeMetadata> metadata = Create(in_sqlType);
            AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
            // No application buffer is attached, since the converter is only built and never run.
            SqlCData buffer(m_cFactory, in_cType);
            try
            {
                // A null converter and a thrown ErrorException both count as not built.
                return !m_converters.CreateNewCToSqlConverter(buffer, *value, &m_listener).IsNull();
            }
            catch (const ErrorException&)
            {
                return false;
            }
        }

        // The same test in the other direction. The factory takes the source first, so here the
        // SQL value precedes the C buffer.
        bool BuildsSqlToC(vireo_int16 in_sqlType, vireo_int16 in_cType)
        {
            std::unique_ptr<SqlTypeMetadata> metadata = Create(in_sqlType);
            AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
            SqlCData buffer(m_cFactory, in_cType);
            try
            {
                return !m_converters.CreateNewSqlToCConverter(*value, buffer, &m_listener).IsNull();
            }
            catch (const ErrorException&)
            {
                return false;
            }
        }

        // Both sides are SQL values, each needing metadata of its own, even when source and target
        // are the same type.
        bool BuildsSqlToSql(ZUZType in_source, ZUZType in_target)
        {
            std::unique_ptr<SqlTypeMetadata> sourceMetadata = CreateByType(in_source);
            std::unique_ptr<SqlTypeMetadata> targetMetadata = CreateByType(in_target);
            AutoPtr<SqlData> source = m_dataFactory.CreateNewSqlData(*sourceMetadata);
            AutoPtr<SqlData> target = m_dataFactory.CreateNewSqlData(*targetMetadata);
            try
            {
                return !m_converters.CreateNewSqlToSqlConverter(*source, *target, &m_listener)
                            .IsNull();
            }
            catch (const ErrorException&)
            {
                return false;
            }
        }

        // Goes from the internal code to the ODBC code and from there to metadata, so the cast
        // tests also depend on GetSqlTypeForZUZType.
        std::unique_ptr<SqlTypeMetadata> CreateByType(ZUZType in_type)
        {
            // ODBC has one SQL code for a signed integer and its unsigned form, so the sign must
            // travel separately. Without this flag ZUZ_SQL_UBIGINT would be built as a signed
            // SQL_BIGINT.
            const bool isUnsigned = (ZUZ_SQL_UTINYINT == in_type) ||
                                    (ZUZ_SQL_USMALLINT == in_type) ||
                                    (ZUZ_SQL_UINTEGER == in_type) || (ZUZ_SQL_UBIGINT == in_type);
            return Create(m_info.GetSqlTypeForZUZType(in_type), isUnsigned);
        }

        // Members are built in the order declared, whatever the constructor's list says. The
        // utilities must precede m_cFactory, and the factory must precede m_info, which are handed
        // their addresses.
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypeConversionInfo m_info;
        TypedDataTestFakes::RecordingWarningListener m_listener;
    };
}

// The first pass compares the legality answer with the factory, the second compares it with the
// table. Passing both means that the factory builds exactly the pairs of the table. A failure in
// the first alone shows the two disagreeing for a pair whose answer matches the table.
TEST_F(ConversionLegalityTest, InputPairsAreLegalExactlyAsTheTableSaysAndThenConvert)
{
    using namespace ConversionLegalityTables;
    // One rule whatever the table holds: legal exactly when the factory builds.
    for (vireo_int16 cType : C_ALL)
    {
        for (vireo_int16 sqlType : SQL_ALL)
        {
            // The checks in the loops share one line, so the codes in the trace are what tells a
            // failing pair from the others.
            SCOPED_TRACE("C " + std::to_string(cType) + " to SQL " + std::to_string(sqlType));
            EXPECT_EQ(BuildsCToSql(cType, sqlType), m_info.CanConvertCToSql(cType, sqlType));
        }
    }
    // Every legal pair has its converter, and no other pair has one.
    const auto legal = Expand(INPUT_RULES);
    for (vireo_int16 cType : C_ALL)
    {
        for (vireo_int16 sqlType : SQL_ALL)
        {
            SCOPED_TRACE("C " + std::to_string(cType) + " to SQL " + std::to_string(sqlType));
            // A pair that no rule names is absent from the set and so expected to be refused.
            const bool expected = (0 != legal.count(std::make_pair(cType, sqlType)));
            EXPECT_EQ(expected, m_info.CanConvertCToSql(cType, sqlType));
        }
    }
}

TEST_F(ConversionLegalityTest, OutputPairsAreLegalExactlyAsTheTableSaysAndThenConvert)
{
    using namespace ConversionLegalityTables;
    auto legal = Expand(OUTPUT_RULES);
    // The numbers' rule puts SQL_INTEGER together with every C interval, so this pair has to be
    // removed or it would be expected to be legal.
    legal.erase(OPEN_PAIR);
    for (vireo_int16 sqlType : SQL_ALL)
    {
        for (vireo_int16 cType : C_ALL)
        {
            SCOPED_TRACE("SQL " + std::to_string(sqlType) + " to C " + std::to_string(cType));
            const bool expected = (0 != legal.count(std::make_pair(sqlType, cType)));
            EXPECT_EQ(expected, m_info.CanConvertSqlToC(sqlType, cType));
            // The factory is asked only for the legal pairs; for the others this test relies on
            // the answer of CanConvertSqlToC.
            if (expected)
            {
                EXPECT_TRUE(BuildsSqlToC(sqlType, cType));
            }
        }
    }
}

TEST_F(ConversionLegalityTest, CastsAreLegalExactlyAsTheTableSaysAndThenBuild)
{
    using namespace ConversionLegalityTables;
    // Expanded here by hand because Expand takes rules of ODBC codes, not of ZUZType.
    std::set<std::pair<ZUZType, ZUZType>> legal;
    for (const CastRule& rule : CAST_RULES)
    {
        for (ZUZType from : rule.m_from)
        {
            for (ZUZType to : rule.m_to)
            {
                legal.insert(std::make_pair(from, to));
            }
        }
    }
    for (ZUZType source : CAST_ALL)
    {
        for (ZUZType target : CAST_ALL)
        {
            SCOPED_TRACE("SQL " + std::to_string(source) + " to SQL " + std::to_string(target));
            const bool expected = (0 != legal.count(std::make_pair(source, target)));
            // Asks by type code alone, where a null builder means no cast. The next check goes
            // through real values and their metadata, so the two also show that CreateByType leads
            // back to a type with the same answer.
            EXPECT_EQ(expected, nullptr != m_converters.GetSqlToSqlBuilder(source, target));
            EXPECT_EQ(expected, BuildsSqlToSql(source, target));
        }
    }
}

TEST_F(ConversionLegalityTest, SpotChecksOfTheRefusalsAndTheErrors)
{
    using namespace ConversionLegalityTables;
    // A number may go to a single-field interval only, and day to hour has two fields.
    EXPECT_FALSE(m_info.CanConvertCToSql(SQL_C_SLONG, SQL_INTERVAL_DAY_TO_HOUR));
    EXPECT_FALSE(m_info.CanConvertCToSql(SQL_C_TYPE_DATE, SQL_TYPE_TIME));
    EXPECT_FALSE(m_info.CanConvertSqlToC(SQL_BINARY, SQL_C_SLONG));
    // This is OPEN_PAIR. The next line shows that the gap does not extend to SQL_BIGINT with the
    // same target.
    EXPECT_FALSE(m_info.CanConvertSqlToC(SQL_INTEGER, SQL_C_INTERVAL_MINUTE_TO_SECOND));
    EXPECT_TRUE(m_info.CanConvertSqlToC(SQL_BIGINT, SQL_C_INTERVAL_MINUTE_TO_SECOND));
    // The ODBC 2 date-time codes answer as their ODBC 3 forms.
    EXPECT_EQ(m_info.CanConvertSqlToC(SQL_TYPE_TIMESTAMP, SQL_C_TYPE_DATE),
              m_info.CanConvertSqlToC(SQL_TIMESTAMP, SQL_C_DATE));
    // The comparison above would also hold if both forms were refused, so this fixes the answer as
    // legal.
    EXPECT_TRUE(m_info.CanConvertSqlToC(SQL_TIMESTAMP, SQL_C_DATE));
    EXPECT_FALSE(m_info.CanConvertSqlToC(SQL_TIME, SQL_C_DATE));

    // SQL_C_DEFAULT is legal before any other test, even with SQL type 99.
    EXPECT_TRUE(m_info.CanConvertCToSql(SQL_C_DEFAULT, SQL_C_DEFAULT));
    // SQL type 0 with SQL_C_CHAR raises an error in the input direction below; with SQL_C_DEFAULT
    // no lookup is made that could fail.
    EXPECT_TRUE(m_info.CanConvertSqlToC(0, SQL_C_DEFAULT));
    // Codes beyond the maps are legal in both directions.
    EXPECT_TRUE(m_info.CanConvertCToSql(SQL_C_CHAR, 114));
    EXPECT_TRUE(m_info.CanConvertSqlToC(-29, SQL_C_CHAR));
    // The driver's own C types ask the factory's hooks, which refuse.
    EXPECT_FALSE(m_info.CanConvertCToSql(0x4000, SQL_INTEGER));
    // The refusal is a plain false here; a thrown error would escape and fail the test.
    EXPECT_FALSE(m_info.CanConvertSqlToC(SQL_INTEGER, 0x4001));

    // With a real C type, SQL type 99 is an error, although the same number was accepted beside
    // SQL_C_DEFAULT. The whole string is compared, so the error must carry no parameters.
    EXPECT_EQ("InvalidParamSqlDataType", RefusalOf([&] { m_info.CanConvertCToSql(SQL_C_CHAR, 99); }));
    const std::string sqlNotFound = RefusalOf([&] { m_info.CanConvertCToSql(SQL_C_CHAR, 0); });
    // Only the start and the end of the message are checked, which leaves any parameters in
    // between open. The last one must be the code that was asked for.
    EXPECT_EQ(0u, sqlNotFound.find("ZUZTypeNotFoundForSqlType|"));
    EXPECT_EQ("|0", sqlNotFound.substr(sqlNotFound.size() - 2));
    const std::string cNotFound = RefusalOf([&] { m_info.CanConvertSqlToC(SQL_CHAR, -20); });
    EXPECT_EQ(0u, cNotFound.find("ZUZTypeNotFoundForCType|"));
    // Four characters are the length of the expected ending, bar and minus sign included.
    EXPECT_EQ("|-20", cNotFound.substr(cNotFound.size() - 4));
}

TEST_F(ConversionLegalityTest, SupportedSqlTypesAndTheirCodes)
{
    using namespace ConversionLegalityTables;
    // The three older date-time codes are not in SQL_ALL, so they are added for this check.
    for (vireo_int16 sqlType : Join({ SQL_ALL, { SQL_DATE, SQL_TIME, SQL_TIMESTAMP } }))
    {
        SCOPED_TRACE(sqlType);
        EXPECT_TRUE(m_info.IsSupportedSQLType(sqlType));
    }
    // Code 114 shows that legal and supported are separate questions: CanConvertCToSql accepts it
    // above, yet it is not a supported SQL type.
    for (vireo_int16 code : { 0, 13, 99, 100, 114, -12, -28 })
    {
        SCOPED_TRACE(code);
        EXPECT_FALSE(m_info.IsSupportedSQLType(code));
    }
    // Each type's preferred code: the sized and ODBC 3 forms.
    EXPECT_EQ(SQL_C_SLONG, m_info.GetSqlTypeForZUZType(ZUZ_C_SLONG));
    EXPECT_EQ(SQL_C_UTINYINT, m_info.GetSqlTypeForZUZType(ZUZ_C_UTINYINT));
    // SQL_C_DATE stands for the same type, so the way back from the internal code has to settle on
    // one of the two.
    EXPECT_EQ(SQL_C_TYPE_DATE, m_info.GetSqlTypeForZUZType(ZUZ_C_TYPE_DATE));
    EXPECT_EQ(SQL_C_WCHAR, m_info.GetSqlTypeForZUZType(ZUZ_C_WCHAR));
    // The same method serves the SQL side, and CreateByType builds its metadata from this answer.
    EXPECT_EQ(SQL_TYPE_TIMESTAMP, m_info.GetSqlTypeForZUZType(ZUZ_SQL_TYPE_TIMESTAMP));
    // A type without a code raises an error instead of returning some number that could be taken
    // for a real code.
    EXPECT_THROW(m_info.GetSqlTypeForZUZType(ZUZ_SQL_NOTYPE), ErrorException);
}
