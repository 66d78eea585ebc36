// Runs in a process of its own with LC_ALL=tr_TR.UTF-8: the locale class of
// case folding is decided once per process.

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;
using VireoTest::U8;
using VireoTest::Units;

namespace
{
    struct FoldRow
    {
        const char* m_left;
        const char* m_right;
        bool m_equal;
    };

    void ExpectLocaleFolding(const FoldRow* in_begin, const FoldRow* in_end)
    {
        for (const FoldRow* row = in_begin; row != in_end; ++row)
        {
            SCOPED_TRACE(testing::Message() << row->m_left << " / " << row->m_right);
            const vireo_wstring left = U8(row->m_left);
            const vireo_wstring right = U8(row->m_right);
            EXPECT_EQ(row->m_equal, 0 == left.Compare(right, false));
            EXPECT_EQ(row->m_equal, 0 == left.Compare(right, vireo_wstring::CASE_FOLD_BY_LOCALE));
            EXPECT_EQ(row->m_equal, left.IsEqual(right, false));
            // The length form cuts both strings before folding.
            EXPECT_EQ(row->m_equal, 0 == (left + U8("x")).Compare(right + U8("y"),
                                                                  left.GetLength(), false));
        }
    }
}

TEST(vireo_wstringTurkicFoldTest, DottedAndDotlessIFoldApart)
{
    const FoldRow rows[] = {
        {"I", "i", false},
        {"\u0130", "i", true},
        {"I", "\u0131", true},
        {"\u0130STANBUL", "istanbul", true},
        {"TITLE", "title", false},
        {"ABC", "abc", true},
    };
    ExpectLocaleFolding(rows, rows + sizeof(rows) / sizeof(rows[0]));

    // The locale-free behaviour ignores the Turkish locale.
    EXPECT_EQ(0, U8("I").Compare(U8("i"), vireo_wstring::CASE_FOLD_DOTTED_I_AS_I));
    EXPECT_EQ(0, U8("\u0130").Compare(U8("i"), vireo_wstring::CASE_FOLD_DOTTED_I_AS_I));

    // Case mapping in the default locale is Turkish too.
    vireo_wstring upper = U8("i");
    upper.ToUpper(vireo_wstring::DEFAULT_LOCALE);
    EXPECT_EQ(u"\u0130", Units(upper));
    vireo_wstring lower = U8("I");
    lower.ToLower(vireo_wstring::DEFAULT_LOCALE);
    EXPECT_EQ(u"\u0131", Units(lower));
    vireo_wstring us = U8("i");
    us.ToUpper(vireo_wstring::US_LOCALE);
    EXPECT_EQ(u"I", Units(us));

    // The folding class stays Turkish when ICU's default locale changes;
    // case mapping follows the new default.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale::getUS(), status);
    ASSERT_TRUE(U_SUCCESS(status));
    ExpectLocaleFolding(rows, rows + sizeof(rows) / sizeof(rows[0]));
    vireo_wstring upperUs = U8("i");
    upperUs.ToUpper(vireo_wstring::DEFAULT_LOCALE);
    EXPECT_EQ(u"I", Units(upperUs));
}
