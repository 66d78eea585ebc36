// What the builders of the DOUBLE-to-GUID range copy into their converters,
// one row per kind of state: each converter shows its state in what it makes
// of a value, makes the same after its metadata objects change, and a
// converter of the same pair built on another connection makes the same.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/Client/BulkConversionTestHelpers.h"
#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/ConversionResult.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZType.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace RURDoubleToMaxBulkStateTests
{
    // Non-zero filler for the output buffers, so bytes that a converter leaves alone can be told
    // from bytes it sets to zero.
    const unsigned char FILL = 0x5A;

    // Copies the object's in-memory bytes, padding and host byte order included, so it suits only
    // types that can be copied bytewise.
    template <typename T>
    std::string Image(const T& in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    // What a converter made of one value.
    struct Outcome
    {
        std::string m_bytes;
        // Convert passes the address of this field to the converter, which reports the length of
        // its result here.
        SQLLEN m_slot = 0;
        // Message keys in the order they were posted; an empty list means that nothing was posted.
        std::vector<std::string> m_posts;

        // Compares the whole buffer, including the tail past the result, so a converter that
        // writes one byte more differs even when slot and posts agree.
        bool operator==(const Outcome& in_other) const
        {
            return (m_bytes == in_other.m_bytes) && (m_slot == in_other.m_slot) && (m_posts == in_other.m_posts);
        }

        // Copies with memcpy because the string's bytes need not be aligned for T. m_bytes must
        // hold at least sizeof(T) bytes, which the 64 spare bytes from Convert give for the ODBC
        // structures read here.
        template <typename T>
        T As() const
        {
            T value;
            std::memcpy(&value, m_bytes.data(), sizeof(value));
            return value;
        }
    };

    typedef std::function<void(SqlTypeMetadata&, SqlCTypeMetadata&)> MetadataChange;

    // One kind of builder state: a pair, the metadata it is built from, the
    // other values the metadata takes afterwards, a value, and what the
    // converter must make of it.
    struct StateRow
    {
        const char* m_name;
        int m_sqlType;
        int m_cType;
        // Runs twice per row, on two separate pairs of metadata objects, so it has to set the same
        // values each time and keep no state of its own.
        MetadataChange m_build;
        // Has to pick values that would alter the result if the converter still read its metadata.
        // The INTERVAL DAY row builds with leading precision 2, where 123 overflows, and changes
        // it to 9, where three digits would fit.
        MetadataChange m_change;
        std::string m_value;
        // Runs on the first outcome only; the two later outcomes are held to that one by equality.
        std::function<void(const Outcome&)> m_expect;
    };

    // Sets the octet length and leaves any fixed capacity alone; that one has its own setter and
    // wins where both are set.
    void SetCapacity(SqlCTypeMetadata& io_c, vireo_int32 in_octetLength) { io_c.SetOctetLength(in_octetLength); }

    // The fields of a post, and nothing else posted.
    void ExpectPosts(const Outcome& in_outcome, std::vector<std::string> in_keys)
    {
        // Whole lists are compared, so a second post, a missing one or another order fails, and an
        // empty list asserts silence.
        EXPECT_EQ(in_keys, in_outcome.m_posts);
    }

    std::vector<StateRow> StateRows()
    {
        return {
            {"plain, no state: DOUBLE into CHAR takes its room from the call", ZUZ_SQL_DOUBLE, ZUZ_C_CHAR,
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { SetCapacity(io_c, 10); },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { SetCapacity(io_c, 2); }, Image(2.5),
             [](const Outcome& in_outcome) {
                 // The explicit length 4 keeps the terminator in the expected string; without it
                 // the constructor would stop at the zero byte.
                 EXPECT_EQ(std::string("2.5\0", 4), in_outcome.m_bytes.substr(0, 4));
                 // The slot counts the three characters and leaves out the terminator.
                 EXPECT_EQ(3, in_outcome.m_slot);
                 ExpectPosts(in_outcome, {});
             }},
            {"on the base, no state: DATE into CHAR", ZUZ_SQL_TYPE_DATE, ZUZ_C_CHAR,
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { SetCapacity(io_c, 11); },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { SetCapacity(io_c, 3); }, Image(ZUZDate(2024, 2, 29)),
             [](const Outcome& in_outcome) {
                 // Ten characters and the terminator fill the 11 bytes of room exactly.
                 EXPECT_EQ(std::string("2024-02-29\0", 11), in_outcome.m_bytes.substr(0, 11));
                 EXPECT_EQ(10, in_outcome.m_slot);
             }},
            {"plain, capacity: the octet length without a fixed capacity", ZUZ_SQL_DOUBLE, ZUZ_C_BINARY,
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { SetCapacity(io_c, 4); },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { SetCapacity(io_c, 100); }, Image(2.5),
             [](const Outcome& in_outcome) {
                 // A double needs 8 bytes and the capacity is 4, so nothing is written and the
                 // filler is still there.
                 EXPECT_EQ(std::string(4, static_cast<char>(FILL)), in_outcome.m_bytes.substr(0, 4));
                 // The slot shows the capacity taken at build, not the 8 bytes of the value. Had
                 // the converter read the later 100, the double would have fitted.
                 EXPECT_EQ(4, in_outcome.m_slot);
                 ExpectPosts(in_outcome, {"NumericValOutOfRange"});
             }},
            {"plain, capacity: a fixed capacity of 0 over the octet length", ZUZ_SQL_DOUBLE, ZUZ_C_BINARY,
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) {
                 // 100 bytes would be ample for the double, so the expected post can come only
                 // from the fixed capacity of 0, which counts as a set value and not as none.
                 SetCapacity(io_c, 100);
                 io_c.SetFixedCapacity(0);
             },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetFixedCapacity(8); }, Image(2.5),
             [](const Outcome& in_outcome) {
                 EXPECT_EQ(0, in_outcome.m_slot);
                 ExpectPosts(in_outcome, {"NumericValOutOfRange"});
             }},
            {"on the base, capacity: a fixed capacity below the integer", ZUZ_SQL_INTERVAL_DAY, ZUZ_C_SLONG,
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetFixedCapacity(2); },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetFixedCapacity(4); },
             Image(ZUZSingleFieldInterval(3, false)),
             [](const Outcome& in_outcome) {
                 // The 4-byte integer does not fit into 2, and the slot again gives the capacity
                 // from the build; the later value 4 would have been just enough.
                 EXPECT_EQ(2, in_outcome.m_slot);
                 ExpectPosts(in_outcome, {"NumericValOutOfRange"});
             }},
            {"plain, target encoding: DOUBLE into UTF-32 WCHAR", ZUZ_SQL_DOUBLE, ZUZ_C_WCHAR,
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) {
                 // 32 bytes are room for eight UTF-32 units; the result takes four, terminator
                 // included.
                 SetCapacity(io_c, 32);
                 io_c.SetEncoding(ENC_UTF32_LE);
             },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetEncoding(ENC_UTF16_LE); }, Image(2.5),
             [](const Outcome& in_outcome) {
                 // The literal is split before the 5 because \0 followed by 5 would be read as the
                 // single octal escape \05. Each half holds 8 bytes.
                 EXPECT_EQ(std::string("2\0\0\0.\0\0\0" "5\0\0\0\0\0\0\0", 16), in_outcome.m_bytes.substr(0, 16));
                 // Three characters of four bytes each; UTF-16 would give 6.
                 EXPECT_EQ(12, in_outcome.m_slot);
             }},
            {"plain, target precision and scale: DOUBLE into NUMERIC", ZUZ_SQL_DOUBLE, ZUZ_C_NUMERIC,
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) {
                 io_c.SetPrecision(10);
                 io_c.SetScale(2);
             },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) {
                 io_c.SetPrecision(5);
                 io_c.SetScale(0);
             },
             Image(12.25),
             [](const Outcome& in_outcome) {
                 const SQL_NUMERIC_STRUCT numeric = in_outcome.As<SQL_NUMERIC_STRUCT>();
                 EXPECT_EQ(10, numeric.precision);
                 EXPECT_EQ(2, numeric.scale);
                 // The digits are stored as a little-endian integer scaled by 10^2: 12.25 becomes
                 // 1225, which is 201 + 256 * 4.
                 EXPECT_EQ(1225, numeric.val[0] + 256 * numeric.val[1]);
                 // Size of SQL_NUMERIC_STRUCT: three one-byte fields and 16 bytes of digits.
                 EXPECT_EQ(19, in_outcome.m_slot);
             }},
            {"plain, target leading precision: DOUBLE into INTERVAL DAY", ZUZ_SQL_DOUBLE, ZUZ_C_INTERVAL_DAY,
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetIntervalPrecision(2); },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetIntervalPrecision(9); }, Image(123.0),
             [](const Outcome& in_outcome) { ExpectPosts(in_outcome, {"IntervalFieldOverflow"}); }},
            {"plain, target leading and fractional precision: DOUBLE into INTERVAL SECOND", ZUZ_SQL_DOUBLE,
             ZUZ_C_INTERVAL_SECOND,
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) {
                 io_c.SetIntervalPrecision(2);
                 io_c.SetPrecision(3);
             },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) {
                 io_c.SetIntervalPrecision(9);
                 io_c.SetPrecision(6);
             },
             Image(12.5),
             [](const Outcome& in_outcome) {
                 const SQL_INTERVAL_STRUCT interval = in_outcome.As<SQL_INTERVAL_STRUCT>();
                 EXPECT_EQ(12u, interval.intval.day_second.second);
                 // The fraction counts in units of the fractional precision: half a second at
                 // precision 3 is 500, while the later precision 6 would make it 500000.
                 EXPECT_EQ(500u, interval.intval.day_second.fraction);
                 EXPECT_EQ(28, in_outcome.m_slot);
             }},
            {"on the base, target scale and precision, source leading precision: INTERVAL DAY into NUMERIC",
             ZUZ_SQL_INTERVAL_DAY, ZUZ_C_NUMERIC,
             [](SqlTypeMetadata& io_sql, SqlCTypeMetadata& io_c) {
                 io_sql.SetIntervalPrecision(4);
                 // Precision 5 less scale 3 leaves two digits before the point, just enough for
                 // 12.
                 io_c.SetPrecision(5);
                 io_c.SetScale(3);
             },
             [](SqlTypeMetadata& io_sql, SqlCTypeMetadata& io_c) {
                 io_sql.SetIntervalPrecision(9);
                 io_c.SetPrecision(10);
                 io_c.SetScale(0);
             },
             Image(ZUZSingleFieldInterval(12, false)),
             [](const Outcome& in_outcome) {
                 // The structure takes the C precision and scale.
                 const SQL_NUMERIC_STRUCT numeric = in_outcome.As<SQL_NUMERIC_STRUCT>();
                 EXPECT_EQ(5, numeric.precision);
                 EXPECT_EQ(3, numeric.scale);
                 // 12 at scale 3 is 12000, or 224 + 256 * 46. The later scale of 0 would store
                 // plain 12.
                 EXPECT_EQ(12000, numeric.val[0] + 256 * numeric.val[1]);
                 EXPECT_EQ(19, in_outcome.m_slot);
                 ExpectPosts(in_outcome, {});
             }},
            {"on the base, target scale and precision: a leading field longer than their difference",
             ZUZ_SQL_INTERVAL_DAY, ZUZ_C_NUMERIC,
             [](SqlTypeMetadata& io_sql, SqlCTypeMetadata& io_c) {
                 // The source precision of 4 admits 123, so the limit this row meets is the
                 // target's: 5 - 3 leaves two digits for a field of three.
                 io_sql.SetIntervalPrecision(4);
                 io_c.SetPrecision(5);
                 io_c.SetScale(3);
             },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetScale(0); },
             Image(ZUZSingleFieldInterval(123, false)),
             [](const Outcome& in_outcome) {
                 // The slot still gives the full structure size although the value is out of
                 // range.
                 EXPECT_EQ(19, in_outcome.m_slot);
                 ExpectPosts(in_outcome, {"NumericValOutOfRange"});
             }},
            {"on the base, source fractional precision, target scale and precision: INTERVAL SECOND into NUMERIC",
             ZUZ_SQL_INTERVAL_SECOND, ZUZ_C_NUMERIC,
             [](SqlTypeMetadata& io_sql, SqlCTypeMetadata& io_c) {
                 // Gives the interval's fraction its meaning: 500 at precision 3 is half a second,
                 // but at the later precision 6 it would be 0.0005.
                 io_sql.SetPrecision(3);
                 io_c.SetPrecision(10);
                 io_c.SetScale(3);
             },
             [](SqlTypeMetadata& io_sql, SqlCTypeMetadata& io_c) {
                 io_sql.SetPrecision(6);
                 io_c.SetPrecision(4);
                 io_c.SetScale(0);
             },
             Image(ZUZSecondInterval(1, 500, false)),
             [](const Outcome& in_outcome) {
                 const SQL_NUMERIC_STRUCT numeric = in_outcome.As<SQL_NUMERIC_STRUCT>();
                 EXPECT_EQ(10, numeric.precision);
                 EXPECT_EQ(3, numeric.scale);
                 // 1.500 at scale 3 is 1500, or 220 + 256 * 5.
                 EXPECT_EQ(1500, numeric.val[0] + 256 * numeric.val[1]);
                 ExpectPosts(in_outcome, {});
             }},
            {"on the base, target fractional precision: TIME into TIMESTAMP", ZUZ_SQL_TYPE_TIME,
             ZUZ_C_TYPE_TIMESTAMP, [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetPrecision(3); },
             [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetPrecision(9); },
             Image(ZUZTime(12, 34, 56, 123456789)),
             [](const Outcome& in_outcome) {
                 const SQL_TIMESTAMP_STRUCT stamp = in_outcome.As<SQL_TIMESTAMP_STRUCT>();
                 EXPECT_EQ(56, stamp.second);
                 // The fraction is in billionths of a second; precision 3 keeps 123 milliseconds
                 // and drops 456789, which is what the post reports. At precision 9 nothing would
                 // be cut.
                 EXPECT_EQ(123000000u, stamp.fraction);
                 ExpectPosts(in_outcome, {"FractionalTrunc"});
             }},
            {"plain, source fractional precision: TIMESTAMP into TIMESTAMP", ZUZ_SQL_TYPE_TIMESTAMP,
             ZUZ_C_TYPE_TIMESTAMP, [](SqlTypeMetadata& io_sql, SqlCTypeMetadata&) { io_sql.SetPrecision(3); },
             [](SqlTypeMetadata& io_sql, SqlCTypeMetadata&) { io_sql.SetPrecision(9); },
             Image(ZUZTimestamp(2024, 2, 29, 12, 34, 56, 123456789)),
             [](const Outcome& in_outcome) {
                 const SQL_TIMESTAMP_STRUCT stamp = in_outcome.As<SQL_TIMESTAMP_STRUCT>();
                 EXPECT_EQ(2024, stamp.year);
                 // Same cut as in the TIME row, but here the source metadata sets it; this row
                 // leaves the C metadata untouched.
                 EXPECT_EQ(123000000u, stamp.fraction);
                 ExpectPosts(in_outcome, {"FractionalTrunc"});
             }},
        };
    }

    class DoubleToMaxBulkStateTest : public BulkConversionTestHelpers::BulkConversionTest
    {
    protected:
        // The value through the converter at the given target length.
        static Outcome Convert(ISqlToCBulkConverter& io_converter, const std::string& in_value,
                               SQLLEN in_targetLength)
        {
            // The 64 bytes past the target length catch a write beyond it, and keep the buffer
            // long enough for As and substr when the target length is 0 or very small.
            std::vector<unsigned char> buffer(static_cast<std::size_t>(in_targetLength) + 64, FILL);
            BulkConversionTestHelpers::RepeatedValueSegment segment(in_value.data(),
                                                                    static_cast<vireo_int32>(in_value.size()));
            TypedDataTestFakes::RecordingBulkListener listener;
            Outcome outcome;
            // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
            // returns void.
            EXPECT_EQ(1u, io_converter.Convert(segment, buffer.data(), in_targetLength, 0, &outcome.m_slot, 0,
                                               listener));
            // Takes the entire buffer and not just the length in the slot, so that equality also
            // covers the bytes past the result.
            outcome.m_bytes.assign(reinterpret_cast<const char*>(buffer.data()), buffer.size());
            for (const auto& post : listener.m_posts)
            {
                // Only the message key is kept; the other half of the post is not compared.
                outcome.m_posts.push_back(post.second->GetMessageKey().GetAsUTF8());
            }
            return outcome;
        }
    };
}

using namespace RURDoubleToMaxBulkStateTests;

TEST_F(DoubleToMaxBulkStateTest, EachKindOfStateIsCopiedWhenTheConverterIsBuilt)
{
    // A second connection whose conversion flags are all on: these builders
    // read none of them.
    RURTestHelpers::TestConnection other(m_environment.get());
    for (RURConnPropertyKey key : {RUR_CONN_PAD_LEADING_INTERVAL_FIELD, RUR_CONN_KEEP_TIMESTAMPSTRING_FRACTION_ZERO,
                                   RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO})
    {
        // Set before the factory is made from this connection, so a flag read at either factory or
        // converter creation would show up as a difference in the twin.
        other.SetProperty(key, AttributeData::MakeNewUInt32AttributeData(1));
    }
    AutoPtr<ISqlToCBulkConverterFactory> factory = InitializeRURDefaultSqlToCBulkConverterFactory_DoubleToMax(*m_connection);
    AutoPtr<ISqlToCBulkConverterFactory> otherFactory = InitializeRURDefaultSqlToCBulkConverterFactory_DoubleToMax(other);
    // Needed by Create and shared by the rows; its contents are not checked.
    TypedDataTestFakes::RecordingWarningListener warnings;
    for (const StateRow& row : StateRows())
    {
        // All rows run in one test, so the name tells which row a failure belongs to.
        SCOPED_TRACE(row.m_name);
        std::unique_ptr<SqlTypeMetadata> sql = AnySql(row.m_sqlType);
        AutoPtr<SqlCTypeMetadata> c = CFor(row.m_cType);
        row.m_build(*sql, *c);
        // Taken before the metadata changes and used for all three conversions, so a new capacity
        // could reach the result only through the converter. In the first row the call keeps the
        // room derived from 10 even after the octet length drops to 2.
        const SQLLEN targetLength = GetSqlToCCapacity(*c);
        AutoPtr<ISqlToCBulkConverter> converter = factory->Create(*sql, *c, warnings);
        // Fatal, since the converter is dereferenced next; a null one ends the test and the
        // remaining rows do not run.
        ASSERT_FALSE(converter.IsNull());

        const Outcome built = Convert(*converter, row.m_value, targetLength);
        row.m_expect(built);

        // Changes the very objects that were handed to Create, while the converter is still in
        // use.
        row.m_change(*sql, *c);
        EXPECT_TRUE(built == Convert(*converter, row.m_value, targetLength)) << "after the metadata changed";

        // The first pair now holds the changed values, so the twin gets fresh objects with the
        // build values applied again.
        std::unique_ptr<SqlTypeMetadata> otherSql = AnySql(row.m_sqlType);
        AutoPtr<SqlCTypeMetadata> otherC = CFor(row.m_cType);
        row.m_build(*otherSql, *otherC);
        AutoPtr<ISqlToCBulkConverter> twin = otherFactory->Create(*otherSql, *otherC, warnings);
        ASSERT_FALSE(twin.IsNull());
        EXPECT_TRUE(built == Convert(*twin, row.m_value, targetLength)) << "built on another connection";
    }
}
