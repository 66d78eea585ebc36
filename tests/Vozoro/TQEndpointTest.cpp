// Endpoint overrides: what is used, as what text, and what is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Vozoro/TQEndpoint.h"

using Vireo::Support::ErrorException;
using Vireo::Vozoro::TQEndpoint;

namespace
{
    // The refusal of in_text as in_key's value: its message key and parameters.
    struct Refusal
    {
        std::string m_key;
        std::vector<std::string> m_params;
    };

    template <typename CALL>
    Refusal RefusalOf(CALL in_call)
    {
        Refusal refusal;
        try
        {
            in_call();
            refusal.m_key = "<accepted>";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(Vireo::Support::DIAG_CLIENT_CANT_CONNECT, e.GetStateKey());
            refusal.m_key = e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
            for (const Vireo::Support::vireo_wstring& param : e.GetMessageParams())
            {
                refusal.m_params.push_back(param.GetAsUTF8());
            }
        }
        return refusal;
    }

    TEST(TQEndpointTest, AcceptedAsWrittenWithTheSchemeInLowerCase)
    {
        const struct
        {
            const char* m_text;
            const char* m_used;
        } rows[] = {
            { "vozoro.example.com", "vozoro.example.com" },
            { "vozoro.example.com:8443", "vozoro.example.com:8443" },
            { "HTTPS://127.0.0.1:8443", "https://127.0.0.1:8443" },
            { "Https://Vozoro.Example.com/", "https://Vozoro.Example.com" },
            { "hTTp://localhost:80/", "http://localhost:80" },
            { "[::1]:9000", "[::1]:9000" },
            { "https://[2001:db8::7]", "https://[2001:db8::7]" },
            { "vpce-1_a.example:1", "vpce-1_a.example:1" },
            { "h:65535", "h:65535" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            TQEndpoint endpoint;
            ASSERT_TRUE(TQEndpoint::Parse(row.m_text, endpoint));
            EXPECT_EQ(row.m_used, endpoint.ToString());
            EXPECT_EQ(row.m_used, TQEndpoint::Read(L"EndpointOverride", row.m_text).ToString());
        }
    }

    TEST(TQEndpointTest, AnythingElseIsRefusedNamingTheKeyAndTheValue)
    {
        const char* const rows[] = {
            "ftp://h",        "https://",      "https://h/?a",  "https://h?a",    "https://h#x",
            "https://h/a",    "https://h//",   "https://h :1",  " h",             "h\t",
            "h:",             "h:0",           "h:65536",       "h:123456",       "h:4a",
            "https://h:1:2",  "[::1",          "[::g]:1",       "[::1]x",         "[127.0.0.1]",
            "h\xc3\xb6.example", "h%41",       "http:/h",       "://h",           "",
        };
        for (const char* text : rows)
        {
            SCOPED_TRACE(text);
            TQEndpoint endpoint;
            EXPECT_FALSE(TQEndpoint::Parse(text, endpoint));
            const Refusal refusal = RefusalOf([&] { TQEndpoint::Read(L"GlueEndpointOverride", text); });
            EXPECT_EQ("TQMalformedEndpoint", refusal.m_key);
            EXPECT_EQ((std::vector<std::string>{ "GlueEndpointOverride", text }), refusal.m_params);
        }
    }

    // A user and password are refused, and the message masks them (all up
    // to the last "@", even when the password holds a "/").
    TEST(TQEndpointTest, UserPartsAreRefusedAndMasked)
    {
        const struct
        {
            const char* m_text;
            const char* m_shown;
        } rows[] = {
            { "https://me:secret@h:1", "https://****@h:1" },
            { "me:secret@h", "****@h" },
            { "https://me:se/cret@h", "https://****@h" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            const Refusal refusal = RefusalOf([&] { TQEndpoint::Read(L"EndpointOverride", row.m_text); });
            EXPECT_EQ("TQMalformedEndpoint", refusal.m_key);
            EXPECT_EQ((std::vector<std::string>{ "EndpointOverride", row.m_shown }), refusal.m_params);
        }
    }

    // Clear text is refused as such, naming only the host, before anything
    // else is looked at.
    TEST(TQEndpointTest, PlainHttpToAnotherHostIsRefusedFirst)
    {
        const Refusal refusal =
            RefusalOf([] { TQEndpoint::Read(L"STSEndpointOverride", "HTTP://me:secret@sts.example.com/?x"); });
        EXPECT_EQ("TQPlainHttpEndpoint", refusal.m_key);
        EXPECT_EQ((std::vector<std::string>{ "STSEndpointOverride", "sts.example.com" }), refusal.m_params);
        EXPECT_EQ("<accepted>", RefusalOf([] { TQEndpoint::Read(L"STSEndpointOverride", "http://[::1]:1"); }).m_key);
    }

    TEST(TQEndpointTest, WithPortReplacesThePortOrRefusesNamingTheKey)
    {
        TQEndpoint endpoint;
        ASSERT_TRUE(TQEndpoint::Parse("HTTPS://[::1]:9", endpoint));
        EXPECT_EQ("https://[::1]:444", endpoint.WithPort(L"StreamingClientPort", "444"));
        ASSERT_TRUE(TQEndpoint::Parse("v.example", endpoint));
        EXPECT_EQ("v.example:1", endpoint.WithPort(L"StreamingClientPort", "1"));
        for (const char* port : { "", "0", "4a4", "65536", " 444" })
        {
            SCOPED_TRACE(port);
            const Refusal refusal = RefusalOf([&] { endpoint.WithPort(L"StreamingClientPort", port); });
            EXPECT_EQ("TQMalformedEndpoint", refusal.m_key);
            EXPECT_EQ((std::vector<std::string>{ "StreamingClientPort", std::string("v.example:") + port }),
                      refusal.m_params);
        }
    }
}
