#ifndef VIREO_SQLENGINE_ETRELATIONALOPMATERIALIZER_H
#define VIREO_SQLENGINE_ETRELATIONALOPMATERIALIZER_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEDummyTable;
    class AEInsertionTable;
    class AENativeRelationalExpr;
    class AEProcedure;
    class AEProject;
    class AERelationalExpr;
    class AESelect;
    class AESubQuery;
    class AETableConstructor;
    class ETMaterializer;
    class ETRelationalExpr;
    class ETValueList;
    class IPushDownContainer;

    // The default materializer's projection, selection, sub-query, row
    // constructors, procedure and native query. Filters and sorts travel
    // down through fresh containers; on the way back only what nobody
    // below took is built. Operands are reached through the materializer's
    // own operations. Each operation asserts "in_node" on a null node and
    // returns a node the caller owns.
    class ETRelationalOpMaterializer
    {
    public:
        explicit ETRelationalOpMaterializer(ETMaterializer& in_materializer);

        // Passes the enclosing filters and stops the sort. Recorded.
        Support::AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* in_node, IPushDownContainer* in_container);

        // Offers its conjuncts, with the enclosing filters and sort, to its
        // operand; builds an ETSelect of its own conjuncts that were not
        // taken, or returns (and records) the operand's node when no filter
        // is left.
        Support::AutoPtr<ETRelationalExpr> MaterializeSelect(AESelect* in_node, IPushDownContainer* in_container);

        // ETSubQuery when correlated (in a memory scope of its own), in a
        // FROM, PIVOT or UNPIVOT clause, or dependent on an outer relation;
        // otherwise an ETRelationalCache. Recorded.
        Support::AutoPtr<ETRelationalExpr> MaterializeSubQuery(AESubQuery* in_node, IPushDownContainer* in_container);

        // One row. Recorded.
        Support::AutoPtr<ETRelationalExpr> MaterializeTableConstructor(AETableConstructor* in_node);

        // Every row in order; a node without rows or columns fails the
        // assertion. Not recorded.
        Support::AutoPtr<ETRelationalExpr> MaterializeInsertionTable(AEInsertionTable* in_node);

        // Not recorded.
        Support::AutoPtr<ETRelationalExpr> MaterializeDummyTable(AEDummyTable* in_node);

        // Arguments converted to their expected types. Not recorded.
        Support::AutoPtr<ETRelationalExpr> MaterializeProcedure(AEProcedure* in_node);

        // Parameters converted to their types; an ETRelationalConvert over
        // it exactly when the store reports a column type other than the
        // one offered. Not recorded.
        Support::AutoPtr<ETRelationalExpr> MaterializeNativeRelationalExpr(AENativeRelationalExpr* in_node);

    private:
        ETRelationalOpMaterializer(const ETRelationalOpMaterializer&) = delete;
        ETRelationalOpMaterializer& operator=(const ETRelationalOpMaterializer&) = delete;

        ETMaterializer& m_materializer;
    };
}
}

#endif
