// The comment scanner of statement preparation, against the comment pattern
// it stands for.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Support/vireo_wstring.h"
#include "Vozoro/TQQueryCleaner.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;

namespace
{
    // On texts without quotes the scanner must remove exactly what the
    // comment pattern removes, line breaks and separators included.
    TEST(TQQueryCleanerTest, CommentScannerAgreesWithThePatternOnLiteralFreeTexts)
    {
        const char16_t alphabet[] = { u'a', u' ', u'-', u'-', u'/', u'*', u'*', u'\n', u'\r', u'\t',
                                      u'\f', u'\v', 0x85, 0x2028, 0xA0, u';', u'(' };
        std::mt19937 random(73);
        std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(alphabet) / sizeof(alphabet[0])) - 1);
        std::uniform_int_distribution<int> length(0, 24);
        const vireo_wstring pattern = vireo_wstring::CreateFromUTF8(TQQueryCleaner::COMMENT_PATTERN);
        for (int round = 0; round < 5000; ++round)
        {
            std::u16string units;
            const int size = length(random);
            for (int i = 0; i < size; ++i)
            {
                units.push_back(alphabet[pick(random)]);
            }
            const vireo_wstring text(units.data(), static_cast<vireo_int32>(units.size() * 2), ENC_UTF16_LE);
            vireo_wstring byPattern(text);
            byPattern.RegexReplace(pattern, vireo_wstring(L""), 0);
            vireo_wstring byScanner(text);
            TQQueryCleaner::RemoveComments(byScanner);
            ASSERT_EQ(byPattern.GetAsUTF8(), byScanner.GetAsUTF8()) << "round " << round << ": " << text.GetAsUTF8();
        }
    }
}
