#ifndef VIREO_SQLENGINE_AEPASSDOWNJOIN_H
#define VIREO_SQLENGINE_AEPASSDOWNJOIN_H

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBinaryRelationalExpr;
    class AECrossJoin;
    class AEJoin;
    class AERelationalExpr;
    class AETable;
    class IJoinHandler;
    class RURExtOperationHandlerFactory;
    class RURExtResultSet;

    // Offers a join of two data-source tables to the data store. A join
    // taken over becomes a table node over the joined table, every column
    // reference to either input is re-bound to it, and what the join handler
    // left of the condition is offered as a filter on the joined table; what
    // is still left becomes a selection above it.
    class AEPassdownJoin
    {
    public:
        explicit AEPassdownJoin(RURExtOperationHandlerFactory& in_factory);

        // The replacement node, or null when the join stays as it is. The
        // join node itself is left to the caller. A failure leaves the join,
        // its condition and every column binding as they were.
        Support::AutoPtr<AERelationalExpr> Passdown(AECrossJoin& in_node);
        Support::AutoPtr<AERelationalExpr> Passdown(AEJoin& in_node);

    private:
        AEPassdownJoin(const AEPassdownJoin&) = delete;
        AEPassdownJoin& operator=(const AEPassdownJoin&) = delete;

        Support::AutoPtr<AETable> CreateJoinTable(AEBinaryRelationalExpr& in_node,
                                                  const Support::SharedPtr<RURExtResultSet>& in_result);

        // The join's remaining condition offered as a filter on the joined
        // table; what is left becomes a selection above it.
        Support::AutoPtr<AERelationalExpr> PassdownJoinCond(AEJoin& in_node, Support::AutoPtr<AETable>& in_table);

        RURExtOperationHandlerFactory& m_factory;
    };
}
}

#endif
