// The leading field of an interval literal, written at the end of a buffer.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "Support/ConversionUtilities.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/ValueErrorCapture.h"

using namespace Vireo::Support;

namespace GetLeadingIntervalFieldTests
{
    // One call of GetLeadingIntervalField with its expected result. m_start follows from the other
    // columns: the text ends just before the NUL at m_length - 1, so m_start is m_length - 1 minus
    // the length of m_field. For "padded" that is 5 - 1 - 3 = 1.
    struct FieldCase
    {
        const char* m_name;
        vireo_uint32 m_value;
        bool m_isNegative;
        vireo_int32 m_precision;
        vireo_uint16 m_length;
        bool m_isPadding;
        int m_start; // index of the returned character
        const char* m_field;
    };

    const FieldCase CASES[] = {
        {"negative padded", 5, true, 3, 5, true, 0, "-005"},
        {"padded", 5, false, 3, 5, true, 1, "005"},
        {"not padded", 5, false, 3, 5, false, 3, "5"},
        {"negative not padded", 5, true, 3, 5, false, 2, "-5"},
        {"digits beyond the padding", 12345, true, 3, 7, true, 0, "-12345"},
        {"zero at precision 0", 0, false, 0, 2, false, 0, "0"},
        {"negative zero", 0, true, 2, 4, true, 0, "-00"},
        {"largest value", 4294967295u, true, 2, 12, false, 0, "-4294967295"},
        {"a negative precision pads nothing", 5, false, -3, 4, true, 2, "5"},
        {"negative, a negative precision", 5, true, -3, 4, true, 1, "-5"},
    };

    // Each row runs on a fresh 16-byte buffer filled with 'x'. The longest m_length in the table
    // is 12, so at least four filler bytes follow the NUL and an overrun shows up there; a new row
    // must keep m_length at 16 or less.
    TEST(GetLeadingIntervalFieldTest, WritesTheFieldRightAlignedBeforeItsNul)
    {
        for (const FieldCase& row : CASES)
        {
            SCOPED_TRACE(row.m_name);
            char buffer[16];
            std::fill(buffer, buffer + sizeof(buffer), 'x');
            const char* start = GetLeadingIntervalField(row.m_value, row.m_isNegative,
                                                        row.m_precision, buffer, row.m_length,
                                                        row.m_isPadding);
            EXPECT_EQ(row.m_start, start - buffer);
            EXPECT_EQ(std::string(row.m_field), std::string(start));
            // The NUL sits in the last byte of the stated length, not in the last byte of the
            // array.
            EXPECT_EQ('\0', buffer[row.m_length - 1]);
            // Nothing before the field, nor after the NUL, is touched.
            EXPECT_EQ(std::string(row.m_start, 'x'), std::string(buffer, row.m_start));
            EXPECT_EQ(std::string(sizeof(buffer) - row.m_length, 'x'),
                      std::string(buffer + row.m_length, sizeof(buffer) - row.m_length));
        }
    }

    // The precision check must leave room for the padded digits and the NUL: with a length of 5,
    // precision 3 passes (3 <= 3) and precision 4 fails (4 <= 3).
    TEST(GetLeadingIntervalFieldTest, BrokenContractsFailTheirAssertions)
    {
        char buffer[8];
        // Padding is on in each of these calls. The result is the text of the assertion that
        // fired, or "no assertion", so the checks search it for the failing condition.
        const auto failure = [&](vireo_uint32 in_value, bool in_isNegative,
                                 vireo_int32 in_precision, char* in_buffer,
                                 vireo_uint16 in_length) {
            return TypedDataTestHelpers::AssertionText([&] {
                GetLeadingIntervalField(in_value, in_isNegative, in_precision, in_buffer,
                                        in_length, true);
            });
        };
        const std::string precisionCheck =
            "in_leadingPrecision <= static_cast<vireo_int32>(in_bufferLength) - 2";
        EXPECT_NE(std::string::npos, failure(5, false, 4, buffer, 5).find(precisionCheck));
        EXPECT_EQ("no assertion", failure(5, false, 3, buffer, 5));
        // A negative precision counts as 0: still no room for a digit and
        // its NUL in one byte, and nothing written.
        std::fill(buffer, buffer + sizeof(buffer), 'x');
        // Counted as 0, the precision gives 0 <= 1 - 2, which is false.
        EXPECT_NE(std::string::npos, failure(5, false, -1, buffer, 1).find(precisionCheck));
        EXPECT_EQ(std::string(sizeof(buffer), 'x'), std::string(buffer, sizeof(buffer)));
        EXPECT_NE(std::string::npos, failure(5, false, 3, nullptr, 5).find("io_buffer"));
        // A negative value whose digits fill the buffer has no room for its
        // sign.
        EXPECT_NE(std::string::npos,
                  failure(1234, true, 2, buffer, 5).find("strValuePtr > io_buffer"));
    }

    // Precision 0 satisfies the precision check (0 <= 3), so the failure can only come later: six
    // digits and a NUL need seven bytes and the stated length is 5. The array is larger than that,
    // so it is the length argument that sets the limit.
    TEST(GetLeadingIntervalFieldTest, DigitsThatDoNotFitAreTheNumberConvertersError)
    {
        char buffer[8];
        EXPECT_EQ("NumToStrConvFailed", TypedDataTestHelpers::ErrorOf([&] {
                      GetLeadingIntervalField(123456, false, 0, buffer, 5, false);
                  }));
    }
}
