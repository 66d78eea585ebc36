/*
 * Tests the frame that QixSqlToCConverter puts around a conversion functor, with functors that
 * convert nothing. A test fills in a FrameScript, the converter calls its functor, and RunScript
 * records the arguments, posts results, reports a length and may throw, all as scripted. The test
 * then compares the record and the target's state with what the frame should have passed on or
 * stored. The fixture's script is shared by pointer, so it must be attached to a converter before
 * Convert is called. A last test checks the helper that turns a capacity into its magnitude.
 */
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/ConversionResult.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlData.h"
#include "Support/TypedDataWrapper/Conversions/QixSqlToCConverter.h"

using namespace Vireo::Support;

namespace QixSqlToCConverterTests
{
    // What the scripted functor does on its next call, and what it saw.
    struct FrameScript
    {
        // 0 posts nothing, 1 posts a string truncation, and 2 or more posts an out-of-range result
        // after it.
        int m_posts = 0;
        bool m_throws = false;
        SQLLEN m_reportedLength = 0;

        // The count adds up over all calls of a test, while the fields below it keep just the
        // latest call.
        int m_calls = 0;
        const void* m_seenSource = nullptr;
        SQLLEN m_seenSourceLength = 0;
        void* m_seenTarget = nullptr;
        SQLLEN m_seenCapacity = 0;
        bool m_seenPadFlag = false;
    };

    // Acts out the script in a fixed order: record, post, report the length, then throw. It never
    // reads the source or writes to the target, so the tests can pass lengths and capacities that
    // do not match the real buffers.
    void RunScript(FrameScript& io_script, const void* in_source, SQLLEN in_sourceLength,
                   void* in_target, SQLLEN& io_targetLength, IConversionListener& in_listener)
    {
        ++io_script.m_calls;
        io_script.m_seenSource = in_source;
        io_script.m_seenSourceLength = in_sourceLength;
        io_script.m_seenTarget = in_target;
        // The parameter carries the capacity in and the length out, so it has to be recorded
        // before the script overwrites it below.
        io_script.m_seenCapacity = io_targetLength;
        if (1 <= io_script.m_posts)
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        }
        if (2 <= io_script.m_posts)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
        }
        // Set before the throw, so that a test can tell whether the frame stores a reported length
        // when the functor fails.
        io_targetLength = io_script.m_reportedLength;
        if (io_script.m_throws)
        {
            throw std::logic_error("scripted failure");
        }
    }

    // The call-operator shape.
    struct ScriptedFunctor
    {
        // Null until a test sets it through GetFunctor, because the functor lives inside the
        // converter. RunScript needs it, so calling Convert earlier would dereference null.
        FrameScript* m_script = nullptr;

        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener)
        {
            RunScript(*m_script, in_source, in_sourceLength, in_target, io_targetLength,
                      in_listener);
        }
    };

    // The derived shape.
    class ScriptedHelperFunctor
        : public SqlToCFunctorHelper<ScriptedHelperFunctor, ZUZ_SQL_SINTEGER, ZUZ_C_SLONG>
    {
    public:
        FrameScript* m_script = nullptr;

        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) override
        {
            RunScript(*m_script, in_source, in_sourceLength, in_target, io_targetLength,
                      in_listener);
        }
    };

    // The derived shape of an interval-to-text pair, which takes the pad flag.
    class ScriptedPaddedFunctor
        : public SqlToCFunctorHelper<ScriptedPaddedFunctor, ZUZ_SQL_INTERVAL_DAY, ZUZ_C_CHAR>
    {
    public:
        FrameScript* m_script = nullptr;

        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener,
                     bool in_isPadding) override
        {
            // Recorded here because RunScript has no parameter for the flag.
            m_script->m_seenPadFlag = in_isPadding;
            RunScript(*m_script, in_source, in_sourceLength, in_target, io_targetLength,
                      in_listener);
        }
    };

    // A SQL value whose length, metadata and buffer the test chooses.
    class FakeSqlData : public SqlData
    {
    public:
        FakeSqlData(const SqlTypeMetadata* in_metadata, vireo_uint32 in_length)
            : SqlData(in_metadata, in_length)
        {
        }

        // Throws on request, which lets a test fail the conversion before the functor is reached.
        void* GetBuffer() override
        {
            if (m_throws)
            {
                throw std::runtime_error("no buffer");
            }
            return m_bytes;
        }

        unsigned char m_bytes[8] = {};
        bool m_throws = false;
    };

    // Fills the target buffer beforehand, so a byte that was written shows up as a different
    // value.
    const unsigned char GUARD = 0xAA;

    class QixSqlToCConverterTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        QixSqlToCConverterTest()
            : m_cFactory(&m_cUtilities),
              m_sourceMeta(Create(SQL_INTEGER)),
              m_source(m_sourceMeta.get(), 4),
              m_target(m_cFactory, SQL_C_CHAR)
        {
            std::memset(m_buffer, GUARD, sizeof(m_buffer));
            m_target.SetBuffer(m_buffer);
            // The declared 100 is larger than the 16 bytes of m_buffer. That works because the
            // scripted functors write nothing; the number only has to turn up as the capacity they
            // see.
            m_target.GetMetadata()->SetOctetLength(100);
            // No script reports -77, so finding it after a conversion shows that the length was
            // not stored.
            m_target.SetLength(-77);
            m_converter.GetFunctor().m_script = &m_script;
        }

        // Members are initialized in the order declared here, and that order matters: the factory
        // takes the address of the utilities, the source takes a pointer from m_sourceMeta, and
        // the target is built with the factory.
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        std::unique_ptr<SqlTypeMetadata> m_sourceMeta;
        FakeSqlData m_source;
        unsigned char m_buffer[16];
        SqlCData m_target;
        FrameScript m_script;
        QixSqlToCConverter<ScriptedFunctor> m_converter;
    };

    TEST_F(QixSqlToCConverterTest, ANullSourceOnlySetsTheNullFlag)
    {
        m_source.SetNull(true);
        for (bool valid : {true, false})
        {
            SCOPED_TRACE(valid ? "valid buffer" : "buffer not valid");
            m_target.SetBufferValid(valid);
            // Cleared in both rounds, so that the second one cannot pass on the flag left by the
            // first.
            m_target.SetNull(false);
            EXPECT_EQ(nullptr, m_converter.Convert(m_source, m_target));
            EXPECT_TRUE(m_target.IsNull());
            EXPECT_EQ(-77, m_target.GetLength());
            EXPECT_EQ(0, m_script.m_calls);
            // ASSERT leaves the test at the first changed byte, which avoids up to 16 reports of
            // one stray write.
            for (unsigned char byte : m_buffer)
            {
                ASSERT_EQ(GUARD, byte);
            }
        }
    }

    TEST_F(QixSqlToCConverterTest, TheFunctorGetsTheValueTheCapacityAndTheTargetAtItsOffset)
    {
        // Starts out as null to show that converting a value clears the flag.
        m_target.SetNull(true);
        m_target.SetOffset(3);
        m_script.m_reportedLength = 9;
        EXPECT_EQ(nullptr, m_converter.Convert(m_source, m_target));
        EXPECT_EQ(1, m_script.m_calls);
        EXPECT_EQ(m_source.m_bytes, m_script.m_seenSource);
        EXPECT_EQ(4, m_script.m_seenSourceLength);
        EXPECT_EQ(m_buffer + 3, m_script.m_seenTarget);
        EXPECT_EQ(100, m_script.m_seenCapacity); // the offset does not shrink it
        EXPECT_FALSE(m_target.IsNull());
        EXPECT_EQ(9, m_target.GetLength());
    }

    TEST_F(QixSqlToCConverterTest, AFixedCapacityWinsOverTheDeclaredLength)
    {
        // The metadata now holds both the fixture's declared 100 and a fixed 4, and the functor
        // must be offered 4.
        m_target.GetMetadata()->SetFixedCapacity(4);
        m_converter.Convert(m_source, m_target);
        EXPECT_EQ(4, m_script.m_seenCapacity);
    }

    // The functor still runs, but with a null target, so a caller can learn the length without
    // having a buffer. Its posted result is returned as in a normal call.
    TEST_F(QixSqlToCConverterTest, ABufferNotValidMakesALengthOnlyCall)
    {
        m_target.SetBufferValid(false);
        m_script.m_reportedLength = 11;
        m_script.m_posts = 1;
        // The caller owns the returned result, so it goes straight into a unique_ptr.
        std::unique_ptr<ConversionResult> result(m_converter.Convert(m_source, m_target));
        EXPECT_EQ(nullptr, m_script.m_seenTarget);
        EXPECT_EQ(11, m_target.GetLength());
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(CONV_STRING_TRUNCATION, result->GetConversionState());
    }

    TEST_F(QixSqlToCConverterTest, TheLastPostIsReturnedAndTheLengthStoredAfterAnError)
    {
        // Truncation is posted first and out of range second, and only the second may come back.
        m_script.m_posts = 2;
        m_script.m_reportedLength = 100;
        std::unique_ptr<ConversionResult> result(m_converter.Convert(m_source, m_target));
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(CONV_NUMERIC_OUT_OF_RANGE, result->GetConversionState());
        EXPECT_EQ(CONV_OVERFLOW_TOO_SMALL, result->GetOverflowSpecifier());
        // An owned copy, not the shared result.
        EXPECT_NE(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL),
                  result.get());
        EXPECT_EQ(100, m_target.GetLength());
        EXPECT_FALSE(m_target.IsNull());
    }

    // Pins the order of steps in Convert: the null flag is cleared first, then the source buffer
    // is fetched, then the functor runs, and the length is stored last. A throw at either of the
    // middle steps therefore leaves the flag cleared and the length at -77.
    TEST_F(QixSqlToCConverterTest, AThrowLeavesTheLengthAndClearsTheNullFlag)
    {
        m_target.SetNull(true);
        m_script.m_posts = 1; // the listener frees it on the way out
        m_script.m_throws = true;
        m_script.m_reportedLength = 5;
        EXPECT_THROW(m_converter.Convert(m_source, m_target), std::logic_error);
        EXPECT_EQ(-77, m_target.GetLength());
        EXPECT_FALSE(m_target.IsNull());

        m_script.m_throws = false;
        m_source.m_throws = true;
        // The first failure cleared the flag, so it is set again for the second one to clear.
        m_target.SetNull(true);
        EXPECT_THROW(m_converter.Convert(m_source, m_target), std::runtime_error);
        // Still 1, from the first failure: the source threw before the functor could be called.
        EXPECT_EQ(1, m_script.m_calls);
        EXPECT_EQ(-77, m_target.GetLength());
        EXPECT_FALSE(m_target.IsNull());
    }

    // The source stores its length unsigned. For -5 it holds 4294967291, and the functor must see
    // -5 again, even where SQLLEN has 64 bits and could hold the large number.
    TEST_F(QixSqlToCConverterTest, TheSourceLengthIsReadAsSigned32Bits)
    {
        for (vireo_int32 length : {-5, INT32_MIN, INT32_MIN + 5, 7})
        {
            SCOPED_TRACE(length);
            FakeSqlData source(m_sourceMeta.get(), static_cast<vireo_uint32>(length));
            m_converter.Convert(source, m_target);
            EXPECT_EQ(static_cast<SQLLEN>(length), m_script.m_seenSourceLength);
        }
    }

    TEST_F(QixSqlToCConverterTest, ADeclaredLengthBeyondTheRangeSaturates)
    {
        // 0x80000005 is 2147483653, just beyond the signed 32-bit range. A 4-byte SQLLEN has to
        // stop at 0x7FFFFFFF, while an 8-byte one takes the number as it is.
        m_target.GetMetadata()->SetOctetLength(0x80000005u);
        m_converter.Convert(m_source, m_target);
        EXPECT_EQ(static_cast<SQLLEN>(sizeof(SQLLEN) == 4 ? 0x7FFFFFFF : 0x80000005u),
                  m_script.m_seenCapacity);
    }

    TEST_F(QixSqlToCConverterTest, BadArgumentsFailTheirAssertionsBeforeAnythingChanges)
    {
        SqlCData noMetadata(m_cFactory, static_cast<SqlCTypeMetadata*>(nullptr));
        noMetadata.SetBuffer(m_buffer);
        FakeSqlData noSourceMetadata(nullptr, 4);
        SqlCData atNull(m_cFactory, SQL_C_CHAR);
        atNull.SetBuffer(nullptr);

        struct Row
        {
            const char* m_expression;
            SqlData* m_source;
            SqlCData* m_target;
        };
        // The first row breaks two rules at once, a null target buffer and missing source
        // metadata, and so fixes which one is reported: the buffer is checked before the metadata.
        // The texts repeat the asserted expressions literally, so rewording an assertion in
        // Convert means changing them here.
        const Row rows[] = {
            {"!in_target.IsBufferValid() || in_target.GetBufferAtOffset()", &noSourceMetadata,
             &atNull},
            {"in_source.GetMetadata()", &noSourceMetadata, &m_target},
            {"targetMeta", &m_source, &noMetadata},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_expression);
            // Convert clears this flag for a value that is not null. Where m_target is the row's
            // target, finding it still set shows that the assertion came earlier.
            m_target.SetNull(true);
            const std::string text = TypedDataTestHelpers::AssertionText(
                [&] { m_converter.Convert(*row.m_source, *row.m_target); });
            // Position 0 means that the message starts with this text, which places the failed
            // assertion in Convert itself.
            EXPECT_EQ(0u, text.find("Assertion Failed at Convert:")) << text;
            EXPECT_NE(std::string::npos, text.find(std::string(": ") + row.m_expression)) << text;
            EXPECT_TRUE(m_target.IsNull());
        }
        EXPECT_EQ(0, m_script.m_calls);
    }

    TEST_F(QixSqlToCConverterTest, TheDerivedShapeIsCalledThroughTheSameFrame)
    {
        // The fixture's converter is typed for the call-operator functor, so this one is local and
        // shares just the script.
        QixSqlToCConverter<ScriptedHelperFunctor> converter;
        converter.GetFunctor().m_script = &m_script;
        m_script.m_posts = 1;
        m_script.m_reportedLength = 3;
        std::unique_ptr<ConversionResult> result(converter.Convert(m_source, m_target));
        EXPECT_EQ(1, m_script.m_calls);
        EXPECT_EQ(3, m_target.GetLength());
        ASSERT_NE(nullptr, result);
    }

    TEST_F(QixSqlToCConverterTest, TheIntervalTextConvertersPassTheirPadFlag)
    {
        QixSqlToCConverter<ScriptedPaddedFunctor> converter;
        converter.GetFunctor().m_script = &m_script;
        // True comes first because the recorded flag starts out false: with false first, that
        // round would pass even if nothing had been recorded.
        for (bool padding : {true, false})
        {
            SCOPED_TRACE(padding);
            converter.SetPaddingIntervalLeadingField(padding);
            converter.Convert(m_source, m_target);
            EXPECT_EQ(padding, m_script.m_seenPadFlag);
        }
    }

    TEST(SqlToCCapacityMagnitudeTest, NegativeCapacitiesCountAsTheirMagnitudeAndCodesAsZero)
    {
        struct Row
        {
            SQLLEN m_capacity;
            SQLLEN m_magnitude;
        };
        // The rows from INT32_MIN to INT32_MIN + 5 mark the ends of the block that counts as zero;
        // one step higher, INT32_MIN + 6 is an ordinary negative with the magnitude 2147483642.
        // The last row depends on the width of SQLLEN. With 4 bytes the minimum is INT32_MIN and
        // gives 0, and with 8 bytes its magnitude does not fit and is held at the maximum.
        const Row rows[] = {
            {0, 0},
            {7, 7},
            {-7, 7},
            {INT32_MIN, 0},
            {INT32_MIN + 5, 0},
            {INT32_MIN + 6, 2147483642},
            {INT32_MAX, INT32_MAX},
            {std::numeric_limits<SQLLEN>::min(), sizeof(SQLLEN) == 4 ? 0 : std::numeric_limits<SQLLEN>::max()},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_capacity);
            EXPECT_EQ(row.m_magnitude, SqlToCCapacityMagnitude(row.m_capacity));
        }
    }
}
