#ifndef VIREO_SQLENGINE_AEVIREOOPTIMIZER_H
#define VIREO_SQLENGINE_AEVIREOOPTIMIZER_H

#include "SQLEngine/AEOptimizer/AEOptimizer.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtDataEngineContext;
    class RURExtExecutorContext;
    class RURExtOperationHandlerFactory;
    class RURExtPassdownInformation;

    // Rewrites a prepared statement's tree before it is materialized: the
    // passes of the optimizer in their fixed order, each switched by a
    // data-engine property read afresh on every run, with the tree dumped
    // after each pass when the tree-log flag word asks for it. An exception
    // of a pass ends the run with the tree as far as it was rewritten.
    class AEVireoOptimizer : public AEOptimizer
    {
    public:
        // Tells a non-null operation-handler factory for how many parameter
        // sets the statement runs.
        AEVireoOptimizer(RURExtExecutorContext& in_context, unsigned int in_paramSetCount);

        ~AEVireoOptimizer() override;

        void Optimize(AEStatement* io_node) override;

    private:
        RURExtOperationHandlerFactory* m_factory;
        RURExtPassdownInformation* m_passdownInfo;
        RURExtDataEngineContext* m_context;
    };
}
}

#endif
