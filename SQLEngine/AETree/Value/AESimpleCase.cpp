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

    bool IsCharacterLiteral(const AEValueExpr& in_value)
    {
        return (AE_NT_VX_LITERAL == in_value.GetNodeType()) &&
               (PS_LITERAL_CHARSTR == in_value.GetAsLiteral()->GetLiteralType());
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
        m_caseOperand(std::move(in_caseOperand)),
        m_whenClauseList(std::move(in_whenClauseList)),
        m_elseClause(std::move(in_elseClause)),
        m_coercionHandler(in_coercionHandler)
    {
        VIREO_ASSERT(!m_caseOperand.IsNull());
        VIREO_ASSERT(!m_whenClauseList.IsNull());
        VIREO_ASSERT(in_coercionHandler);
        m_caseOperand->SetParent(this);
        m_whenClauseList->SetParent(this);
        if (!m_elseClause.IsNull())
        {
            m_elseClause->SetParent(this);
        }
        InitializeMetadata();
    }

    AESimpleCase::AESimpleCase(const AESimpleCase& in_other) :
        AEValueExpr(in_other),
        m_caseOperand(in_other.m_caseOperand.IsNull() ? nullptr : in_other.m_caseOperand->Clone()),
        m_whenClauseList(in_other.m_whenClauseList.IsNull() ? nullptr : in_other.m_whenClauseList->Clone()),
        m_elseClause(in_other.m_elseClause.IsNull() ? nullptr : in_other.m_elseClause->Clone()),
        m_coercionHandler(in_other.m_coercionHandler)
    {
        for (AENode* part : { static_cast<AENode*>(m_caseOperand.Get()), static_cast<AENode*>(m_whenClauseList.Get()),
                              static_cast<AENode*>(m_elseClause.Get()) })
        {
            if (nullptr != part)
            {
                part->SetParent(this);
            }
        }
        if (!m_caseOperand.IsNull() && !m_whenClauseList.IsNull())
        {
            InitializeMetadata();
        }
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

    vireo_uint32 AESimpleCase::GetChildCount() const
    {
        return m_elseClause.IsNull() ? 2u : 3u;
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
                if (!m_elseClause.IsNull())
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
        if (m_caseOperand.IsNull())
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
        if (m_caseOperand.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeCaseOperand", SIMPLE_CASE_FILE);
        }
        SharedPtr<AEValueExpr> operand = std::move(m_caseOperand);
        m_caseOperand = SharedPtr<AEValueExpr>();
        return operand;
    }

    void AESimpleCase::SetCaseOperand(SharedPtr<AEValueExpr> in_caseOperand)
    {
        if (in_caseOperand.IsNull())
        {
            SE_THROW_INVALID_ARG(SIMPLE_CASE_FILE);
        }
        if (!m_caseOperand.IsNull())
        {
            SE_THROW_INVALID_OPR("SetCaseOperand", SIMPLE_CASE_FILE);
        }
        m_caseOperand = std::move(in_caseOperand);
        m_caseOperand->SetParent(this);
        InitializeMetadata();
    }

    AutoPtr<AEValueList> AESimpleCase::TakeWhenClauseList()
    {
        if (m_whenClauseList.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeWhenClauseList", SIMPLE_CASE_FILE);
        }
        return std::move(m_whenClauseList);
    }

    void AESimpleCase::SetWhenClauseList(AutoPtr<AEValueList> in_whenClauseList)
    {
        if (in_whenClauseList.IsNull())
        {
            SE_THROW_INVALID_ARG(SIMPLE_CASE_FILE);
        }
        if (!m_whenClauseList.IsNull())
        {
            SE_THROW_INVALID_OPR("SetWhenClauseList", SIMPLE_CASE_FILE);
        }
        m_whenClauseList = std::move(in_whenClauseList);
        m_whenClauseList->SetParent(this);
        InitializeMetadata();
    }

    AEValueExpr* AESimpleCase::GetElseClause()
    {
        if (m_elseClause.IsNull())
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
        if (m_elseClause.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeElseClause", SIMPLE_CASE_FILE);
        }
        SharedPtr<AEValueExpr> elseClause = std::move(m_elseClause);
        m_elseClause = SharedPtr<AEValueExpr>();
        return elseClause;
    }

    void AESimpleCase::SetElseClause(SharedPtr<AEValueExpr> in_elseClause)
    {
        if (in_elseClause.IsNull())
        {
            SE_THROW_INVALID_ARG(SIMPLE_CASE_FILE);
        }
        if (!m_elseClause.IsNull())
        {
            SE_THROW_INVALID_OPR("SetElseClause", SIMPLE_CASE_FILE);
        }
        m_elseClause = std::move(in_elseClause);
        m_elseClause->SetParent(this);
        InitializeMetadata();
    }

    void AESimpleCase::InitializeMetadata()
    {
        // A part still taken out: the set operation that brings it back
        // types the CASE.
        if (m_caseOperand.IsNull() || m_whenClauseList.IsNull())
        {
            return;
        }
        AEValueList& clauses = *m_whenClauseList;
        const vireo_uint32 numWhenClauses = clauses.GetChildCount();
        VIREO_ASSERT(numWhenClauses > 0);
        AEValueExpr& operand = *m_caseOperand;
        const RUR::RURColumnMetadata& operandColumn = *operand.GetColumnMetadata();

        // Worked out whole before anything is replaced: the clauses keep
        // pointing at valid entries whatever fails.
        AutoVector<SqlTypeMetadata> comparisons;
        AutoVector<RUR::RURColumnMetadata> comparisonColumns;
        comparisons.reserve(numWhenClauses);
        comparisonColumns.reserve(numWhenClauses);
        for (vireo_uint32 i = 0; i < numWhenClauses; ++i)
        {
            AEValueExpr& value = *ClauseAt(clauses, i).GetLeftOperand();
            AutoPtr<SqlTypeMetadata> type =
                m_coercionHandler->CoerceComparisonType(*operand.GetMetadata(), *value.GetMetadata());
            if (type.IsNull())
            {
                type = (AE_NT_VX_NULL == value.GetNodeType())
                           ? AutoPtr<SqlTypeMetadata>(operand.GetMetadata()->Clone())
                           : AEMetadataUtils::CoerceComparisonType(operand, value);
            }
            AutoPtr<RUR::RURColumnMetadata> column(operandColumn.Clone());
            const RUR::RURColumnMetadata& valueColumn = *value.GetColumnMetadata();
            m_coercionHandler->CoerceOtherColumnMetadata(operandColumn, valueColumn, *column);
            AEMetadataUtils::CoerceColumnMetadata(SE_OP_COMPARISON, type->GetSqlType(), !type->IsUnsigned(),
                                                  operandColumn, valueColumn, *column);
            comparisons.push_back(type.Relinquish());
            comparisonColumns.push_back(column.Relinquish());
        }
        m_comparisonMetadata.swap(comparisons);
        m_comparisonColumnMetadata.swap(comparisonColumns);
        for (vireo_uint32 i = 0; i < numWhenClauses; ++i)
        {
            ClauseAt(clauses, i).SetComparisonMetadata(*m_comparisonMetadata[i]);
        }

        AutoPtr<SqlTypeMetadata> type;
        AutoPtr<RUR::RURColumnMetadata> columnMetadata;
        AESearchedCase::DeriveResultMetadata(clauses, m_elseClause.Get(), *m_coercionHandler, type, columnMetadata);
        m_typeMetadata = std::move(type);
        m_colMetadata = std::move(columnMetadata);
    }

    const SqlTypeMetadata* AESimpleCase::GetWhenClauseMetadata() const
    {
        if (!m_whenValuesMetadata.IsNull())
        {
            return m_whenValuesMetadata.Get();
        }
        if (m_whenClauseList.IsNull())
        {
            SE_THROW_INVALID_OPR("GetWhenClauseMetadata", SIMPLE_CASE_FILE);
        }
        AEValueList& clauses = *m_whenClauseList;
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
            runningIsCharacterLiteral = runningIsCharacterLiteral && isCharacterLiteral;
        }
        m_whenValuesMetadata = std::move(running);
        return m_whenValuesMetadata.Get();
    }
}
}
