// Runs in a process of its own with LC_ALL=tr_TR.UTF-8: the default locale of
// case mapping is decided once per process.

#include <gtest/gtest.h>

#include "DriverSupport/DSCommonSSLUtils.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::Support;

// The minimum is lower-cased under the process's own locale, where a capital
// I becomes a dotless i: "UNRESTRICTED" is then no known text and the
// minimum stays.
TEST(DSMinTlsTurkishTest, UpperCaseUnrestrictedIsNotRecognised)
{
    const struct
    {
        const char* m_text;
        DSMinTLSVersion::Value m_version;
    } rows[] = {
        { "UNRESTRICTED", DSMinTLSVersion::TLS_1_1 },
        { "Unrestricted", DSMinTLSVersion::UNRESTRICTED },
        { " 1.3", DSMinTLSVersion::TLS_1_3 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        DSMinTLSVersion version(DSMinTLSVersion::TLS_1_1);
        DSCommonSSLUtils::ParseMinTlsVersion(vireo_wstring(row.m_text), version);
        EXPECT_EQ(row.m_version, version);
    }
}
