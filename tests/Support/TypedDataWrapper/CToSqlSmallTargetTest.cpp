// Parameters into the one- and two-byte SQL types (BIT, TINYINT and
// SMALLINT, signed and unsigned) through the converter factory: a value that
// fits is stored, one that does not is refused by its side and leaves the
// target as it was, and only the listed C types reach these targets at all.

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "CToSqlIntervalTestSupport.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CBitToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberFunctors.h"
#include "Support/TypedDataWrapper/Conversions/QixCToSqlConverter.h"

namespace CToSqlIntervalTest
{
namespace
{
    // Pushes single C values through converters built by the factory into five small targets and
    // compares the result, the stored number and the converted length with what the value's range
    // demands. ConvertInto does one conversion: it fills the target with this marker byte,
    // converts, and reads the target back as a Stored record. The integer check takes its
    // expectation from Expected, the floating-point check works its own out branch by branch, and
    // both walk the TARGETS table. Two further tests stop at the factory and look at whether a
    // converter is built and of which class.
    const unsigned char UNWRITTEN = 0xA5;

    // A target type and the range of values it holds.
    struct SmallTarget
    {
        // The type that a target built from the next two fields must report; ConvertInto checks
        // this before it converts.
        ZUZType m_type;
        // SQL_TINYINT and SQL_SMALLINT each stand in two rows, so the sign flag is what tells
        // those rows apart.
        vireo_int16 m_sqlType;
        bool m_isUnsigned;
        // Both bounds are inclusive, and 64 bits wide so that -32768 and 65535 fit the same field
        // type.
        vireo_int64 m_min;
        vireo_int64 m_max;
        // Size in bytes, 1 or 2. It sets how much is filled with the marker, how the value is read
        // back, and which converted length is expected for stored and refused values alike.
        vireo_uint32 m_size;
    };

    // The order matters: CDefaultIsTheColumnsOwnCType pairs each row with the entry at the same
    // index of its own array.
    const SmallTarget TARGETS[] = {
        {ZUZ_SQL_BIT, SQL_BIT, false, 0, 1, 1},
        {ZUZ_SQL_STINYINT, SQL_TINYINT, false, -128, 127, 1},
        {ZUZ_SQL_UTINYINT, SQL_TINYINT, true, 0, 255, 1},
        {ZUZ_SQL_SSMALLINT, SQL_SMALLINT, false, -32768, 32767, 2},
        {ZUZ_SQL_USMALLINT, SQL_SMALLINT, true, 0, 65535, 2},
    };

    // What a conversion left: the result, and the stored value as a number,
    // or "unwritten" when the target kept its earlier bytes.
    struct Stored
    {
        // Stays "none" when Convert returns a null result, which is how a conversion without a
        // complaint shows up.
        std::string m_result = "none";
        std::string m_value;
        vireo_uint32 m_convertedLength = 0;
    };

    class CToSqlSmallTargetTest : public CToSqlParameterTest
    {
    protected:
        // One value of C type in_cType (a ZUZType, set on the metadata as an
        // application descriptor would) into a target whose bytes start as
        // UNWRITTEN.
        Stored ConvertInto(ZUZType in_cType, const Bytes& in_value, const SmallTarget& in_target)
        {
            // The source starts out as a character source and only its ZUZType is changed, before
            // the factory sees it, so one call serves all the C types under test.
            std::unique_ptr<SqlCData> source = Source({SQL_C_CHAR, 0, 0, ENC_UTF8}, 8);
            source->GetMetadata()->SetZUZType(in_cType);
            // The fixture keeps the metadata, so it outlives the target that is created from it.
            m_metadata.push_back(Create(in_target.m_sqlType, in_target.m_isUnsigned));
            AutoPtr<SqlData> target = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            // Confirms that the SQL type and sign flag led to the row's type; otherwise the bounds
            // below would be checked against the wrong target.
            EXPECT_EQ(in_target.m_type, target->GetMetadata()->GetZUZType());
            // Must come before Convert, because a refused value is recognised by these bytes still
            // being there.
            std::memset(target->GetBuffer(), UNWRITTEN, in_target.m_size);
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
            // A local copy gives SetBuffer a writable pointer and stays alive until Convert has
            // returned.
            Bytes input = in_value;
            source->SetBuffer(input.data());
            // The length of a fixed-size value plays no part.
            source->SetLength(1);
            // Convert hands over ownership of its result, so the pointer is held here and freed on
            // return.
            std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
            Stored stored;
            if (result)
            {
                stored.m_result = Describe(*result);
            }
            stored.m_convertedLength = target->GetConvertedLength();
            const unsigned char* bytes = static_cast<const unsigned char*>(target->GetBuffer());
            // A two-byte target counts as unwritten only if both bytes still match, so a stored
            // 165 (0x00A5) is seen as written. Test values must avoid the marker's own readings:
            // 165 or -91 in one byte, 42405 or -23131 in two.
            if ((UNWRITTEN == bytes[0]) && ((1 == in_target.m_size) || (UNWRITTEN == bytes[1])))
            {
                stored.m_value = "unwritten";
            }
            else
            {
                stored.m_value = std::to_string(ValueOf(bytes, in_target));
            }
            return stored;
        }

        // Reads the raw target bytes as a number of the target's own width and sign, independently
        // of the converter.
        static vireo_int64 ValueOf(const unsigned char* in_bytes, const SmallTarget& in_target)
        {
            if (2 == in_target.m_size)
            {
                vireo_uint16 bits = 0;
                // Copying the bytes avoids an aligned two-byte read through a byte pointer.
                std::memcpy(&bits, in_bytes, sizeof(bits));
                // Both branches promote to int, so the sign survives the conditional: bytes FF FF
                // give 65535 for an unsigned target and -1 for a signed one.
                return in_target.m_isUnsigned ? bits : static_cast<vireo_int16>(bits);
            }
            // BIT is read as a plain unsigned byte, so a stray 2 would show as "2" and not pass
            // for 1.
            return (ZUZ_SQL_STINYINT == in_target.m_type) ? static_cast<vireo_int8>(in_bytes[0])
                                                          : in_bytes[0];
        }

        // The expectation for a value v: stored when the target holds it,
        // else out of range by its side, the target untouched.
        static Stored Expected(vireo_int64 in_value, const SmallTarget& in_target,
                               vireo_uint32 in_convertedLength)
        {
            Stored expected;
            // Set before the range is looked at, since a refused value is expected to report the
            // same converted length as a stored one.
            expected.m_convertedLength = in_convertedLength;
            if (in_value < in_target.m_min)
            {
                // The number after the slash gives the side: 1 below the minimum, 0 above the
                // maximum. For a signed TINYINT, -129 ends in /1 and 128 in /0.
                expected.m_result = "NumericValOutOfRange/1";
                expected.m_value = "unwritten";
            }
            else if (in_value > in_target.m_max)
            {
                expected.m_result = "NumericValOutOfRange/0";
                expected.m_value = "unwritten";
            }
            else
            {
                expected.m_value = std::to_string(in_value);
            }
            return expected;
        }

        // Tells whether T can represent the value, without letting a conversion wrap on the way.
        // For an 8-bit unsigned T, 255 passes, 256 fails on the maximum and -1 fails because T has
        // no sign.
        template <typename T>
        static bool Holds(vireo_int64 in_value)
        {
            // Non-negative values are compared as unsigned 64-bit numbers, because the maximum of
            // an unsigned 64-bit T would not fit the signed type. Negative values need a signed T
            // and its minimum.
            return (in_value >= 0) ? (static_cast<vireo_uint64>(in_value) <=
                                      static_cast<vireo_uint64>(std::numeric_limits<T>::max()))
                                   : (std::is_signed<T>::value &&
                                      (in_value >= static_cast<vireo_int64>(std::numeric_limits<T>::min())));
        }

        // Returns the value's bytes in the machine's own order, as an application's variable would
        // hold them.
        template <typename T>
        static Bytes Image(T in_value)
        {
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&in_value);
            return Bytes(bytes, bytes + sizeof(in_value));
        }

        // Every edge value that the C integer type can hold, into each target.
        template <typename T>
        void CheckIntegerSource(ZUZType in_cType)
        {
            // The bounds of the targets come with a neighbour just outside, such as 127 with 128
            // and 0 with -1. The two large minimums check that a wide value is not narrowed before
            // its range is tested.
            const vireo_int64 edges[] = {-32769, -32768, 32767, 32768, 65535, 65536, -129,
                                         -128,   127,    128,   255,   256,   -1,    0,
                                         1,      2,      INT32_MIN, INT64_MIN};
            for (const SmallTarget& target : TARGETS)
            {
                for (vireo_int64 value : edges)
                {
                    // Without this skip the cast to T would wrap, 256 becoming 0 in eight bits,
                    // and the expectation would be for a number never sent. A signed 8-bit source
                    // keeps -128, 127, -1, 0, 1 and 2.
                    if (!Holds<T>(value))
                    {
                        continue;
                    }
                    SCOPED_TRACE("C type " + std::to_string(in_cType) + " value " +
                                 std::to_string(value) + " into " + std::to_string(target.m_type));
                    const Stored stored =
                        ConvertInto(in_cType, Image(static_cast<T>(value)), target);
                    const Stored expected = Expected(value, target, target.m_size);
                    EXPECT_EQ(expected.m_result, stored.m_result);
                    EXPECT_EQ(expected.m_value, stored.m_value);
                    EXPECT_EQ(expected.m_convertedLength, stored.m_convertedLength);
                }
            }
        }

        // Edges of every target from either side, in the source's own
        // precision, with the infinities, NaN and halves.
        template <typename T>
        void CheckApproximateSource(ZUZType in_cType)
        {
            // Serves both as a test value and as the direction in which nextafter steps.
            const T inf = std::numeric_limits<T>::infinity();
            std::vector<T> values = {inf, -inf, std::numeric_limits<T>::quiet_NaN(),
                                     static_cast<T>(0.5), static_cast<T>(-0.5), static_cast<T>(-0.0)};
            // Each anchor is a whole number that float holds exactly, so no rounding shifts an
            // edge.
            for (T anchor : {32767, -32768, 65535, 0, 127, -128, 255, 1, 2})
            {
                // The neighbours probe the smallest possible overstep. The float just above 127
                // still has the whole part 127, so a signed TINYINT refuses it for its fraction
                // and not for its range.
                values.insert(values.end(), {std::nextafter(anchor, -inf), anchor,
                                             std::nextafter(anchor, inf)});
            }
            for (const SmallTarget& target : TARGETS)
            {
                for (T value : values)
                {
                    SCOPED_TRACE("C type " + std::to_string(in_cType) + " value " +
                                 std::to_string(value) + " into " + std::to_string(target.m_type));
                    const Stored stored = ConvertInto(in_cType, Image(value), target);
                    Stored expected;
                    expected.m_convertedLength = target.m_size;
                    const bool isBit = (ZUZ_SQL_BIT == target.m_type);
                    // A bit compares the value, an integer its whole part.
                    const T compared = isBit ? value : std::trunc(value);
                    // NaN has to be handled first: its range comparisons are false and it is
                    // unequal to itself, so it would otherwise end in the truncation branch.
                    if (std::isnan(value))
                    {
                        expected.m_result = "NumericValOutOfRange/2";
                        expected.m_value = "unwritten";
                    }
                    else if (isBit ? (value >= 2) : (compared > static_cast<T>(target.m_max)))
                    {
                        // A bit is out of range from 2 upwards, so the value just above 1 is not
                        // refused here but as a truncation. Positive infinity lands here for each
                        // target.
                        expected.m_result = "NumericValOutOfRange/0";
                        expected.m_value = "unwritten";
                    }
                    else if (compared < static_cast<T>(target.m_min))
                    {
                        // For a bit, -0.5 is below 0 and ends here. For an integer its whole part
                        // is zero, which is in range, so the same value is refused as a
                        // truncation.
                        expected.m_result = "NumericValOutOfRange/1";
                        expected.m_value = "unwritten";
                    }
                    else if ((isBit && (0 != value) && (1 != value)) || (compared != value))
                    {
                        // Neither a bit nor an integer ever goes out cut.
                        expected.m_result = "StrRightTruncErr";
                        expected.m_value = "unwritten";
                    }
                    else
                    {
                        // The value is whole and in range by now, so the cast is exact; -0.0 gives
                        // "0".
                        expected.m_value = std::to_string(static_cast<vireo_int64>(value));
                    }
                    EXPECT_EQ(expected.m_result, stored.m_result);
                    EXPECT_EQ(expected.m_value, stored.m_value);
                    EXPECT_EQ(expected.m_convertedLength, stored.m_convertedLength);
                }
            }
        }
    };

    // Each T must have the width of its C type, since its bytes are what the converter reads. The
    // types without a sign in their names, such as ZUZ_C_TINYINT, are exercised as signed.
    TEST_F(CToSqlSmallTargetTest, IntegersAreStoredWhenTheyFitElseRefusedByTheirSide)
    {
        CheckIntegerSource<vireo_int8>(ZUZ_C_STINYINT);
        CheckIntegerSource<vireo_uint8>(ZUZ_C_UTINYINT);
        CheckIntegerSource<vireo_int8>(ZUZ_C_TINYINT);
        CheckIntegerSource<vireo_int16>(ZUZ_C_SSHORT);
        CheckIntegerSource<vireo_uint16>(ZUZ_C_USHORT);
        CheckIntegerSource<vireo_int16>(ZUZ_C_SHORT);
        CheckIntegerSource<vireo_int32>(ZUZ_C_SLONG);
        CheckIntegerSource<vireo_uint32>(ZUZ_C_ULONG);
        CheckIntegerSource<vireo_int32>(ZUZ_C_LONG);
        CheckIntegerSource<vireo_int64>(ZUZ_C_SBIGINT);
        CheckIntegerSource<vireo_uint64>(ZUZ_C_UBIGINT);
    }

    TEST_F(CToSqlSmallTargetTest, FloatsFitByTheirWholePartAndNeverGoOutCut)
    {
        CheckApproximateSource<float>(ZUZ_C_FLOAT);
        CheckApproximateSource<double>(ZUZ_C_DOUBLE);
    }

    // A bit byte reaches the integers widened as it stands, without a test;
    // a BIT holds 1 for any byte but 0, which the data source reads as true.
    TEST_F(CToSqlSmallTargetTest, ABitByteIsWidenedUnchangedAndIsOneAsABit)
    {
        // 2, 7 and 255 are not proper bit values and are here to show that they are not refused.
        for (unsigned char bit : {0, 1, 2, 7, 255})
        {
            for (const SmallTarget& target : TARGETS)
            {
                SCOPED_TRACE(std::to_string(bit) + " into " + std::to_string(target.m_type));
                const Stored stored = ConvertInto(ZUZ_C_BIT, {bit}, target);
                EXPECT_EQ("none", stored.m_result);
                // The byte 255 is expected as 1 in a BIT, -1 in a signed TINYINT, where the
                // pattern is kept, and 255 in the other three targets.
                const vireo_int64 expected =
                    (ZUZ_SQL_BIT == target.m_type)        ? ((0 == bit) ? 0 : 1)
                    : (ZUZ_SQL_STINYINT == target.m_type) ? static_cast<vireo_int8>(bit)
                                                          : bit;
                EXPECT_EQ(std::to_string(expected), stored.m_value);
            }
        }
    }

    TEST_F(CToSqlSmallTargetTest, OnlyTheListedCTypesReachTheseTargets)
    {
        // The intervals of a single field, which can be read as one number; they reach the integer
        // targets but not BIT.
        const ZUZType intervals[] = {ZUZ_C_INTERVAL_DAY,   ZUZ_C_INTERVAL_HOUR,
                                     ZUZ_C_INTERVAL_MINUTE, ZUZ_C_INTERVAL_MONTH,
                                     ZUZ_C_INTERVAL_SECOND, ZUZ_C_INTERVAL_YEAR};
        for (const SmallTarget& target : TARGETS)
        {
            // Walks the enumeration by number, so it depends on ZUZ_C_CHAR and ZUZ_C_CUSTOM
            // enclosing the C types to be tried.
            for (int cType = ZUZ_C_CHAR; cType <= ZUZ_C_CUSTOM; ++cType)
            {
                // DEFAULT stands for the column's own C type, so it is neither listed nor refused
                // here; the last test covers it.
                if (ZUZ_C_DEFAULT == cType)
                {
                    continue;
                }
                // Relies on the enumeration's order: a type placed at or before ZUZ_C_DOUBLE is
                // expected to reach all five targets.
                bool listed = (cType <= ZUZ_C_DOUBLE);
                for (ZUZType interval : intervals)
                {
                    listed = listed || ((interval == cType) && (ZUZ_SQL_BIT != target.m_type));
                }
                SCOPED_TRACE(std::to_string(cType) + " into " + std::to_string(target.m_type));
                std::unique_ptr<SqlCData> source = Source({SQL_C_CHAR, 0, 0, ENC_UTF8}, 8);
                source->GetMetadata()->SetZUZType(static_cast<ZUZType>(cType));
                m_metadata.push_back(Create(target.m_sqlType, target.m_isUnsigned));
                AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*m_metadata.back());
                try
                {
                    // An unsupported pair is refused while the converter is being built, so no
                    // value is ever set on the source.
                    AutoPtr<ICToSqlConverter> converter =
                        m_converters.CreateNewCToSqlConverter(*source, *value, &m_listener);
                    // Reached only if nothing was thrown, so an unlisted type that gets a
                    // converter fails here, and a listed type that is refused fails in the
                    // handler.
                    EXPECT_TRUE(listed);
                    EXPECT_FALSE(converter.IsNull());
                }
                catch (const ErrorException& e)
                {
                    EXPECT_FALSE(listed);
                    EXPECT_EQ("DataConvAlgorithmNotSupported", e.GetMessageKeyOrText().GetAsUTF8());
                    // Stops the test on a wrong count, because the next two lines index the
                    // parameters.
                    ASSERT_EQ(2u, e.GetMessageParams().size());
                    // Position 0 means the text begins with the prefix: the first parameter names
                    // the C type, the second the SQL type.
                    EXPECT_EQ(0u, e.GetMessageParams()[0].GetAsUTF8().find("SQL_C_"));
                    EXPECT_EQ(0u, e.GetMessageParams()[1].GetAsUTF8().find("SQL_"));
                }
            }
        }
    }

    // Identifies the converter by its class. Each pair of C and S gives a distinct functor and so
    // a distinct converter type, and the cast yields null for another pair.
    template <ZUZType C, ZUZType S>
    bool IsConverterOf(ICToSqlConverter& in_converter)
    {
        return nullptr != dynamic_cast<QixCToSqlConverter<CToSqlFunctor<C, S>>*>(&in_converter);
    }

    // C DEFAULT takes the C type of the column's own width and sign.
    TEST_F(CToSqlSmallTargetTest, CDefaultIsTheColumnsOwnCType)
    {
        // Function pointers carry the template arguments, fixed at compile time, into a loop that
        // runs over an index. The loop's bound comes from TARGETS, so a new row there needs an
        // entry here at the same place.
        bool (*const expected[])(ICToSqlConverter&) = {
            &IsConverterOf<ZUZ_C_BIT, ZUZ_SQL_BIT>,
            &IsConverterOf<ZUZ_C_STINYINT, ZUZ_SQL_STINYINT>,
            &IsConverterOf<ZUZ_C_UTINYINT, ZUZ_SQL_UTINYINT>,
            &IsConverterOf<ZUZ_C_SSHORT, ZUZ_SQL_SSMALLINT>,
            &IsConverterOf<ZUZ_C_USHORT, ZUZ_SQL_USMALLINT>,
        };
        for (size_t i = 0; i < sizeof(TARGETS) / sizeof(TARGETS[0]); ++i)
        {
            const SmallTarget& target = TARGETS[i];
            SCOPED_TRACE(target.m_type);
            std::unique_ptr<SqlCData> source(new SqlCData(m_cFactory, SQL_C_DEFAULT));
            // Makes sure the source still says DEFAULT, so that the choice of C type is left to
            // the factory.
            ASSERT_EQ(ZUZ_C_DEFAULT, source->GetMetadata()->GetZUZType());
            m_metadata.push_back(Create(target.m_sqlType, target.m_isUnsigned));
            AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(*source, *value, &m_listener);
            // Comparing the class shows the choice directly; a converted value could look the same
            // for signed and unsigned types.
            EXPECT_TRUE(expected[i](*converter));
        }
    }
}
}
