/*
 * Checks which precisions, encodings and size limits the converter table's builders store in a
 * functor; no value is converted here. Each test describes an application side and a column side,
 * has Build make the converter, and reads the stored fields through FunctorOf. Both calls must
 * name the same pair of types, because FunctorOf casts to the one concrete converter class that
 * belongs to that pair.
 */
#include "CToSqlIntervalTestSupport.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntervalToSqlFunctor.h"
#include "Support/TypedDataWrapper/Conversions/QixCToSqlConverter.h"

namespace CToSqlIntervalTest
{
namespace
{
    // What the table's builders copy out of the two metadata objects, read
    // back from the functor of the converter they made.
    class CToSqlIntervalBuilderTest : public CToSqlParameterTest
    {
    protected:
        template <ZUZType C, ZUZType S>
        AutoPtr<ICToSqlConverter> Build(const CSide& in_c, const SqlSide& in_sql)
        {
            // Both objects stay in the fixture, so the metadata handed to the builder lives until
            // the test ends. The 16 is only an octet length in the metadata; no buffer is
            // attached.
            m_sources.push_back(Source(in_c, 16));
            m_targets.push_back(Target(in_sql));
            // The table is asked by C and S, not by the m_type values of the two sides, so a
            // caller has to keep the two descriptions in step.
            const CToSqlConverterBuilder builder = m_converters.GetCToSqlBuilder(C, S);
            EXPECT_NE(nullptr, builder);
            return builder(*m_sources.back()->GetMetadata(),
                           *m_targets.back()->GetMetadata(), nullptr);
        }

        template <ZUZType C, ZUZType S>
        static const CToSqlFunctor<C, S>& FunctorOf(AutoPtr<ICToSqlConverter>& in_converter)
        {
            auto* converter =
                dynamic_cast<QixCToSqlConverter<CToSqlFunctor<C, S>>*>(in_converter.Get());
            EXPECT_NE(nullptr, converter);
            return converter->GetFunctor();
        }

        std::vector<std::unique_ptr<SqlCData>> m_sources;
        std::vector<AutoPtr<SqlData>> m_targets;
    };

    TEST_F(CToSqlIntervalBuilderTest, IntervalPairsKeepBothSidesPrecisions)
    {
        AutoPtr<ICToSqlConverter> converter =
            Build<ZUZ_C_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND>(
                {SQL_C_INTERVAL_HOUR_TO_SECOND, 3, 2, ENC_UTF8},
                {SQL_INTERVAL_MINUTE_TO_SECOND, 6, 0, 4, 0, ENC_UTF8});
        const auto& functor =
            FunctorOf<ZUZ_C_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND>(converter);
        // The four precisions differ from one another, so a builder that swapped two of them could
        // not pass.
        EXPECT_EQ(3, functor.m_sourcePrecision);
        EXPECT_EQ(2, functor.m_sourceLeadingPrecision);
        EXPECT_EQ(6, functor.m_targetPrecision);
        EXPECT_EQ(4, functor.m_targetLeadingPrecision);
    }

    TEST_F(CToSqlIntervalBuilderTest, ExactTargetsCountTheirIntegralDigits)
    {
        struct Case
        {
            vireo_int16 m_precision;
            vireo_int16 m_scale;
            vireo_uint32 m_digits;
        };
        // The digits are precision less scale, never below 0: 5 - 2 gives 3 and 5 - 5 gives 0,
        // while 2 - 5 would be -3 and must become 0 rather than wrap in an unsigned field.
        for (const Case& c : {Case{5, 2, 3}, Case{5, 5, 0}, Case{2, 5, 0}})
        {
            SCOPED_TRACE(std::to_string(c.m_precision) + "," + std::to_string(c.m_scale));
            AutoPtr<ICToSqlConverter> converter = Build<ZUZ_C_INTERVAL_DAY, ZUZ_SQL_NUMERIC>(
                {SQL_C_INTERVAL_DAY, 0, 2, ENC_UTF8},
                {SQL_NUMERIC, c.m_precision, c.m_scale, 0, 0, ENC_UTF8});
            EXPECT_EQ(c.m_digits,
                      (FunctorOf<ZUZ_C_INTERVAL_DAY, ZUZ_SQL_NUMERIC>(converter).m_maxIntegralDigits));
        }
    }

    TEST_F(CToSqlIntervalBuilderTest, TextTargetsAreSizedOnceByTheLongestText)
    {
        // Day to second at leading precision 2 and six fraction digits needs
        // 20 characters; the column caps it, in bytes of its encoding.
        const CSide source = {SQL_C_INTERVAL_DAY_TO_SECOND, 6, 2, ENC_UTF8};
        // The column size of 30 counts characters: the text needs 20, which is less, and 20
        // characters of two bytes make 40.
        AutoPtr<ICToSqlConverter> wide =
            Build<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_WVARCHAR>(
                source, {SQL_WVARCHAR, 0, 0, 0, 30, ENC_UTF16_LE});
        EXPECT_EQ(40u,
                  (FunctorOf<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_WVARCHAR>(wide).m_targetLength));
        // Here the column is the smaller one, so 17 replaces 20.
        AutoPtr<ICToSqlConverter> narrow = Build<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_VARCHAR>(
            source, {SQL_VARCHAR, 0, 0, 0, 17, ENC_UTF8});
        EXPECT_EQ(17u,
                  (FunctorOf<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_VARCHAR>(narrow).m_targetLength));
        // A size of 2^32 would turn into 0 if cut to 32 bits before the comparison; 20 shows that
        // the full value is compared.
        AutoPtr<ICToSqlConverter> huge = Build<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_CHAR>(
            source, {SQL_CHAR, 0, 0, 0, 1ULL << 32, ENC_UTF8});
        EXPECT_EQ(20u, (FunctorOf<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_CHAR>(huge).m_targetLength));
    }

    TEST_F(CToSqlIntervalBuilderTest, WideTextKeepsTheApplicationsEncoding)
    {
        // The two sides have different encodings, so taking the column's by mistake would show.
        AutoPtr<ICToSqlConverter> converter = Build<ZUZ_C_WCHAR, ZUZ_SQL_INTERVAL_YEAR>(
            {SQL_C_WCHAR, 0, 0, ENC_UTF32_BE}, {SQL_INTERVAL_YEAR, 0, 0, 5, 0, ENC_UTF16_LE});
        const auto& functor = FunctorOf<ZUZ_C_WCHAR, ZUZ_SQL_INTERVAL_YEAR>(converter);
        EXPECT_EQ(ENC_UTF32_BE, functor.m_sourceEncoding);
        EXPECT_EQ(5, functor.m_targetLeadingPrecision);
    }
}
}
