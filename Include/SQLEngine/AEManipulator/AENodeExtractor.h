#ifndef VIREO_SQLENGINE_AENODEEXTRACTOR_H
#define VIREO_SQLENGINE_AENODEEXTRACTOR_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAnd;
    class AEBinaryRelationalExpr;
    class AEBooleanExpr;
    class AENode;
    class AERelationalExpr;
    class AEUnaryRelationalExpr;

    // Cuts one piece out of a tree and closes the gap, so that the piece can
    // be placed elsewhere. Every operation checks the shape it needs before
    // it takes anything, so a refusal leaves the tree as it was.
    class AENodeExtractor
    {
    public:
        // Takes the conjunct in_filterToExtract out of the AND
        // in_nodeToExtractFrom, which collapses onto its other operand. An
        // OR or a NOT gives an empty result and no change; another kind
        // raises SEInvalidArgumentException, an AND under a parent other
        // than a selection, a join or an AND SEInvalidOperationException
        // naming "ExtractAnd".
        static Support::AutoPtr<AEBooleanExpr> ExtractFilterFromBooleanExpr(AENode* in_nodeToExtractFrom,
                                                                            AEBooleanExpr* in_filterToExtract);

        // The whole condition of a selection or join; an optimized TRUE
        // takes its place. Another kind raises SEInvalidArgumentException.
        static Support::AutoPtr<AEBooleanExpr> ExtractFilterFromRelationalExpr(AERelationalExpr* in_nodeToExtractFrom);

        // Destroys a unary relational node, its operand taking its place.
        // Without a parent: SEInvalidOperationException naming
        // "ExtractRelationalExprFromTree"; under a parent other than a
        // unary or binary relational node or the query statement:
        // SEInvalidArgumentException.
        static void ExtractRelationalExprFromTree(AEUnaryRelationalExpr* in_nodeToExtract);

        // Replaces an AND that lost one operand by the other one.
        static void ExtractAnd(AEAnd* in_andNode, bool in_leftExtracted);

    private:
        AENodeExtractor() = delete;

        static void ExtractFromUnaryRelExpr(AEUnaryRelationalExpr* in_parent, AEUnaryRelationalExpr* in_node);
        static void ExtractFromBinaryRelExpr(AEBinaryRelationalExpr* in_parent, AEUnaryRelationalExpr* in_node);
    };
}
}

#endif
