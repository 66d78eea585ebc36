#pragma once

#include <aws/core/client/AWSError.h>
#include <aws/core/endpoint/AWSEndpoint.h>
#include <aws/core/endpoint/EndpointParameter.h>
#include <aws/core/utils/Outcome.h>

#include <cstddef>
#include <memory>

namespace Aws
{
namespace Endpoint
{
    using ResolveEndpointOutcome = Utils::Outcome<AWSEndpoint, Client::AWSError<Client::CoreErrors>>;

    // Evaluates an endpoint rule-set document of version "1.0": parameters
    // with built-in, required, default and type; rules of kind endpoint, error
    // and tree; the functions aws.partition, isSet, parseURL, booleanEquals and
    // getAttr; templates "{Name}" and "{Name#attr}". The document is read once,
    // at construction; resolution is const and safe from several threads.
    class EndpointRuleEngine
    {
    public:
        // The document need not end with a NUL: only in_length bytes are read.
        EndpointRuleEngine(const char* in_document, size_t in_length);
        ~EndpointRuleEngine();

        bool IsValid() const;
        // Why the document could not be read; empty when it could.
        const Aws::String& GetDocumentError() const { return m_documentError; }

        // The endpoint of the first rule that applies, or ENDPOINT_RESOLUTION_FAILURE
        // with the rule's error text (or why none applied), response code -1.
        ResolveEndpointOutcome Resolve(const EndpointParameters& in_parameters) const;

    private:
        struct RuleSet;
        std::unique_ptr<const RuleSet> m_ruleSet;
        Aws::String m_documentError;
    };

    // The error of a failed resolution.
    Client::AWSError<Client::CoreErrors> EndpointResolutionError(const Aws::String& in_message);
}
}
