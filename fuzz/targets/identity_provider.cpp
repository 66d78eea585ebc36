// What the identity-provider plug-ins read from their providers, through the
// plug-ins themselves: Okta's session answer (JSON) and sign-in page (HTML),
// Azure's token answer (JSON, then the access token as a SAML response), the
// ADFS and Ping sign-on forms and the pages that carry the SAML response,
// the SAML assertion's XML with its role and user attributes, and the claims
// of a JWT. The HTTP answers come from the input; the role exchange with STS
// is the one step left out, since nothing there is the plug-ins' own reading.
//
// Input: [selector][answer 1][0xFF][answer 2][0xFF]... The selector picks the
// plug-in (and, for the SAML assertion and the JWT, the form of the body);
// each HTTP request of the plug-in takes the next answer, with status 200.
// The plug-ins answer bad input with the connection error (ErrorException).

#include <aws/core/auth/AWSCredentials.h>
#include <aws/core/utils/base64/Base64.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMAdfsCredentialsProvider.h"
#include "DriverIamSupport/IAMAzureCredentialsProvider.h"
#include "DriverIamSupport/IAMConfiguration.h"
#include "DriverIamSupport/IAMCredentials.h"
#include "DriverIamSupport/IAMHttpClient.h"
#include "DriverIamSupport/IAMJwtPluginCredentialsProvider.h"
#include "DriverIamSupport/IAMOktaCredentialsProvider.h"
#include "DriverIamSupport/IAMPingCredentialsProvider.h"
#include "FuzzStartUp.h"
#include "Support/ErrorException.h"

using namespace Vireo::DriverIamSupport;

namespace
{
    // Hands out the input's answers in order; past the last, an empty page.
    class InputClient : public IAMHttpClient
    {
    public:
        explicit InputClient(const std::vector<std::string>& in_answers) : m_answers(in_answers) {}

    protected:
        HttpResponse DoMakeHttpRequest(const std::string&, Aws::Http::HttpMethod,
                                       const std::map<std::string, std::string>&, const std::string&) const override
        {
            HttpResponse response;
            response.m_responseCode = 200;
            if (m_next < m_answers.size())
            {
                response.m_body = m_answers[m_next++];
            }
            return response;
        }

    private:
        std::vector<std::string> m_answers;
        mutable std::size_t m_next = 0;
    };

    // A SAML plug-in whose HTTP client answers from the input and whose role
    // exchange stops short of STS.
    template <typename PLUGIN>
    class InputSamlPlugin : public PLUGIN
    {
    public:
        InputSamlPlugin(const IAMConfiguration& in_configuration, const std::vector<std::string>& in_answers) :
            PLUGIN(nullptr, in_configuration, std::map<std::string, std::string>()),
            m_client(std::make_shared<InputClient>(in_answers))
        {
        }

        std::shared_ptr<IAMHttpClient> GetHttpClient(const HttpClientConfig&) override { return m_client; }

        Aws::Auth::AWSCredentials AssumeRoleWithSamlRequest(const std::string&, const std::string&,
                                                            const std::string&) override
        {
            return Aws::Auth::AWSCredentials();
        }

        Aws::Auth::AWSCredentials AssumeDecoratedRoleWithSAMLRequest(const std::string&, const std::string&,
                                                                     const std::string&) override
        {
            return Aws::Auth::AWSCredentials();
        }

        void SignIn() { this->GetAWSCredentialsWithSaml(this->GetSamlAssertion()); }

    private:
        std::shared_ptr<IAMHttpClient> m_client;
    };

    class InputJwtPlugin : public IAMJwtPluginCredentialsProvider
    {
    public:
        explicit InputJwtPlugin(const IAMConfiguration& in_configuration) :
            IAMJwtPluginCredentialsProvider(nullptr, in_configuration, std::map<std::string, std::string>())
        {
        }

        Aws::Auth::AWSCredentials AssumeRoleWithJwtRequest(const std::string&, const std::string&,
                                                           const std::string&) override
        {
            return Aws::Auth::AWSCredentials();
        }
    };

    std::string Base64Of(const std::string& in_text)
    {
        return Aws::Utils::Base64::Base64().Encode(
            Aws::Utils::ByteBuffer(reinterpret_cast<const unsigned char*>(in_text.data()), in_text.size()));
    }

    IAMConfiguration SignInConfiguration(bool in_lakeFormation)
    {
        IAMConfiguration configuration(IAMCredentials("", "", ""));
        configuration.SetUser("user@example.com");
        configuration.SetPassword("secret");
        configuration.SetIdpHost("idp.example.com");
        configuration.SetIdpPort(443);
        configuration.SetAppId("app1");
        configuration.SetIdpTenant("tenant1");
        configuration.SetClientId("client1");
        configuration.SetClientSecret("client-secret");
        configuration.SetLakeFormationEnabled(in_lakeFormation);
        return configuration;
    }

    template <typename PLUGIN>
    void SignIn(const std::vector<std::string>& in_answers, bool in_lakeFormation)
    {
        InputSamlPlugin<PLUGIN> plugin(SignInConfiguration(in_lakeFormation), in_answers);
        plugin.SignIn();
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    if (0 == in_size)
    {
        return 0;
    }
    std::vector<std::string> answers(1);
    for (std::size_t i = 1; i < in_size; ++i)
    {
        if (0xFF == in_data[i])
        {
            answers.emplace_back();
        }
        else
        {
            answers.back() += static_cast<char>(in_data[i]);
        }
    }
    // Bit 3 turns Lake Formation on, which counts the assertion's roles.
    const bool lakeFormation = 0 != (in_data[0] & 0x08);
    try
    {
        switch (in_data[0] % 8)
        {
            case 0: SignIn<IAMOktaCredentialsProvider>(answers, lakeFormation); break;
            case 1: SignIn<IAMAzureCredentialsProvider>(answers, lakeFormation); break;
            case 2: SignIn<IAMAdfsCredentialsProvider>(answers, lakeFormation); break;
            case 3: SignIn<IAMPingCredentialsProvider>(answers, lakeFormation); break;
            case 4:
            {
                // The assertion's XML as it is, so that the fuzzer works on
                // the XML rather than on its Base64.
                InputSamlPlugin<IAMOktaCredentialsProvider> plugin(SignInConfiguration(lakeFormation), answers);
                plugin.GetAWSCredentialsWithSaml(Base64Of(answers[0]));
                break;
            }
            case 5:
            {
                // A JWT whose claims are the first answer's JSON as it is.
                InputJwtPlugin plugin(SignInConfiguration(false));
                const std::string header = (answers.size() > 1) ? answers[1] : std::string("{}");
                plugin.GetAWSCredentialsWithJwt(Base64Of(header) + "." + Base64Of(answers[0]) + ".signature");
                break;
            }
            case 6:
            {
                // A JWT as the provider hands it over, segments and all.
                InputJwtPlugin plugin(SignInConfiguration(false));
                plugin.GetAWSCredentialsWithJwt(answers[0]);
                break;
            }
            default:
            {
                // The page readers one by one, over the same page.
                InputSamlPlugin<IAMAdfsCredentialsProvider> plugin(SignInConfiguration(false), answers);
                plugin.GetNameValuePairFromInputTag(plugin.GetInputTagsFromHtml(answers[0]));
                plugin.GetFormActionFromHtml(answers[0]);
                plugin.ExtractSamlAssertion(answers[0]);
                break;
            }
        }
    }
    catch (const Vireo::Support::ErrorException&)
    {
    }
    return 0;
}
