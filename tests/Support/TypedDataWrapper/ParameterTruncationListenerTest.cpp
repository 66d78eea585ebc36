#include <vector>

#include <gtest/gtest.h>

#include "Support/ConversionResult.h"
#include "Support/ParameterTruncationListener.h"

using namespace Vireo::Support;

namespace
{
    // Keeps the address of every result it receives.
    class RecordingListener : public IConversionListener
    {
    public:
        void Post(const ConversionResult& in_result) override { m_posted.push_back(&in_result); }

        std::vector<const ConversionResult*> m_posted;
    };

    TEST(ParameterTruncationListenerTest, OnlyAStringTruncationWarningBecomesTheError)
    {
        const struct
        {
            const char* m_forwardedKey;
            const ConversionResult* m_posted;
            TypeConversionState m_postedState;
            const ConversionResult* m_forwarded;
        } cases[] = {
            {"StrRightTruncErr", ConversionResult::MAKE_STRING_TRUNCATION(), CONV_STRING_TRUNCATION,
             ConversionResult::MAKE_STRING_TRUNCATION_ERR()},
            {"StrRightTruncErr", ConversionResult::MAKE_STRING_TRUNCATION_ERR(), CONV_STRING_TRUNCATION_ERR,
             ConversionResult::MAKE_STRING_TRUNCATION_ERR()},
            {"FractionalTrunc", ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_UP),
             CONV_FRACTIONAL_TRUNCATION, ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_UP)},
            {"NumericValOutOfRange", ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL),
             CONV_NUMERIC_OUT_OF_RANGE, ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL)},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_postedState);
            RecordingListener recorder;
            {
                ParameterTruncationListener adapter(recorder);
                adapter.Post(*c.m_posted);
            }
            // The shared results themselves arrive, never a copy, and they
            // outlive the adapter untouched.
            ASSERT_EQ(1U, recorder.m_posted.size());
            EXPECT_EQ(c.m_forwarded, recorder.m_posted[0]);
            EXPECT_EQ(c.m_postedState, c.m_posted->GetConversionState());
            EXPECT_EQ(c.m_forwardedKey, recorder.m_posted[0]->GetMessageKey().GetAsUTF8());
        }
    }

    TEST(ParameterTruncationListenerTest, EveryPostIsPassedOnInOrder)
    {
        RecordingListener recorder;
        ParameterTruncationListener adapter(recorder);
        adapter.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        adapter.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        ASSERT_EQ(2U, recorder.m_posted.size());
        EXPECT_EQ(CONV_STRING_TRUNCATION_ERR, recorder.m_posted[0]->GetConversionState());
        EXPECT_EQ(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST(), recorder.m_posted[1]);
    }
}
