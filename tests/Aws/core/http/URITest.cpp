/*
 * Checks Aws::Http::URI in both directions: texts are taken apart into scheme, authority, port,
 * path and query, and a URI built up in steps is written back out. Refused texts share the table
 * with good ones, since a refusal shows as default parts and not as an exception.
 */
#include <aws/core/http/URI.h>

#include <gtest/gtest.h>

namespace
{
    using Aws::Http::Scheme;
    using Aws::Http::URI;

    TEST(AwsURI, ParsesSchemeAuthorityPortPathAndQuery)
    {
        struct Case
        {
            const char* text;
            Scheme scheme;
            const char* authority;
            unsigned port;
            // Expected in decoded form, "a%20b" as "a b", while the query keeps its escapes.
            const char* path;
            // A bare plus comes back as %2B, so a later decoder cannot take it for a space.
            const char* query;
        } cases[] = {
            {"https://vozoro.us-east-1.amazonaws.com", Scheme::HTTPS, "vozoro.us-east-1.amazonaws.com", 443, "/", ""},
            {"http://127.0.0.1:8080/latest/api/token", Scheme::HTTP, "127.0.0.1", 8080, "/latest/api/token", ""},
            {"HTTPS://[::1]:9443/a%20b?x=1&y=a%2Bb", Scheme::HTTPS, "[::1]", 9443, "/a b", "?x=1&y=a%2Bb"},
            {"https://h/?k=a+b", Scheme::HTTPS, "h", 443, "/", "?k=a%2Bb"},
            {"127.0.0.1:443", Scheme::HTTPS, "", 443, "/", ""},
            {"ftp://host/", Scheme::HTTPS, "", 443, "/", ""},
            {"https://host:99999/", Scheme::HTTPS, "", 443, "/", ""},
            {"https://host:x/", Scheme::HTTPS, "", 443, "/", ""},
            {"https:///path", Scheme::HTTPS, "", 443, "/", ""},
            {"https://host/#frag", Scheme::HTTPS, "", 443, "/", ""},
            {"", Scheme::HTTPS, "", 443, "/", ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            const URI uri(c.text);
            EXPECT_EQ(c.scheme, uri.GetScheme());
            EXPECT_EQ(c.authority, uri.GetAuthority());
            EXPECT_EQ(c.port, uri.GetPort());
            EXPECT_EQ(c.path, uri.GetPath());
            EXPECT_EQ(c.query, uri.GetQueryString());
        }
    }

    TEST(AwsURI, BuildsTheWireFormKeepingQueryOrder)
    {
        URI uri("http://127.0.0.1:5000");
        // The path of a URI given without one is already "/", so this sets "/my path/"; the space
        // is escaped when written.
        uri.SetPath(uri.GetPath() + "my path/");
        uri.AddQueryStringParameter("Next Token", "a+b/c=");
        uri.AddQueryStringParameter("A", "~x");
        EXPECT_EQ("http://127.0.0.1:5000/my%20path/?Next%20Token=a%2Bb%2Fc%3D&A=~x", uri.GetURIString());
        EXPECT_EQ("http://127.0.0.1:5000/my%20path/", uri.GetURIString(false));
        // 443 is the default port for https and is dropped, unlike 5000 above.
        EXPECT_EQ("https://example.com/", URI("https://example.com:443").GetURIString());
    }
}
