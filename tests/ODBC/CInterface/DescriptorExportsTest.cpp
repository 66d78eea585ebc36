// The descriptor exports over a recording double of the descriptor: the
// ANSI conversions of the string fields and of a record's name, the refusals
// of negative lengths, and what a handle that is no descriptor gets.

#include <algorithm>
#include <string>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ExportTestDoubles.h"
#include "ODBC/DescriptorFunctions.h"

namespace DescriptorExportsTestCases
{
    using namespace ExportTestDoubles;
    using namespace Vireo::ODBC;
    using namespace Vireo::Support;

    // A value found neither in the ASCII test text nor as its terminator, so a byte that still
    // holds it was not written.
    const unsigned char SENTINEL = 0xCC;

    // Runs the tests once per driver-manager encoding, because byte counts on the wide side differ
    // between UTF-16 and UTF-32 while the ANSI results must not. Every test gets a fresh
    // descriptor holding the text "price" and one earlier record.
    class DescriptorExportsTest : public testing::TestWithParam<EncodingType>
    {
    protected:
        DescriptorExportsTest() : m_platform(GetParam())
        {
            m_descriptor.m_text = vireo_wstring("price");
            m_descriptor.PostEarlierRecord();
        }

        // Declared before the descriptor, so the encoding and the platform are in place before its
        // text and diagnostics are built, and are torn down only after the descriptor is gone.
        EncodingPlatform m_platform;
        FakeDescriptor m_descriptor;
    };

    INSTANTIATE_TEST_SUITE_P(Encodings, DescriptorExportsTest,
                             testing::Values(ENC_UTF16_LE, ENC_UTF32_LE),
                             [](const testing::TestParamInfo<EncodingType>& in_info) {
                                 return (ENC_UTF16_LE == in_info.param) ? "UTF16" : "UTF32";
                             });

    // A five-character name: cut into 4 bytes, whole into 6; the string
    // length counts characters whatever the wide method counted in bytes.
    TEST_P(DescriptorExportsTest, GetDescFieldOfName)
    {
        // A buffer of 4 holds three characters and the terminator, so "price" loses "ce"; 6 is the
        // smallest length that holds all five and the terminator.
        const struct
        {
            SQLINTEGER m_bufferLength;
            const char* m_text;
            SQLRETURN m_result;
        } rows[] = { { 4, "pri", SQL_SUCCESS_WITH_INFO }, { 6, "price", SQL_SUCCESS } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_bufferLength);
            SQLCHAR buffer[16];
            std::fill(buffer, buffer + 16, SENTINEL);
            SQLINTEGER length = -99;
            EXPECT_EQ(row.m_result, DescriptorFunctions::GetDescField<FakeDescriptor>(
                                        &m_descriptor, 1, SQL_DESC_NAME, buffer,
                                        row.m_bufferLength, &length));
            EXPECT_STREQ(row.m_text, reinterpret_cast<char*>(buffer));
            // The first byte past the stated length: buffer[4] in the first row, buffer[6] in the
            // second. The array is larger than either, so an overrun by one byte would show here.
            EXPECT_EQ(SENTINEL, buffer[row.m_bufferLength]);
            EXPECT_EQ(5, length);
            EXPECT_EQ(1, m_descriptor.m_recNumber);
            // The whole text leaves no record, which also shows that the earlier one was cleared;
            // the cut leaves just its own warning.
            const int expectedRecords = (SQL_SUCCESS == row.m_result) ? 0 : 1;
            EXPECT_EQ(expectedRecords, m_descriptor.Count());
            EXPECT_EQ(expectedRecords, m_descriptor.Posted("StrRightTruncWarn"));
            // The render counts outlast a call. Without this reset the second row would still find
            // the warning of the first, 1 where 0 is expected.
            m_descriptor.m_messageSource.m_loads.clear();
        }
    }

    TEST_P(DescriptorExportsTest, GetDescFieldOfNumberPassesThrough)
    {
        SQLSMALLINT count = 0;
        SQLINTEGER length = 0;
        DescriptorFunctions::GetDescField<FakeDescriptor>(&m_descriptor, 0, SQL_DESC_COUNT, &count,
                                                          -7, &length);
        // The address is the caller's own, so no conversion buffer was put in between. The length
        // of -7, which a text field would refuse, must arrive as given.
        EXPECT_EQ(static_cast<SQLPOINTER>(&count), m_descriptor.m_get.m_value);
        EXPECT_EQ(-7, m_descriptor.m_get.m_length);
        EXPECT_EQ(SQL_DESC_COUNT, m_descriptor.m_get.m_attribute);
    }

    // Negative lengths for text: one HY090 record, the wide method not
    // called.
    TEST_P(DescriptorExportsTest, NegativeLengthsRefused)
    {
        SQLCHAR buffer[8];
        SQLSMALLINT length = 0;
        EXPECT_EQ(SQL_ERROR, DescriptorFunctions::GetDescField<FakeDescriptor>(
                                 &m_descriptor, 1, SQL_DESC_NAME, buffer, -1, nullptr));
        EXPECT_EQ(SQL_ERROR,
                  DescriptorFunctions::GetDescRec<FakeDescriptor>(&m_descriptor, 1, buffer, -1, &length,
                                                                  nullptr, nullptr, nullptr, nullptr,
                                                                  nullptr, nullptr));
        EXPECT_EQ(SQL_ERROR, DescriptorFunctions::SetDescField<FakeDescriptor>(
                                 &m_descriptor, 1, SQL_DESC_NAME, buffer, -5));
        EXPECT_EQ(0, m_descriptor.m_get.m_calls + m_descriptor.m_set.m_calls);
        // One record after three refusals and the earlier record, not four: what previous calls
        // left is cleared before a new refusal is posted.
        EXPECT_EQ(1, m_descriptor.Count());
        EXPECT_TRUE(m_descriptor.Has("HY090"));
    }

    // The record's name converted back in characters.
    TEST_P(DescriptorExportsTest, GetDescRecName)
    {
        SQLCHAR name[16];
        std::fill(name, name + 16, SENTINEL);
        SQLSMALLINT length = -99;
        SQLSMALLINT type = 0;
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
                  DescriptorFunctions::GetDescRec<FakeDescriptor>(&m_descriptor, 2, name, 4, &length,
                                                                  &type, nullptr, nullptr, nullptr,
                                                                  nullptr, nullptr));
        EXPECT_STREQ("pri", reinterpret_cast<char*>(name));
        EXPECT_EQ(SENTINEL, name[4]);
        EXPECT_EQ(5, length);
        // The double's fixed answer, which shows that the type comes back through the ANSI export
        // unchanged while the other outputs are null.
        EXPECT_EQ(SQL_VARCHAR, type);
        EXPECT_EQ(2, m_descriptor.m_recNumber);
        EXPECT_TRUE(m_descriptor.Has("01004"));
    }

    // A string value reaches the wide method with its explicit byte length.
    TEST_P(DescriptorExportsTest, SetDescFieldOfName)
    {
        SQLCHAR name[] = "price";
        EXPECT_EQ(SQL_SUCCESS, DescriptorFunctions::SetDescField<FakeDescriptor>(
                                   &m_descriptor, 3, SQL_DESC_NAME, name, SQL_NTS));
        // The export has resolved SQL_NTS itself: five characters arrive as 10 bytes in UTF-16 and
        // 20 in UTF-32, without the terminator.
        EXPECT_EQ(5 * EncodingPlatform::CodeUnit(), m_descriptor.m_set.m_length);
        EXPECT_EQ("price", m_descriptor.m_set.m_text);
        EXPECT_EQ(3, m_descriptor.m_recNumber);

        SQLINTEGER count = 4;
        // The marker is negative like the refused lengths, but the field is a number, so pointer
        // and marker must both arrive unchanged.
        EXPECT_EQ(SQL_SUCCESS, DescriptorFunctions::SetDescField<FakeDescriptor>(
                                   &m_descriptor, 0, SQL_DESC_COUNT, &count, SQL_IS_SMALLINT));
        EXPECT_EQ(static_cast<SQLPOINTER>(&count), m_descriptor.m_set.m_value);
        EXPECT_EQ(SQL_IS_SMALLINT, m_descriptor.m_set.m_length);
    }

    // A handle that is no descriptor: the wide record getter zeroes every
    // output but the name, the ANSI one leaves them as they were.
    TEST_P(DescriptorExportsTest, UnregisteredHandles)
    {
        for (bool wide : { true, false })
        {
            SCOPED_TRACE(wide ? "SQLGetDescRecW" : "SQLGetDescRec");
            // Nonzero start values tell an output set to zero from one left alone.
            SQLSMALLINT stringLength = 7, type = 7, subType = 7, precision = 7, scale = 7,
                        nullable = 7;
            SQLLEN length = 7;
            SQLCHAR name[4] = { 'x', 0, 0, 0 };
            const SQLRETURN result =
                wide ? DescriptorFunctions::GetDescRecW<FakeDescriptor>(
                           nullptr, 1, reinterpret_cast<SQLWCHAR*>(name), 2, &stringLength, &type,
                           &subType, &length, &precision, &scale, &nullable)
                     : DescriptorFunctions::GetDescRec<FakeDescriptor>(
                           nullptr, 1, name, 4, &stringLength, &type, &subType, &length, &precision,
                           &scale, &nullable);
            EXPECT_EQ(SQL_INVALID_HANDLE, result);
            const SQLSMALLINT expected = wide ? 0 : 7;
            for (SQLSMALLINT output : { stringLength, type, subType, precision, scale, nullable })
            {
                EXPECT_EQ(expected, output);
            }
            EXPECT_EQ(static_cast<SQLLEN>(expected), length);
            EXPECT_EQ('x', name[0]);
        }
    }

    // The copy reports as a function of the source's connection; a target
    // that is no descriptor stops it before anything is copied.
    TEST_P(DescriptorExportsTest, CopyDesc)
    {
        FakeDescriptor target;
        // The export takes the source first, but the wide method is called on the target with the
        // source as its argument.
        EXPECT_EQ(SQL_SUCCESS, DescriptorFunctions::CopyDesc<FakeDescriptor>(&m_descriptor, &target));
        EXPECT_EQ(&m_descriptor, target.m_copiedFrom);
        EXPECT_EQ(1, m_descriptor.m_eventsStarted);
        EXPECT_EQ(0, target.m_eventsStarted);
        EXPECT_EQ(SQL_INVALID_HANDLE,
                  DescriptorFunctions::CopyDesc<FakeDescriptor>(&m_descriptor, nullptr));
        EXPECT_EQ(SQL_INVALID_HANDLE, DescriptorFunctions::CopyDesc<FakeDescriptor>(nullptr, &target));
        // Still the count of the first copy: neither refused call reached the target.
        EXPECT_EQ(1, target.m_set.m_calls);
        // The call with the null target opened no event bracket on the source either, although the
        // source is a valid handle.
        EXPECT_EQ(1, m_descriptor.m_eventsStarted);
    }
}
