#include "SQLEngine/AEManipulator/AETreeManipulator.h"

#include <utility>

#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AEMerge.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const REPLACE_SOURCE = "AEManipulator/AETreeManipulator";

    // The boolean slot of in_node's parent exchanged: in_make receives what
    // the slot held and returns what goes back. The parent's kind is checked
    // first, so a refused parent keeps its slot.
    template <typename Make>
    void ExchangeBooleanSlot(AEBooleanExpr* in_node, bool in_allowBooleanValue, Make in_make)
    {
        AENode* parent = in_node->GetParent();
        VIREO_ASSERT(parent);
        switch (parent->GetNodeType())
        {
            case AE_NT_BX_AND:
            case AE_NT_BX_OR:
            {
                AEBinaryBooleanExpr* binary = parent->GetAsBooleanExpr()->GetAsBinaryBooleanExpr();
                if (binary->GetLeftOperand() == in_node)
                {
                    binary->SetLeftOperand(in_make(binary->TakeLeftOperand()));
                }
                else
                {
                    binary->SetRightOperand(in_make(binary->TakeRightOperand()));
                }
                return;
            }
            case AE_NT_BX_NOT:
            {
                AENot* notNode = parent->GetAsBooleanExpr()->GetAsNot();
                notNode->SetOperand(in_make(notNode->TakeOperand()));
                return;
            }
            case AE_NT_RX_JOIN:
            {
                AEJoin* join = parent->GetAsRelationalExpr()->GetAsJoin();
                join->SetJoinCond(in_make(join->TakeJoinCond()));
                return;
            }
            case AE_NT_RX_SELECT:
            {
                AESelect* select = parent->GetAsRelationalExpr()->GetAsSelect();
                select->SetSelectCond(in_make(select->TakeSelectCond()));
                return;
            }
            case AE_NT_VX_SEARCHEDWHENCLAUSE:
            {
                AESearchedWhenClause* when = static_cast<AESearchedWhenClause*>(parent);
                when->SetLeftOperand(in_make(when->TakeLeftOperand()));
                return;
            }
            case AE_NT_STMT_SEARCHEDDELETE:
            {
                AESearchedDelete* del = static_cast<AESearchedDelete*>(parent);
                del->SetRightOperand(in_make(del->TakeRightOperand()));
                return;
            }
            case AE_NT_STMT_SEARCHEDUPDATE:
            {
                AESearchedUpdate* update = static_cast<AESearchedUpdate*>(parent);
                update->SetThirdOperand(in_make(update->TakeThirdOperand()));
                return;
            }
            case AE_NT_STMT_SEARCHEDUPSERT:
            {
                AESearchedUpsert* upsert = static_cast<AESearchedUpsert*>(parent);
                upsert->SetThirdOperand(in_make(upsert->TakeThirdOperand()));
                return;
            }
            case AE_NT_STMT_MERGE:
            {
                AEMerge* merge = static_cast<AEMerge*>(parent);
                merge->SetThirdOperand(in_make(merge->TakeThirdOperand()));
                return;
            }
            case AE_NT_VX_BOOLEANVALUE:
                if (in_allowBooleanValue)
                {
                    // The value node has no take: it deletes what it replaces.
                    static_cast<AEBooleanValueExpr*>(parent)->ReplaceBooleanExpr(in_make(AutoPtr<AEBooleanExpr>()));
                    return;
                }
                SE_THROW_INVALID_ARG(REPLACE_SOURCE);
            default:
                SE_THROW_INVALID_ARG(REPLACE_SOURCE);
        }
    }

    // The first element of the list equivalent to in_toReplace exchanged.
    SharedPtr<AEValueExpr> ReplaceInValueList(AEValueList* in_list, AEValueExpr* in_toReplace,
                                              const SharedPtr<AEValueExpr>& in_new)
    {
        const vireo_uint32 count = in_list->GetChildCount();
        vireo_uint32 index = 0;
        while ((index < count) && !in_list->GetValueExpr(index)->IsEquivalent(in_toReplace))
        {
            ++index;
        }
        const bool found = (index < count);
        VIREO_ASSERT(found);
        SharedPtr<AEValueExpr> old(in_list->GetValueExpr(index));
        in_list->ReplaceNode(index, in_new);
        return old;
    }

    // Exchanges one shared operand of a binary shape: the left one when it
    // is in_toReplace, else the right one, which must be.
    template <typename Binary>
    SharedPtr<AEValueExpr> ReplaceInBinary(Binary* in_parent, AEValueExpr* in_toReplace,
                                           const SharedPtr<AEValueExpr>& in_new)
    {
        if (in_parent->GetLeftOperand() == in_toReplace)
        {
            SharedPtr<AEValueExpr> old = in_parent->TakeLeftOperand();
            in_parent->SetLeftOperand(in_new);
            return old;
        }
        VIREO_ASSERT(in_parent->GetRightOperand() == in_toReplace);
        SharedPtr<AEValueExpr> old = in_parent->TakeRightOperand();
        in_parent->SetRightOperand(in_new);
        return old;
    }

    SharedPtr<AEValueExpr> ReplaceInValueParent(AEValueExpr* in_parent, AEValueExpr* in_toReplace,
                                                const SharedPtr<AEValueExpr>& in_new)
    {
        if (in_parent->IsBinaryValueExpr())
        {
            return ReplaceInBinary(in_parent->GetAsBinaryValueExpr(), in_toReplace, in_new);
        }
        if (in_parent->IsUnaryValueExpr())
        {
            AEUnaryValueExpr* parentAsUnaryValueExpr = in_parent->GetAsUnaryValueExpr();
            VIREO_ASSERT(parentAsUnaryValueExpr->GetOperand() == in_toReplace);
            SharedPtr<AEValueExpr> old = parentAsUnaryValueExpr->TakeOperand();
            parentAsUnaryValueExpr->SetOperand(in_new);
            return old;
        }
        switch (in_parent->GetNodeType())
        {
            case AE_NT_VX_SEARCHEDWHENCLAUSE:
            {
                AESearchedWhenClause* parentAsSearchedWhenClause = in_parent->GetAsSearchedWhenClause();
                VIREO_ASSERT(parentAsSearchedWhenClause->GetRightOperand() == in_toReplace);
                SharedPtr<AEValueExpr> old = parentAsSearchedWhenClause->TakeRightOperand();
                parentAsSearchedWhenClause->SetRightOperand(in_new);
                return old;
            }
            case AE_NT_VX_SEARCHEDCASE:
            {
                AESearchedCase* parentAsSearchedCase = in_parent->GetAsSearchedCase();
                VIREO_ASSERT(parentAsSearchedCase->HasElseClause());
                VIREO_ASSERT(parentAsSearchedCase->GetElseClause() == in_toReplace);
                SharedPtr<AEValueExpr> old = parentAsSearchedCase->TakeElseClause();
                parentAsSearchedCase->SetElseClause(in_new);
                return old;
            }
            case AE_NT_VX_SIMPLECASE:
            {
                AESimpleCase* simpleCase = in_parent->GetAsSimpleCase();
                if (simpleCase->GetCaseOperand() == in_toReplace)
                {
                    SharedPtr<AEValueExpr> old = simpleCase->TakeCaseOperand();
                    simpleCase->SetCaseOperand(in_new);
                    return old;
                }
                VIREO_ASSERT(simpleCase->HasElseClause() && (simpleCase->GetElseClause() == in_toReplace));
                SharedPtr<AEValueExpr> old = simpleCase->TakeElseClause();
                simpleCase->SetElseClause(in_new);
                return old;
            }
            case AE_NT_VX_SIMPLEWHENCLAUSE:
                return ReplaceInBinary(in_parent->GetAsSimpleWhenClause(), in_toReplace, in_new);
            default:
                SE_THROW_INVALID_OPR("ReplaceValueExpr", REPLACE_SOURCE);
        }
    }

    SharedPtr<AEValueExpr> ReplaceInLike(AELikePredicate* in_like, AEValueExpr* in_toReplace,
                                         const SharedPtr<AEValueExpr>& in_new)
    {
        if ((in_like->GetLeftOperand() == in_toReplace) || (in_like->GetRightOperand() == in_toReplace))
        {
            return ReplaceInBinary(in_like, in_toReplace, in_new);
        }
        VIREO_ASSERT(in_like->GetEscapeCharacter() == in_toReplace);
        SharedPtr<AEValueExpr> old = in_like->TakeEscapeCharacter();
        in_like->SetEscapeCharacter(in_new);
        return old;
    }

    SharedPtr<AEValueExpr> ReplaceInTop(AETop* in_top, AEValueExpr* in_toReplace, const SharedPtr<AEValueExpr>& in_new)
    {
        VIREO_ASSERT((in_top->GetTopValueExpr() == in_toReplace) || (in_top->GetSkipValueExpr() == in_toReplace));
        if (in_top->GetTopValueExpr() == in_toReplace)
        {
            return in_top->ReplaceTopValueExpr(in_new);
        }
        return in_top->ReplaceSkipValueExpr(in_new);
    }
}

    void AETreeManipulator::FindAndReplaceFilter(AEBooleanExpr* in_replace, AutoPtr<AEBooleanExpr> in_replacement)
    {
        VIREO_ASSERT(in_replace);
        ExchangeBooleanSlot(in_replace, true, [&in_replacement](AutoPtr<AEBooleanExpr> in_old) {
            in_old.Reset(nullptr);
            return std::move(in_replacement);
        });
    }

    void AETreeManipulator::AddNotAbove(AEBooleanExpr* in_toNegate)
    {
        VIREO_ASSERT(in_toNegate);
        ExchangeBooleanSlot(in_toNegate, false, [](AutoPtr<AEBooleanExpr> in_old) {
            return AutoPtr<AEBooleanExpr>(new AENot(std::move(in_old)));
        });
    }

    SharedPtr<AEValueExpr> AETreeManipulator::ReplaceValueExpr(AEValueExpr* in_toReplace,
                                                               AutoPtr<AEValueExpr> in_toReplaceWith)
    {
        VIREO_ASSERT(in_toReplace);
        VIREO_ASSERT(!in_toReplaceWith.IsNull());
        AENode* toReplaceParent = in_toReplace->GetParent();
        VIREO_ASSERT(toReplaceParent);
        const SharedPtr<AEValueExpr> replacement(in_toReplaceWith.Relinquish());
        if (AE_NT_VALUELIST == toReplaceParent->GetNodeType())
        {
            return ReplaceInValueList(toReplaceParent->GetAsValueList(), in_toReplace, replacement);
        }
        if (toReplaceParent->IsValueExpr())
        {
            return ReplaceInValueParent(toReplaceParent->GetAsValueExpr(), in_toReplace, replacement);
        }
        if (toReplaceParent->IsBooleanExpr())
        {
            if (AE_NT_BX_LIKE != toReplaceParent->GetNodeType())
            {
                SE_THROW_INVALID_OPR("ReplaceValueExpr", REPLACE_SOURCE);
            }
            return ReplaceInLike(toReplaceParent->GetAsBooleanExpr()->GetAsLikePredicate(), in_toReplace, replacement);
        }
        if (toReplaceParent->IsRelationalExpr())
        {
            if (AE_NT_RX_TOP != toReplaceParent->GetNodeType())
            {
                SE_THROW_INVALID_OPR("ReplaceValueExpr", REPLACE_SOURCE);
            }
            return ReplaceInTop(toReplaceParent->GetAsRelationalExpr()->GetAsTop(), in_toReplace, replacement);
        }
        if (AE_NT_SETCLAUSE != toReplaceParent->GetNodeType())
        {
            SE_THROW_INVALID_OPR("ReplaceValueExpr", REPLACE_SOURCE);
        }
        AESetClause* parentAsSetClause = toReplaceParent->GetAsSetClause();
        VIREO_ASSERT(parentAsSetClause->GetRightOperand() == in_toReplace);
        SharedPtr<AEValueExpr> old = parentAsSetClause->TakeRightOperand();
        parentAsSetClause->SetRightOperand(replacement);
        return old;
    }
}
}
