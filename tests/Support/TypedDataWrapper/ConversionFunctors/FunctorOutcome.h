#ifndef VIREO_TESTS_FUNCTOROUTCOME_H
#define VIREO_TESTS_FUNCTOROUTCOME_H

// What a conversion functor posted, and the buffers it writes into, for the
// table tests of the date-time, GUID and binary functors.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"

namespace FunctorOutcomeTest
{
    using namespace Vireo::Support;

    // The outcome a row expects, as the application sees it.
    enum Outcome
    {
        NONE,           // nothing posted
        FIELD_OVERFLOW, // "DatetimeFieldOverflow", 22008
        OUT_OF_RANGE,   // "NumericValOutOfRange" specifier 2, 22003
        STRING_TRUNC,   // "StrRightTrunc", 01004
        FRACTION_TRUNC  // "FractionalTrunc" specifier 1, 01S07
    };

    inline const char* Name(Outcome in_outcome)
    {
        switch (in_outcome)
        {
            case NONE:
                return "nothing";
            case FIELD_OVERFLOW:
                return "DatetimeFieldOverflow";
            case OUT_OF_RANGE:
                return "NumericValOutOfRange/2";
            case STRING_TRUNC:
                return "StrRightTrunc";
            case FRACTION_TRUNC:
                return "FractionalTrunc/1";
        }
        return "?";
    }

    // Every result posted, in order, as the key and its specifier.
    class RecordingListener : public IConversionListener
    {
    public:
        void Post(const ConversionResult& in_result) override
        {
            std::string text = in_result.GetMessageKey().GetAsUTF8();
            if ("NumericValOutOfRange" == text)
            {
                text += "/" + std::to_string(in_result.GetOverflowSpecifier());
            }
            else if ("FractionalTrunc" == text)
            {
                text += "/" + std::to_string(in_result.GetFractionalTruncationSpecifier());
            }
            m_posted.push_back(text);
        }

        std::vector<std::string> m_posted;
    };

    // At most one post per value: none, or exactly the expected one.
    inline void ExpectOutcome(Outcome in_expected, const RecordingListener& in_listener)
    {
        if (NONE == in_expected)
        {
            EXPECT_TRUE(in_listener.m_posted.empty())
                << "posted " << in_listener.m_posted.front();
        }
        else
        {
            EXPECT_EQ(std::vector<std::string>{ Name(in_expected) }, in_listener.m_posted);
        }
    }

    // A buffer pre-filled with a guard byte that no functor writes by itself.
    const unsigned char GUARD = 0xAA;

    struct GuardedBuffer
    {
        explicit GuardedBuffer(std::size_t in_size) : m_bytes(in_size, GUARD) {}

        // The bytes from in_from on still hold the guard.
        bool GuardedFrom(std::size_t in_from) const
        {
            for (std::size_t i = in_from; i < m_bytes.size(); ++i)
            {
                if (GUARD != m_bytes[i])
                {
                    return false;
                }
            }
            return true;
        }

        std::string Prefix(std::size_t in_count) const
        {
            return std::string(m_bytes.begin(), m_bytes.begin() + in_count);
        }

        std::vector<unsigned char> m_bytes;
    };
}

#endif
