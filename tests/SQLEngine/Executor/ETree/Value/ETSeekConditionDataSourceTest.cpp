/*
 * The tests turn one comparison value at a time into the key an index seek would use, through a
 * source that converts the value to the column's type or one that takes it as it is. UpdateData
 * evaluates the value and reports in its status whether the key is exact, rounded or out of range,
 * and GetData then lends the key's bytes. The fixture puts a scripted converter factory in the
 * process-wide slot, so that a test can choose a conversion's outcome, and it owns the columns the
 * converting sources are built from. Expected keys are compared as raw bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETValueLeafTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETConversionlessSeekConditionDataSource.h"
#include "SQLEngine/Executor/ETree/Value/ETConvertingSeekConditionDataSource.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteralFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "Support/ConversionResult.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestScriptedConverterFactory.h"
#include "support/TestSqlDataEngine/TestValueSources.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::LeafOutcome;
using EngineTestHelpers::LeafOutcomeOf;
using Vireo::TestSqlEngine::TestETConstant;
using Vireo::TestSqlEngine::TestETParameter;
using Vireo::TestSqlEngine::TestScriptedConverterFactory;

namespace
{
    // The two names tell where a refusal is raised. What both kinds of source refuse alike, such
    // as a null value or a GetData without a key, is expected from the first file, even when the
    // object is a converting source; the conversion's own refusals are expected from the second.
    const char* const SEEK_FILE = "Executor/ETree/Value/ETSeekConditionDataSource";
    const char* const CONVERTING_FILE = "Executor/ETree/Value/ETConvertingSeekConditionDataSource";

    // The key as text: "<null>" for the NULL key, "<none>" when the status
    // leaves no key (GetData raises), else its bytes.
    std::string SeekKeyText(const ETSeekConditionDataSource& in_source)
    {
        try
        {
            const RURExtKeySegment key = in_source.GetData();
            // A null pointer marks the NULL key and a zero length the empty one. The rows with the
            // NULL-as-empty flag depend on the two staying apart.
            if (nullptr == key.m_data)
            {
                return "<null>";
            }
            // The explicit length keeps zero bytes inside the key, which integer keys and UTF-16
            // keys contain; a plain C string would end at the first of them.
            return std::string(static_cast<const char*>(key.m_data), key.m_length);
        }
        catch (const SEInvalidOperationException&)
        {
            return "<none>";
        }
    }

    // The four bytes of the integer as they lie in memory, in the host's byte order, so that an
    // INTEGER key can be compared as text with SeekKeyText's result. On a little-endian machine 3
    // gives 03 00 00 00.
    std::string SeekIntKey(vireo_int32 in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    // The process-wide converter factory, lent for the test: the scripted
    // one, which serves the real converters until told an outcome.
    class SeekLentConverters
    {
    public:
        SeekLentConverters() : m_saved(SingletonWrapperT<SqlConverterFactory>::s_instance)
        {
            // Sources built from here on find the scripted factory. It must be installed before a
            // converting source is constructed, since that constructor already needs the
            // process-wide instance.
            SingletonWrapperT<SqlConverterFactory>::s_instance = &m_factory;
        }

        ~SeekLentConverters()
        {
            // The destructor's body runs before m_factory is destroyed, so the process-wide
            // pointer does not outlast the object it points to.
            SingletonWrapperT<SqlConverterFactory>::s_instance = m_saved;
        }

        TestScriptedConverterFactory m_factory;

    private:
        SqlConverterFactory* m_saved;
    };

    // The sources are locals of the test bodies and so are destroyed before the fixture's members:
    // the converters, the listener and the columns outlive the sources that were given them.
    class ETSeekConditionDataSourceTest : public EngineTestHelpers::ValueLeafTest
    {
    protected:
        static AutoPtr<SqlTypeMetadata> SeekType(vireo_int16 in_sqlType)
        {
            AutoPtr<SqlTypeMetadata> type = LeafType(in_sqlType);
            // NUMERIC(20, 2) leaves 18 digits before the point, enough for 3000000000, and keeps
            // halves such as 3.5 exact, so a rounding seen in a test comes from the conversion to
            // the column's type and not from the literal.
            if ((SQL_NUMERIC == in_sqlType) || (SQL_DECIMAL == in_sqlType))
            {
                type->SetPrecision(20);
                type->SetScale(2);
            }
            if (type->IsAnyCharacterType() || type->IsBinaryType())
            {
                type->SetLength(20);
            }
            return type;
        }

        // The new literal goes straight into the SharedPtr, which owns it from then on. A text
        // that the type cannot take raises an ErrorException, which the test over all numeric
        // pairs uses to skip such values.
        static SharedPtr<ETValueExpr> SeekLiteral(const std::string& in_text, const SqlTypeMetadata& in_type)
        {
            return SharedPtr<ETValueExpr>(static_cast<ETValueExpr*>(
                ETLiteralFactory::MakeNewLiteral(vireo_wstring::CreateFromUTF8(in_text), in_type)));
        }

        // The value's description, as the materializer has it from the
        // comparison's operand.
        static AutoPtr<Vireo::RUR::IColumn> SeekColumn(const SqlTypeMetadata& in_type)
        {
            // The column gets a clone of the type because it takes ownership, while the caller
            // keeps its own. The collation is left null.
            return AutoPtr<Vireo::RUR::IColumn>(new Vireo::RUR::RURResultSetColumn(
                AutoPtr<SqlTypeMetadata>(in_type.Clone()),
                AutoPtr<Vireo::RUR::RURColumnMetadata>(
                    new Vireo::RUR::RURColumnMetadata(SharedPtr<Vireo::RUR::ICollation>()))));
        }

        // Builds a converting source with no connection: the null last argument makes it take its
        // converters from the process-wide factory, which is the one m_converters has put there.
        AutoPtr<ETConvertingSeekConditionDataSource> Converting(SharedPtr<ETValueExpr> in_value,
                                                                const SqlTypeMetadata& in_valueType,
                                                                const SqlTypeMetadata& in_columnType,
                                                                bool in_isNullEmpty = false)
        {
            // Ownership passes to the fixture, because the source is given a reference to the
            // column. The vector holds pointers, so columns added for later sources do not move
            // the earlier ones.
            m_columns.push_back(SeekColumn(in_valueType).Relinquish());
            return AutoPtr<ETConvertingSeekConditionDataSource>(new ETConvertingSeekConditionDataSource(
                in_value, *m_columns.back(), in_columnType, m_listener, in_isNullEmpty, nullptr));
        }

        SeekLentConverters m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        AutoVector<Vireo::RUR::IColumn> m_columns;
    };

    // A function and not a finished result, because a conversion hands over a result that its
    // caller then owns; a source that converts twice under one script needs two. An empty function
    // stands for the real converter's own outcome.
    typedef std::function<AutoPtr<ConversionResult>()> SeekOutcome;

    // One comparison value and the indexed column's type: the value's type
    // and text ("" for NULL), the outcome scripted over the real
    // converter's (none: the real one), the NULL-as-empty flag, and what
    // the first update gives.
    struct SeekConversionRow
    {
        // This text is the trace label of a failure and is not parsed; the fields below build the
        // case.
        std::string m_sql;
        vireo_int16 m_valueType;
        std::string m_value;
        vireo_int16 m_columnType;
        SeekOutcome m_outcome;
        bool m_isNullEmpty;
        // Compared just for rows without an error. When the update raises, the status is left out
        // of the check.
        ETSeekConditionDataConversionStatus m_status;
        std::string m_key;
        // Empty, a message key, or "assertion:" and the reason.
        std::string m_error;
    };
}

// Each outcome of the conversion into the column's type becomes its status
// and key, or is raised.
TEST_F(ETSeekConditionDataSourceTest, AConvertingSourceMapsEachConversionOutcomeToItsStatusAndKey)
{
    // An empty function: a row that carries it lets the real converter decide.
    const SeekOutcome real;
    // The direction of rounding is that of the key against the value, not towards zero: 3.5
    // becomes 3, which is lower, so it is rounded down, while -3.5 becomes -3, which is higher, so
    // it is rounded up. The scripted truncations still give the key 7, since the script replaces
    // the reported outcome and not the converted value. An overflow or a truncation that names no
    // side is raised, because no seek bound can be drawn from it. The NULL-as-empty flag changes
    // the key of the character row alone; the NUMERIC NULL stays NULL with it.
    const std::vector<SeekConversionRow> rows = {
        { "SELECT * FROM IT WHERE k = 3.0", SQL_NUMERIC, "3.0", SQL_INTEGER, real, false, ET_SEEK_DATA_CONVERTED,
          SeekIntKey(3), "" },
        { "SELECT * FROM IT WHERE k = 3.5", SQL_NUMERIC, "3.5", SQL_INTEGER, real, false, ET_SEEK_DATA_ROUNDED_DOWN,
          SeekIntKey(3), "" },
        { "SELECT * FROM IT WHERE k = -3.5", SQL_NUMERIC, "-3.5", SQL_INTEGER, real, false, ET_SEEK_DATA_ROUNDED_UP,
          SeekIntKey(-3), "" },
        { "SELECT * FROM IT WHERE k = 3000000000", SQL_NUMERIC, "3000000000", SQL_INTEGER, real, false,
          ET_SEEK_DATA_ABOVE_RANGE, "<none>", "" },
        { "SELECT * FROM IT WHERE k = -3000000000", SQL_NUMERIC, "-3000000000", SQL_INTEGER, real, false,
          ET_SEEK_DATA_BELOW_RANGE, "<none>", "" },
        { "SELECT * FROM IT WHERE k = 7.0 (interval overflow, too small)", SQL_NUMERIC, "7.0", SQL_INTEGER,
          [] { return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_TOO_SMALL); }, false,
          ET_SEEK_DATA_BELOW_RANGE, "<none>", "" },
        { "SELECT * FROM IT WHERE k = 7.0 (interval overflow, too large)", SQL_NUMERIC, "7.0", SQL_INTEGER,
          [] { return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_TOO_LARGE); }, false,
          ET_SEEK_DATA_ABOVE_RANGE, "<none>", "" },
        { "SELECT * FROM IT WHERE k = 7.0 (out of range, no side)", SQL_NUMERIC, "7.0", SQL_INTEGER,
          [] { return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_INVALID); }, false,
          ET_SEEK_DATA_CONVERTED, "", "NumericValOutOfRange" },
        { "SELECT * FROM IT WHERE k = 7.0 (interval overflow, no side)", SQL_NUMERIC, "7.0", SQL_INTEGER,
          [] { return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_INVALID); }, false,
          ET_SEEK_DATA_CONVERTED, "", "IntervalFieldOverflow" },
        { "SELECT * FROM IT WHERE k = 7.0 (truncation, down)", SQL_NUMERIC, "7.0", SQL_INTEGER,
          [] { return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(CONV_TRUNCATION_ROUNDED_DOWN); }, false,
          ET_SEEK_DATA_ROUNDED_DOWN, SeekIntKey(7), "" },
        { "SELECT * FROM IT WHERE k = 7.0 (truncation, up)", SQL_NUMERIC, "7.0", SQL_INTEGER,
          [] { return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(CONV_TRUNCATION_ROUNDED_UP); }, false,
          ET_SEEK_DATA_ROUNDED_UP, SeekIntKey(7), "" },
        { "SELECT * FROM IT WHERE k = 7.0 (truncation, no direction)", SQL_NUMERIC, "7.0", SQL_INTEGER,
          [] { return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(CONV_TRUNCATION_INVALID); }, false,
          ET_SEEK_DATA_CONVERTED, "", "assertion:Invalid enum value 2" },
        { "SELECT * FROM IT WHERE k = 7.0 (a warning)", SQL_NUMERIC, "7.0", SQL_INTEGER,
          [] { return ConversionResult::STRING_TRUNCATION_CONV_RESULT(); }, false, ET_SEEK_DATA_CONVERTED, "",
          "assertion:CheckConversionResult should have thrown." },
        { "SELECT * FROM IT WHERE k = 7.0 (an error)", SQL_NUMERIC, "7.0", SQL_INTEGER,
          [] { return ConversionResult::INVALID_CHAR_VAL_FOR_CAST(); }, false, ET_SEEK_DATA_CONVERTED, "",
          "InvalidCharValForCast" },
        { "SELECT * FROM IT WHERE k = CAST(NULL AS NUMERIC)", SQL_NUMERIC, "", SQL_INTEGER, real, false,
          ET_SEEK_DATA_CONVERTED, "<null>", "" },
        { "SELECT * FROM IT WHERE k = CAST(NULL AS NUMERIC), NULL as empty", SQL_NUMERIC, "", SQL_INTEGER, real,
          true, ET_SEEK_DATA_CONVERTED, "<null>", "" },
        { "SELECT * FROM IT WHERE v = CAST(NULL AS CHAR(20))", SQL_CHAR, "", SQL_VARCHAR, real, false,
          ET_SEEK_DATA_CONVERTED, "<null>", "" },
        { "SELECT * FROM IT WHERE v = CAST(NULL AS CHAR(20)), NULL as empty", SQL_CHAR, "", SQL_VARCHAR, real, true,
          ET_SEEK_DATA_CONVERTED, "", "" },
        { "SELECT * FROM IT WHERE v = 'ab'", SQL_CHAR, "ab", SQL_VARCHAR, real, false, ET_SEEK_DATA_CONVERTED,
          "ab", "" },
    };
    for (const SeekConversionRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        // Set for each row, before the source is built. A row with the empty outcome also clears
        // the script of the row before it.
        m_converters.m_factory.SetOutcome(row.m_outcome);
        AutoPtr<SqlTypeMetadata> valueType = SeekType(row.m_valueType);
        AutoPtr<SqlTypeMetadata> columnType = SeekType(row.m_columnType);
        // An empty text means NULL here, so a row cannot express an empty string as its value.
        SharedPtr<ETValueExpr> value =
            row.m_value.empty() ? SharedPtr<ETValueExpr>(new ETNull()) : SeekLiteral(row.m_value, *valueType);
        AutoPtr<ETConvertingSeekConditionDataSource> source =
            Converting(value, *valueType, *columnType, row.m_isNullEmpty);
        ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_CONVERTED;
        // One listener serves all rows and keeps its records, so a row is judged by what it adds
        // to the count.
        const size_t postedBefore = m_listener.m_records.size();
        // LeafOutcomeOf turns an exception into a key and parameters, so that rows that raise and
        // rows that succeed can run through the same call. An empty key means that nothing was
        // raised.
        const LeafOutcome outcome = LeafOutcomeOf([&] { EXPECT_TRUE(source->UpdateData(status)); });
        if (row.m_error.empty())
        {
            EXPECT_EQ("", outcome.m_key) << (outcome.m_params.empty() ? "" : outcome.m_params[0]);
            EXPECT_EQ(row.m_status, status);
            EXPECT_EQ(row.m_key, SeekKeyText(*source));
            // Rounding and range overflow are told through the status alone; the listener must not
            // hear of them as warnings.
            EXPECT_EQ(postedBefore, m_listener.m_records.size());
        }
        else if (0 == row.m_error.find("assertion:"))
        {
            // The prefix "assertion:" is 10 characters long. For "assertion:Invalid enum value 2"
            // the reason sought is ": Invalid enum value 2".
            const std::string reason = ": " + row.m_error.substr(10);
            ASSERT_EQ("assertion", outcome.m_key);
            const std::string& text = outcome.m_params.at(0);
            // Just the end of the message is compared, so whatever stands before the reason does
            // not matter. The size is tested first because the subtraction is unsigned and would
            // wrap round for a shorter text.
            EXPECT_TRUE((text.size() >= reason.size()) &&
                        (0 == text.compare(text.size() - reason.size(), reason.size(), reason)))
                << text;
        }
        else
        {
            EXPECT_EQ(row.m_error, outcome.m_key);
        }
        // The warning outcome is the one row that leaves a trace in the listener: the warning is
        // posted first, and the assertion is raised afterwards because the check came back without
        // throwing.
        if (std::string::npos != row.m_error.find("should have thrown"))
        {
            ASSERT_EQ(postedBefore + 1, m_listener.m_records.size()) << "the check posts the warning";
            EXPECT_EQ("PostWarning", m_listener.m_records.back().m_call);
        }
    }
    m_converters.m_factory.SetOutcome(SeekOutcome());
}

// A source evaluates only after a change of what it listens to; a failed
// evaluation leaves it to evaluate again.
TEST_F(ETSeekConditionDataSourceTest, ASourceEvaluatesOnlyAfterItsParameterChanges)
{
    // SELECT * FROM IT WHERE k = ? with k INTEGER: no conversion.
    AutoPtr<SqlTypeMetadata> integer = SeekType(SQL_INTEGER);
    SharedPtr<TestETParameter> parameter(new TestETParameter(nullptr));
    parameter->SetValue<vireo_int32>(5);
    // The source and the test hold the same parameter, so a later SetValue is seen by the source
    // and the retrieval count by the test.
    ETConversionlessSeekConditionDataSource source(SharedPtr<ETValueExpr>(parameter.Get()), *integer, false);
    // Through this registration a new parameter value reaches the source as an invalidation; the
    // source goes by that and does not read the parameter again to compare.
    parameter->GetParameterData().RegisterCacheInvalidationListener(&source);
    // A status other than the expected one to start with, so that the check below proves that
    // UpdateData wrote it.
    ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_ROUNDED_UP;
    EXPECT_TRUE(source.UpdateData(status));
    EXPECT_EQ(ET_SEEK_DATA_CONVERTED, status);
    EXPECT_EQ(SeekIntKey(5), SeekKeyText(source));
    // Nothing has changed since the first update, so the call returns false and the key is not
    // read again: the retrieval count stays at 1.
    EXPECT_FALSE(source.UpdateData(status));
    EXPECT_EQ(1u, parameter->GetRetrievalCount());
    parameter->SetValue<vireo_int32>(6);
    EXPECT_TRUE(source.UpdateData(status));
    EXPECT_EQ(SeekIntKey(6), SeekKeyText(source));
    // Setting 6 over 6 does not invalidate. The count of 2 below stands for the two evaluations,
    // one for 5 and one for 6.
    parameter->SetValue<vireo_int32>(6);
    EXPECT_FALSE(source.UpdateData(status)) << "the same bytes again change nothing";
    EXPECT_EQ(2u, parameter->GetRetrievalCount());

    // SELECT * FROM IT WHERE k = ? with a NUMERIC parameter: the status of
    // the last evaluation repeats, and an error leaves the source invalid.
    AutoPtr<SqlTypeMetadata> numeric = SeekType(SQL_NUMERIC);
    AutoPtr<ETConvertingSeekConditionDataSource> converting =
        Converting(SeekLiteral("3.5", *numeric), *numeric, *integer);
    EXPECT_TRUE(converting->UpdateData(status));
    EXPECT_EQ(ET_SEEK_DATA_ROUNDED_DOWN, status);
    // Overwritten on purpose: the next call evaluates nothing and returns false, yet it must still
    // write the remembered status. A caller that took false to mean an exact key would build the
    // wrong bound for 3.5.
    status = ET_SEEK_DATA_CONVERTED;
    EXPECT_FALSE(converting->UpdateData(status));
    EXPECT_EQ(ET_SEEK_DATA_ROUNDED_DOWN, status) << "the last status repeats";

    // The script has to be in place before the failing source is built and converts.
    m_converters.m_factory.SetOutcome([] { return ConversionResult::INVALID_CHAR_VAL_FOR_CAST(); });
    AutoPtr<ETConvertingSeekConditionDataSource> failing =
        Converting(SeekLiteral("3.5", *numeric), *numeric, *integer);
    EXPECT_EQ("InvalidCharValForCast", LeafOutcomeOf([&] { failing->UpdateData(status); }).m_key);
    // The count is taken after the first failure. One more conversion by the end shows that the
    // second call converted again and did not merely repeat a remembered error.
    const int conversions = m_converters.m_factory.GetConversions();
    EXPECT_EQ("InvalidCharValForCast", LeafOutcomeOf([&] { failing->UpdateData(status); }).m_key)
        << "still invalid after the error";
    EXPECT_EQ(conversions + 1, m_converters.m_factory.GetConversions());
    m_converters.m_factory.SetOutcome(SeekOutcome());
}

// One trailing zero code unit goes, by the encoding's unit size, from the
// value and, converted, from the converted value.
TEST_F(ETSeekConditionDataSourceTest, OneTrailingTerminatorIsDroppedByTheEncodingsUnitSize)
{
    struct TerminatorRow
    {
        std::string m_case;
        vireo_int16 m_sqlType;
        EncodingType m_encoding;
        std::string m_bytes;
        std::string m_key;
    };
    // A one-character string built by count, because the literal "\0" would be read as an empty C
    // string.
    const std::string z(1, '\0');
    // The unit is 1 byte in UTF-8, 2 in UTF-16 and 4 in UTF-32, and it is dropped only when all
    // its bytes are zero. In UTF-16LE the bytes 41 00 end in a zero byte, but their last unit is
    // the letter, so they stay whole; 41 00 00 00 loses its last two bytes and becomes 41 00. With
    // two terminators one is left over, as 41 00 00 00 00 00 becomes 41 00 00 00.
    const std::vector<TerminatorRow> rows = {
        { "UTF-8, one terminator", SQL_VARCHAR, ENC_UTF8, "ab" + z, "ab" },
        { "UTF-8, none", SQL_VARCHAR, ENC_UTF8, "ab", "ab" },
        { "UTF-8, two terminators", SQL_VARCHAR, ENC_UTF8, "ab" + z + z, "ab" + z },
        { "UTF-16LE, one terminator", SQL_WVARCHAR, ENC_UTF16_LE, "A" + z + z + z, "A" + z },
        { "UTF-16LE, none", SQL_WVARCHAR, ENC_UTF16_LE, "A" + z + "B" + z, "A" + z + "B" + z },
        { "UTF-16LE, last unit 0x41 0x00", SQL_WVARCHAR, ENC_UTF16_LE, "A" + z, "A" + z },
        { "UTF-16LE, two terminators", SQL_WVARCHAR, ENC_UTF16_LE, "A" + z + z + z + z + z, "A" + z + z + z },
        { "UTF-16BE, one terminator", SQL_WVARCHAR, ENC_UTF16_BE, z + "A" + z + z, z + "A" },
        { "UTF-16BE, last unit 0x00 0x41", SQL_WVARCHAR, ENC_UTF16_BE, z + "A", z + "A" },
        { "UTF-32, one terminator", SQL_WVARCHAR, ENC_UTF32_LE, "A" + z + z + z + z + z + z + z, "A" + z + z + z },
        { "UTF-32, last unit 0x41 0 0 0", SQL_WVARCHAR, ENC_UTF32_LE, "A" + z + z + z, "A" + z + z + z },
        { "UTF-32, two terminators", SQL_WVARCHAR, ENC_UTF32_LE, "A" + z + z + z + std::string(8, '\0'),
          "A" + z + z + z + std::string(4, '\0') },
    };
    for (const TerminatorRow& row : rows)
    {
        SCOPED_TRACE("SELECT * FROM IT WHERE v = ?, " + row.m_case);
        AutoPtr<SqlTypeMetadata> type = SeekType(row.m_sqlType);
        // The encoding decides the unit size, so it is set before the source is built from the
        // type.
        type->SetEncoding(row.m_encoding);
        ETConversionlessSeekConditionDataSource source(SharedPtr<ETValueExpr>(TestETConstant::Text(row.m_bytes).Get()),
                                                       *type, false);
        ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_ROUNDED_UP;
        EXPECT_TRUE(source.UpdateData(status));
        EXPECT_EQ(ET_SEEK_DATA_CONVERTED, status);
        EXPECT_EQ(row.m_key, SeekKeyText(source));
    }

    // Converted from CHAR to VARCHAR: the value's terminator goes before the
    // conversion, the converted value's one after it.
    AutoPtr<SqlTypeMetadata> fixed = SeekType(SQL_CHAR);
    AutoPtr<SqlTypeMetadata> varying = SeekType(SQL_VARCHAR);
    // Four bytes are just the length of "ab" with its two zero bytes.
    fixed->SetLength(4);
    // The value's four bytes 61 62 00 00 lose one zero and are converted as 61 62 00; the VARCHAR
    // result loses the second zero and leaves 61 62. Had just one of the two steps run, a zero
    // byte would remain in the key.
    AutoPtr<ETConvertingSeekConditionDataSource> converting =
        Converting(SharedPtr<ETValueExpr>(TestETConstant::Text("ab" + z + z).Get()), *fixed, *varying);
    ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_ROUNDED_UP;
    EXPECT_TRUE(converting->UpdateData(status));
    EXPECT_EQ(ET_SEEK_DATA_CONVERTED, status);
    EXPECT_EQ("ab", SeekKeyText(*converting));
}

// The arguments a source refuses, and where it says so.
TEST_F(ETSeekConditionDataSourceTest, ASourceRefusesWhatItCannotSeekWith)
{
    AutoPtr<SqlTypeMetadata> integer = SeekType(SQL_INTEGER);
    // A null value is refused on construction, before there is anything to update.
    ExpectInvalidArgumentAt(
        [&] { ETConversionlessSeekConditionDataSource(SharedPtr<ETValueExpr>(), *integer, false); }, SEEK_FILE);
    AutoPtr<SqlTypeMetadata> borrowed(integer->Clone());
    // The change is made on a clone, so the INTEGER type used by the later checks keeps its own
    // buffer ownership.
    borrowed->SetBufferOwnership(ZUZ_BUFFER_ATTACHED);
    ExpectInvalidOperationAt(
        [&] {
            ETConversionlessSeekConditionDataSource(SharedPtr<ETValueExpr>(TestETConstant::Integer(1).Get()), *borrowed,
                                                    false);
        },
        "ETSeekConditionDataSource", SEEK_FILE);

    // An integer value sought in a character column would not keep the
    // order of values.
    AutoPtr<SqlTypeMetadata> text = SeekType(SQL_VARCHAR);
    ExpectInvalidArgumentAt([&] { Converting(SharedPtr<ETValueExpr>(TestETConstant::Integer(1).Get()), *integer, *text); },
                            CONVERTING_FILE);

    // A value 2^32 bytes long cannot become a key.
    AutoPtr<SqlTypeMetadata> huge = SeekType(SQL_LONGVARBINARY);
    // The cast comes before the shift, since shifting a 32-bit one by 32 places is undefined. The
    // result, 4294967296, is one more than an unsigned 32-bit count can hold.
    huge->SetLength(static_cast<vireo_uint64>(1) << 32);
    AutoPtr<SqlTypeMetadata> binary = SeekType(SQL_VARBINARY);
    ExpectInvalidArgumentAt([&] { Converting(SharedPtr<ETValueExpr>(TestETConstant::Text("x").Get()), *huge, *binary); },
                            CONVERTING_FILE);

    // Without a connection and without process-wide factories.
    AutoPtr<SqlTypeMetadata> numeric = SeekType(SQL_NUMERIC);
    // The pointer is taken out by hand, and the NUMERIC type is made before that. It has to go
    // back before the next check, which converts with the real converters.
    SqlConverterFactory* converters = SingletonWrapperT<SqlConverterFactory>::s_instance;
    SingletonWrapperT<SqlConverterFactory>::s_instance = nullptr;
    EngineTestHelpers::ExpectAssertion([&] { Converting(SeekLiteral("1.0", *numeric), *numeric, *integer); },
                                       "s_instance");
    SingletonWrapperT<SqlConverterFactory>::s_instance = converters;

    // After status 1 or 2 there is no key.
    AutoPtr<ETConvertingSeekConditionDataSource> above =
        Converting(SeekLiteral("3000000000", *numeric), *numeric, *integer);
    ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_CONVERTED;
    EXPECT_TRUE(above->UpdateData(status));
    // Fatal on failure, because the check after it makes sense only for a source whose value lies
    // outside the column's range.
    ASSERT_EQ(ET_SEEK_DATA_ABOVE_RANGE, status);
    ExpectInvalidOperationAt([&] { above->GetData(); }, "GetData", SEEK_FILE);
}

// For every indexable pair of the harness's numeric column types the real
// converters' status agrees with the sign of (converted - value) near the
// fraction and range edges: a wrong specifier would make a wrong seek bound.
TEST_F(ETSeekConditionDataSourceTest, TheRealConvertersSpecifiersAgreeWithTheConvertedValues)
{
    // Numeric text as the last source: text converts into every number.
    const std::vector<vireo_int16> types = { SQL_BIT,  SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER, SQL_BIGINT,
                                             SQL_REAL, SQL_DOUBLE,  SQL_NUMERIC, SQL_VARCHAR };
    // Most values lie on or half a step beyond a limit of an integer type, where a wrong direction
    // or a wrong side would show: 127.5, 255.5, 32767.5 and 2147483647.5, with negative partners
    // for the signed limits. 0.1 has no exact binary form, and 1e20 exceeds the range of BIGINT.
    const std::vector<std::string> values = { "0",     "0.5",   "1",     "1.5",     "-0.5",        "-1.5",
                                              "2.25",  "127.5", "128",   "-128.5",  "255.5",       "256",
                                              "32767.5", "-32768.5", "2147483647.5", "-2147483648.5",
                                              "0.1",   "1e20",  "-1e20" };
    AutoPtr<SqlTypeMetadata> doubleType = SeekType(SQL_DOUBLE);
    // Counts the comparisons really made. The loops skip a good deal, and without the final check
    // on this count the test could pass while comparing nothing.
    int checked = 0;
    for (vireo_int16 sourceCode : types)
    {
        if (SQL_BIT == sourceCode)
        {
            continue; // no BIT literal
        }
        AutoPtr<SqlTypeMetadata> source = SeekType(sourceCode);
        for (vireo_int16 targetCode : types)
        {
            AutoPtr<SqlTypeMetadata> target = SeekType(targetCode);
            // Skips a type paired with itself, character targets, whose order is not that of
            // numbers, and pairs the engine itself does not accept for an index seek.
            if ((sourceCode == targetCode) || target->IsAnyCharacterType() || !AEIndexUtilities::IsSupportedConversionForIndexing(*source, *target))
            {
                continue;
            }
            for (const std::string& text : values)
            {
                SharedPtr<ETValueExpr> literal;
                try
                {
                    literal = SeekLiteral(text, *source);
                }
                catch (const ErrorException&)
                {
                    continue; // not a value of the source type
                }
                SCOPED_TRACE(text + " from type " + std::to_string(sourceCode) + " to " + std::to_string(targetCode));
                // The value itself, as a double.
                AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*source);
                // The request writes into value, so after RetrieveData the literal's value lies
                // there in the source type, ready to be converted to DOUBLE.
                DataRequest valueRequest(*value);
                valueRequest.SetMaxSize(-1);
                literal->RetrieveData(valueRequest);
                AutoPtr<SqlData> asDouble = m_dataFactory.CreateNewSqlData(*doubleType);
                // The result is held just so that it is released; whether this conversion reports
                // a loss does not matter here.
                AutoPtr<ConversionResult> ignored(m_converters.m_factory
                                                      .CreateNewSqlToSqlConverter(*value, *asDouble, &m_listener)
                                                      ->Convert(*value, *asDouble));
                // Copied out at once, because asDouble is used again below for the converted key
                // and its buffer is then overwritten.
                const double original = *static_cast<const double*>(asDouble->GetBuffer());

                AutoPtr<ETConvertingSeekConditionDataSource> seek = Converting(literal, *source, *target);
                ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_CONVERTED;
                const LeafOutcome outcome = LeafOutcomeOf([&] { seek->UpdateData(status); });
                // A raised error counts as a failure of this one value, and the loop goes on with
                // the others.
                if (!outcome.m_key.empty())
                {
                    ADD_FAILURE() << "raised " << outcome.m_key;
                    continue;
                }
                // Without a key there is nothing to compare, and GetData would raise.
                if ((ET_SEEK_DATA_BELOW_RANGE == status) || (ET_SEEK_DATA_ABOVE_RANGE == status))
                {
                    continue;
                }
                // The key read back as a double.
                const RURExtKeySegment key = seek->GetData();
                AutoPtr<SqlData> converted = m_dataFactory.CreateNewSqlData(*target);
                // The key is the target type's value in its buffer form, so its bytes can be put
                // back into a fresh holder of that type and converted like any other value.
                std::memcpy(converted->GetBuffer(), key.m_data, key.m_length);
                converted->SetNull(false);
                AutoPtr<ConversionResult> back(m_converters.m_factory
                                                   .CreateNewSqlToSqlConverter(*converted, *asDouble, &m_listener)
                                                   ->Convert(*converted, *asDouble));
                const double convertedValue = *static_cast<const double*>(asDouble->GetBuffer());
                // For 1.5 converted to INTEGER the key is 1: 1 is less than 1.5, so the sign is
                // -1, which must meet the status for rounding down.
                const int sign = (convertedValue < original) ? -1 : ((convertedValue > original) ? 1 : 0);
                const int expected = (ET_SEEK_DATA_ROUNDED_DOWN == status) ? -1
                                     : (ET_SEEK_DATA_ROUNDED_UP == status) ? 1
                                                                           : 0;
                // An approximate value carries its own digits only: a REAL
                // target or source may move it within them unreported, and
                // the round trip through DOUBLE cannot tell a decimal cut
                // below a binary fraction.
                const bool approximate = source->IsApproximateNumericType() || target->IsApproximateNumericType();
                // For 0.1 as REAL the nearest value is about 0.1000000015. The difference of
                // 1.5e-9 is within the tolerance of 1e-7, so an exact status is accepted although
                // the sign is 1.
                if (approximate && (0 == expected) &&
                    (std::fabs(convertedValue - original) <= 1e-6 * std::fabs(original)))
                {
                    continue;
                }
                // The opposite case: a rounding was reported, or nothing was, and the two doubles
                // are equal. The double for 0.1 lies slightly above 0.1, so a cut to 0.10 is a
                // true rounding down, yet 0.10 reads back as the same double.
                if (approximate && (0 == sign))
                {
                    continue;
                }
                EXPECT_EQ(expected, sign) << "status " << status << ", converted " << convertedValue << " from "
                                          << original;
                ++checked;
            }
        }
    }
    EXPECT_LT(100, checked);
}

// A character column takes the value's length, so no converted key is cut,
// and a longer value later converts in place: the key keeps its place.
TEST_F(ETSeekConditionDataSourceTest, AConvertedKeyIsNeverCutAndStaysInItsHolder)
{
    // SELECT * FROM IT WHERE v = ? with v VARCHAR(2) and a CHAR(20) value.
    AutoPtr<SqlTypeMetadata> fixed = SeekType(SQL_CHAR);
    AutoPtr<SqlTypeMetadata> column = SeekType(SQL_VARCHAR);
    // Shorter than the value's 20 characters, so a key held to the column's own length would be
    // cut to 2.
    column->SetLength(2);
    SharedPtr<TestETParameter> parameter(new TestETParameter(nullptr));
    parameter->SetBytes("a", 1);
    AutoPtr<ETConvertingSeekConditionDataSource> source =
        Converting(SharedPtr<ETValueExpr>(parameter.Get()), *fixed, *column);
    parameter->GetParameterData().RegisterCacheInvalidationListener(source.Get());
    ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_ROUNDED_UP;
    ASSERT_TRUE(source->UpdateData(status));
    EXPECT_EQ(ET_SEEK_DATA_CONVERTED, status);
    EXPECT_EQ("a", SeekKeyText(*source));
    // The address is kept to be compared after the longer value has been converted.
    const void* first = source->GetData().m_data;
    // Twenty characters are the most the CHAR(20) value type declares, so this is the largest key
    // the holder must take.
    const std::string longest(20, 'z');
    parameter->SetBytes(longest.data(), static_cast<vireo_uint32>(longest.size()));
    ASSERT_TRUE(source->UpdateData(status));
    EXPECT_EQ(ET_SEEK_DATA_CONVERTED, status) << "the column takes the value's length: nothing is cut";
    EXPECT_EQ(longest, SeekKeyText(*source));
    // The same address means that the room for 20 characters was there when the key was "a". A
    // holder that grew on demand could have moved the key.
    EXPECT_EQ(first, source->GetData().m_data);
}
