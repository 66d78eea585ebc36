#ifndef VIREO_SQLENGINE_RUREXTDATAENGINECONTEXT_H
#define VIREO_SQLENGINE_RUREXTDATAENGINECONTEXT_H

#include <map>

#include "RUR/RURConnPropertyKey.h"
#include "Support/AutoPtr.h"
#include "Support/ThreadSafeSharedObject.h"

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

    private:
        RURExtDataEngineContext(const RURExtDataEngineContext&) = delete;
        RURExtDataEngineContext& operator=(const RURExtDataEngineContext&) = delete;

        mutable std::map<RUR::RURConnPropertyKey, Support::AutoPtr<Support::AttributeData>>
            m_connProperties;
        Support::AutoPtr<RURExtCustomBehaviorProvider> m_provider;
        RUR::IStatement* m_statement;
    };
}
}

#endif
