#include "SQLEngine/AETree/Value/AESearchedCase.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const SEARCHED_CASE_FILE = "AETree/Value/AESearchedCase";

    // A branch whose result is the NULL keyword.
    bool IsNullBranch(const AEValueExpr& in_branch, bool in_isWhenClause)
    {
        const AENode* result = in_isWhenClause ? in_branch.GetChild(1) : &in_branch;
        return (nullptr != result) && (AE_NT_VX_NULL == result->GetNodeType());
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AESearchedCase::AESearchedCase(AutoPtr<AEValueList> in_whenClauseList, SharedPtr<AEValueExpr> in_elseClause,
                                   ICoercionHandler* in_coercionHandler) :
        m_whenClauseList(std::move(in_whenClauseList)),
        m_elseClause(std::move(in_elseClause)),
        m_coercionHandler(in_coercionHandler)
    {
        VIREO_ASSERT(!m_whenClauseList.IsNull());
        VIREO_ASSERT(in_coercionHandler);
        m_whenClauseList->SetParent(this);
        if (!m_elseClause.IsNull())
        {
            m_elseClause->SetParent(this);
        }
        InitializeMetadata();
    }

    AESearchedCase::AESearchedCase(const AESearchedCase& in_other) :
        AEValueExpr(in_other),
        m_whenClauseList(in_other.m_whenClauseList.IsNull() ? nullptr : in_other.m_whenClauseList->Clone()),
        m_elseClause(in_other.m_elseClause.IsNull() ? nullptr : in_other.m_elseClause->Clone()),
        m_coercionHandler(in_other.m_coercionHandler)
    {
        if (!m_whenClauseList.IsNull())
        {
            m_whenClauseList->SetParent(this);
            InitializeMetadata();
        }
        if (!m_elseClause.IsNull())
        {
            m_elseClause->SetParent(this);
        }
    }

    AESearchedCase::~AESearchedCase()
    {
    }

    void AESearchedCase::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSearchedCase(this);
    }

    AESearchedCase* AESearchedCase::Clone() const
    {
        return new AESearchedCase(*this);
    }

    AENodeType AESearchedCase::GetNodeType() const
    {
        return AE_NT_VX_SEARCHEDCASE;
    }

    vireo_wstring AESearchedCase::GetLogString() const
    {
        return vireo_wstring(L"AESearchedCase");
    }

    vireo_uint32 AESearchedCase::GetChildCount() const
    {
        return m_elseClause.IsNull() ? 1u : 2u;
    }

    AENode* AESearchedCase::GetChild(vireo_uint32 in_index)
    {
        VIREO_ASSERT(in_index < (m_elseClause.IsNull() ? 1u : 2u));
        return (0 == in_index) ? static_cast<AENode*>(m_whenClauseList.Get()) : m_elseClause.Get();
    }

    const AENode* AESearchedCase::GetChild(vireo_uint32 in_index) const
    {
        return const_cast<AESearchedCase*>(this)->GetChild(in_index);
    }

    void AESearchedCase::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        if (!m_whenClauseList.IsNull())
        {
            out_dependencies.push_back(m_whenClauseList.Get());
        }
        if (!m_elseClause.IsNull())
        {
            out_dependencies.push_back(m_elseClause.Get());
        }
    }

    SqlTypeMetadata* AESearchedCase::GetMetadata() const
    {
        return m_typeMetadata.Get();
    }

    RUR::RURColumnMetadata* AESearchedCase::GetColumnMetadata() const
    {
        return m_colMetadata.Get();
    }

    AESearchedCase* AESearchedCase::GetAsSearchedCase()
    {
        return this;
    }

    const AESearchedCase* AESearchedCase::GetAsSearchedCase() const
    {
        return this;
    }

    AutoPtr<AEValueList> AESearchedCase::TakeWhenClauseList()
    {
        if (m_whenClauseList.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeWhenClauseList", SEARCHED_CASE_FILE);
        }
        return std::move(m_whenClauseList);
    }

    void AESearchedCase::SetWhenClauseList(AutoPtr<AEValueList> in_whenClauseList)
    {
        if (in_whenClauseList.IsNull())
        {
            SE_THROW_INVALID_ARG(SEARCHED_CASE_FILE);
        }
        if (!m_whenClauseList.IsNull())
        {
            SE_THROW_INVALID_OPR("SetWhenClauseList", SEARCHED_CASE_FILE);
        }
        m_whenClauseList = std::move(in_whenClauseList);
        m_whenClauseList->SetParent(this);
        InitializeMetadata();
    }

    AEValueExpr* AESearchedCase::GetElseClause()
    {
        if (m_elseClause.IsNull())
        {
            SE_THROW_INVALID_OPR("GetElseClause", SEARCHED_CASE_FILE);
        }
        return m_elseClause.Get();
    }

    const AEValueExpr* AESearchedCase::GetElseClause() const
    {
        return const_cast<AESearchedCase*>(this)->GetElseClause();
    }

    SharedPtr<AEValueExpr> AESearchedCase::TakeElseClause()
    {
        if (m_elseClause.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeElseClause", SEARCHED_CASE_FILE);
        }
        SharedPtr<AEValueExpr> elseClause = std::move(m_elseClause);
        m_elseClause = SharedPtr<AEValueExpr>();
        return elseClause;
    }

    void AESearchedCase::SetElseClause(SharedPtr<AEValueExpr> in_elseClause)
    {
        if (in_elseClause.IsNull())
        {
            SE_THROW_INVALID_ARG(SEARCHED_CASE_FILE);
        }
        if (!m_elseClause.IsNull())
        {
            SE_THROW_INVALID_OPR("SetElseClause", SEARCHED_CASE_FILE);
        }
        m_elseClause = std::move(in_elseClause);
        m_elseClause->SetParent(this);
        InitializeMetadata();
    }

    void AESearchedCase::InitializeMetadata()
    {
        // The list still taken out: SetWhenClauseList types the CASE.
        if (m_whenClauseList.IsNull())
        {
            return;
        }
        AutoPtr<SqlTypeMetadata> type;
        AutoPtr<RUR::RURColumnMetadata> columnMetadata;
        DeriveResultMetadata(*m_whenClauseList, m_elseClause.Get(), *m_coercionHandler, type, columnMetadata);
        m_typeMetadata = std::move(type);
        m_colMetadata = std::move(columnMetadata);
    }

    void AESearchedCase::DeriveResultMetadata(const AEValueList& in_whenClauses, const AEValueExpr* in_elseClause,
                                              ICoercionHandler& in_coercionHandler, AutoPtr<SqlTypeMetadata>& out_type,
                                              AutoPtr<RUR::RURColumnMetadata>& out_columnMetadata)
    {
        const vireo_uint32 numWhenClauses = in_whenClauses.GetChildCount();
        VIREO_ASSERT(numWhenClauses > 0);
        std::vector<const AEValueExpr*> branches;
        std::vector<bool> isNull;
        for (vireo_uint32 i = 0; i < numWhenClauses; ++i)
        {
            const AEValueExpr* clause = in_whenClauses.GetValueExpr(i);
            branches.push_back(clause);
            isNull.push_back(IsNullBranch(*clause, true));
        }
        if (nullptr != in_elseClause)
        {
            branches.push_back(in_elseClause);
            isNull.push_back(IsNullBranch(*in_elseClause, false));
        }
        // NULL results take no part while another result stands.
        std::vector<RUR::IColumn*> columns;
        for (size_t i = 0; i < branches.size(); ++i)
        {
            if (!isNull[i])
            {
                columns.push_back(const_cast<AEValueExpr*>(branches[i]));
            }
        }
        if (columns.empty())
        {
            columns.push_back(const_cast<AEValueExpr*>(branches[0]));
        }
        if (1 == columns.size())
        {
            AutoPtr<SqlTypeMetadata> type(columns[0]->GetMetadata()->Clone());
            AutoPtr<RUR::RURColumnMetadata> columnMetadata(columns[0]->GetColumnMetadata()->Clone());
            columnMetadata->m_unnamed = true;
            out_type = std::move(type);
            out_columnMetadata = std::move(columnMetadata);
            return;
        }
        AEMetadataUtils::CoerceMetadataForUnion(in_coercionHandler, columns, out_type, out_columnMetadata);
    }
}
}
