/*
 * Checks how a converter is chosen for a source and a target value. The factory first asks a hook
 * that a derived class can override, then looks in a table indexed by the ZUZ types of both sides,
 * and throws an error naming both types if the cell is empty. TypeConversionInfo answers from the
 * same tables whether two codes can be converted, and supplies the C type that SQL_C_DEFAULT
 * stands for. Factory and information refer to each other, so the fixture connects them before a
 * test runs.
 */
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "RecordingWarningListener.h"
#include "Support/ConversionResult.h"
#include "Support/ErrorException.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypeConversionInfo.h"

using namespace Vireo::Support;
using TypedDataTestFakes::RecordingWarningListener;

namespace
{
    // "key|first|second" of the thrown error, or "none".
    template <typename Action>
    std::string Refusal(Action in_action)
    {
        try
        {
            in_action();
        }
        catch (const ErrorException& e)
        {
            std::string text = e.GetMessageKeyOrText().GetAsUTF8();
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                text += "|" + param.GetAsUTF8();
            }
            return text;
        }
        catch (const std::exception& e)
        {
            // Another kind of exception is returned as its own text, so the comparison fails with
            // a readable message instead of ending the test.
            return e.what();
        }
        return "none";
    }

    // Converts nothing. The tests only look at its address or dynamic type to tell that a
    // converter came from the hook and not from the table.
    class FakeSqlToC : public ISqlToCConverter
    {
    public:
        ConversionResult* Convert(SqlData&, SqlCData&) override { return nullptr; }
    };

    class FakeCToSql : public ICToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlCData&, SqlData&) override { return nullptr; }
    };

    class FakeSqlToSql : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData&, SqlData&) override { return nullptr; }
    };

    // Answers every pair whose source is of the hooked type with a fake, and
    // the driver's own C types when asked.
    class HookedFactory : public SqlConverterFactory
    {
    public:
        ZUZType m_hookedType = ZUZ_C_NOTYPE; // no value is of this type
        // Stands for the answer of a driver with C types of its own, in both directions at once.
        bool m_customCTypes = false;
        // Not owned: the converter belongs to the pointer returned by the hook, so this address is
        // good for comparing only while that pointer is alive.
        ISqlToCConverter* m_lastSqlToC = nullptr;

        bool CanConvertCustomCTypeToSql(vireo_int16, ZUZType) override { return m_customCTypes; }
        bool CanConvertSqlToCustomCType(ZUZType, vireo_int16) override { return m_customCTypes; }

    protected:
        AutoPtr<ISqlToCConverter> CreateNewCustomSqlToCConverter(const SqlData& in_source,
                                                                 const SqlCData&,
                                                                 IWarningListener*) override
        {
            // An empty pointer means that the hook declines, and the factory goes on to its table.
            if (m_hookedType != in_source.GetMetadata()->GetZUZType())
            {
                return AutoPtr<ISqlToCConverter>();
            }
            m_lastSqlToC = new FakeSqlToC();
            return AutoPtr<ISqlToCConverter>(m_lastSqlToC);
        }

        AutoPtr<ICToSqlConverter> CreateNewCustomCToSqlConverter(const SqlCData& in_source,
                                                                 const SqlData&,
                                                                 IWarningListener*) override
        {
            return (m_hookedType == in_source.GetMetadata()->GetZUZType())
                       ? AutoPtr<ICToSqlConverter>(new FakeCToSql())
                       : AutoPtr<ICToSqlConverter>();
        }

        AutoPtr<ISqlToSqlConverter> CreateNewCustomSqlToSqlConverter(const SqlData& in_source,
                                                                     const SqlData&,
                                                                     IWarningListener*) override
        {
            return (m_hookedType == in_source.GetMetadata()->GetZUZType())
                       ? AutoPtr<ISqlToSqlConverter>(new FakeSqlToSql())
                       : AutoPtr<ISqlToSqlConverter>();
        }
    };

    class SqlConverterFactoryTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        SqlConverterFactoryTest() :
            m_cFactory(&m_cUtilities),
            m_info(&m_cUtilities, &m_utilities, &m_converters)
        {
            // Done in the body because each object needs the other: m_info takes the address of
            // m_converters, which can be given m_info only once that is built.
            m_converters.AssociateTypeConversionInfo(m_info);
        }

        // The value works with the metadata object it was created from, so the fixture keeps that
        // object in m_metadata for as long as the test runs.
        AutoPtr<SqlData> Value(vireo_int16 in_sqlType)
        {
            m_metadata.push_back(Create(in_sqlType));
            return m_dataFactory.CreateNewSqlData(*m_metadata.back());
        }

        // A value whose internal type is forced, for the codes that no ODBC
        // type produces.
        AutoPtr<SqlData> ValueOfType(ZUZType in_type)
        {
            AutoPtr<SqlData> value = Value(SQL_CHAR);
            // Setting the type after the value was created still takes effect, because the value
            // reads this same metadata object. The SQL code remains SQL_CHAR, which matters where
            // an error message names the type by its code.
            m_metadata.back()->SetZUZType(in_type);
            return value;
        }

        std::unique_ptr<SqlCData> Buffer(vireo_int16 in_cType)
        {
            return std::unique_ptr<SqlCData>(new SqlCData(m_cFactory, in_cType));
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        HookedFactory m_converters;
        TypeConversionInfo m_info;
        RecordingWarningListener m_listener;
        // Holds pointers rather than objects, so the metadata stays at its address when the vector
        // grows and values created earlier remain usable.
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
    };
}

// The source comes first in the message whichever side it is on, so a refused C to SQL conversion
// starts with the C type. Each pair used here has an empty cell.
TEST_F(SqlConverterFactoryTest, RefusalsNameTheSourceTypeFirstInEveryDirection)
{
    AutoPtr<SqlData> integer = Value(SQL_INTEGER);
    AutoPtr<SqlData> date = Value(SQL_TYPE_DATE);
    AutoPtr<SqlData> time = Value(SQL_TYPE_TIME);
    std::unique_ptr<SqlCData> minuteToSecond = Buffer(SQL_C_INTERVAL_MINUTE_TO_SECOND);
    std::unique_ptr<SqlCData> cDate = Buffer(SQL_C_TYPE_DATE);

    EXPECT_EQ("DataConvAlgorithmNotSupported|SQL_INTEGER|SQL_C_INTERVAL_MINUTE_TO_SECOND",
              Refusal([&] {
                  m_converters.CreateNewSqlToCConverter(*integer, *minuteToSecond, &m_listener);
              }));
    EXPECT_EQ("DataConvAlgorithmNotSupported|SQL_C_TYPE_DATE|SQL_TYPE_TIME", Refusal([&] {
                  m_converters.CreateNewCToSqlConverter(*cDate, *time, &m_listener);
              }));
    EXPECT_EQ("DataConvAlgorithmNotSupported|SQL_TYPE_DATE|SQL_TYPE_TIME", Refusal([&] {
                  m_converters.CreateNewSqlToSqlConverter(*date, *time, &m_listener);
              }));
}

TEST_F(SqlConverterFactoryTest, CDefaultWithoutACellIsNamedAsCDefault)
{
    // A custom SQL type defaults to C BINARY, a pair no table holds.
    AutoPtr<SqlData> custom = ValueOfType(ZUZ_SQL_CUSTOM);
    // The default is resolved to a real C type before the table is searched, yet the message must
    // name SQL_C_DEFAULT, the type the caller bound, and not the binary type it resolved to.
    std::unique_ptr<SqlCData> byDefault = Buffer(SQL_C_DEFAULT);
    ASSERT_EQ(ZUZ_C_DEFAULT, byDefault->GetMetadata()->GetZUZType());
    // The custom value is named by its SQL code, which is still SQL_CHAR because only the ZUZ type
    // was forced.
    const std::string customName = m_utilities.GetStringForSqlType(SQL_CHAR).GetAsUTF8();
    EXPECT_EQ("DataConvAlgorithmNotSupported|" + customName + "|SQL_C_DEFAULT", Refusal([&] {
                  m_converters.CreateNewSqlToCConverter(*custom, *byDefault, &m_listener);
              }));
    EXPECT_EQ("DataConvAlgorithmNotSupported|SQL_C_DEFAULT|" + customName, Refusal([&] {
                  m_converters.CreateNewCToSqlConverter(*byDefault, *custom, &m_listener);
              }));

    // A type without a default C type fails the resolution itself.
    AutoPtr<SqlData> noType = ValueOfType(ZUZ_SQL_NOTYPE);
    const std::string resolution = "InvalidArgumentParam|in_srcZUZType|TypedDataWrapper/TypeConversionInfo|";
    // Only the start is compared, as far as the separator after the source location; the
    // parameters that follow it are left open. The failure comes before any table lookup, so the
    // key differs from the one above.
    EXPECT_EQ(resolution, Refusal([&] {
                  m_converters.CreateNewSqlToCConverter(*noType, *byDefault, &m_listener);
              }).substr(0, resolution.size()));
}

// Runs each pair twice, first with a hook that declines and then with one that answers, to show
// that only the hook can serve these types.
TEST_F(SqlConverterFactoryTest, TheOddCodesAreRefusedUnlessAHookAnswers)
{
    struct Case
    {
        const char* m_name;
        ZUZType m_source;
        vireo_int16 m_cType;
        // Set on the buffer after creation, because the XML and custom C types do not come from
        // the standard code used to build it. In those two cases it is the target that has no
        // cell, while the source is ordinary text.
        ZUZType m_forcedC;
    };
    const Case cases[] = {
        {"no type", ZUZ_SQL_NOTYPE, SQL_C_CHAR, ZUZ_C_CHAR},
        {"custom SQL", ZUZ_SQL_CUSTOM, SQL_C_CHAR, ZUZ_C_CHAR},
        {"XML", ZUZ_SQL_CHAR, SQL_C_CHAR, ZUZ_C_XML},
        {"custom C", ZUZ_SQL_CHAR, SQL_C_CHAR, ZUZ_C_CUSTOM},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        AutoPtr<SqlData> value = ValueOfType(c.m_source);
        std::unique_ptr<SqlCData> buffer = Buffer(c.m_cType);
        buffer->GetMetadata()->SetZUZType(c.m_forcedC);
        // No case has a GUID as its source, so the hook declines each of them and the table
        // decides.
        m_converters.m_hookedType = ZUZ_SQL_GUID;
        // The key is 29 characters long, so the type names after it are not compared.
        EXPECT_EQ("DataConvAlgorithmNotSupported", Refusal([&] {
                      m_converters.CreateNewSqlToCConverter(*value, *buffer, &m_listener);
                  }).substr(0, 29));
        // With the source type hooked, the same pair gets a converter, so the types are not
        // refused before the hook has been asked.
        m_converters.m_hookedType = c.m_source;
        EXPECT_FALSE(m_converters.CreateNewSqlToCConverter(*value, *buffer, &m_listener).IsNull());
    }
}

// Uses a pair that the table can serve, so the outcome depends only on what the hook does.
TEST_F(SqlConverterFactoryTest, AHookWinsOverTheTableAndADecliningOneFallsThrough)
{
    AutoPtr<SqlData> text = Value(SQL_CHAR);
    std::unique_ptr<SqlCData> buffer = Buffer(SQL_C_CHAR);
    // Makes sure the cell is filled; without that the first half would show a hook filling a gap,
    // not winning over the table.
    ASSERT_NE(nullptr, m_converters.GetSqlToCBuilder(ZUZ_SQL_CHAR, ZUZ_C_CHAR));

    m_converters.m_hookedType = ZUZ_SQL_CHAR;
    AutoPtr<ISqlToCConverter> hooked =
        m_converters.CreateNewSqlToCConverter(*text, *buffer, &m_listener);
    EXPECT_EQ(m_converters.m_lastSqlToC, hooked.Get());

    // The source is character data, so a hook waiting for a GUID declines and the table's
    // converter is used.
    m_converters.m_hookedType = ZUZ_SQL_GUID;
    AutoPtr<ISqlToCConverter> fromTable =
        m_converters.CreateNewSqlToCConverter(*text, *buffer, &m_listener);
    ASSERT_FALSE(fromTable.IsNull());
    // A null cast shows that the converter is not the fake one.
    EXPECT_EQ(nullptr, dynamic_cast<FakeSqlToC*>(fromTable.Get()));

    // The listener is checked before the hook runs.
    m_converters.m_hookedType = ZUZ_SQL_CHAR;
    // The hook would answer for this pair, so an error naming the parameter means that the null
    // listener was noticed first.
    EXPECT_NE(std::string::npos, Refusal([&] {
                                     m_converters.CreateNewSqlToCConverter(*text, *buffer, nullptr);
                                 }).find("in_warningListener"));
}

// A factory that was not associated uses the shared static instance. An association stores the
// address and does not copy, so the information must live as long as it is used.
TEST_F(SqlConverterFactoryTest, WithoutAnAssociationTheProcessWideInformationAnswers)
{
    SqlConverterFactory bare;
    EXPECT_EQ(&TypeConversionInfo::s_instance, bare.GetTypeConversionInfo());
    EXPECT_EQ(nullptr, bare.GetConversionFlagsSource());
    bare.AssociateTypeConversionInfo(m_info);
    EXPECT_EQ(&m_info, bare.GetTypeConversionInfo());
    TypeConversionInfo other;
    // A second association replaces the first.
    bare.AssociateTypeConversionInfo(other);
    EXPECT_EQ(&other, bare.GetTypeConversionInfo());
}

// Rows are source SQL types and columns are target C types, but the lookup accepts any ZUZ type
// for either. This walks all index pairs below ZUZ_TYPE_COUNT.
TEST_F(SqlConverterFactoryTest, TheSqlToCTableHoldsNothingOutsideItsRowsAndColumns)
{
    for (int row = 0; row < ZUZ_TYPE_COUNT; ++row)
    {
        for (int column = 0; column < ZUZ_TYPE_COUNT; ++column)
        {
            // The filled block runs from ZUZ_SQL_CHAR to ZUZ_SQL_GUID and up to column ZUZ_C_GUID.
            // Beyond it the lookup has to answer null, for example for a C type given as the
            // source. The bounds depend on the order of the enum.
            const bool inside = (ZUZ_SQL_CHAR <= row) && (row <= ZUZ_SQL_GUID) &&
                                (column <= ZUZ_C_GUID);
            if (!inside)
            {
                SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
                EXPECT_EQ(nullptr, m_converters.GetSqlToCBuilder(static_cast<ZUZType>(row),
                                                                 static_cast<ZUZType>(column)));
            }
        }
    }
    // Relies on the character types standing together in the enum, from ZUZ_SQL_CHAR to
    // ZUZ_SQL_WLONGVARCHAR. Each of them must convert to both narrow and wide text.
    for (int row = ZUZ_SQL_CHAR; row <= ZUZ_SQL_WLONGVARCHAR; ++row)
    {
        EXPECT_NE(nullptr, m_converters.GetSqlToCBuilder(static_cast<ZUZType>(row), ZUZ_C_CHAR));
        EXPECT_NE(nullptr, m_converters.GetSqlToCBuilder(static_cast<ZUZType>(row), ZUZ_C_WCHAR));
    }
    // Null is also a regular answer inside the block, where it marks a pair that cannot be
    // converted.
    EXPECT_EQ(nullptr, m_converters.GetSqlToCBuilder(ZUZ_SQL_SINTEGER,
                                                     ZUZ_C_INTERVAL_MINUTE_TO_SECOND));
}

// Two routes must agree: the information starts from codes and maps them to types, while the table
// is asked with the types of real values. The 12 SQL and 9 C codes give 108 pairs, each tried in
// both directions.
TEST_F(SqlConverterFactoryTest, ConvertibilityFollowsTheCells)
{
    // Every standard pair of codes answers what the cell of its types holds.
    const vireo_int16 sqlCodes[] = {SQL_CHAR, SQL_WVARCHAR, SQL_BIT, SQL_BINARY, SQL_NUMERIC,
                                    SQL_TINYINT, SQL_INTEGER, SQL_DOUBLE, SQL_TYPE_DATE,
                                    SQL_TIMESTAMP, SQL_INTERVAL_MINUTE_TO_SECOND, SQL_GUID};
    const vireo_int16 cCodes[] = {SQL_C_CHAR, SQL_C_WCHAR, SQL_C_LONG, SQL_C_SLONG,
                                  SQL_C_TINYINT, SQL_C_DATE, SQL_C_INTERVAL_MINUTE_TO_SECOND,
                                  SQL_C_GUID, SQL_C_BINARY};
    for (vireo_int16 sqlCode : sqlCodes)
    {
        for (vireo_int16 cCode : cCodes)
        {
            SCOPED_TRACE(std::to_string(sqlCode) + "," + std::to_string(cCode));
            AutoPtr<SqlData> value = Value(sqlCode);
            std::unique_ptr<SqlCData> buffer = Buffer(cCode);
            const ZUZType sqlType = value->GetMetadata()->GetZUZType();
            const ZUZType cType = buffer->GetMetadata()->GetZUZType();
            // Compares whether a converter exists, so a pair that both routes refuse passes as
            // well.
            EXPECT_EQ(nullptr != m_converters.GetSqlToCBuilder(sqlType, cType),
                      m_info.CanConvertSqlToC(sqlCode, cCode));
            EXPECT_EQ(nullptr != m_converters.GetCToSqlBuilder(cType, sqlType),
                      m_info.CanConvertCToSql(cCode, sqlCode));
        }
    }

    // SQL_C_DEFAULT, codes beyond the maps and the driver's own C types.
    EXPECT_TRUE(m_info.CanConvertSqlToC(SQL_INTEGER, SQL_C_DEFAULT));
    EXPECT_TRUE(m_info.CanConvertCToSql(SQL_C_DEFAULT, SQL_INTEGER));
    // SQL codes outside the maps, on either side of zero, are reported as convertible without
    // naming a known type.
    EXPECT_TRUE(m_info.CanConvertSqlToC(200, SQL_C_CHAR));
    EXPECT_TRUE(m_info.CanConvertCToSql(SQL_C_CHAR, -200));
    // 0x4000 is 16384, the first custom C code. Such a code is passed to the factory's CanConvert
    // methods, which answer no until the flag below is set.
    EXPECT_FALSE(m_info.CanConvertSqlToC(SQL_CHAR, 0x4000));
    EXPECT_FALSE(m_info.CanConvertCToSql(0x4000, SQL_CHAR));
    m_converters.m_customCTypes = true;
    EXPECT_TRUE(m_info.CanConvertSqlToC(SQL_CHAR, 0x4000));
    EXPECT_TRUE(m_info.CanConvertCToSql(0x4000, SQL_CHAR));

    // Codes inside the maps that name no type are refused with an error.
    EXPECT_EQ("ZUZTypeNotFoundForSqlType|",
              Refusal([&] { m_info.CanConvertSqlToC(0, SQL_C_CHAR); }).substr(0, 26));
    // The text is compared up to and including the first separator, 26 characters above and 24
    // here, so the parameters are left open.
    EXPECT_EQ("ZUZTypeNotFoundForCType|",
              Refusal([&] { m_info.CanConvertSqlToC(SQL_CHAR, -20); }).substr(0, 24));
    // SQL_C_DEFAULT has a meaning only as a C type, so as a SQL type it is refused with an error
    // of its own.
    EXPECT_EQ("InvalidParamSqlDataType",
              Refusal([&] { m_info.CanConvertCToSql(SQL_C_CHAR, SQL_C_DEFAULT); }));
}

TEST_F(SqlConverterFactoryTest, DefaultTypesAndNames)
{
    // A numeric defaults to text, not to the C numeric structure.
    EXPECT_EQ(ZUZ_C_CHAR, m_info.GetCDefaultType(ZUZ_SQL_NUMERIC));
    EXPECT_EQ(ZUZ_C_DOUBLE, m_info.GetCDefaultType(ZUZ_SQL_FLOAT));
    EXPECT_EQ(ZUZ_C_BINARY, m_info.GetCDefaultType(ZUZ_SQL_CUSTOM));
    EXPECT_EQ(ZUZ_C_INTERVAL_MINUTE_TO_SECOND,
              m_info.GetCDefaultType(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND));
    EXPECT_EQ(ZUZ_C_WCHAR, m_info.GetCDefaultType(ZUZ_SQL_WLONGVARCHAR));
    EXPECT_EQ(ZUZ_C_UTINYINT, m_info.GetCDefaultType(ZUZ_SQL_UTINYINT));
    // Neither a missing type nor a C type has a default, since the mapping starts from SQL types
    // only.
    for (ZUZType noDefault : {ZUZ_SQL_NOTYPE, ZUZ_C_CHAR, ZUZ_C_NOTYPE})
    {
        EXPECT_EQ("InvalidArgumentParam|in_srcZUZType",
                  Refusal([&] { m_info.GetCDefaultType(noDefault); }).substr(0, 34));
    }

    AutoPtr<SqlData> tiny = Value(SQL_TINYINT);
    EXPECT_EQ("SQL_TINYINT", m_info.GetNameStringForTypeMetadata(tiny->GetMetadata()).GetAsUTF8());
    // The code of this value is still SQL_CHAR, so the name must come from the forced ZUZ type.
    AutoPtr<SqlData> noType = ValueOfType(ZUZ_SQL_NOTYPE);
    EXPECT_EQ("SQL_NOTYPE", m_info.GetNameStringForTypeMetadata(noType->GetMetadata()).GetAsUTF8());
    // A SQL value forced to ZUZ_C_NOTYPE gets neither a SQL nor a C name, and the method answers
    // with a fixed word instead of throwing.
    AutoPtr<SqlData> between = ValueOfType(ZUZ_C_NOTYPE);
    EXPECT_EQ("UNKNOWN", m_info.GetNameStringForTypeMetadata(between->GetMetadata()).GetAsUTF8());
    std::unique_ptr<SqlCData> interval = Buffer(SQL_C_INTERVAL_DAY_TO_SECOND);
    EXPECT_EQ("SQL_C_INTERVAL_DAY_TO_SECOND",
              m_info.GetNameStringForTypeMetadata(interval->GetMetadata()).GetAsUTF8());
    // Null metadata, in contrast, is refused with an error that names the parameter.
    EXPECT_NE(std::string::npos,
              Refusal([&] { m_info.GetNameStringForTypeMetadata(nullptr); }).find("in_typeMetadata"));
}
