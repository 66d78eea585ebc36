#ifndef VIREO_SQLENGINE_RUREXTDATAENGINECONTEXT_H
#define VIREO_SQLENGINE_RUREXTDATAENGINECONTEXT_H

#include <map>
#include <vector>

#include "RUR/RURConnPropertyKey.h"
#include "Support/AutoPtr.h"
#include "Support/ThreadSafeSharedObject.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IStatement;
}

namespace Support
{
    class AttributeData;
}

namespace SQLEngine
{
    class AEParameter;
    class RURExtCustomBehaviorProvider;

    // What every stage of a statement's preparation reads of its data
    // engine: the connection's properties (copies, taken on first read) and
    // the data store's hooks. Counted: the engine and its executors share it.
    class RURExtDataEngineContext : public Support::ThreadSafeSharedObject
    {
    public:
        // Takes the provider over and initializes its coercion handler and
        // conversions policy. A null statement raises
        // SEInvalidArgumentException; a statement without a connection, or
        // a null provider, fails the assertion.
        RURExtDataEngineContext(RUR::IStatement* in_statement,
                                RURExtCustomBehaviorProvider* in_provider);

        ~RURExtDataEngineContext() override;

        // The data store's hooks; owned by the context.
        RURExtCustomBehaviorProvider* GetCustomBehaviorProvider() const;

        // The connection property as it was at its first read through this
        // context; borrowed.
        Support::AttributeData* GetProperty(RUR::RURConnPropertyKey in_key) const;

        // The statement the context was made for; its connection gives the
        // connection's type-metadata factory.
        RUR::IStatement* GetStatement() const
        {
            return m_statement;
        }

        // Lists a parameter node of the statement (not owned). Every node
        // joins the full list. A node that uses its default value joins the
        // default list; any other joins the non-default list unless a node of
        // its marker number is there already, so that the non-default list
        // holds one node per marker, in marker order, whatever order the
        // builders register them in (a subtree built twice registers its
        // markers twice).
        void AddParameter(AEParameter* in_parameter);

        // Every parameter node, in registration order.
        const std::vector<AEParameter*>& GetParameters() const
        {
            return m_parameters;
        }

        // One node per marker the application binds: element n - 1 is
        // marker n.
        const std::vector<AEParameter*>& GetNonDefaultParameters() const
        {
            return m_nonDefaultParameters;
        }

        // The nodes that stand for a procedure parameter's default value.
        const std::vector<AEParameter*>& GetDefaultParameters() const
        {
            return m_defaultParameters;
        }

    private:
        RURExtDataEngineContext(const RURExtDataEngineContext&) = delete;
        RURExtDataEngineContext& operator=(const RURExtDataEngineContext&) = delete;

        mutable std::map<RUR::RURConnPropertyKey, Support::AutoPtr<Support::AttributeData>>
            m_connProperties;
        Support::AutoPtr<RURExtCustomBehaviorProvider> m_provider;
        RUR::IStatement* m_statement;
        std::vector<AEParameter*> m_parameters;
        std::vector<AEParameter*> m_nonDefaultParameters;
        // The marker numbers of m_nonDefaultParameters, in the same order.
        std::vector<vireo_uint16> m_nonDefaultNumbers;
        std::vector<AEParameter*> m_defaultParameters;
    };
}
}

#endif
