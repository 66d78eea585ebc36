#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "DriverSupport/Uri.h"
#include "Support/ErrorException.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::Support;

namespace
{
    typedef Uri::Query::Params Params;

    struct ValidRow
    {
        const char* m_text;
        Uri::Scheme m_scheme;
        const char* m_host;
        unsigned int m_port;
        const char* m_uid;
        const char* m_pwd;
        const char* m_path;
        Params m_params;
        const char* m_fragment;
    };

    // The parser's quirks are deliberate (no decoding, no folding, a second
    // "//" replaces the authority); each row pins one of them.
    const std::vector<ValidRow> VALID_ROWS = {
        { "http://u@h:3128/", Uri::HTTP, "h", 3128, "u", "", "/", {}, "" },
        { "https://u:p@h:1/a?k=v#f", Uri::HTTPS, "h", 1, "u", "p", "/a", { { "k", "v" } }, "#f" },
        { "http://gate", Uri::HTTP, "gate", 0, "", "", "", {}, "" },
        { "http://gate/", Uri::HTTP, "gate", 0, "", "", "/", {}, "" },
        { "gate", Uri::HTTPS, "gate", 0, "", "", "", {}, "" },
        { "/a/b?x=1&y=2#top", Uri::HTTPS, "", 0, "", "", "/a/b", { { "x", "1" }, { "y", "2" } }, "#top" },
        { "?a=b=c&d", Uri::HTTPS, "", 0, "", "", "", { { "a", "" }, { "d", "" } }, "" },
        { "?", Uri::HTTPS, "", 0, "", "", "", {}, "" },
        { "?#f", Uri::HTTPS, "", 0, "", "", "", {}, "#f" },
        { "http://h#", Uri::HTTP, "h", 0, "", "", "", {}, "" },
        { "http://h?", Uri::HTTP, "h", 0, "", "", "", {}, "" },
        { "a b", Uri::HTTPS, "a b", 0, "", "", "", {}, "" },
        { "http://[::1]:8080", Uri::HTTP, "[", 0, "", "", "", {}, "" },
        { "http://h:99999", Uri::HTTP, "h", 99999, "", "", "", {}, "" },
        { "http://h//x", Uri::HTTP, "x", 0, "", "", "", {}, "" },
        { "socks5://@h:1080", Uri::SOCKS5, "h", 1080, "", "", "", {}, "" },
        { "", Uri::HTTPS, "", 0, "", "", "", {}, "" },
    };
}

TEST(UriTest, ParsesEachPartAsItStands)
{
    for (const ValidRow& row : VALID_ROWS)
    {
        SCOPED_TRACE(row.m_text);
        const Uri uri = Uri::ParseUri(row.m_text);
        EXPECT_EQ(row.m_scheme, uri.GetScheme());
        EXPECT_EQ(row.m_host, uri.GetAuthority().GetHost());
        EXPECT_EQ(row.m_port, uri.GetAuthority().GetPort());
        EXPECT_EQ(row.m_uid, uri.GetAuthority().GetUserInfo().m_uid);
        EXPECT_EQ(row.m_pwd, uri.GetAuthority().GetUserInfo().m_pwd);
        EXPECT_EQ(row.m_path, uri.GetPath());
        EXPECT_EQ(row.m_params, uri.GetQuery().GetQueryParams());
        EXPECT_EQ(row.m_fragment, uri.GetFragment());
    }
}

TEST(UriTest, PrintedTextReadsBackToTheSameValue)
{
    for (const ValidRow& row : VALID_ROWS)
    {
        SCOPED_TRACE(row.m_text);
        const Uri uri = Uri::ParseUri(row.m_text);
        if ("https:" == uri.ToString(true))
        {
            // Nothing but the default scheme prints a text that does not parse.
            continue;
        }
        const Uri again = Uri::ParseUri(uri.ToString(true));
        EXPECT_TRUE(uri == again) << uri.ToString(true);
        EXPECT_EQ(uri.GetFragment(), again.GetFragment());
    }
    EXPECT_EQ("http://u@h:3128/", Uri::ParseUri("http://u@h:3128/").ToString(true));
    EXPECT_EQ("http://h:3128/", Uri::ParseUri("http://u:p@h:3128/").ToString(false));
    EXPECT_EQ("https://u:p@h:1/a?k=v#f", Uri::ParseUri("https://u:p@h:1/a?k=v#f").ToString(true));

    Uri built;
    built.SetScheme(Uri::HTTP).SetAuthority(Uri::Authority("h", 8080)).SetPath("/");
    EXPECT_EQ("http://h:8080/", built.ToString(true));
    built.SetScheme(Uri::NONE).SetPath("").AddQueryParam("k", "").AddQueryParam("a", "b");
    EXPECT_EQ("//h:8080/?k&a=b", built.ToString(true));
}

TEST(UriTest, RefusesMalformedTextsWithTheirReason)
{
    const struct
    {
        const char* m_text;
        std::string m_reason;
    } rows[] = {
        { "http:", std::string("Invalid character when parsing: ") + '\0' },
        { "http:host", "Invalid character when parsing: h" },
        { "-x", "Invalid character when parsing: -" },
        { ":", "Invalid character when parsing: :" },
        { "?&a", "Query parameters must have at least a key." },
        { "?a&", "Query parameters must have at least a key." },
        { "?=v", "Query parameters must have at least a key." },
        { "http://u@v@h", "Authority separator `@` specified, but too many authority strings." },
        { "http://:p@h", "Userinfo separator `:` specified, but missing username." },
        { "http://u@", "Host cannot be empty." },
        { "http://:80", "Host cannot be empty." },
        { "http://", "Host cannot be empty." },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        try
        {
            Uri::ParseUri(row.m_text);
            ADD_FAILURE() << "no exception";
        }
        catch (const Uri::ParseException& e)
        {
            EXPECT_EQ(row.m_text, e.GetUri());
            EXPECT_EQ(row.m_reason, e.GetReason());
        }
    }
}

TEST(UriTest, RefusesUnknownSchemesExactly)
{
    const struct
    {
        const char* m_text;
        const char* m_scheme;
    } rows[] = {
        { "gate:3128", "gate" },
        { "HTTP://h", "HTTP" },
        { "ftp://gate", "ftp" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        try
        {
            Uri::ParseUri(row.m_text);
            ADD_FAILURE() << "no exception";
        }
        catch (const Uri::UnsupportedSchemeError& e)
        {
            EXPECT_EQ(row.m_scheme, e.GetScheme());
            EXPECT_EQ(std::string("Unsupported scheme: ") + row.m_scheme, e.what());
        }
    }
    // 'http', 'http:' and 'http://' all name the scheme; the text before the
    // first ':' is the name, the whole text is what an error carries.
    for (const char* text : { "http", "http:", "http://" })
    {
        SCOPED_TRACE(text);
        Uri uri;
        uri.SetScheme(std::string(text));
        EXPECT_EQ(Uri::HTTP, uri.GetScheme());
    }
    Uri uri;
    EXPECT_EQ(Uri::NONE, uri.SetScheme(std::string()).GetScheme());
    EXPECT_THROW(Uri::GetSchemeName(static_cast<Uri::Scheme>(4)), std::out_of_range);
}

TEST(UriTest, PortFollowsUnsignedConversionWithoutRangeCheck)
{
    EXPECT_THROW(Uri::ParseUri("http://h:abc"), std::invalid_argument);
    EXPECT_THROW(Uri::ParseUri("http://h:4294967296"), std::out_of_range);
    EXPECT_EQ(4294967295u, Uri::ParseUri("http://h:4294967295").GetAuthority().GetPort());
    EXPECT_EQ(12u, Uri::ParseUri("http://h:12ab").GetAuthority().GetPort());
    try
    {
        Uri::ParseUri("http://h:abc");
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ("stoul", e.what());
    }
}

TEST(UriTest, EqualityIgnoresFragmentButNotParameterOrder)
{
    const struct
    {
        const char* m_left;
        const char* m_right;
        bool m_equal;
    } rows[] = {
        { "http://h/p?a=1#x", "http://h/p?a=1#y", true },
        { "http://h?a=1&b=2", "http://h?b=2&a=1", false },
        { "http://h?a=1", "http://h?a=1&a=1", false },
        { "http://h", "https://h", false },
        { "http://u:p@h", "http://u:q@h", false },
        { "http://h:1", "http://h:2", false },
        { "http://h/a", "http://h/b", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_left) + " vs " + row.m_right);
        const Uri left = Uri::ParseUri(row.m_left);
        const Uri right = Uri::ParseUri(row.m_right);
        EXPECT_EQ(row.m_equal, left == right);
        EXPECT_EQ(!row.m_equal, left != right);
    }
}

TEST(UriTest, SettersNormaliseOnlyPathAndFragment)
{
    Uri uri;
    EXPECT_EQ("/a", uri.SetPath("a").GetPath());
    EXPECT_EQ("/", uri.SetPath("").GetPath());
    EXPECT_EQ("/b", uri.SetPath("/b").GetPath());
    EXPECT_EQ("#x", uri.SetFragment("x").GetFragment());
    EXPECT_EQ("", uri.SetFragment("").GetFragment());

    Uri::Query query;
    query.AddParam("a", "1").AddParam("b", "2").AddParam("a", "3").AddParam("a", "1");
    EXPECT_EQ("?a=1&b=2&a=3&a=1", query.ToString());
    EXPECT_EQ("?b=2&a=3", Uri::Query(query).Remove("a", "1").ToString());
    EXPECT_EQ("?b=2", Uri::Query(query).RemoveAll("a").ToString());
    EXPECT_TRUE(query.Clear().IsEmpty());
}

TEST(UriTest, ExceptionTextsAndDriverErrors)
{
    const Uri::ParseException withReason("x", "Host cannot be empty.");
    EXPECT_STREQ("Invalid URI: x. Reason: Host cannot be empty..", withReason.what());
    EXPECT_STREQ("Invalid URI: x.", Uri::ParseException("x", "").what());

    // Copies carry the members (and so the same text).
    const Uri::ParseException copied(withReason);
    EXPECT_STREQ(withReason.what(), copied.what());
    Uri::UnsupportedSchemeError assigned("a");
    assigned = Uri::UnsupportedSchemeError("ftp");
    EXPECT_STREQ("Unsupported scheme: ftp", assigned.what());

    const Uri::ParseException noReason("ü", "");
    const struct
    {
        const char* m_name;
        const ITranslatableException* m_exception;
        const char* m_key;
        std::vector<std::string> m_params;
    } rows[] = {
        { "reason", &withReason, "UriParseExceptionErrWithReason", { "x", "Host cannot be empty." } },
        { "no reason", &noReason, "UriParseExceptionErr", { "ü" } },
        { "scheme", &assigned, "UnsupportedUriSchemeErr", { "ftp" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        try
        {
            row.m_exception->ThrowAsErrorException();
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ(110, e.GetComponentId());
            EXPECT_EQ(-1, e.GetRowNumber());
            EXPECT_EQ(-1, e.GetColumnNumber());
            EXPECT_EQ(row.m_key, e.GetMessageKeyOrText().GetAsUTF8());
            std::vector<std::string> params;
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                params.push_back(param.GetAsUTF8());
            }
            EXPECT_EQ(row.m_params, params);
        }
    }
}
