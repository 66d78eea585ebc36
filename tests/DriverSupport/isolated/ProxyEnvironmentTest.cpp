/*
 * Sets HTTP_PROXY to one value after another and checks which proxy, or which error, the two
 * lookup functions produce. Each result is flattened to one string by a helper, so a missing
 * proxy, a parsed one and an exception can share a table column. The rows run in one process and
 * overwrite the same variable, so they must not run in parallel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DriverSupport/ProxyTestHelpers.h"

using namespace Vireo::DriverSupport;
using ProxyTestHelpers::Outcome;

// "HTTP_PROXY" is process-wide: this program changes it row by row.
TEST(ProxyEnvironmentTest, OnlyHttpProxyIsReadAndOnlyHttpSchemesPass)
{
    // A parsed proxy reads "http|gate|3128|BASIC|u|p". Without a port the third field is 0, and
    // without a user it ends in "NONE||".
    const struct
    {
        const char* m_name;
        const char* m_value; // null: unset
        const char* m_outcome;
    } rows[] = {
        { "unset", nullptr, "null" },
        { "empty", "", "null" },
        { "user, password, host and port", "http://u:p@gate:3128", "http|gate|3128|BASIC|u|p" },
        { "https", "https://gate", "https|gate|0|NONE||" },
        { "a bare name is an authority", "gate", "https|gate|0|NONE||" },
        { "socks5 is known but refused", "socks5://gate:1080", "UnsupportedSchemeError:socks5" },
        { "a name taken for a scheme", "gate:3128", "UnsupportedSchemeError:gate" },
        { "no case folding", "HTTP://gate", "UnsupportedSchemeError:HTTP" },
        { "malformed", "http://u@", "ParseException:Host cannot be empty." },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        if (nullptr == row.m_value)
        {
            unsetenv("HTTP_PROXY");
        }
        else
        {
            setenv("HTTP_PROXY", row.m_value, 1);
        }
        EXPECT_EQ(row.m_outcome, Outcome([] { return Proxy::GetProxyFromEnvironment(); }));
        EXPECT_EQ(row.m_outcome, Outcome([] { return Proxy::GetDefaultSystemProxy(); }));
    }

    // Neither the lower-case name nor the HTTPS variable is consulted.
    unsetenv("HTTP_PROXY");
    // HTTP_PROXY must be unset first, or its last row would decide the result.
    setenv("http_proxy", "http://gate:1", 1);
    setenv("HTTPS_PROXY", "http://gate:2", 1);
    EXPECT_EQ("null", Outcome([] { return Proxy::GetProxyFromEnvironment(); }));
}
