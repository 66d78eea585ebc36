#ifndef VIREO_SQLENGINE_ETSORTMATERIALIZER_H
#define VIREO_SQLENGINE_ETSORTMATERIALIZER_H

#include <vector>

#include "SQLEngine/AETree/SESortSpec.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEDistinct;
    class AERelationalExpr;
    class AESort;
    class AETop;
    class AETopNSort;
    class AEUnion;
    class AEValueExpr;
    class ETMaterializer;
    class ETRelationalExpr;
    class ETTop;
    class IPushDownContainer;

    // Builds the operators that order, limit or de-duplicate rows: ORDER BY,
    // TOP (with or without its own order), DISTINCT and UNION. A sort is
    // offered to the operand as a whole, and merged with the enclosing
    // operator's sort where one list begins the other, so that one ETSort
    // serves both (SELECT DISTINCT ... ORDER BY sorts once). Every node
    // built is recorded on its algebraic node.
    class ETSortMaterializer
    {
    public:
        explicit ETSortMaterializer(ETMaterializer& in_materializer);

        // An ETSort, or the operand's node when the operand delivers the
        // order itself. Each operation below asserts a non-null node
        // ("in_node") and returns a node the caller owns.
        Support::AutoPtr<ETRelationalExpr> MaterializeSort(AESort* in_node, IPushDownContainer* in_container);

        // An ETTop over an ETSort of the node's keys.
        Support::AutoPtr<ETRelationalExpr> MaterializeTopNSort(AETopNSort* in_node, IPushDownContainer* in_container);

        // An ETTop; the enclosing sort may be done below it.
        Support::AutoPtr<ETRelationalExpr> MaterializeTop(AETop* in_node, IPushDownContainer* in_container);

        // An ETDistinctMove over the operand sorted on the enclosing sort's
        // keys, then on every other column ascending.
        Support::AutoPtr<ETRelationalExpr> MaterializeDistinct(AEDistinct* in_node, IPushDownContainer* in_container);

        // With ALL an ETUnionAll, else an ETDistinctMove over the ETUnionAll
        // sorted as for DISTINCT.
        Support::AutoPtr<ETRelationalExpr> MaterializeUnion(AEUnion* in_node, IPushDownContainer* in_container);

    private:
        ETSortMaterializer(const ETSortMaterializer&) = delete;
        ETSortMaterializer& operator=(const ETSortMaterializer&) = delete;

        // The relation in the order of io_sortSpecs, which holds the keys
        // actually used afterwards: without duplicates, lengthened to the
        // enclosing sort's keys when it begins them, and, when it came in
        // empty, completed with every other column ascending.
        Support::AutoPtr<ETRelationalExpr> Sorted(IPushDownContainer* in_container, AERelationalExpr* in_relation,
                                                  std::vector<SESortSpec>& io_sortSpecs,
                                                  vireo_uint16 in_restrictedColCount, bool in_isUnion);

        Support::AutoPtr<ETRelationalExpr> Topped(IPushDownContainer* in_container, AERelationalExpr* in_operand,
                                                  AEValueExpr* in_skip, AEValueExpr* in_top, bool in_isPercent,
                                                  const std::vector<SESortSpec>* in_sortSpecs,
                                                  vireo_uint16 in_restrictedColCount);

        // The ETUnionAll of both operands, each brought to the union's
        // column types.
        Support::AutoPtr<ETRelationalExpr> UnionAll(IPushDownContainer* in_container, AEUnion* in_union);

        // The DISTINCT and UNION duplicate elimination; in_name names the
        // operation in the error.
        Support::AutoPtr<ETRelationalExpr> WithoutDuplicates(AERelationalExpr* in_node,
                                                             AERelationalExpr* in_relationToSort,
                                                             IPushDownContainer* in_container, bool in_isUnion,
                                                             const char* in_name);

        ETMaterializer& m_materializer;
    };
}
}

#endif
