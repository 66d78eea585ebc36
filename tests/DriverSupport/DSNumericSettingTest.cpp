// The whole-number reader of connection settings: what it takes, and that
// every refusal names the key, the text as given and the range.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "DriverSupport/DSNumericSetting.h"
#include "RUR/ErrorExpectations.h"

using Vireo::DriverSupport::DSNumericSetting;
using Vireo::Support::vireo_wstring;
using RURTestHelpers::ExpectError;

namespace
{
    // The magnitude of this value is one above HIGHEST, so its text cannot be read as a positive
    // number and then negated.
    constexpr vireo_int64 LOWEST = std::numeric_limits<vireo_int64>::min();
    constexpr vireo_int64 HIGHEST = std::numeric_limits<vireo_int64>::max();

    TEST(DSNumericSettingTest, TakesWholeNumbersWithinTheRange)
    {
        // Both ends belong to the range: 1 and 10 are taken from 1 to 10, and -0 fits the range 0
        // to 0. Leading zeros stay decimal, so 007 is 7.
        const struct
        {
            const char* m_text;
            vireo_int64 m_minimum;
            vireo_int64 m_maximum;
            vireo_int64 m_value;
        } rows[] = {
            { "7", 1, 10, 7 },          { "+7", 1, 10, 7 },   { "007", 1, 10, 7 },
            { "1", 1, 10, 1 },          { "10", 1, 10, 10 },  { "-0", 0, 0, 0 },
            { "-5", -5, 5, -5 },        { "9223372036854775807", 0, HIGHEST, HIGHEST },
            { "-9223372036854775808", LOWEST, 0, LOWEST },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            EXPECT_EQ(row.m_value, DSNumericSetting::Parse(vireo_wstring(L"Key"), vireo_wstring(row.m_text),
                                                           row.m_minimum, row.m_maximum));
        }
    }

    TEST(DSNumericSettingTest, RefusesAnythingElseNamingKeyValueAndRange)
    {
        // Against the range 1 to 10, 0 and 11 miss by one. The last two texts lie one past either
        // end of the 64-bit type and must give the same error, not wrap around.
        const char* const texts[] = { "0",   "11",  "-1", "",    " 5",  "5 ",  "5x", "x5",
                                      "5.0", "1e1", "+",  "-",   "0x5", "٥",   "9223372036854775808",
                                      "-9223372036854775809" };
        for (const char* text : texts)
        {
            SCOPED_TRACE(text);
            // The text is expected back unchanged, so the error for a padded 5 keeps its space.
            // CreateFromUTF8 serves the one text that is not ASCII.
            ExpectError([&] { DSNumericSetting::Parse(vireo_wstring(L"Key"), vireo_wstring::CreateFromUTF8(text), 1, 10); },
                        { "08001", 110, "DSSettingNotInRange", { "Key", text, "1", "10" } });
        }
    }
}
