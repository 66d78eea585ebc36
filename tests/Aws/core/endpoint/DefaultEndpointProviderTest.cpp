/*
 * Runs the endpoint provider over a small rules document and checks the URL, properties, headers
 * or error that comes out. A client configuration is turned into built-in parameters, the caller
 * may add its own for one call, and the rules are tried from the top until one yields an endpoint
 * or an error. Make supplies a fresh provider over RULES, while the broken-document test builds
 * its own from faulty texts. InitBuiltInParameters has to come before ResolveEndpoint, since the
 * rules see the configuration only through those parameters. The last test looks at the parameter
 * mapping and the partition lookup on their own.
 */
#include "Aws/CapturingLogSystem.h"

#include <aws/core/endpoint/AWSPartitions.h>
#include <aws/core/endpoint/DefaultEndpointProvider.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    using namespace Aws::Endpoint;
    using Aws::Client::CoreErrors;

    // Every function and rule kind: an override tree, FIPS and dual-stack
    // trees over the partition's attributes, and a regional endpoint with a
    // header, a getAttr through a parsed URL and escaped braces.
    constexpr char RULES[] = R"({
      "version": "1.0",
      "parameters": {
        "Region": {"builtIn": "AWS::Region", "required": false, "type": "String"},
        "UseDualStack": {"builtIn": "AWS::UseDualStack", "required": true, "default": false, "type": "Boolean"},
        "UseFIPS": {"builtIn": "AWS::UseFIPS", "required": true, "default": false, "type": "Boolean"},
        "Endpoint": {"builtIn": "SDK::Endpoint", "required": false, "type": "String"}
      },
      "rules": [
        {"conditions": [{"fn": "isSet", "argv": [{"ref": "Endpoint"}]},
                        {"fn": "parseURL", "argv": [{"ref": "Endpoint"}], "assign": "Url"}],
         "type": "tree",
         "rules": [
           {"conditions": [{"fn": "booleanEquals", "argv": [{"ref": "UseFIPS"}, true]}],
            "error": "Invalid Configuration: FIPS and custom endpoint are not supported", "type": "error"},
           {"conditions": [{"fn": "booleanEquals", "argv": [{"ref": "UseDualStack"}, true]}],
            "error": "Invalid Configuration: Dualstack and custom endpoint are not supported", "type": "error"},
           {"conditions": [], "endpoint": {"url": {"ref": "Endpoint"}, "properties": {}, "headers": {}},
            "type": "endpoint"}
         ]},
        {"conditions": [{"fn": "aws.partition", "argv": [{"ref": "Region"}], "assign": "PartitionResult"}],
         "type": "tree",
         "rules": [
           {"conditions": [{"fn": "booleanEquals", "argv": [{"ref": "UseFIPS"}, true]},
                           {"fn": "booleanEquals", "argv": [{"ref": "UseDualStack"}, true]}],
            "type": "tree",
            "rules": [
              {"conditions": [{"fn": "booleanEquals", "argv": [true,
                                {"fn": "getAttr", "argv": [{"ref": "PartitionResult"}, "supportsDualStack"]}]}],
               "endpoint": {"url": "https://svc-fips.{Region}.{PartitionResult#dualStackDnsSuffix}",
                            "properties": {}, "headers": {}}, "type": "endpoint"},
              {"conditions": [], "error": "FIPS and DualStack are enabled, but this partition does not support one or both",
               "type": "error"}
            ]},
           {"conditions": [{"fn": "booleanEquals", "argv": [{"ref": "UseDualStack"}, true]}],
            "type": "tree",
            "rules": [
              {"conditions": [{"fn": "booleanEquals", "argv": [true,
                                {"fn": "getAttr", "argv": [{"ref": "PartitionResult"}, "supportsDualStack"]}]}],
               "endpoint": {"url": "https://svc.{Region}.{PartitionResult#dualStackDnsSuffix}",
                            "properties": {}, "headers": {}}, "type": "endpoint"},
              {"conditions": [], "error": "DualStack is enabled but this partition does not support DualStack",
               "type": "error"}
            ]},
           {"conditions": [{"fn": "booleanEquals", "argv": [{"ref": "UseFIPS"}, true]}],
            "endpoint": {"url": "https://svc-fips.{Region}.{PartitionResult#dnsSuffix}", "properties": {},
                         "headers": {}}, "type": "endpoint"},
           {"conditions": [],
            "endpoint": {"url": "https://svc.{Region}.{PartitionResult#dnsSuffix}:444",
                         "properties": {"note": "{{literal}}"},
                         "headers": {"x-partition": ["{PartitionResult#name}"]}}, "type": "endpoint"}
         ]}
      ]
    })";

    using Provider = DefaultEndpointProvider<>;

    // Gives each caller its own provider, so an override or built-in parameter set in one place
    // cannot show up in another. The buffer is static so that its bytes stay valid after the
    // function returns.
    Provider Make()
    {
        // No terminator is read: the copy ends in bytes that are not JSON.
        static char unterminated[sizeof(RULES) + 3];
        // sizeof(RULES) counts the closing null, so the text is sizeof(RULES) - 1 bytes long. The
        // four '@' go over the place of that null and fill the buffer to its last byte:
        // (sizeof(RULES) - 1) + 4 = sizeof(RULES) + 3. A change to the filler's length needs the
        // same change in the array size.
        std::memcpy(unterminated, RULES, sizeof(RULES) - 1);
        std::memcpy(unterminated + sizeof(RULES) - 1, "@@@@", 4);
        // The length passed leaves out the filler, so a parser that reads past it meets '@' and
        // fails on a document that is otherwise valid.
        return Provider(unterminated, sizeof(RULES) - 1);
    }

    TEST(AwsEndpointProvider, RuleTable)
    {
        struct Case
        {
            const char* name;
            // A "fips-" prefix or "-fips" suffix is taken off the region and turns FIPS on, even
            // where the fips column is false. An empty region leaves the parameter unset, so
            // without an override no rule matches.
            const char* region;
            bool fips;
            bool dualStack;
            // An override without a scheme gets the configuration's, here the default https. One
            // that parseURL does not accept, such as an ftp URL or one with a query, makes the
            // first tree's condition false, and evaluation goes on to the partition rules as if no
            // override were there.
            const char* endpoint;
            const char* url;    // null: an error
            const char* error;  // null: a success
        } cases[] = {
            {"override as given", "us-east-1", false, false, "https://127.0.0.1:8443/base", "https://127.0.0.1:8443/base",
             nullptr},
            {"override needs no region", "", false, false, "http://localhost:1", "http://localhost:1", nullptr},
            {"scheme put in front", "us-east-1", false, false, "example.test:9", "https://example.test:9", nullptr},
            {"FIPS with override", "us-east-1", true, false, "https://x.test", nullptr,
             "Invalid Configuration: FIPS and custom endpoint are not supported"},
            {"dual stack with override", "us-east-1", false, true, "https://x.test", nullptr,
             "Invalid Configuration: Dualstack and custom endpoint are not supported"},
            {"FIPS marker in the region", "fips-us-east-1", false, false, "", "https://svc-fips.us-east-1.amazonaws.com",
             nullptr},
            {"FIPS suffix in the region", "us-gov-west-1-fips", false, false, "",
             "https://svc-fips.us-gov-west-1.amazonaws.com", nullptr},
            {"dual stack", "cn-north-1", false, true, "", "https://svc.cn-north-1.api.amazonaws.com.cn",
             nullptr},
            {"FIPS and dual stack", "eu-west-1", true, true, "", "https://svc-fips.eu-west-1.api.aws", nullptr},
            {"dual stack unsupported", "us-iso-east-1", false, true, "", nullptr,
             "DualStack is enabled but this partition does not support DualStack"},
            {"FIPS and dual stack unsupported", "us-iso-east-1", true, true, "", nullptr,
             "FIPS and DualStack are enabled, but this partition does not support one or both"},
            {"regional", "us-iso-east-1", false, false, "", "https://svc.us-iso-east-1.c2s.ic.gov:444", nullptr},
            {"unknown region takes aws", "mars-1", false, false, "", "https://svc.mars-1.amazonaws.com:444", nullptr},
            {"unparsable override goes on", "us-east-1", false, false, "ftp://x.test",
             "https://svc.us-east-1.amazonaws.com:444", nullptr},
            {"override with a query", "us-east-1", false, false, "https://x.test/?a=b",
             "https://svc.us-east-1.amazonaws.com:444", nullptr},
            {"no region", "", false, false, "", nullptr, "No endpoint rule applies to the given parameters"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Aws::Client::ClientConfiguration configuration;
            configuration.region = c.region;
            configuration.useFIPS = c.fips;
            configuration.useDualStack = c.dualStack;
            configuration.endpointOverride = c.endpoint;
            // A new provider for each row keeps the built-in parameters of one row from reaching
            // the next.
            Provider provider = Make();
            provider.InitBuiltInParameters(configuration);
            const ResolveEndpointOutcome outcome = provider.ResolveEndpoint({});
            if (c.url != nullptr)
            {
                // A failed ASSERT leaves the whole test, so later rows do not run; the trace above
                // names the row that stopped it. It also guards the next line, which reads a
                // result that only a success has.
                ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
                EXPECT_EQ(c.url, outcome.GetResult().GetURL());
            }
            else
            {
                ASSERT_FALSE(outcome.IsSuccess()) << outcome.GetResult().GetURL();
                EXPECT_EQ(CoreErrors::ENDPOINT_RESOLUTION_FAILURE, outcome.GetError().GetErrorType());
                EXPECT_EQ("CoreErrors::ENDPOINT_RESOLUTION_FAILURE", outcome.GetError().GetExceptionName());
                EXPECT_EQ(c.error, outcome.GetError().GetMessage());
                EXPECT_EQ(-1, static_cast<int>(outcome.GetError().GetResponseCode()));
                // The outcome depends only on the rules and the parameters, so trying again with
                // the same input would fail the same way.
                EXPECT_FALSE(outcome.GetError().ShouldRetry());
            }
        }
    }

    // The steps share one provider and build on each other. The override comes after the region
    // checks because it stays in the provider, and from then on the first tree would answer
    // instead of the regional rule.
    TEST(AwsEndpointProvider, PropertiesHeadersOverrideAndParameterPrecedence)
    {
        Aws::Client::ClientConfiguration configuration;
        configuration.region = "us-west-2";
        Provider provider = Make();
        provider.InitBuiltInParameters(configuration);
        auto outcome = provider.ResolveEndpoint({});
        ASSERT_TRUE(outcome.IsSuccess());
        // Properties come back as compact JSON text, without the space the document has after the
        // colon. The doubled braces stay doubled, as they are not expanded here.
        EXPECT_EQ(R"({"note":"{{literal}}"})", outcome.GetResult().GetProperties());
        // Checked with ASSERT because at() on the next line throws when the header is missing.
        ASSERT_EQ(1U, outcome.GetResult().GetHeaders().count("x-partition"));
        EXPECT_EQ(std::vector<std::string>{"aws"}, outcome.GetResult().GetHeaders().at("x-partition"));

        // A caller's parameter wins over the built-in one, by either name.
        outcome = provider.ResolveEndpoint({EndpointParameter("AWS::Region", std::string("ap-south-1"))});
        ASSERT_TRUE(outcome.IsSuccess());
        // The parameter is passed under its built-in name AWS::Region, yet it fills the rules'
        // Region and replaces the us-west-2 set from the configuration.
        EXPECT_EQ("https://svc.ap-south-1.amazonaws.com:444", outcome.GetResult().GetURL());

        // Changes the provider itself rather than one call: the value is stored as the built-in
        // parameter Endpoint, as the check on GetBuiltInParameters shows.
        provider.OverrideEndpoint("https://override.test");
        outcome = provider.ResolveEndpoint({});
        ASSERT_TRUE(outcome.IsSuccess());
        EXPECT_EQ("https://override.test", outcome.GetResult().GetURL());
        EXPECT_EQ("https://override.test", provider.GetBuiltInParameters().GetParameter("Endpoint")->GetStrValue());

        // A parameter of the wrong type is refused, not coerced.
        outcome = provider.ResolveEndpoint({EndpointParameter("UseFIPS", std::string("true"))});
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(CoreErrors::ENDPOINT_RESOLUTION_FAILURE, outcome.GetError().GetErrorType());
    }

    TEST(AwsEndpointProvider, ABrokenDocumentLogsOnceAndEveryResolutionFails)
    {
        // Each text breaks one thing, in this order: JSON cut short, another version, an unknown
        // rule type, a function that RULES does not use, a missing argument, an unknown parameter
        // type, an unclosed brace in a template, and no text at all. The faults inside rules count
        // too, although no rule has been evaluated when the log is checked.
        const char* documents[] = {
            "{\"version\":\"1.0\",\"parameters\":{},\"rules\":[",
            R"({"version":"2.0","parameters":{},"rules":[]})",
            R"({"version":"1.0","parameters":{},"rules":[{"conditions":[],"type":"bogus"}]})",
            R"({"version":"1.0","parameters":{},"rules":[{"conditions":[{"fn":"stringEquals","argv":["a","a"]}],
                "type":"error","error":"x"}]})",
            R"({"version":"1.0","parameters":{},"rules":[{"conditions":[{"fn":"isSet","argv":[]}],
                "type":"error","error":"x"}]})",
            R"({"version":"1.0","parameters":{"P":{"type":"Number"}},"rules":[]})",
            R"({"version":"1.0","parameters":{},"rules":[{"conditions":[],"type":"error","error":"{unclosed"}]})",
            "",
        };
        for (const char* document : documents)
        {
            SCOPED_TRACE(document);
            // The capture has to exist before the provider, because the constructor is what reads
            // the document and logs the failure.
            VireoTest::ScopedLogCapture log;
            Provider provider(document, std::strlen(document));
            // Counted before anything is resolved, so the message must come from construction and
            // not from the first use.
            EXPECT_EQ(1U, log.Count("[FATAL]"));
            EXPECT_EQ(1U, log.Count("Invalid CRT Rule Engine state"));
            for (const std::string& line : log.Lines())
            {
                // Lines of other levels may be captured as well; only the fatal one has to carry
                // the tag and the message together. The spaces around the tag make it match as a
                // whole word and not as part of a longer name.
                if (line.find("[FATAL]") != std::string::npos)
                {
                    EXPECT_NE(std::string::npos, line.find(" Aws::Endpoint::DefaultEndpointProvider ")) << line;
                    EXPECT_NE(std::string::npos, line.find("Invalid CRT Rule Engine state")) << line;
                }
            }
            Aws::Client::ClientConfiguration configuration;
            // A provider with a broken document must still accept its parameters, so that a client
            // can be set up and get the failure as an outcome.
            provider.InitBuiltInParameters(configuration);
            // The second round shows that the failure lasts and is not used up by the first call.
            for (int i = 0; i < 2; ++i)
            {
                const auto outcome = provider.ResolveEndpoint({});
                ASSERT_FALSE(outcome.IsSuccess());
                EXPECT_EQ(CoreErrors::ENDPOINT_RESOLUTION_FAILURE, outcome.GetError().GetErrorType());
            }
        }
    }

    TEST(AwsEndpointProvider, BuiltInsFromTheConfigurationAndTheEnvironmentNames)
    {
        Aws::Client::ClientConfiguration configuration;
        configuration.region = "";
        configuration.scheme = Aws::Http::Scheme::HTTP;
        configuration.endpointOverride = "localhost:8080";
        BuiltInParameters parameters;
        // Set before the configuration is applied, so that the null below proves an empty region
        // removes an earlier value instead of leaving it in place.
        parameters.SetStringParameter("Region", "stale");
        parameters.SetFromClientConfiguration(configuration);
        EXPECT_EQ(nullptr, parameters.GetParameter("Region"));
        EXPECT_EQ("http://localhost:8080", parameters.GetParameter("Endpoint")->GetStrValue());
        // Both flags are present even when false, unlike the region, which is absent when empty.
        // The rules compare them directly without an isSet condition.
        EXPECT_FALSE(parameters.GetParameter("UseFIPS")->GetBoolValue());
        EXPECT_FALSE(parameters.GetParameter("UseDualStack")->GetBoolValue());
        EXPECT_TRUE(ClientContextParameters().GetAllParameters().empty());

        EXPECT_STREQ("aws-us-gov", AWSPartitions::ForRegion("us-gov-east-1").name);
        EXPECT_STREQ("aws", AWSPartitions::ForRegion("aws-global").name);
        EXPECT_STREQ("aws-cn", AWSPartitions::ForRegion("cn-northwest-1").name);
        // The lookup falls back to aws for an empty region, yet the rules give no endpoint without
        // one: there the region is unset, and the aws.partition condition does not hold.
        EXPECT_STREQ("aws", AWSPartitions::ForRegion("").name);
    }
}
