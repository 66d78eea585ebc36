#pragma once

#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/endpoint/BuiltInParameters.h>
#include <aws/core/endpoint/ClientContextParameters.h>
#include <aws/core/endpoint/EndpointRuleEngine.h>
#include <aws/core/utils/logging/LogMacros.h>

#include <memory>

namespace Aws
{
namespace Endpoint
{
    // Resolves a client's endpoint by its rule-set document and the partitions
    // table. A document the engine cannot read is logged once, at Fatal, and
    // every resolution fails. Set the parameters before the client is shared;
    // resolution itself is safe from several threads.
    template <typename ClientConfigurationT = Client::GenericClientConfiguration,
              typename BuiltInParametersT = BuiltInParameters,
              typename ClientContextParametersT = ClientContextParameters>
    class DefaultEndpointProvider
    {
    public:
        // in_document need not end with a NUL.
        DefaultEndpointProvider(const char* in_document, size_t in_length)
            : m_engine(std::make_shared<EndpointRuleEngine>(in_document, in_length))
        {
            if (!m_engine->IsValid())
            {
                AWS_LOGSTREAM_FATAL("Aws::Endpoint::DefaultEndpointProvider", "Invalid CRT Rule Engine state");
                AWS_LOGSTREAM_DEBUG("Aws::Endpoint::DefaultEndpointProvider", m_engine->GetDocumentError());
            }
        }

        virtual ~DefaultEndpointProvider() = default;

        virtual void InitBuiltInParameters(const ClientConfigurationT& in_configuration)
        {
            m_builtInParameters.SetFromClientConfiguration(in_configuration);
        }

        virtual void OverrideEndpoint(const Aws::String& in_endpoint)
        {
            m_builtInParameters.SetStringParameter("Endpoint", in_endpoint);
        }

        // The built-in and client parameters, with in_parameters over both.
        virtual ResolveEndpointOutcome ResolveEndpoint(const EndpointParameters& in_parameters) const
        {
            EndpointParameters all = m_builtInParameters.GetAllParameters();
            const EndpointParameters& context = m_clientContextParameters.GetAllParameters();
            all.insert(all.end(), context.begin(), context.end());
            all.insert(all.end(), in_parameters.begin(), in_parameters.end());
            return m_engine->Resolve(all);
        }

        virtual const ClientContextParametersT& GetClientContextParameters() const
        {
            return m_clientContextParameters;
        }
        virtual ClientContextParametersT& AccessClientContextParameters() { return m_clientContextParameters; }
        virtual const BuiltInParametersT& GetBuiltInParameters() const { return m_builtInParameters; }
        virtual BuiltInParametersT& AccessBuiltInParameters() { return m_builtInParameters; }

    protected:
        std::shared_ptr<const EndpointRuleEngine> m_engine;
        BuiltInParametersT m_builtInParameters;
        ClientContextParametersT m_clientContextParameters;
    };
}
}
