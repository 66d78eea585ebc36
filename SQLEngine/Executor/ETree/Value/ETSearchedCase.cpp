/*
 * Evaluates a searched CASE expression: the conditions are tested in list order, the first true
 * one supplies the value, and the ELSE expression is the fallback. MarkCell and RetrieveData each
 * choose the branch afresh and forward to it, so no choice is kept between calls. The shared
 * operands sit in caching nodes whose caches last for one such call.
 */
#include "SQLEngine/Executor/ETree/Value/ETSearchedCase.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETCachedValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETSearchedWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"
#include "Support/vireo_checked_delete.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // Clears the shared operands when a call ends, also by an exception.
    class SharedOperandsClearer
    {
    public:
        explicit SharedOperandsClearer(std::vector<SharedPtr<ETCachedValueExpr>>& in_operands) :
            m_operands(in_operands)
        {
        }

        ~SharedOperandsClearer()
        {
            for (const SharedPtr<ETCachedValueExpr>& operand : m_operands)
            {
                operand->ClearCache();
            }
        }

    private:
        // Held by reference, so the vector must outlive this object.
        std::vector<SharedPtr<ETCachedValueExpr>>& m_operands;
    };
}

    // Takes ownership of in_whenClauses, which the destructor deletes. A null in_elseClause is
    // replaced by an ETNull node, so the other methods can use m_elseClause without a null check.
    ETSearchedCase::ETSearchedCase(ETValueList* in_whenClauses, SharedPtr<ETValueExpr> in_elseClause,
                                   std::vector<SharedPtr<ETCachedValueExpr>> in_sharedOperands) :
        m_elseClause(in_elseClause.IsNull() ? SharedPtr<ETValueExpr>(new ETNull()) : std::move(in_elseClause)),
        m_whenClauseList(in_whenClauses),
        m_sharedOperands(std::move(in_sharedOperands))
    {
    }

    ETSearchedCase::~ETSearchedCase()
    {
        vireo_checked_delete(m_whenClauseList);
    }

    void ETSearchedCase::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitSearchedCase(this);
    }

    ETNodeType ETSearchedCase::GetNodeType() const
    {
        return ET_NT_CASE;
    }

    vireo_uint32 ETSearchedCase::GetChildCount() const
    {
        // The clause list and the ELSE expression come first, then the operands: three operands
        // give 5 children, with valid indexes 0 to 4.
        return 2 + static_cast<vireo_uint32>(m_sharedOperands.size());
    }

    ETNode* ETSearchedCase::GetChild(vireo_uint32 in_index)
    {
        if (0 == in_index)
        {
            return m_whenClauseList;
        }
        if (1 == in_index)
        {
            return m_elseClause.Get();
        }
        if (in_index < GetChildCount())
        {
            // Skips the two fixed children, so index 2 yields operand 0.
            return m_sharedOperands[in_index - 2].Get();
        }
        SE_THROW_INVALID_OPR("GetChild", "Executor/ETree/Value/ETSearchedCase");
    }

    vireo_wstring ETSearchedCase::GetLogString() const
    {
        return vireo_wstring(L"ETSearchedCase");
    }

    void ETSearchedCase::Open()
    {
        // Operands are opened before the clauses and closed after them, so they are open for as
        // long as a condition may read them.
        for (const SharedPtr<ETCachedValueExpr>& operand : m_sharedOperands)
        {
            operand->Open();
        }
        m_whenClauseList->Open();
        m_elseClause->Open();
    }

    void ETSearchedCase::Close()
    {
        m_whenClauseList->Close();
        m_elseClause->Close();
        for (const SharedPtr<ETCachedValueExpr>& operand : m_sharedOperands)
        {
            operand->Close();
        }
    }

    bool ETSearchedCase::IsOpen() const
    {
        // Asks each clause in turn instead of the list node; one closed clause, operand or ELSE
        // expression makes the whole node count as not open.
        const vireo_uint32 count = m_whenClauseList->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            if (!m_whenClauseList->GetItem(i)->IsOpen())
            {
                return false;
            }
        }
        for (const SharedPtr<ETCachedValueExpr>& operand : m_sharedOperands)
        {
            if (!operand->IsOpen())
            {
                return false;
            }
        }
        return m_elseClause->IsOpen();
    }

    void ETSearchedCase::Reset()
    {
        for (const SharedPtr<ETCachedValueExpr>& operand : m_sharedOperands)
        {
            operand->Reset();
        }
        m_whenClauseList->Reset();
        m_elseClause->Reset();
    }

    // Returns the clause itself, not its result, because the clause forwards data calls to its
    // result. Conditions after the first match are not evaluated: with false, true, true the
    // second clause is returned and the third is never tested.
    ETValueExpr& ETSearchedCase::ChooseBranch()
    {
        const vireo_uint32 count = m_whenClauseList->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            // The cast is unchecked, so the list must hold only ETSearchedWhenClause nodes.
            ETSearchedWhenClause* clause = static_cast<ETSearchedWhenClause*>(m_whenClauseList->GetItem(i));
            if (clause->EvaluateCondition())
            {
                return *clause;
            }
        }
        return *m_elseClause;
    }

    bool ETSearchedCase::MarkCell()
    {
        // Must be declared before the branch is chosen. Its destructor runs after the return
        // expression is evaluated, so the conditions and the result share the cached operands, and
        // the next call starts with cleared ones.
        SharedOperandsClearer clearer(m_sharedOperands);
        return ChooseBranch().MarkCell();
    }

    bool ETSearchedCase::RetrieveData(DataRequest& io_request)
    {
        SharedOperandsClearer clearer(m_sharedOperands);
        return ChooseBranch().RetrieveData(io_request);
    }
}
}
