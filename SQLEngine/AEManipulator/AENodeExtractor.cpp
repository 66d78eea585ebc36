/*
 * Takes filters and single-operand relational nodes out of the tree and closes the gap they leave.
 * A conjunct taken from an AND makes the AND collapse into its other operand; a whole selection or
 * join condition is replaced by a TRUE constant, so the slot is never left empty. A relational
 * node is removed by moving its operand into its parent. Extracted filters are handed to the
 * caller as owned pointers, while emptied nodes are destroyed on the way, so the pointer to a
 * collapsed AND or a removed node is dead after the call.
 */
#include "SQLEngine/AEManipulator/AENodeExtractor.h"

#include <utility>

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using Vireo::Support::AutoPtr;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const EXTRACTOR_SOURCE = "AEManipulator/AENodeExtractor";

    // The placeholder is marked as optimized, so it carries the same mark as a filter that has
    // already been dealt with.
    AutoPtr<AEBooleanExpr> ExtractorOptimizedTrue()
    {
        AutoPtr<AEBooleanExpr> condition(new AEBooleanTrue());
        condition->SetHasBeenOptimized(true);
        return condition;
    }

    // An AND collapses only into a selection, a join or another AND.
    void ExtractorRequireAndParent(const AENode* in_andNode)
    {
        const AENode* parent = in_andNode->GetParent();
        // A missing parent is treated as an OR, a kind the test below refuses, so a detached AND
        // ends in the same exception as one under an unsuitable parent.
        const AENodeType parentType = (nullptr == parent) ? AE_NT_BX_OR : parent->GetNodeType();
        if ((AE_NT_RX_SELECT != parentType) && (AE_NT_RX_JOIN != parentType) && (AE_NT_BX_AND != parentType))
        {
            SE_THROW_INVALID_OPR("ExtractAnd", EXTRACTOR_SOURCE);
        }
    }
}

    // Returns the conjunct, or null with the tree unchanged when the parent is an OR or a NOT,
    // from which no part can be taken without changing the meaning. The filter must be a direct
    // operand of the node given.
    AutoPtr<AEBooleanExpr> AENodeExtractor::ExtractFilterFromBooleanExpr(AENode* in_nodeToExtractFrom,
                                                                         AEBooleanExpr* in_filterToExtract)
    {
        VIREO_ASSERT(in_nodeToExtractFrom);
        VIREO_ASSERT(in_filterToExtract);
        switch (in_nodeToExtractFrom->GetNodeType())
        {
            case AE_NT_BX_AND:
            {
                AEAnd* andNode = in_nodeToExtractFrom->GetAsBooleanExpr()->GetAsAnd();
                // Checked before the conjunct is taken, so that a refusal
                // loses nothing.
                ExtractorRequireAndParent(andNode);
                // Anything that is not the left operand is taken to be the right one, without a
                // further check.
                const bool isLeft = (andNode->GetLeftOperand() == in_filterToExtract);
                AutoPtr<AEBooleanExpr> result = isLeft ? andNode->TakeLeftOperand() : andNode->TakeRightOperand();
                // Destroys andNode; only result may be used after this call. For a selection on a
                // AND b, extracting a returns a and leaves the selection on b.
                ExtractAnd(andNode, isLeft);
                return result;
            }
            case AE_NT_BX_OR:
            case AE_NT_BX_NOT:
                return AutoPtr<AEBooleanExpr>();
            default:
                SE_THROW_INVALID_ARG(EXTRACTOR_SOURCE);
        }
    }

    // Expects an AND from which one operand has already been taken, and puts the remaining one in
    // its place. in_leftExtracted tells which side is empty.
    void AENodeExtractor::ExtractAnd(AEAnd* in_andNode, bool in_leftExtracted)
    {
        VIREO_ASSERT(in_andNode);
        ExtractorRequireAndParent(in_andNode);
        AENode* parent = in_andNode->GetParent();
        const AENodeType parentType = parent->GetNodeType();
        // Taken before the AND is removed from its parent, because the AND still owns this operand
        // and would destroy it along with itself.
        AutoPtr<AEBooleanExpr> survivor =
            in_leftExtracted ? in_andNode->TakeRightOperand() : in_andNode->TakeLeftOperand();
        switch (parentType)
        {
            case AE_NT_RX_SELECT:
            {
                AESelect* select = parent->GetAsRelationalExpr()->GetAsSelect();
                // Holds the collapsed AND until the end of the block and destroys it there, after
                // the surviving operand is in place. The other branches do the same.
                AutoPtr<AEBooleanExpr> old = select->TakeSelectCond();
                select->SetSelectCond(std::move(survivor));
                break;
            }
            case AE_NT_RX_JOIN:
            {
                AEJoin* join = parent->GetAsRelationalExpr()->GetAsJoin();
                AutoPtr<AEBooleanExpr> old = join->TakeJoinCond();
                join->SetJoinCond(std::move(survivor));
                break;
            }
            default:
            {
                // The parent check leaves only an AND here. For (a AND b) AND c with a extracted,
                // in_andNode is the inner AND, b survives, and the outer one becomes b AND c.
                AEAnd* andNode = parent->GetAsBooleanExpr()->GetAsAnd();
                if (andNode->GetLeftOperand() == in_andNode)
                {
                    AutoPtr<AEBooleanExpr> old = andNode->TakeLeftOperand();
                    andNode->SetLeftOperand(std::move(survivor));
                }
                else
                {
                    VIREO_ASSERT(andNode->GetRightOperand() == in_andNode);
                    AutoPtr<AEBooleanExpr> old = andNode->TakeRightOperand();
                    andNode->SetRightOperand(std::move(survivor));
                }
                break;
            }
        }
    }

    // Takes the complete condition, not a part of it. To get one conjunct of a condition, the
    // extraction has to start from the AND that holds it.
    AutoPtr<AEBooleanExpr> AENodeExtractor::ExtractFilterFromRelationalExpr(AERelationalExpr* in_nodeToExtractFrom)
    {
        VIREO_ASSERT(in_nodeToExtractFrom);
        switch (in_nodeToExtractFrom->GetNodeType())
        {
            case AE_NT_RX_JOIN:
            {
                AEJoin* join = in_nodeToExtractFrom->GetAsJoin();
                AutoPtr<AEBooleanExpr> condition = join->TakeJoinCond();
                join->SetJoinCond(ExtractorOptimizedTrue());
                return condition;
            }
            case AE_NT_RX_SELECT:
            {
                AESelect* select = in_nodeToExtractFrom->GetAsSelect();
                AutoPtr<AEBooleanExpr> condition = select->TakeSelectCond();
                select->SetSelectCond(ExtractorOptimizedTrue());
                return condition;
            }
            default:
                SE_THROW_INVALID_ARG(EXTRACTOR_SOURCE);
        }
    }

    // Turns PROJECT over SELECT over T into PROJECT over T when given the selection. What the
    // removed node owns besides its operand, such as a selection's condition, is destroyed with
    // it, so a condition that is still needed must be extracted first. An unsupported parent is
    // refused before anything is taken.
    void AENodeExtractor::ExtractRelationalExprFromTree(AEUnaryRelationalExpr* in_nodeToExtract)
    {
        VIREO_ASSERT(in_nodeToExtract);
        AENode* parent = in_nodeToExtract->GetParent();
        if (nullptr == parent)
        {
            SE_THROW_INVALID_OPR("ExtractRelationalExprFromTree", EXTRACTOR_SOURCE);
        }
        switch (parent->GetNodeType())
        {
            case AE_NT_RX_AGGREGATE:
            case AE_NT_RX_DISTINCT:
            case AE_NT_RX_PROJECT:
            case AE_NT_RX_SELECT:
            case AE_NT_RX_TOP:
            case AE_NT_RX_SORT:
            case AE_NT_RX_TOPNSORT:
                ExtractFromUnaryRelExpr(parent->GetAsRelationalExpr()->GetAsUnaryRelationalExpr(), in_nodeToExtract);
                return;
            case AE_NT_RX_SUBQUERY:
            {
                // A sub-query is a named relation, not one of the unary
                // relational nodes, though it has their one operand.
                AESubQuery* subQuery = parent->GetAsRelationalExpr()->GetAsSubQuery();
                // The operand leaves the node first; taking the parent's operand next yields the
                // node itself, which old destroys at the end of the block.
                AutoPtr<AERelationalExpr> operand = in_nodeToExtract->TakeOperand();
                AutoPtr<AERelationalExpr> old = subQuery->TakeOperand();
                subQuery->SetOperand(std::move(operand));
                return;
            }
            case AE_NT_RX_CROSSJOIN:
            case AE_NT_RX_EXCEPT:
            case AE_NT_RX_INTERSECT:
            case AE_NT_RX_JOIN:
            case AE_NT_RX_UNION:
                ExtractFromBinaryRelExpr(parent->GetAsRelationalExpr()->GetAsBinaryRelationalExpr(), in_nodeToExtract);
                return;
            case AE_NT_STMT_QUERY:
            {
                AEQuery* query = parent->GetAsStatement()->GetAsQuery();
                AutoPtr<AERelationalExpr> operand = in_nodeToExtract->TakeOperand();
                AutoPtr<AEQueryOperation> old = query->TakeOperand();
                // The statement's slot has the more general operation type, so ownership is passed
                // through a plain pointer into a handle of that type.
                query->SetOperand(AutoPtr<AEQueryOperation>(operand.Relinquish()));
                return;
            }
            default:
                SE_THROW_INVALID_ARG(EXTRACTOR_SOURCE);
        }
    }

    void AENodeExtractor::ExtractFromUnaryRelExpr(AEUnaryRelationalExpr* in_parent, AEUnaryRelationalExpr* in_node)
    {
        AutoPtr<AERelationalExpr> operand = in_node->TakeOperand();
        AutoPtr<AERelationalExpr> old = in_parent->TakeOperand();
        in_parent->SetOperand(std::move(operand));
    }

    void AENodeExtractor::ExtractFromBinaryRelExpr(AEBinaryRelationalExpr* in_parent, AEUnaryRelationalExpr* in_node)
    {
        AutoPtr<AERelationalExpr> operand = in_node->TakeOperand();
        // The node is still attached to its parent although its own operand is gone, so its side
        // can be told by identity. If it is not on the left, it is assumed to be on the right.
        if (in_parent->GetLeftOperand() == in_node)
        {
            AutoPtr<AERelationalExpr> old = in_parent->TakeLeftOperand();
            in_parent->SetLeftOperand(std::move(operand));
        }
        else
        {
            AutoPtr<AERelationalExpr> old = in_parent->TakeRightOperand();
            in_parent->SetRightOperand(std::move(operand));
        }
    }
}
}
