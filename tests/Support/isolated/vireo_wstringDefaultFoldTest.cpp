// Runs in a process of its own with LC_ALL=en_US.UTF-8: the locale class of
// case folding is decided once per process.

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;
using VireoTest::U8;

namespace
{
    void ExpectDefaultFolding()
    {
        struct Row
        {
            const char* m_left;
            const char* m_right;
            bool m_equal;
        };
        const Row rows[] = {
            {"I", "i", true},
            {"\u0130", "i", false},
            {"I", "\u0131", false},
            {"TITLE", "title", true},
            {"stra\u00DFe", "STRASSE", true},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(testing::Message() << row.m_left << " / " << row.m_right);
            const vireo_wstring left = U8(row.m_left);
            const vireo_wstring right = U8(row.m_right);
            EXPECT_EQ(row.m_equal, 0 == left.Compare(right, false));
            EXPECT_EQ(row.m_equal, left.IsEqual(right, vireo_wstring::CASE_FOLD_BY_LOCALE));
        }
    }
}

TEST(vireo_wstringDefaultFoldTest, IFoldsToIOutsideTurkicLocales)
{
    ExpectDefaultFolding();

    // Decided once: a Turkish default locale later changes nothing.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    ExpectDefaultFolding();
}
