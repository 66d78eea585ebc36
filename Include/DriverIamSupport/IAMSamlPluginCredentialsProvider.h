#ifndef VIREO_DRIVERIAMSUPPORT_IAMSAMLPLUGINCREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMSAMLPLUGINCREDENTIALSPROVIDER_H

#include <map>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMPluginCredentialsProvider.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // The base of the plug-ins that obtain a SAML assertion: the order of a
    // credentials request (cache, validation, assertion, exchange, save) and
    // the provider-independent half of it: the role and SAML provider chosen
    // from the assertion's role attribute, the database user, groups and
    // auto-create flag taken from its attributes, and the unsigned exchange
    // with STS, or with Lake Formation when "LakeformationEnabled" is on.
    //
    // The assertion is a secret: it is never logged.
    class IAMSamlPluginCredentialsProvider : public IAMPluginCredentialsProvider
    {
    public:
        IAMSamlPluginCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                         const std::map<std::string, std::string>& in_arguments);

        ~IAMSamlPluginCredentialsProvider() override;

        // The cache when usable; else one whole sign-in under the provider's
        // lock, so concurrent callers wait for its result. A failure leaves
        // the cache as it was.
        Aws::Auth::AWSCredentials GetAWSCredentials() override;

        // "idp_port" becomes "443" when absent; an absent "idp_host" raises.
        void ValidateArgumentsMap() override;

        // Exchanges the Base64 SAML response (as the identity provider sent
        // it) for temporary credentials with the role the assertion offers.
        virtual Aws::Auth::AWSCredentials GetAWSCredentialsWithSaml(const std::string& in_assertion);

        virtual Aws::Auth::AWSCredentials AssumeRoleWithSamlRequest(const std::string& in_assertion,
                                                                    const std::string& in_roleArn,
                                                                    const std::string& in_principalArn);

        virtual Aws::Auth::AWSCredentials AssumeDecoratedRoleWithSAMLRequest(const std::string& in_assertion,
                                                                             const std::string& in_roleArn,
                                                                             const std::string& in_principalArn);

        // The Base64 SAML response; "" here, which the exchange reports as a
        // failure.
        virtual std::string GetSamlAssertion();

        // Appends the values of every "Attribute" element (any prefix) whose
        // in_attributeName equals in_attributeValue.
        virtual void GetSamlXmlAttributeValues(const Aws::Utils::Xml::XmlNode& in_node,
                                               const std::string& in_attributeName,
                                               const std::string& in_attributeValue,
                                               std::vector<std::string>& io_values);

        // The first value="..." after "SAMLResponse" on the same line of a
        // sign-in page, as written; raises "SAML assertion not found." when
        // there is none.
        std::string ExtractSamlAssertion(const std::string& in_page);

        // "dbuser" and "dbgroups" from the assertion when the map has none;
        // "autocreate" "1" when the assertion's flag reads true.
        void ExtractArgsFromSamlAssertion(const Aws::Utils::Xml::XmlNode& in_root);

    private:
        // Role ARN to principal ARN; a later pair for a role replaces the
        // earlier one.
        std::map<std::string, std::string> BuildRoleMap(const std::vector<std::string>& in_roleValues);
    };
}
}

#endif
