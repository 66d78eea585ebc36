// The platform owns the process's text converters, and while it exists the
// wide string converts through them, with the same results as the direct
// ICU route before and after.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/PlatformAbstraction/ICU/WideStringConverter.h"
#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;
using namespace VireoTest;

namespace
{
    WideStringConverter* PlatformConverter()
    {
        return static_cast<WideStringConverter*>(Platform::GetPlatform()->GetWStringConverter());
    }

    TEST(PlatformRouteTest, ThePlatformOwnsTheWholeBufferConverter)
    {
        ASSERT_EQ(nullptr, Platform::GetPlatform());
        const Bytes bytes = Hex("61 B1");
        {
            ScopedPlatform platform;
            ASSERT_EQ(Platform::s_platform, Platform::GetPlatform());
            IWStringConverter* converter = Platform::GetPlatform()->GetWStringConverter();
            ASSERT_NE(nullptr, converter);
            {
                ScopedPlatform nested;
                EXPECT_EQ(converter, Platform::GetPlatform()->GetWStringConverter());
            }

            // The string decodes and encodes through the platform's pools.
            EXPECT_EQ(0u, PlatformConverter()->GetIdleConverterCount(ENC_ISO_8859_2));
            const vireo_wstring text(bytes.data(), 2, ENC_ISO_8859_2);
            EXPECT_EQ(u"a\u0105", Units(text));
            EXPECT_EQ(1u, PlatformConverter()->GetIdleConverterCount(ENC_ISO_8859_2));
            EXPECT_EQ(bytes, text.GetAsAnsiString(ENC_ISO_8859_2));
            EXPECT_EQ(1u, PlatformConverter()->GetIdleConverterCount(ENC_ISO_8859_2));
        }
        // After the last shut-down the direct route serves again.
        EXPECT_EQ(nullptr, Platform::GetPlatform());
        EXPECT_EQ(u"a\u0105", Units(vireo_wstring(bytes.data(), 2, ENC_ISO_8859_2)));
    }

    // Every catalogue encoding ICU can open: decoding and encoding give the
    // same text with and without the platform.
    TEST(PlatformRouteTest, BothRoutesGiveTheSameText)
    {
        const std::u16string texts[] = {u"Plain ASCII 123",
                                        u"caf\u00E9 na\u00EFve \u20AC5",
                                        u"\u0391\u03B8\u03AE\u03BD\u03B1",
                                        u"\u65E5\u672C\u8A9E",
                                        u"x\U0001F600y",
                                        u""};
        struct Outcome
        {
            std::u16string m_decoded;
            std::string m_encoded;
            std::wstring m_wide;
        };
        auto run = [&](EncodingType in_encoding, const std::u16string& in_units)
        {
            const Bytes bytes = IcuEncode(in_units, ICUUtils::GetEncoding(in_encoding));
            const vireo_wstring decoded(bytes.data(), static_cast<vireo_int32>(bytes.size()),
                                        in_encoding);
            Outcome outcome{Units(decoded), std::string(), decoded.GetAsPlatformWString()};
            if (1 == EncodingInfo::GetNumBytesInCodeUnit(in_encoding))
            {
                outcome.m_encoded = W(in_units).GetAsAnsiString(in_encoding);
            }
            return outcome;
        };
        for (int e = 0; e <= ENC_MAX; ++e)
        {
            if ((119 <= e) && (e <= 139))
            {
                continue; // no ICU data
            }
            const EncodingType encoding = static_cast<EncodingType>(e);
            for (const std::u16string& units : texts)
            {
                SCOPED_TRACE(std::string(EncodingInfo::GetEncodingName(encoding)) + " / " +
                             W(units).GetAsUTF8());
                const Outcome direct = run(encoding, units);
                ScopedPlatform platform;
                const Outcome routed = run(encoding, units);
                EXPECT_EQ(direct.m_decoded, routed.m_decoded);
                EXPECT_EQ(ToHex(direct.m_encoded), ToHex(routed.m_encoded));
                EXPECT_EQ(direct.m_wide, routed.m_wide);
            }
        }
    }

    // ICU drops default-ignorable characters it cannot map, so the exact
    // length of such a text can be 0: that is an empty result, not a failure.
    TEST(PlatformRouteTest, TextThatEncodesToNothingIsEmpty)
    {
        const vireo_wstring ignorables = W(u"\u200B\uFEFF");
        EXPECT_EQ("", ignorables.GetAsAnsiString(ENC_ISO_8859_2));
        ScopedPlatform platform;
        EXPECT_EQ("", ignorables.GetAsAnsiString(ENC_ISO_8859_2));
    }

    // The ODBC converter is made on first use, with the driver-manager
    // encoding in force then, and every thread gets the same one.
    TEST(PlatformRouteTest, OneODBCStringConverterMadeOnFirstUse)
    {
        const EncodingType saved = vireo_wstring::GetDriverManagerEncoding();
        ScopedPlatform platform;
        vireo_wstring::SetDriverManagerEncoding(ENC_UTF32_LE);

        const int THREADS = 8;
        std::vector<IODBCStringConverter*> seen(THREADS, nullptr);
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t)
        {
            threads.emplace_back([&seen, t]()
                                 { seen[t] = Platform::GetPlatform()->GetODBCStringConverter(); });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        vireo_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);

        IODBCStringConverter* converter = Platform::GetPlatform()->GetODBCStringConverter();
        ASSERT_NE(nullptr, converter);
        for (IODBCStringConverter* other : seen)
        {
            EXPECT_EQ(converter, other);
        }
        // UTF-32: one supplementary character is one SQLWCHAR.
        EXPECT_EQ(1, converter->GetLengthAsSQLWCHARString(W(u"\U0001F600"), false));
        vireo_wstring::SetDriverManagerEncoding(saved);
    }
} // namespace
