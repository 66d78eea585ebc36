// Runs in a process of its own: the process-wide encodings start unset here
// and never reset. Expects ICU's default code page to be UTF-8 (LC_ALL=C.UTF-8).

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/Platform.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;
using VireoTest::ExpectAssertion;
using VireoTest::Units;

namespace
{
    const char E_ACUTE_UTF8[] = "\xC3\xA9";

    struct NarrowRoute
    {
        const char* m_name;
        std::function<vireo_wstring()> m_make;
    };

    // Every way narrow application text becomes a wide string.
    const NarrowRoute NARROW_ROUTES[] = {
        {"const char*", []() { return vireo_wstring(E_ACUTE_UTF8); }},
        {"const char*, length", []() { return vireo_wstring(E_ACUTE_UTF8, 2); }},
        {"const char*, NTS", []() { return vireo_wstring(E_ACUTE_UTF8, VIREO_NTS); }},
        {"std::string", []() { return vireo_wstring(std::string(E_ACUTE_UTF8)); }},
        {"operator=(const char*)",
         []() {
             vireo_wstring s;
             s = E_ACUTE_UTF8;
             return s;
         }},
        {"operator=(std::string)",
         []() {
             vireo_wstring s;
             s = std::string(E_ACUTE_UTF8);
             return s;
         }},
        {"const char* + wide", []() { return E_ACUTE_UTF8 + vireo_wstring(L""); }},
        {"std::string + wide", []() { return std::string(E_ACUTE_UTF8) + vireo_wstring(L""); }},
    };

    template <typename TCall>
    void ExpectRuntimeError(TCall in_call, const char* in_text)
    {
        try
        {
            in_call();
            ADD_FAILURE() << "no error, expected " << in_text;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(in_text, e.what());
        }
    }
}

TEST(vireo_wstringBeforeInitTest, NarrowTextAndEncodingsThroughStartUp)
{
    unsetenv("VIREO_APP_ANSI_ENCODING");
    EXPECT_EQ(ENC_UTF8, vireo_wstring::GetAppCharEncoding());
    EXPECT_EQ(ENC_UTF8, vireo_wstring::GetDriverManagerEncoding());
    EXPECT_EQ(ENC_UTF8, vireo_wstring::GetDatabaseCharEncoding());
    EXPECT_EQ(ENC_UTF8, vireo_wstring::GetDatabaseWCharEncoding());

    // Before the application encoding is known only ASCII narrow text passes.
    for (const NarrowRoute& route : NARROW_ROUTES)
    {
        SCOPED_TRACE(route.m_name);
        ExpectRuntimeError(route.m_make,
                           "vireo_wstring::InitializeAppCharEncoding() not yet called!");
    }
    EXPECT_EQ(u"abc", Units(vireo_wstring("abc")));
    EXPECT_EQ(u"", Units(vireo_wstring("")));
    EXPECT_EQ(u"a", Units(vireo_wstring("a\xC3\xA9", 1))); // only the counted bytes are checked

    // A refused assignment keeps the old value.
    vireo_wstring kept("old");
    ExpectRuntimeError([&]() { kept = E_ACUTE_UTF8; },
                       "vireo_wstring::InitializeAppCharEncoding() not yet called!");
    ExpectRuntimeError([&]() { kept = std::string(E_ACUTE_UTF8); },
                       "vireo_wstring::InitializeAppCharEncoding() not yet called!");
    EXPECT_EQ(u"old", Units(kept));

    // Text with an explicit encoding does not depend on it.
    EXPECT_EQ(u"\u00E9", Units(vireo_wstring(E_ACUTE_UTF8, VIREO_NTS, ENC_UTF8)));
    EXPECT_EQ(u"\u00E9", Units(vireo_wstring::CreateFromUTF8(E_ACUTE_UTF8)));

    // Data-source wide text needs its encoding first.
    const unsigned char utf16[] = {0xE9, 0x00};
    ExpectRuntimeError([&]() { vireo_wstring(utf16, 2); },
                       "vireo_wstring::SetDatabaseWCharEncoding() not yet called!");
    vireo_wstring::SetDatabaseWCharEncoding(ENC_UTF16_LE);
    EXPECT_EQ(u"\u00E9", Units(vireo_wstring(utf16, 2)));
    EXPECT_TRUE(vireo_wstring(static_cast<const unsigned char*>(NULL), 2).IsNull());

    // The data-source narrow setter checks nothing.
    vireo_wstring::SetDatabaseCharEncoding(static_cast<EncodingType>(141));
    EXPECT_EQ(141, vireo_wstring::GetDatabaseCharEncoding());
    vireo_wstring::SetDatabaseCharEncoding(ENC_LATIN1);
    EXPECT_EQ(ENC_LATIN1, vireo_wstring::GetDatabaseCharEncoding());

    Platform::SetLogToStdErr(true);

    // The driver-manager setter refuses a bad number before anything changes.
    testing::internal::CaptureStderr();
    ExpectAssertion([]() { vireo_wstring::SetDriverManagerEncoding(static_cast<EncodingType>(141)); },
                    "ENC_MAX >= in_encType");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(ENC_UTF8, vireo_wstring::GetDriverManagerEncoding());

    testing::internal::CaptureStderr();
    vireo_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
    EXPECT_EQ("vireo_wstring::SetDriverManagerEncoding(UTF-16LE)\n",
              testing::internal::GetCapturedStderr());
    EXPECT_EQ(ENC_UTF16_LE, vireo_wstring::GetDriverManagerEncoding());

    // With no setting, ICU's default code page.
    EXPECT_EQ(ENC_UTF8, ICUUtils::GetDefaultAnsiEncoding());
    testing::internal::CaptureStderr();
    vireo_wstring::InitializeAppCharEncoding();
    EXPECT_EQ("vireo_wstring::InitializeAppCharEncoding(): UTF-8\n",
              testing::internal::GetCapturedStderr());
    EXPECT_EQ(ENC_UTF8, vireo_wstring::GetAppCharEncoding());

    for (const NarrowRoute& route : NARROW_ROUTES)
    {
        EXPECT_EQ(u"\u00E9", Units(route.m_make())) << route.m_name;
    }
    kept = E_ACUTE_UTF8;
    EXPECT_EQ(u"\u00E9", Units(kept));
}
