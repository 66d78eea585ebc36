// Bulk conversion equals single-value conversion: every cell of the
// connection's bulk converter factory (both SQL ranges) and every C DEFAULT
// pair, over a small set of values per SQL type, at an ample buffer and one
// that cuts or refuses, with the connection's conversion flags off and on,
// under two driver-manager encodings. Both converters are built from the same
// metadata of one connection, which is also the flags source of the
// single-value builders. Each value is compared on its target bytes (guard
// bytes included), its length and the row's last posted result.

#include <sql.h>
#include <sqlext.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/Client/BulkConversionTestHelpers.h"
#include "RUR/ISqlToCBulkConverterFactory.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/ConversionResult.h"
#include "Support/ErrorException.h"
#include "Support/ISqlToCConverter.h"
#include "Support/SqlCData.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZType.h"
#include "Support/ZUZYearMonthInterval.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace RURBulkAgainstSingleValueTests
{
    // Both roads start from a buffer filled with this byte, so a byte that one road writes and the
    // other leaves alone shows up as a difference.
    const unsigned char FILL = 0xC3;
    // Added behind the larger of the capacity and MIN_BUFFER, so a write a little past the end
    // lands in compared memory and not in the heap.
    const std::size_t GUARD_BYTES = 16;
    // Room for every structure a functor writes whatever the capacity says.
    const std::size_t MIN_BUFFER = 64;
    // The SQL side's room for a variable-length value.
    const vireo_uint64 SQL_VALUE_ROOM = 512;

    // NULL and a value of no bytes are different cases. Both have empty m_bytes, so m_isNull has
    // to tell them apart.
    struct Value
    {
        // Used only in failure messages.
        std::string m_name;
        bool m_isNull;
        // The raw bytes that Single copies into the source holder and Bulk points its segment
        // entry at: encoded text, binary data or the memory image of a holder type.
        std::string m_bytes;
    };

    // Takes the object's memory image, padding included. T must carry its whole value in its own
    // bytes: a pointer to memory owned by the object would dangle, since the callers pass
    // temporaries.
    template <typename T>
    Value Of(const std::string& in_name, const T& in_value)
    {
        return Value{in_name, false, std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value))};
    }

    // A literal passed here becomes a std::string first and so ends at its first zero byte. Data
    // with a zero byte inside needs a std::string built with a length.
    Value Bytes(const std::string& in_name, const std::string& in_bytes)
    {
        return Value{in_name, false, in_bytes};
    }

    // Copies the code units as they lie in memory, so the result is little-endian on a
    // little-endian host. The factor 2 turns a count of code units into bytes.
    std::string Utf16LE(const std::u16string& in_text)
    {
        return std::string(reinterpret_cast<const char*>(in_text.data()), 2 * in_text.size());
    }

    // Makes one code unit from one char, which is right for ASCII alone: where char is signed, a
    // byte above 0x7F would be sign-extended. Texts with other characters are therefore written as
    // u"" literals in ValuesOf.
    std::u16string Widen(const std::string& in_ascii)
    {
        return std::u16string(in_ascii.begin(), in_ascii.end());
    }

    // Texts a character column may hold: numbers, dates, times, intervals,
    // a GUID, a bad and a blank text.
    const char* const TEXTS[] = {"0",          " 42 ",       "-12.75",      "3000000000",
                                 "1e400",      "abc",        "   ",         "",
                                 "2024-02-29", "12:34:56.5", "2024-02-29 12:34:56.789",
                                 "3 04:05:06.25",            "12345678-9abc-def0-0123-456789abcdef"};

    // For an unsigned T the lowest value is 0 again, so vireo_uint8 gives 0, 42, 0 and 255.
    template <typename T>
    std::vector<Value> Integers()
    {
        return {Of("0", T(0)), Of("typical", T(42)), Of("lowest", std::numeric_limits<T>::lowest()),
                Of("highest", std::numeric_limits<T>::max())};
    }

    // The nine digits of 123456789 fill the leading precision of 9 that Column sets, while 3
    // leaves room for padding, which one of the connection flags governs.
    template <typename T>
    std::vector<Value> SingleFields()
    {
        return {Of("short", T(3, false)), Of("full", T(123456789, true))};
    }

    // The values of one SQL type in the form its holder keeps, NULL first.
    std::vector<Value> ValuesOf(int in_sqlType)
    {
        // NULL comes first, so the first real value runs on a source and a target that have just
        // held NULL. Single must reset both.
        std::vector<Value> values = {Value{"NULL", true, std::string()}};
        std::vector<Value> more;
        switch (in_sqlType)
        {
            case ZUZ_SQL_CHAR:
            case ZUZ_SQL_VARCHAR:
            case ZUZ_SQL_LONGVARCHAR:
                for (const char* text : TEXTS)
                {
                    // The quotes in the name keep the blank and the empty text recognisable in a
                    // failure message.
                    more.push_back(Bytes(std::string("'") + text + "'", text));
                }
                // Five characters but six bytes in UTF-8, one more than the small narrow buffer of
                // 5. The name spells the character as an escape, so messages stay ASCII.
                more.push_back(Bytes("'h\\u00e9llo'", "h\xC3\xA9llo"));
                break;
            case ZUZ_SQL_WCHAR:
            case ZUZ_SQL_WVARCHAR:
            case ZUZ_SQL_WLONGVARCHAR:
                for (const char* text : TEXTS)
                {
                    more.push_back(Bytes(std::string("N'") + text + "'", Utf16LE(Widen(text))));
                }
                // U+0100 does not fit in one byte, and its low byte is zero: cutting the code unit
                // to eight bits would give a terminator, not a character.
                more.push_back(Bytes("N'1\\u0100'", Utf16LE(u"1\u0100")));
                more.push_back(Bytes("N'h\\u00e9llo'", Utf16LE(u"h\u00e9llo")));
                break;
            case ZUZ_SQL_BIT:
                more = {Of("0", vireo_uint8(0)), Of("1", vireo_uint8(1))};
                break;
            case ZUZ_SQL_BINARY:
            case ZUZ_SQL_VARBINARY:
            case ZUZ_SQL_LONGVARBINARY:
                // The empty value has length 0 and is not NULL. Twenty bytes exceed the small
                // buffer of 5 and fit the ample one of 128, and 0xFE differs from FILL, so written
                // bytes stay visible.
                more = {Bytes("empty", ""), Bytes("two bytes", "\x01\xAB"),
                        Bytes("twenty bytes", std::string(20, '\xFE'))};
                break;
            case ZUZ_SQL_NUMERIC:
            case ZUZ_SQL_DECIMAL:
                // The fractions matter for integer targets, which cannot hold them. No value has
                // more than three decimals, the scale that Column sets.
                more = {Of("0", ZUZExactNumericType("0", true)), Of("123.45", ZUZExactNumericType("123.45", true)),
                        Of("-0.5", ZUZExactNumericType("-0.5", true)), Of("1.5", ZUZExactNumericType("1.5", true)),
                        Of("huge", ZUZExactNumericType("-99999999999999999999999999999999999.999", true))};
                break;
            case ZUZ_SQL_STINYINT:
                more = Integers<vireo_int8>();
                break;
            case ZUZ_SQL_UTINYINT:
                more = Integers<vireo_uint8>();
                more.push_back(Of("200", vireo_uint8(200)));
                break;
            case ZUZ_SQL_SSMALLINT:
                more = Integers<vireo_int16>();
                break;
            case ZUZ_SQL_USMALLINT:
                more = Integers<vireo_uint16>();
                break;
            case ZUZ_SQL_SINTEGER:
                more = Integers<vireo_int32>();
                break;
            case ZUZ_SQL_UINTEGER:
                more = Integers<vireo_uint32>();
                break;
            case ZUZ_SQL_SBIGINT:
                more = Integers<vireo_int64>();
                break;
            case ZUZ_SQL_UBIGINT:
                more = Integers<vireo_uint64>();
                break;
            case ZUZ_SQL_REAL:
                // 1.25 and -1234.5 are exact in binary, so rounding of the input plays no part in
                // their text form.
                more = {Of("0", 0.0F), Of("1.25", 1.25F), Of("-1234.5", -1234.5F), Of("highest", FLT_MAX),
                        Of("lowest", -FLT_MAX)};
                break;
            case ZUZ_SQL_FLOAT:
            case ZUZ_SQL_DOUBLE:
                // FLOAT and DOUBLE share the eight-byte holder. DBL_MAX is too large for a float
                // and 1e-300 too small, so a REAL target meets both ends of its range.
                more = {Of("0", 0.0), Of("1.25", 1.25), Of("-1234.5", -1234.5), Of("highest", DBL_MAX),
                        Of("tiny", 1e-300)};
                break;
            case ZUZ_SQL_TYPE_DATE:
                more = {Of("2024-02-29", ZUZDate(2024, 2, 29)), Of("0001-01-01", ZUZDate(1, 1, 1)),
                        Of("9999-12-31", ZUZDate(9999, 12, 31))};
                break;
            case ZUZ_SQL_TYPE_TIME:
                // The last value has nine fraction digits, against the precision of 3 that Column
                // gives a time column.
                more = {Of("00:00:00", ZUZTime(0, 0, 0, 0)), Of("12:34:56", ZUZTime(12, 34, 56, 0)),
                        Of("23:59:59.999999999", ZUZTime(23, 59, 59, 999999999))};
                break;
            case ZUZ_SQL_TYPE_TIMESTAMP:
                // 789000000 is .789 and fits the column's three fraction digits; 999999999 needs
                // nine.
                more = {Of("no fraction", ZUZTimestamp(2024, 2, 29, 12, 34, 56, 0)),
                        Of("fraction", ZUZTimestamp(2024, 2, 29, 12, 34, 56, 789000000)),
                        Of("lowest", ZUZTimestamp(1, 1, 1, 0, 0, 0, 0)),
                        Of("highest", ZUZTimestamp(9999, 12, 31, 23, 59, 59, 999999999))};
                break;
            case ZUZ_SQL_INTERVAL_DAY:
            case ZUZ_SQL_INTERVAL_HOUR:
            case ZUZ_SQL_INTERVAL_MINUTE:
            case ZUZ_SQL_INTERVAL_MONTH:
            case ZUZ_SQL_INTERVAL_YEAR:
                // These five types have one field and share one holder. INTERVAL SECOND has a case
                // of its own because its holder also takes a fraction.
                more = SingleFields<ZUZSingleFieldInterval>();
                break;
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                more = {Of("short", ZUZDayHourInterval(3, 4, false)),
                        Of("full", ZUZDayHourInterval(123456789, 23, true))};
                break;
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                more = {Of("short", ZUZDayMinuteInterval(3, 4, 5, false)),
                        Of("full", ZUZDayMinuteInterval(123456789, 23, 59, true))};
                break;
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                // The fraction 123456 has six digits and fills the seconds precision of 6 that
                // Column sets; the leading field fills its nine.
                more = {Of("short", ZUZDaySecondInterval(3, 4, 5, 6, 0, false)),
                        Of("full", ZUZDaySecondInterval(123456789, 23, 59, 59, 123456, true))};
                break;
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                more = {Of("short", ZUZHourMinuteInterval(3, 4, false)),
                        Of("full", ZUZHourMinuteInterval(123456789, 59, true))};
                break;
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                more = {Of("short", ZUZHourSecondInterval(3, 4, 5, 0, false)),
                        Of("full", ZUZHourSecondInterval(123456789, 59, 59, 123456, true))};
                break;
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                more = {Of("short", ZUZMinuteSecondInterval(3, 4, 0, false)),
                        Of("full", ZUZMinuteSecondInterval(123456789, 59, 123456, true))};
                break;
            case ZUZ_SQL_INTERVAL_SECOND:
                more = {Of("short", ZUZSecondInterval(3, 0, false)),
                        Of("full", ZUZSecondInterval(123456789, 123456, true))};
                break;
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                more = {Of("short", ZUZYearMonthInterval(3, 4, false)),
                        Of("full", ZUZYearMonthInterval(123456789, 11, true))};
                break;
            case ZUZ_SQL_GUID:
            {
                const unsigned char data4[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
                more = {Of("GUID", ZUZGuid(0x12345678, 0x9ABC, 0xDEF0, data4)), Of("zero GUID", ZUZGuid())};
                break;
            }
            default:
                // The failure does not end the function: NULL alone is returned and the test goes
                // on. A type added to the walked range without values is thus reported and does
                // not pass on NULL alone.
                ADD_FAILURE() << "no values of SQL type " << in_sqlType;
        }
        values.insert(values.end(), more.begin(), more.end());
        return values;
    }

    // What one road made of one value.
    struct Outcome
    {
        // Holds the buffer as it was after the conversion, fill and guard bytes included.
        std::vector<unsigned char> m_target;
        SQLLEN m_length = 0;
        std::string m_result;
        // Empty when the conversion threw nothing. Compare uses this to decide whether the other
        // fields count.
        std::string m_exception;
    };

    // Turns a result into text because the roads hand out separate objects: equal content must
    // compare equal, whatever the pointers. A null pointer, meaning nothing was posted or
    // returned, becomes "none".
    std::string Describe(const ConversionResult* in_result)
    {
        if (nullptr == in_result)
        {
            return "none";
        }
        std::ostringstream text;
        text << in_result->GetMessageKey().GetAsUTF8() << " (state " << in_result->GetConversionState()
             << ", overflow " << in_result->GetOverflowSpecifier() << ", fraction "
             << in_result->GetFractionalTruncationSpecifier() << ")";
        return text.str();
    }

    // The bytes in hexadecimal up to the trailing fill, then its count.
    std::string Hex(const std::vector<unsigned char>& in_bytes)
    {
        static const char DIGITS[] = "0123456789ABCDEF";
        std::size_t end = in_bytes.size();
        // The test on end comes first, so a buffer that is all fill stops at 0 and is not read
        // before its start. A written byte equal to FILL at the end is counted as fill, yet for
        // buffers of one size equal texts still mean equal bytes.
        while ((0 < end) && (FILL == in_bytes[end - 1]))
        {
            --end;
        }
        std::string text;
        for (std::size_t i = 0; i < end; ++i)
        {
            // High half first: 0xAB gives 'A' and then 'B'. The elements are unsigned, so the
            // shift cannot yield a negative index.
            text.push_back(DIGITS[in_bytes[i] >> 4]);
            text.push_back(DIGITS[in_bytes[i] & 0xF]);
        }
        // An 80-byte buffer that starts with 31 00 and is otherwise untouched gives "3100 and 78
        // fill bytes".
        return text + " and " + std::to_string(in_bytes.size() - end) + " fill bytes";
    }

    // One set of the connection's conversion flags and one driver-manager
    // encoding.
    struct Setting
    {
        bool m_flags;
        EncodingType m_driverManagerEncoding;
    };

    // The parameter is the SQL type number. The TEST_F on this fixture has no parameter and so
    // must not call GetParam.
    class BulkAgainstSingleValueTest : public BulkConversionTestHelpers::BulkConversionTest,
                                       public testing::WithParamInterface<int>
    {
    protected:
        void SetUp() override
        {
            BulkConversionTest::SetUp();
            // The encoding is static state of vireo_wstring, not of the connection. It is saved
            // here because Apply changes it and later tests in the process would otherwise inherit
            // the last setting.
            m_savedEncoding = vireo_wstring::GetDriverManagerEncoding();
        }

        void TearDown() override
        {
            vireo_wstring::SetDriverManagerEncoding(m_savedEncoding);
            BulkConversionTest::TearDown();
        }

        // Must run before Compare builds its converters. Both roads then see the same flags,
        // whether a converter reads them when it is built or when it converts.
        void Apply(const Setting& in_setting)
        {
            vireo_wstring::SetDriverManagerEncoding(in_setting.m_driverManagerEncoding);
            for (RURConnPropertyKey key :
                 {RUR_CONN_KEEP_NUMSTRING_LEADING_ZERO, RUR_CONN_TRUNCATE_NUMSTRING_ZERO,
                  RUR_CONN_PAD_LEADING_INTERVAL_FIELD, RUR_CONN_KEEP_TIMESTAMPSTRING_FRACTION_ZERO,
                  RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO})
            {
                m_connection->SetProperty(key, AttributeData::MakeNewUInt32AttributeData(in_setting.m_flags ? 1 : 0));
            }
        }

        // The column: wide text in UTF-16LE, room for every value, and
        // leading and fraction precisions that the full intervals fill.
        std::unique_ptr<SqlTypeMetadata> Column(int in_sqlType)
        {
            // Bulk and single-value converters are both derived from this one description, so its
            // encodings and precisions must match the bytes that ValuesOf supplies.
            std::unique_ptr<SqlTypeMetadata> metadata = AnySql(in_sqlType);
            if (metadata->IsCharacterOrBinaryType())
            {
                // Single copies values into the source holder without a check of its own, so this
                // length must cover the longest one: the 36-character GUID text, 72 bytes in
                // UTF-16.
                metadata->SetLength(SQL_VALUE_ROOM);
            }
            if (metadata->IsWideCharacterType())
            {
                metadata->SetEncoding(ENC_UTF16_LE);
            }
            else if (metadata->IsCharacterType())
            {
                metadata->SetEncoding(ENC_UTF8);
            }
            if ((ZUZ_SQL_NUMERIC == in_sqlType) || (ZUZ_SQL_DECIMAL == in_sqlType))
            {
                metadata->SetPrecision(38);
                metadata->SetScale(3);
            }
            // Relies on the interval types being numbered without a gap from DAY to YEAR_TO_MONTH.
            // The first precision is for the leading field, the second for the fraction of a
            // second.
            if ((ZUZ_SQL_INTERVAL_DAY <= in_sqlType) && (in_sqlType <= ZUZ_SQL_INTERVAL_YEAR_TO_MONTH))
            {
                metadata->SetIntervalPrecision(9);
                metadata->SetPrecision(6);
            }
            else if ((ZUZ_SQL_TYPE_TIME == in_sqlType) || (ZUZ_SQL_TYPE_TIMESTAMP == in_sqlType))
            {
                metadata->SetPrecision(3);
            }
            return metadata;
        }

        // The binding: its standard defaults, then an ample buffer or one
        // that cuts text and refuses what needs its full size.
        AutoPtr<SqlCTypeMetadata> Binding(int in_cType, bool in_isAmple)
        {
            AutoPtr<SqlCTypeMetadata> metadata = (ZUZ_C_DEFAULT == in_cType) ? C(SQL_C_DEFAULT) : CFor(in_cType);
            if (!metadata->HasFixedCapacity())
            {
                // The small wide buffer has 10 bytes: five two-byte units, or two four-byte units
                // with two bytes over, so the cut must also respect whole units.
                metadata->SetOctetLength(in_isAmple ? 128 : ((ZUZ_C_WCHAR == in_cType) ? 10 : 5));
            }
            else if (!in_isAmple)
            {
                // A capacity of one byte is less than any multi-byte fixed type needs, which
                // brings out the refusal.
                metadata->SetFixedCapacity(1);
            }
            return metadata;
        }

        // Converts one value as a segment of a single row, with a fresh target and a fresh
        // listener, so nothing but the converter itself carries over between values.
        Outcome Bulk(ISqlToCBulkConverter& io_converter, const Value& in_value, SQLLEN in_capacity,
                     std::size_t in_bufferSize)
        {
            Outcome outcome;
            outcome.m_target.assign(in_bufferSize, FILL);
            // The entry points into in_value and copies nothing, so the value must outlive the
            // Convert call. NULL is told by the special length, not by the pointer.
            const ColumnSegmentEntry entry = {
                in_value.m_bytes.data(),
                in_value.m_isNull ? COLUMN_SEGMENT_NULL_LENGTH : static_cast<vireo_int32>(in_value.m_bytes.size())};
            IndirectColumnSegment segment;
            segment.m_kind = COLUMN_SEGMENT_INDIRECT;
            segment.m_rowCount = 1;
            segment.m_entries = &entry;
            TypedDataTestFakes::RecordingBulkListener listener;
            listener.m_rowNumber = 1;
            try
            {
                io_converter.Convert(segment, outcome.m_target.data(), in_capacity, 0, &outcome.m_length, 0,
                                     listener);
            }
            catch (const std::exception& e)
            {
                // Kept as part of the outcome, not reported here, because a throw is acceptable
                // when the single-value road throws the same text.
                outcome.m_exception = e.what();
            }
            // The single-value road returns at most one result, so the last post is what it can be
            // compared with.
            outcome.m_result = Describe(listener.m_posts.empty() ? nullptr : listener.m_posts.back().second);
            return outcome;
        }

        // Source, target and converter are reused for all values of a cell, so whatever a former
        // value left in them has to be overwritten before Convert.
        Outcome Single(ISqlToCConverter& io_converter, SqlData& io_source, SqlCData& io_target,
                       const Value& in_value, std::size_t in_bufferSize)
        {
            Outcome outcome;
            outcome.m_target.assign(in_bufferSize, FILL);
            io_source.SetNull(in_value.m_isNull);
            if (!in_value.m_isNull)
            {
                std::memcpy(io_source.GetBuffer(), in_value.m_bytes.data(), in_value.m_bytes.size());
                io_source.SetLength(static_cast<vireo_uint32>(in_value.m_bytes.size()));
            }
            // The former value's buffer went away with its Outcome, so the target must be pointed
            // at the new one before it is written to.
            io_target.SetBuffer(outcome.m_target.data());
            // Without this reset the NULL that opens the list could still mark the target when the
            // next value's length is read.
            io_target.SetNull(false);
            io_target.SetLength(0);
            try
            {
                AutoPtr<ConversionResult> result(io_converter.Convert(io_source, io_target));
                outcome.m_result = Describe(result.Get());
            }
            catch (const std::exception& e)
            {
                outcome.m_exception = e.what();
                outcome.m_result = Describe(nullptr);
            }
            // The single value's NULL and unknown lengths, as the bulk road
            // writes them.
            outcome.m_length = io_target.IsNull() ? SQL_NULL_DATA
                               : (io_target.GetLength() < 0) ? SQL_NO_TOTAL
                                                              : static_cast<SQLLEN>(io_target.GetLength());
            return outcome;
        }

        // Both roads over every value of the column for one binding; the
        // number of differences.
        int Compare(int in_sqlType, int in_cType, bool in_isAmple, const Setting& in_setting,
                    const std::vector<Value>& in_values)
        {
            std::unique_ptr<SqlTypeMetadata> column = Column(in_sqlType);
            AutoPtr<SqlCTypeMetadata> binding = Binding(in_cType, in_isAmple);
            // A null converter means that the bulk factory has no such cell. The pair is skipped
            // without a failure, so the fixed counts in TheWalkCoversEveryBulkCell are what guards
            // against a cell that vanishes.
            AutoPtr<ISqlToCBulkConverter> bulk =
                m_connection->GetSqlToCBulkConverterFactory()->Create(*column, *binding, m_warnings);
            if (bulk.IsNull())
            {
                return 0;
            }
            ++m_cells;
            AutoPtr<SqlData> source = m_connection->GetSqlDataFactory()->CreateNewSqlData(*column);
            SqlCData target(*m_connection->GetSqlCTypeMetadataFactory(), binding.Get());
            // Declared valid before a buffer is set; Single sets one before each conversion.
            target.SetBufferValid(true);
            AutoPtr<ISqlToCConverter> single;
            try
            {
                single = m_connection->GetSqlConverterFactory()->CreateNewSqlToCConverter(*source, target,
                                                                                          &m_warnings);
            }
            catch (const ErrorException& e)
            {
                // A pair that has a bulk converter must have a single-value one too, so its
                // absence counts as one difference.
                ADD_FAILURE() << in_sqlType << " to " << in_cType << ": no single-value converter: "
                              << e.GetMessageKeyOrText().GetAsUTF8();
                return 1;
            }
            const SQLLEN capacity = GetSqlToCCapacity(*binding);
            // A negative capacity is raised to 0 before the cast, which would otherwise make it a
            // huge unsigned size. A capacity of 5 gives 64 + 16 = 80 bytes, one of 128 gives 144.
            const std::size_t bufferSize =
                std::max<std::size_t>(MIN_BUFFER, static_cast<std::size_t>(std::max<SQLLEN>(capacity, 0))) +
                GUARD_BYTES;
            int differences = 0;
            for (const Value& value : in_values)
            {
                const Outcome fromBulk = Bulk(*bulk, value, capacity, bufferSize);
                const Outcome fromSingle = Single(*single, *source, target, value, bufferSize);
                // Counts fields, not values: one value can add up to three differences. Fields are
                // passed as text so that one helper can compare and print them all.
                const auto differ = [&](const char* in_field, const std::string& in_bulk,
                                        const std::string& in_single) {
                    if (in_bulk == in_single)
                    {
                        return;
                    }
                    ++differences;
                    ADD_FAILURE() << "SQL " << in_sqlType << " to C " << in_cType << ", value " << value.m_name
                                  << ", " << (in_isAmple ? "ample" : "small") << " buffer of " << capacity
                                  << ", flags " << (in_setting.m_flags ? "on" : "off")
                                  << ", driver-manager encoding " << in_setting.m_driverManagerEncoding << ": "
                                  << in_field << " differs: bulk " << in_bulk << ", single " << in_single;
                };
                differ("exception", fromBulk.m_exception, fromSingle.m_exception);
                if (!fromBulk.m_exception.empty() || !fromSingle.m_exception.empty())
                {
                    // After a throw on either road the target and the length may be half written,
                    // so only the exception texts are compared.
                    continue;
                }
                differ("target", Hex(fromBulk.m_target), Hex(fromSingle.m_target));
                differ("length", std::to_string(fromBulk.m_length), std::to_string(fromSingle.m_length));
                differ("last result", fromBulk.m_result, fromSingle.m_result);
            }
            return differences;
        }

        EncodingType m_savedEncoding = ENC_UTF16_LE;
        TypedDataTestFakes::RecordingWarningListener m_warnings;
        // Cells compared since the test last set it to 0; both buffer sizes of a pair count.
        int m_cells = 0;
    };

    // Walks the type numbers from CHAR to GUID without a gap. ValuesOf reports a number for which
    // it has no case.
    std::vector<int> EverySqlType()
    {
        std::vector<int> types;
        for (int type = ZUZ_SQL_CHAR; type <= ZUZ_SQL_GUID; ++type)
        {
            types.push_back(type);
        }
        return types;
    }
}

using namespace RURBulkAgainstSingleValueTests;

// The type number serves as the test's name suffix, so a failing type can be run alone. Digits are
// valid in a test name, and the numbers do not repeat.
INSTANTIATE_TEST_SUITE_P(EverySqlType, BulkAgainstSingleValueTest, testing::ValuesIn(EverySqlType()),
                         [](const testing::TestParamInfo<int>& in_info) { return std::to_string(in_info.param); });

TEST_P(BulkAgainstSingleValueTest, BulkConversionEqualsSingleValueConversion)
{
    const int sqlType = GetParam();
    const std::vector<Value> values = ValuesOf(sqlType);
    const Setting settings[] = {{false, ENC_UTF16_LE}, {true, ENC_UTF16_LE}, {false, ENC_UTF32_LE},
                                {true, ENC_UTF32_LE}};
    int differences = 0;
    int cellsPerSetting = -1;
    for (const Setting& setting : settings)
    {
        Apply(setting);
        m_cells = 0;
        // Tries every number up to C DEFAULT, including those without a converter, for which
        // Compare returns 0.
        for (int cType = 0; cType <= ZUZ_C_DEFAULT; ++cType)
        {
            for (bool ample : {true, false})
            {
                differences += Compare(sqlType, cType, ample, setting, values);
                // Checked after a whole cell, so the total may be well above six when the test
                // stops. FAIL leaves the test body, and TearDown still restores the encoding.
                if (5 < differences)
                {
                    FAIL() << "stopped after " << differences << " differences";
                }
            }
        }
        // Flags and encoding may change what a converter does but not which pairs have one. The -1
        // lets the first setting pass, as there is no count before it.
        EXPECT_TRUE((-1 == cellsPerSetting) || (cellsPerSetting == m_cells));
        cellsPerSetting = m_cells;
    }
    // Both buffers of at least the C DEFAULT pair.
    EXPECT_LE(2, cellsPerSetting);
}

// The pairs walked above hold every cell of the connection's bulk factory:
// 614 from CHAR to FLOAT and 270 from DOUBLE to GUID, none beyond GUID or
// beyond C GUID.
TEST_F(BulkAgainstSingleValueTest, TheWalkCoversEveryBulkCell)
{
    AutoPtr<SqlCTypeMetadata> binding = C(SQL_C_CHAR);
    int lower = 0;
    int upper = 0;
    for (int sqlType = ZUZ_SQL_CHAR; sqlType <= ZUZ_SQL_CUSTOM; ++sqlType)
    {
        // Types beyond GUID borrow the GUID column's metadata, and the next line puts their own
        // number on it.
        std::unique_ptr<SqlTypeMetadata> column = (sqlType <= ZUZ_SQL_GUID) ? AnySql(sqlType) : AnySql(ZUZ_SQL_GUID);
        column->SetZUZType(static_cast<ZUZType>(sqlType));
        for (int cType = 0; cType <= ZUZ_SQL_CUSTOM; ++cType)
        {
            if (ZUZ_C_DEFAULT == cType)
            {
                // C DEFAULT yields a converter too, as the other test expects, and would raise the
                // counts of the factory's own cells.
                continue;
            }
            // One binding serves for all C types; only its type number changes, as the question is
            // merely whether a converter exists.
            binding->SetZUZType(static_cast<ZUZType>(cType));
            if (!m_connection->GetSqlToCBulkConverterFactory()->Create(*column, *binding, m_warnings).IsNull())
            {
                EXPECT_LE(sqlType, ZUZ_SQL_GUID);
                EXPECT_LE(cType, ZUZ_C_GUID);
                // FLOAT itself belongs to the lower range and DOUBLE starts the upper one.
                ++((sqlType <= ZUZ_SQL_FLOAT) ? lower : upper);
            }
        }
    }
    // These totals are exact, so adding or removing a bulk cell means changing the number here:
    // 884 cells in both ranges together.
    EXPECT_EQ(614, lower);
    EXPECT_EQ(270, upper);
}
