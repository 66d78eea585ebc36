#include <gtest/gtest.h>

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

// The keys of the URI, obfuscated-value and Base64 errors, rendered from the
// layer's message file: each text takes exactly the parameters raised with it.
TEST(DSCredentialMessagesTest, KeysRenderWithTheirParameters)
{
    ExceptionTestFakes::FakeLogger log(LOG_WARNING);
    MessageTestHelpers::FakeDriver driver(DirectoryUtil::GetDirectoryPath().GetAsUTF8(), log);
    VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "");
    RURDriverSingleton::SetInstance(&driver, 0);
    SharedPtr<RURMessageSource> source(new RURMessageSource(true));
    source->RegisterMessages("DSMessages", 110);

    const struct
    {
        const char* m_key;
        std::vector<std::string> m_params;
    } rows[] = {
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
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_key);
        const std::vector<vireo_wstring> params(row.m_params.begin(), row.m_params.end());
        vireo_wstring text;
        vireo_int32 code = 0;
        source->LoadMessage("en-US", vireo_wstring(row.m_key), 110, params, text, code);
        const std::string rendered = text.GetAsUTF8();
        EXPECT_EQ(0u, rendered.find("[Vireo][DriverSupport] (")) << rendered;
        EXPECT_EQ(std::string::npos, rendered.find('%')) << rendered;
        EXPECT_EQ(std::string::npos, rendered.find("ncrypt")) << "obfuscated, never encrypted";
        for (const std::string& param : row.m_params)
        {
            EXPECT_NE(std::string::npos, rendered.find(param)) << rendered;
        }
    }
    EXPECT_EQ(0u, log.m_calls.size()) << testing::PrintToString(log.m_calls);
    RURDriverSingleton::SetInstance(nullptr, 0);
}
