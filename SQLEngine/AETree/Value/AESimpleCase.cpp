/*
 * Represents CASE operand WHEN value THEN result ... ELSE result END and works out two separate
 * sets of types for it. InitializeMetadata first coerces the operand with each WHEN value, stores
 * one comparison type per clause in this node and points the clause at it; then it derives the
 * type of the whole CASE from the clause list and the optional ELSE. The constructors, the setters
 * and UpdateMetadata run it, while the Take methods leave the metadata as it was. A part can thus
 * be taken out and set back, and typing waits until operand and list are both present.
 */
#include "SQLEngine/AETree/Value/AESimpleCase.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const SIMPLE_CASE_FILE = "AETree/Value/AESimpleCase";

    // The node type is tested first because GetAsLiteral throws on a value that is not a literal.
    bool IsCharacterLiteral(const AEValueExpr& in_value)
    {
        return (AE_NT_VX_LITERAL == in_value.GetNodeType()) &&
               (PS_LITERAL_CHARSTR == in_value.GetAsLiteral()->GetLiteralType());
    }

    SharedPtr<AEValueExpr> RequireCaseOperand(SharedPtr<AEValueExpr> in_caseOperand)
    {
        VIREO_ASSERT(!in_caseOperand.IsNull());
        return in_caseOperand;
    }

    AutoPtr<AEValueList> RequireSimpleWhenClauses(AutoPtr<AEValueList> in_whenClauseList)
    {
        VIREO_ASSERT(!in_whenClauseList.IsNull());
        return in_whenClauseList;
    }

    // The clause at in_index of a list of simple WHEN clauses.
    AESimpleWhenClause& ClauseAt(AEValueList& in_list, vireo_uint32 in_index)
    {
        return *in_list.GetValueExpr(in_index)->GetAsSimpleWhenClause();
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AESimpleCase::AESimpleCase(SharedPtr<AEValueExpr> in_caseOperand, AutoPtr<AEValueList> in_whenClauseList,
                               SharedPtr<AEValueExpr> in_elseClause, ICoercionHandler* in_coercionHandler) :
        m_caseOperand(RequireCaseOperand(std::move(in_caseOperand)), SIMPLE_CASE_FILE, __LINE__),
        m_whenClauseList(RequireSimpleWhenClauses(std::move(in_whenClauseList)), SIMPLE_CASE_FILE, __LINE__),
        m_coercionHandler(in_coercionHandler)
    {
        VIREO_ASSERT(in_coercionHandler);
        m_caseOperand.Attach(this);
        m_whenClauseList.Attach(this);
        if (!in_elseClause.IsNull())
        {
            m_elseClause.Set(std::move(in_elseClause), this, "SetElseClause", SIMPLE_CASE_FILE, __LINE__);
        }
        InitializeMetadata();
    }

    AESimpleCase::AESimpleCase(const AESimpleCase& in_other) :
        AEValueExpr(in_other),
        m_caseOperand(in_other.m_caseOperand),
        m_whenClauseList(in_other.m_whenClauseList),
        m_elseClause(in_other.m_elseClause),
        m_coercionHandler(in_other.m_coercionHandler)
    {
        m_caseOperand.Attach(this);
        m_whenClauseList.Attach(this);
        m_elseClause.Attach(this);
        // A copied simple WHEN clause starts without a comparison type, so the typing has to run
        // again here; it points the clauses at entries held by this node instead of the source's.
        // If the operand or the list is absent, it returns early and the metadata copied by the
        // base stays.
        InitializeMetadata();
    }

    AESimpleCase::~AESimpleCase()
    {
    }

    void AESimpleCase::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSimpleCase(this);
    }

    AESimpleCase* AESimpleCase::Clone() const
    {
        return new AESimpleCase(*this);
    }

    AENodeType AESimpleCase::GetNodeType() const
    {
        return AE_NT_VX_SIMPLECASE;
    }

    vireo_wstring AESimpleCase::GetLogString() const
    {
        return vireo_wstring(L"AESimpleCase");
    }

    // The operand and the list are counted even while taken out, so GetChild(0) or GetChild(1) can
    // then return null. Without an ELSE the valid indexes are 0 and 1; with one they are 0 to 2.
    vireo_uint32 AESimpleCase::GetChildCount() const
    {
        return HasElseClause() ? 3u : 2u;
    }

    AENode* AESimpleCase::GetChild(vireo_uint32 in_index)
    {
        switch (in_index)
        {
            case 0:
                return m_caseOperand.Get();
            case 1:
                return m_whenClauseList.Get();
            case 2:
                if (HasElseClause())
                {
                    return m_elseClause.Get();
                }
                SE_THROW_INVALID_ARG(SIMPLE_CASE_FILE);
            default:
                SE_THROW_INVALID_ARG(SIMPLE_CASE_FILE);
        }
    }

    const AENode* AESimpleCase::GetChild(vireo_uint32 in_index) const
    {
        return const_cast<AESimpleCase*>(this)->GetChild(in_index);
    }

    // Unlike GetChild, this leaves out absent parts, so callers get no null entries. The clauses
    // are reported as one list node, not one by one.
    void AESimpleCase::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        for (AENode* part : { static_cast<AENode*>(m_caseOperand.Get()), static_cast<AENode*>(m_whenClauseList.Get()),
                              static_cast<AENode*>(m_elseClause.Get()) })
        {
            if (nullptr != part)
            {
                out_dependencies.push_back(part);
            }
        }
    }

    void AESimpleCase::UpdateMetadata(RURExtDataEngineContext&)
    {
        InitializeMetadata();
    }

    AESimpleCase* AESimpleCase::GetAsSimpleCase()
    {
        return this;
    }

    const AESimpleCase* AESimpleCase::GetAsSimpleCase() const
    {
        return this;
    }

    AEValueExpr* AESimpleCase::GetCaseOperand()
    {
        if (nullptr == m_caseOperand.Get())
        {
            SE_THROW_INVALID_OPR("GetCaseOperand", SIMPLE_CASE_FILE);
        }
        return m_caseOperand.Get();
    }

    const AEValueExpr* AESimpleCase::GetCaseOperand() const
    {
        return const_cast<AESimpleCase*>(this)->GetCaseOperand();
    }

    SharedPtr<AEValueExpr> AESimpleCase::TakeCaseOperand()
    {
        return m_caseOperand.Take("TakeCaseOperand", SIMPLE_CASE_FILE, __LINE__);
    }

    // With both operand and list taken out, setting the operand makes InitializeMetadata return at
    // once, and setting the list afterwards types the CASE.
    void AESimpleCase::SetCaseOperand(SharedPtr<AEValueExpr> in_caseOperand)
    {
        m_caseOperand.Set(std::move(in_caseOperand), this, "SetCaseOperand", SIMPLE_CASE_FILE, __LINE__);
        InitializeMetadata();
    }

    AutoPtr<AEValueList> AESimpleCase::TakeWhenClauseList()
    {
        return m_whenClauseList.Take("TakeWhenClauseList", SIMPLE_CASE_FILE, __LINE__);
    }

    void AESimpleCase::SetWhenClauseList(AutoPtr<AEValueList> in_whenClauseList)
    {
        m_whenClauseList.Set(std::move(in_whenClauseList), this, "SetWhenClauseList", SIMPLE_CASE_FILE, __LINE__);
        InitializeMetadata();
    }

    AEValueExpr* AESimpleCase::GetElseClause()
    {
        if (!HasElseClause())
        {
            SE_THROW_INVALID_OPR("GetElseClause", SIMPLE_CASE_FILE);
        }
        return m_elseClause.Get();
    }

    const AEValueExpr* AESimpleCase::GetElseClause() const
    {
        return const_cast<AESimpleCase*>(this)->GetElseClause();
    }

    SharedPtr<AEValueExpr> AESimpleCase::TakeElseClause()
    {
        return m_elseClause.Take("TakeElseClause", SIMPLE_CASE_FILE, __LINE__);
    }

    void AESimpleCase::SetElseClause(SharedPtr<AEValueExpr> in_elseClause)
    {
        m_elseClause.Set(std::move(in_elseClause), this, "SetElseClause", SIMPLE_CASE_FILE, __LINE__);
        InitializeMetadata();
    }

    // Types the CASE anew from its current parts. It needs at least one WHEN clause, and the
    // operand and the WHEN values must already have metadata, because their types are read here.
    void AESimpleCase::InitializeMetadata()
    {
        // A part still taken out: the set operation that brings it back
        // types the CASE.
        if ((nullptr == m_caseOperand.Get()) || (nullptr == m_whenClauseList.Get()))
        {
            return;
        }
        AEValueList& clauses = *m_whenClauseList.Get();
        const vireo_uint32 numWhenClauses = clauses.GetChildCount();
        VIREO_ASSERT(numWhenClauses > 0);
        AEValueExpr& operand = *m_caseOperand.Get();
        const RUR::RURColumnMetadata& operandColumn = *operand.GetColumnMetadata();

        // Worked out whole before anything is replaced: the clauses keep
        // pointing at valid entries whatever fails.
        AutoVector<SqlTypeMetadata> comparisons;
        AutoVector<RUR::RURColumnMetadata> comparisonColumns;
        // With the room reserved up front, the push_back calls below need no reallocation, so none
        // can fail between Relinquish giving up a pointer and the vector holding it.
        comparisons.reserve(numWhenClauses);
        comparisonColumns.reserve(numWhenClauses);
        for (vireo_uint32 i = 0; i < numWhenClauses; ++i)
        {
            AEValueExpr& value = *ClauseAt(clauses, i).GetLeftOperand();
            AutoPtr<SqlTypeMetadata> type =
                m_coercionHandler->CoerceComparisonType(*operand.GetMetadata(), *value.GetMetadata());
            // The handler has the first say, and a null answer brings in the default rules. A NULL
            // value then takes the operand's type: for CASE x WHEN NULL with x an INTEGER, the
            // comparison type is a clone of x's INTEGER. Other values go through AEMetadataUtils.
            if (type.IsNull())
            {
                type = (AE_NT_VX_NULL == value.GetNodeType())
                           ? AutoPtr<SqlTypeMetadata>(operand.GetMetadata()->Clone())
                           : AEMetadataUtils::CoerceComparisonType(operand, value);
            }
            // Starts as a clone of the operand's column metadata, which the handler and then the
            // general coercion adjust. The latter needs the SQL type and signedness of the
            // comparison type, so that has to be settled first.
            AutoPtr<RUR::RURColumnMetadata> column(operandColumn.Clone());
            const RUR::RURColumnMetadata& valueColumn = *value.GetColumnMetadata();
            m_coercionHandler->CoerceOtherColumnMetadata(operandColumn, valueColumn, *column);
            AEMetadataUtils::CoerceColumnMetadata(SE_OP_COMPARISON, type->GetSqlType(), !type->IsUnsigned(),
                                                  operandColumn, valueColumn, *column);
            comparisons.push_back(type.Relinquish());
            comparisonColumns.push_back(column.Relinquish());
        }
        // After the swaps the old entries sit in the local vectors and live until the method
        // returns, so the clauses still point at live objects until the loop below redirects them.
        m_comparisonMetadata.swap(comparisons);
        m_comparisonColumnMetadata.swap(comparisonColumns);
        for (vireo_uint32 i = 0; i < numWhenClauses; ++i)
        {
            ClauseAt(clauses, i).SetComparisonMetadata(*m_comparisonMetadata[i]);
        }

        // Both results land in locals first: if the derivation throws, the CASE keeps its previous
        // type and column metadata, although the comparison types are already the new ones.
        AutoPtr<SqlTypeMetadata> type;
        AutoPtr<RUR::RURColumnMetadata> columnMetadata;
        AESearchedCase::DeriveResultMetadata(clauses, m_elseClause.Get(), *m_coercionHandler, type, columnMetadata);
        m_typeMetadata = std::move(type);
        m_colMetadata = std::move(columnMetadata);
    }

    // Folds the WHEN values into one common comparison type, leaving the case operand out of it.
    // The first call stores the result in m_whenValuesMetadata, and later calls return that object
    // while it is set; it stays owned by this node.
    const SqlTypeMetadata* AESimpleCase::GetWhenClauseMetadata() const
    {
        if (!m_whenValuesMetadata.IsNull())
        {
            return m_whenValuesMetadata.Get();
        }
        if (nullptr == m_whenClauseList.Get())
        {
            SE_THROW_INVALID_OPR("GetWhenClauseMetadata", SIMPLE_CASE_FILE);
        }
        AEValueList& clauses = *m_whenClauseList.Get();
        const vireo_uint32 numWhenClauses = clauses.GetChildCount();
        VIREO_ASSERT(numWhenClauses > 0);
        const AEValueExpr& first = *ClauseAt(clauses, 0).GetLeftOperand();
        AutoPtr<SqlTypeMetadata> running(first.GetMetadata()->Clone());
        bool runningIsCharacterLiteral = IsCharacterLiteral(first);
        for (vireo_uint32 i = 0; i < numWhenClauses; ++i)
        {
            const AEValueExpr& value = *ClauseAt(clauses, i).GetLeftOperand();
            const bool isCharacterLiteral = IsCharacterLiteral(value);
            AutoPtr<SqlTypeMetadata> next = m_coercionHandler->CoerceComparisonType(*value.GetMetadata(), *running);
            if (next.IsNull())
            {
                next = AEMetadataUtils::CoerceComparisonType(*value.GetMetadata(), *running, isCharacterLiteral,
                                                             runningIsCharacterLiteral);
            }
            running = std::move(next);
            // Stays true just while every value so far is a character literal. For 'a', 'bcd',
            // col, 'x' it is true after the first two and false from col on, since a later literal
            // cannot restore it.
            runningIsCharacterLiteral = runningIsCharacterLiteral && isCharacterLiteral;
        }
        m_whenValuesMetadata = std::move(running);
        return m_whenValuesMetadata.Get();
    }
}
}
