#ifndef VIREO_SQLENGINE_AEPASSDOWNOPOPTIMIZER_H
#define VIREO_SQLENGINE_AEPASSDOWNOPOPTIMIZER_H

#include "SQLEngine/AEOptimizer/AEOptimizer.h"
#include "SQLEngine/AETree/AENodeType.h"

namespace Vireo
{
namespace SQLEngine
{
    class AECreateTableAsSelect;
    class AEInsert;
    class AEMerge;
    class AEProcedureCall;
    class AEQuery;
    class AERowCountStatement;
    class RURExtOperationHandlerFactory;

    // The last pass: offers the relational parts of a statement, chosen by
    // its kind, to the store's handlers and puts what comes back in their
    // place; a searched DELETE, UPDATE or UPSERT offers its condition to
    // the target's filter handler. A null factory offers nothing, while the
    // rewrites that need no handler still happen.
    class AEPassdownOpOptimizer : public AEOptimizer
    {
    public:
        explicit AEPassdownOpOptimizer(RURExtOperationHandlerFactory* in_factory);

        ~AEPassdownOpOptimizer() override;

        // CREATE VIEW raises SEInvalidOperationException naming "Optimize".
        void Optimize(AEStatement* io_node) override;

    private:
        void DoPassdown(AEQuery& io_node);
        void DoPassdown(AECreateTableAsSelect& io_node);
        void DoPassdown(AEInsert& io_node);
        void DoPassdown(AEMerge& io_node);
        void DoPassdown(AEProcedureCall& io_node);
        // A failed offer puts the whole condition back.
        void DoPassdown(AERowCountStatement& io_node, AENodeType in_conditionType, AENodeType in_statementType);

        RURExtOperationHandlerFactory* m_factory;
    };
}
}

#endif
