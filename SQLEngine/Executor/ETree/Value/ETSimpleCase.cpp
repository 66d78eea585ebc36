/*
 * Evaluates a simple CASE: the operand is compared with each WHEN value in turn, and the first
 * match supplies the result, or else the ELSE expression does. The constructor builds one
 * condition per WHEN clause, and all of them read the operand through one ETCachedValueExpr.
 * MarkCell and RetrieveData choose the branch anew on each call and clear that cache when they
 * end. The conditions reach shared operands through ETSharedValueExpr, which does not pass on Open
 * or Close, so this node opens the operand and the clauses itself.
 */
#include "SQLEngine/Executor/ETree/Value/ETSimpleCase.h"

#include <utility>

#include "RUR/IConnection.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNullPredicate.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETCachedValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETSharedValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETSimpleWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/DataRequest.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_checked_delete.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // Clears the operand's cache when a call ends, also by an exception.
    class SimpleCaseCacheClearer
    {
    public:
        explicit SimpleCaseCacheClearer(ETCachedValueExpr& in_operand) : m_operand(in_operand)
        {
        }

        ~SimpleCaseCacheClearer()
        {
            m_operand.ClearCache();
        }

    private:
        ETCachedValueExpr& m_operand;
    };
}

    ETSimpleCase::ETSimpleCase(SharedPtr<ETValueExpr> in_operand, AutoPtr<ETValueList> in_whenClauses,
                               SharedPtr<ETValueExpr> in_elseClause, ETMaterializer& in_materializer,
                               const SqlTypeMetadata& in_operandMetadata,
                               const std::vector<SqlTypeMetadata*>& in_comparisonMetadata,
                               const std::vector<RUR::RURColumnMetadata*>& in_columnMetadata) :
        m_caseOperand(new ETCachedValueExpr(std::move(in_operand))), m_whenClauseList(nullptr)
    {
        // The slot is added before the clone is made, so a failing push_back cannot leak a clone.
        // Slot 0 holds the operand's type, and slot i + 1 the comparison type of WHEN clause i.
        m_ownedMetadata.push_back(nullptr);
        m_ownedMetadata.back() = in_operandMetadata.Clone();
        InitializeConditions(*in_whenClauses, in_materializer, in_comparisonMetadata, in_columnMetadata);
        // A CASE without ELSE yields NULL when nothing matches.
        m_elseClause = in_elseClause.IsNull() ? SharedPtr<ETValueExpr>(new ETNull()) : std::move(in_elseClause);
        // Ownership moves to the raw pointer last. The destructor does not run if the constructor
        // throws, so until here the AutoPtr has to be the one that frees the list.
        m_whenClauseList = in_whenClauses.Relinquish();
    }

    ETSimpleCase::~ETSimpleCase()
    {
        vireo_checked_delete(m_whenClauseList);
    }

    void ETSimpleCase::InitializeConditions(ETValueList& in_whenClauses, ETMaterializer& in_materializer,
                                            const std::vector<SqlTypeMetadata*>& in_comparisonMetadata,
                                            const std::vector<RUR::RURColumnMetadata*>& in_columnMetadata)
    {
        RURExtExecutorContext* executorContext = in_materializer.GetExecutorContext();
        VIREO_ASSERT_MSG(executorContext, "%s", "m_executorContext");
        const vireo_uint16 count = VIREO_NUMBER_CAST(vireo_uint16, in_whenClauses.GetChildCount());
        // The loop indexes both vectors by clause number, so each needs at least one entry per
        // clause.
        VIREO_ASSERT_MSG((in_comparisonMetadata.size() >= count) && (in_columnMetadata.size() >= count), "%s",
                         "one comparison type and column per WHEN clause");
        RUR::IConnection& connection = *in_materializer.GetConnection();
        RURExtDataEngineContext& engine = *executorContext->GetDataEngineContext();
        IWarningListener& listener = *executorContext->GetWarningListener();
        // This refers to the cloned object and not to its slot, so it stays valid while the vector
        // grows in the loop.
        const SqlTypeMetadata& operandMetadata = *m_ownedMetadata[0];
        m_conditions.reserve(count);
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            ETSimpleWhenClause& clause = *static_cast<ETSimpleWhenClause*>(in_whenClauses.GetItem(i));
            m_ownedMetadata.push_back(nullptr);
            m_ownedMetadata.back() = in_comparisonMetadata[i]->Clone();
            const SqlTypeMetadata& comparisonMetadata = *m_ownedMetadata.back();
            // Each condition gets its own wrapper around the same cached operand, so opening or
            // closing one condition leaves the operand alone.
            SharedPtr<ETValueExpr> operand(new ETSharedValueExpr(SharedPtr<ETValueExpr>(m_caseOperand.Get())));
            // As with the metadata, the slot comes first; it also keeps condition i lined up with
            // WHEN clause i, which ChooseBranch relies on.
            m_conditions.push_back(nullptr);
            // An equality test against NULL is never true in SQL, so a literal NULL gets a null
            // test instead, and it matches when the operand is NULL.
            if (ET_NT_NULL == clause.GetWhenOperand()->GetNodeType())
            {
                // WHEN NULL: IS NULL, an empty string not counting as NULL.
                m_conditions.back() = new ETNullPredicate(comparisonMetadata, operand, false);
                continue;
            }
            SharedPtr<ETValueExpr> left = operand;
            // Only the operand side is converted here. For an INTEGER operand whose second
            // comparison type is DOUBLE, slot 2 holds DOUBLE and the left side becomes a convert
            // node. That node sits above the cache, so the cache keeps the unconverted value and
            // clauses with other types can still use it.
            if (!ETMaterializerUtils::IsMetadataEqual(operandMetadata, comparisonMetadata, false))
            {
                left = SharedPtr<ETValueExpr>(ETConvertFactory::MakeNewConvertNode(
                    comparisonMetadata, operand, operandMetadata, listener, connection));
            }
            // The WHEN value belongs to its clause and is wrapped as well, so the clause alone
            // opens and closes it.
            m_conditions.back() = ETComparisonFactory::MakeNewComparison(
                SE_COMP_EQ, comparisonMetadata, *in_columnMetadata[i], left,
                SharedPtr<ETValueExpr>(new ETSharedValueExpr(SharedPtr<ETValueExpr>(clause.GetWhenOperand()))),
                *engine.GetCustomBehaviorProvider()->GetFunctorFactory(), engine.IsEmptyStringNull());
        }
    }

    void ETSimpleCase::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitSimpleCase(this);
    }

    ETNodeType ETSimpleCase::GetNodeType() const
    {
        return ET_NT_CASE;
    }

    // The children are the WHEN list and the ELSE expression. The case operand and the conditions
    // are not reachable by walking the tree.
    vireo_uint32 ETSimpleCase::GetChildCount() const
    {
        return 2;
    }

    ETNode* ETSimpleCase::GetChild(vireo_uint32 in_index)
    {
        VIREO_ASSERT_MSG(2 > in_index, "%s", "2 > in_index");
        return (0 == in_index) ? static_cast<ETNode*>(m_whenClauseList) : m_elseClause.Get();
    }

    vireo_wstring ETSimpleCase::GetLogString() const
    {
        return vireo_wstring(L"ETSimpleCase");
    }

    void ETSimpleCase::Open()
    {
        m_caseOperand->Open();
        m_whenClauseList->Open();
        m_elseClause->Open();
        for (ETBooleanExpr* condition : m_conditions)
        {
            condition->Open();
        }
    }

    void ETSimpleCase::Close()
    {
        m_caseOperand->Close();
        m_whenClauseList->Close();
        m_elseClause->Close();
        for (ETBooleanExpr* condition : m_conditions)
        {
            condition->Close();
        }
    }

    bool ETSimpleCase::IsOpen() const
    {
        // Clauses and conditions are checked in pairs, as both vectors have the same length and
        // order.
        const vireo_uint32 count = m_whenClauseList->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            if (!m_whenClauseList->GetItem(i)->IsOpen() || !m_conditions[i]->IsOpen())
            {
                return false;
            }
        }
        return m_caseOperand->IsOpen() && m_elseClause->IsOpen();
    }

    void ETSimpleCase::Reset()
    {
        m_caseOperand->Reset();
        m_whenClauseList->Reset();
        m_elseClause->Reset();
        for (ETBooleanExpr* condition : m_conditions)
        {
            condition->Reset();
        }
    }

    // Conditions run in clause order and stop at the first match, so later WHEN values are not
    // compared. FALSE and unknown are both passed over. For CASE 2 WHEN 1 WHEN 2, condition 0
    // fails and condition 1 is true, so clause 1 is returned, whose RetrieveData delivers its THEN
    // value.
    ETValueExpr& ETSimpleCase::ChooseBranch()
    {
        const vireo_uint32 count = m_whenClauseList->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            if (ET_TRUE == static_cast<ETBooleanValue>(m_conditions[i]->Evaluate()))
            {
                return *m_whenClauseList->GetItem(i);
            }
        }
        return *m_elseClause;
    }

    bool ETSimpleCase::MarkCell()
    {
        SimpleCaseCacheClearer clearer(*m_caseOperand);
        return ChooseBranch().MarkCell();
    }

    bool ETSimpleCase::RetrieveData(DataRequest& io_request)
    {
        // The clearer lives until the branch has delivered its data. Without it, the operand
        // cached for one row would still be compared on the next.
        SimpleCaseCacheClearer clearer(*m_caseOperand);
        return ChooseBranch().RetrieveData(io_request);
    }
}
}
