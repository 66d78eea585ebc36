/*
 * Loads a table of message keys through a real RURMessageSource and checks the text that comes
 * back. A fake driver is put in the process-wide singleton before the source is built and taken
 * out at the end. Each key is loaded with sample parameters, then its text and native code are
 * checked; the codes are collected across rows so that a repeat shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RUR/Messages/MessageTestHelpers.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURMessageSource.h"
#include "Support/DirectoryUtil.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/SharedPtr.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

// The layer's message file as the build places it beside the test programs,
// rendered through the real message source.
TEST(DSMessagesTest, EveryKeyOfTheLayerRendersWithItsParameters)
{
    ExceptionTestFakes::FakeLogger log(LOG_WARNING);
    MessageTestHelpers::FakeDriver driver(DirectoryUtil::GetDirectoryPath().GetAsUTF8(), log);
    VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "");
    RURDriverSingleton::SetInstance(&driver, 0);
    SharedPtr<RURMessageSource> source(new RURMessageSource(true));
    // LoadMessage passes the same component number 110 below, so the two have to change together.
    source->RegisterMessages("DSMessages", 110);

    // No sample parameter holds a percent sign or the letters "ncrypt", so either one in a
    // rendered text comes from the message itself. New rows have to keep to that.
    const struct
    {
        const char* m_key;
        std::vector<std::string> m_params;
    } rows[] = {
        { "DSSensitiveConfigUsedInTestError", { "PWD" } },
        { "DSConfigValTest", { "Region", "eu-west-1" } },
        { "DSTestConfigNotPassedInError", { "Missing" } },
        { "UserAgentEmptyProductName", {} },
        { "UserAgentEmptyProductVer", {} },
        { "InvalidCharacterInUserAgentProductName", { "@" } },
        { "InvalidCharacterInUserAgentProductVer", { ";" } },
        { "UserAgentCommentNotEnclosedInParen", {} },
        { "InvalidCharacterInUserAgentComment", { "x" } },
        { "DSSettingNotInRange", { "RequestTimeout", "0", "1", "86400" } },
        { "DSSettingSizeNotInRange", { "LogFileSize", "5G", "4294967295" } },
        { "DSSettingNotABoolean", { "VerifySSL", "maybe" } },
        { "DSSettingNotAWord", { "MetadataRetrievalMethod", "Lookup", "\"Auto\", \"Glue\"" } },
        { "DSSettingNotALogLevel", { "LogLevel", "7" } },
        { "DSUnknownConfigUsedInTestError", { "Kq9" } },
        { "UriParseExceptionErrWithReason", { "http://u@", "Host cannot be empty." } },
        { "UriParseExceptionErr", { "http://x" } },
        { "UnsupportedUriSchemeErr", { "ftp" } },
        { "DSInvalidBase64EncodedStringLenError", { "17" } },
        { "DSInvalidBase64EncodedStringError", { "12" } },
        { "DSInvalidEncryptionPropertiesError", {} },
        { "DSOpenSSLError", { "EVP_DecryptUpdate(ctx)", "bad decrypt" } },
        { "DSOpenSSLOutofMemory", { "EVP_CIPHER_CTX" } },
        { "DSOpenSSLEncryptKeyMissingErr", {} },
        { "DSOpenSSLEncryptSaltMissingErr", {} },
        { "DSOpenSSLDecryptKeyMissingErr", {} },
        { "DSOpenSSLDecryptSaltMissingErr", {} },
        { "DSUnsupportedProxySchemeError", { "ProxyHost", "socks5" } },
        // TLS settings and the standardized TLS errors.
        { "DSSslErrorMessage", { "certificate has expired" } },
        { "DSSslConnectErrorLowerThanMinTls", { "TLS 1.2" } },
        { "DSSslConnectionToNonSslServerError", {} },
        { "DSSslConnectErrorSsl2AndSsl3NotAllowed", {} },
        { "DSClientPrivateKeyPropsNeededError", {} },
    };
    std::vector<int> codes;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_key);
        std::vector<vireo_wstring> params(row.m_params.begin(), row.m_params.end());
        vireo_wstring text;
        vireo_int32 code = 0;
        source->LoadMessage("en-US", vireo_wstring(row.m_key), 110, params, text, code);
        const std::string rendered = text.GetAsUTF8();
        EXPECT_EQ(0u, rendered.find("[Vireo][DriverSupport] (")) << rendered;
        EXPECT_EQ(std::string::npos, rendered.find('%')) << "every placeholder is filled: " << rendered;
        // Stored passwords are obfuscated, not encrypted: no text claims more.
        EXPECT_EQ(std::string::npos, rendered.find("ncrypt")) << rendered;
        // The search resumes at the start of the previous match, not past its end, so parameters
        // must turn up in the order listed. For Region and eu-west-1, the second is looked for
        // from the offset where Region was found.
        size_t previous = 0;
        for (const std::string& param : row.m_params)
        {
            const size_t at = rendered.find(param, previous);
            EXPECT_NE(std::string::npos, at) << rendered;
            // A miss keeps the last good offset; starting from npos would make each later
            // parameter fail too.
            previous = (std::string::npos == at) ? previous : at;
        }
        // Counted before this code is added, so a clash is reported on the later of the two rows.
        EXPECT_EQ(0, std::count(codes.begin(), codes.end(), code)) << "native codes are distinct";
        codes.push_back(code);
    }
    EXPECT_EQ(0u, log.m_calls.size()) << testing::PrintToString(log.m_calls);
    // The singleton holds the address of a local, so it is cleared before driver goes out of
    // scope. The checks above are EXPECTs, which do not return early and skip this.
    RURDriverSingleton::SetInstance(nullptr, 0);
}
