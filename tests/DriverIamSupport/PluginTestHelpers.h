#pragma once

// What the sign-in plug-in tests share: SAML responses from one template, the
// text of a raised connection error, and an emulator fixture that points STS
// and Lake Formation at the emulator.

#include <gtest/gtest.h>

#include <aws/core/utils/base64/Base64.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "Aws/ScopedEnvironment.h"
#include "DriverIamSupport/IAMConfiguration.h"
#include "DriverIamSupport/IAMCredentials.h"
#include "Support/ErrorException.h"
#include "VozoroEmulator.h"

namespace PluginTestHelpers
{
    constexpr const char* READER_ROLE = "arn:aws:iam::123456789012:role/reader";
    constexpr const char* IDP_PRINCIPAL = "arn:aws:iam::123456789012:saml-provider/fake-idp";

    // One SAML attribute: its name after the namespace and its values.
    struct SamlAttribute
    {
        std::string m_name;
        std::vector<std::string> m_values;
    };

    inline std::string Base64Of(const std::string& in_text)
    {
        return Aws::Utils::Base64::Base64().Encode(
            Aws::Utils::ByteBuffer(reinterpret_cast<const unsigned char*>(in_text.data()), in_text.size()));
    }

    // A SAML response carrying the attributes, as its XML text. "Role" and
    // "RoleSessionName" take the AWS namespace, the others the warehouse one.
    inline std::string SamlXml(const std::vector<SamlAttribute>& in_attributes)
    {
        std::string attributes;
        for (const SamlAttribute& attribute : in_attributes)
        {
            const bool aws = ("Role" == attribute.m_name) || ("RoleSessionName" == attribute.m_name);
            attributes += std::string("<saml2:Attribute Name=\"") +
                          (aws ? "https://aws.voriri.com" : "https://warehouse.voriri.com") + "/SAML/Attributes/" +
                          attribute.m_name + "\">";
            for (const std::string& value : attribute.m_values)
            {
                attributes += "<saml2:AttributeValue>" + value + "</saml2:AttributeValue>";
            }
            attributes += "</saml2:Attribute>";
        }
        return "<samlp:Response xmlns:samlp=\"urn:oasis:names:tc:SAML:2.0:protocol\">"
               "<saml2:Assertion xmlns:saml2=\"urn:oasis:names:tc:SAML:2.0:assertion\"><saml2:AttributeStatement>" +
               attributes + "</saml2:AttributeStatement></saml2:Assertion></samlp:Response>";
    }

    inline std::string SamlAssertion(const std::vector<SamlAttribute>& in_attributes)
    {
        return Base64Of(SamlXml(in_attributes));
    }

    inline std::string ReaderRoleValue()
    {
        return std::string(READER_ROLE) + "," + IDP_PRINCIPAL;
    }

    // The parameter text of the connection error in_call raises;
    // "<no failure>" when it returns, "<other: ...>" for another error.
    inline std::string Failure(const std::function<void()>& in_call)
    {
        try
        {
            in_call();
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            if ((std::string("08S01") != e.GetCustomState().c_str()) ||
                (Vireo::Support::vireo_wstring("IAMConnectionError") != e.GetMessageKeyOrText()))
            {
                return "<other: " + e.GetMessageKeyOrText().GetAsUTF8() + ">";
            }
            return e.GetMessageParams().empty() ? std::string() : e.GetMessageParams()[0].GetAsUTF8();
        }
        return "<no failure>";
    }

    // STS and Lake Formation are the emulator's, reached through the
    // client's own endpoint variables; the configuration trusts its CA.
    class PluginEmulatorTest : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            EmulatorTest::SetUp();
            const std::string sts = Emulator().Url("sts");
            m_environment.reset(new VireoTest::ScopedEnvironment({
                { "AWS_ENDPOINT_URL_STS", sts.c_str() },
                { "AWS_ENDPOINT_URL_LAKEFORMATION", sts.c_str() },
                { "AWS_ENDPOINT_URL", nullptr },
                { "AWS_DEFAULT_REGION", nullptr },
                { "AWS_REGION", nullptr },
            }));
        }

        void TearDown() override
        {
            m_environment.reset();
            EmulatorTest::TearDown();
        }

        Vireo::DriverIamSupport::IAMConfiguration Configuration()
        {
            Vireo::DriverIamSupport::IAMConfiguration configuration(Vireo::DriverIamSupport::IAMCredentials("", "", ""));
            configuration.SetCaFile(Emulator().CaFile());
            configuration.SetVerifySsl(true);
            configuration.SetAwsRegion(VireoTest::EmulatorRegion);
            return configuration;
        }

        rapidjson::Document Journal(const std::string& in_operation)
        {
            return VireoTest::Journal(Emulator(), in_operation);
        }

        size_t Calls(const std::string& in_operation)
        {
            return Journal(in_operation)["entries"].Size();
        }

        // Back to the seed, the users registered by this test kept.
        void ResetEmulator()
        {
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            PostUsers();
        }

        // A user the emulator's identity providers sign in with this
        // password (they know the emulator's keys: a key id and its secret),
        // until the test ends.
        void RegisterUser(const std::string& in_user, const std::string& in_password)
        {
            m_users[in_user] = in_password;
            PostUsers();
        }

        // Every request the emulator recorded since the last reset.
        size_t AllCalls()
        {
            rapidjson::Document journal;
            const VireoTest::ControlReply reply = Emulator().Control("GET", "/journal");
            journal.Parse(reply.body.data(), reply.body.size());
            return (!journal.HasParseError() && journal.HasMember("entries")) ? journal["entries"].Size() : 999;
        }

        // A knob or fault setting, JSON.
        void Steer(const std::string& in_body)
        {
            VireoTest::PostControl(Emulator(), "/faults", in_body);
        }

        std::unique_ptr<VireoTest::ScopedEnvironment> m_environment;

    private:
        void PostUsers()
        {
            if (m_users.empty())
            {
                return;
            }
            rapidjson::StringBuffer body;
            rapidjson::Writer<rapidjson::StringBuffer> writer(body);
            writer.StartObject();
            writer.Key("keys");
            writer.StartObject();
            for (const auto& user : m_users)
            {
                writer.Key(user.first.c_str(), static_cast<rapidjson::SizeType>(user.first.size()));
                writer.String(user.second.c_str(), static_cast<rapidjson::SizeType>(user.second.size()));
            }
            writer.EndObject();
            writer.EndObject();
            VireoTest::PostControl(Emulator(), "/keys", body.GetString());
        }

        std::map<std::string, std::string> m_users;
    };

    // A field of a form body as sent, still encoded; "<absent>" without it.
    inline std::string FormValue(const std::string& in_body, const std::string& in_name)
    {
        const std::string start = in_name + "=";
        size_t position = 0;
        while (position <= in_body.size())
        {
            size_t end = in_body.find('&', position);
            end = (std::string::npos == end) ? in_body.size() : end;
            if (0 == in_body.compare(position, start.size(), start))
            {
                return in_body.substr(position + start.size(), end - position - start.size());
            }
            position = end + 1;
        }
        return "<absent>";
    }
}
