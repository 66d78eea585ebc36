/*
 * A CASE expression with a list of WHEN clauses and an optional ELSE, typed from the results of
 * its branches. InitializeMetadata runs on construction, on copying and after each Set call. It
 * leaves the choice to DeriveResultMetadata, which copies the metadata of a single deciding branch
 * and coerces several as for a union. The Take calls leave the metadata alone, so it describes the
 * old parts until the matching Set call.
 */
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

    // Lets the check run inside the initializer list, before the holder receives the clauses.
    // Ownership passes straight through.
    AutoPtr<AEValueList> RequireWhenClauseList(AutoPtr<AEValueList> in_whenClauseList)
    {
        VIREO_ASSERT(!in_whenClauseList.IsNull());
        return in_whenClauseList;
    }

    // A branch whose result is the NULL keyword.
    bool IsNullBranch(const AEValueExpr& in_branch, bool in_isWhenClause)
    {
        // Child 1 of a WHEN clause is its result, while an ELSE branch is the result itself. Only
        // a bare NULL node counts, not an expression that merely contains one.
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
        m_whenClauseList(RequireWhenClauseList(std::move(in_whenClauseList)), SEARCHED_CASE_FILE, __LINE__),
        m_coercionHandler(in_coercionHandler)
    {
        VIREO_ASSERT(in_coercionHandler);
        m_whenClauseList.Attach(this);
        // Without an ELSE the holder stays empty and GetChildCount reports 1.
        if (!in_elseClause.IsNull())
        {
            m_elseClause.Set(std::move(in_elseClause), this, "SetElseClause", SEARCHED_CASE_FILE, __LINE__);
        }
        // This comes last because it reads both parts and the coercion handler.
        InitializeMetadata();
    }

    AESearchedCase::AESearchedCase(const AESearchedCase& in_other) :
        AEValueExpr(in_other),
        m_whenClauseList(in_other.m_whenClauseList),
        m_elseClause(in_other.m_elseClause),
        m_coercionHandler(in_other.m_coercionHandler)
    {
        // Both holders were copied from the other node and have to be tied to this one.
        m_whenClauseList.Attach(this);
        m_elseClause.Attach(this);
        // The copy derives its type from its own branches, replacing what the base copy brought
        // along.
        InitializeMetadata();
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

    // The WHEN list is counted even while it is taken out, and GetChild(0) then gives null.
    vireo_uint32 AESearchedCase::GetChildCount() const
    {
        return HasElseClause() ? 2u : 1u;
    }

    AENode* AESearchedCase::GetChild(vireo_uint32 in_index)
    {
        VIREO_ASSERT_MSG(in_index < GetChildCount(), "%s", "in_index < (m_elseClause.IsNull() ? 1u : 2u)");
        return (0 == in_index) ? static_cast<AENode*>(m_whenClauseList.Get()) : m_elseClause.Get();
    }

    const AENode* AESearchedCase::GetChild(vireo_uint32 in_index) const
    {
        return const_cast<AESearchedCase*>(this)->GetChild(in_index);
    }

    void AESearchedCase::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        // Either part can be absent, the ELSE by design and the list after TakeWhenClauseList, so
        // null is skipped.
        for (AENode* part : { static_cast<AENode*>(m_whenClauseList.Get()), static_cast<AENode*>(m_elseClause.Get()) })
        {
            if (nullptr != part)
            {
                out_dependencies.push_back(part);
            }
        }
    }

    SqlTypeMetadata* AESearchedCase::GetMetadata() const
    {
        return m_typeMetadata.Get();
    }

    // Returns the stored object without deriving it again, so a later change inside a branch does
    // not show until InitializeMetadata runs.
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

    // Until SetWhenClauseList is called, InitializeMetadata has nothing to work from and returns
    // early.
    AutoPtr<AEValueList> AESearchedCase::TakeWhenClauseList()
    {
        return m_whenClauseList.Take("TakeWhenClauseList", SEARCHED_CASE_FILE, __LINE__);
    }

    void AESearchedCase::SetWhenClauseList(AutoPtr<AEValueList> in_whenClauseList)
    {
        m_whenClauseList.Set(std::move(in_whenClauseList), this, "SetWhenClauseList", SEARCHED_CASE_FILE, __LINE__);
        InitializeMetadata();
    }

    // Throws rather than returning null when there is no ELSE, so check HasElseClause first.
    AEValueExpr* AESearchedCase::GetElseClause()
    {
        if (!HasElseClause())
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
        return m_elseClause.Take("TakeElseClause", SEARCHED_CASE_FILE, __LINE__);
    }

    // May be called while the WHEN list is still out. The type is then derived once the list is
    // back, with the new ELSE included.
    void AESearchedCase::SetElseClause(SharedPtr<AEValueExpr> in_elseClause)
    {
        m_elseClause.Set(std::move(in_elseClause), this, "SetElseClause", SEARCHED_CASE_FILE, __LINE__);
        InitializeMetadata();
    }

    void AESearchedCase::InitializeMetadata()
    {
        // The list still taken out: SetWhenClauseList types the CASE.
        if (nullptr == m_whenClauseList.Get())
        {
            return;
        }
        AutoPtr<SqlTypeMetadata> type;
        AutoPtr<RUR::RURColumnMetadata> columnMetadata;
        // Deriving into locals keeps the old metadata whole if the coercion throws; the two moves
        // follow only on success.
        DeriveResultMetadata(*m_whenClauseList.Get(), m_elseClause.Get(), *m_coercionHandler, type, columnMetadata);
        m_typeMetadata = std::move(type);
        m_colMetadata = std::move(columnMetadata);
    }

    void AESearchedCase::DeriveResultMetadata(const AEValueList& in_whenClauses, const AEValueExpr* in_elseClause,
                                              ICoercionHandler& in_coercionHandler, AutoPtr<SqlTypeMetadata>& out_type,
                                              AutoPtr<RUR::RURColumnMetadata>& out_columnMetadata)
    {
        const vireo_uint32 numWhenClauses = in_whenClauses.GetChildCount();
        // At least one clause is required, as the fallback below reads branches[0].
        VIREO_ASSERT(numWhenClauses > 0);
        // The two vectors run in parallel, with WHEN clauses in order and the ELSE last.
        std::vector<const AEValueExpr*> branches;
        std::vector<bool> isNull;
        for (vireo_uint32 i = 0; i < numWhenClauses; ++i)
        {
            const AEValueExpr* clause = in_whenClauses.GetValueExpr(i);
            // The clause itself supplies the metadata later on, although the NULL test looks at
            // its child 1.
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
            // For results INTEGER, NULL and ELSE VARCHAR, only the first and third go on to be
            // coerced. With ELSE NULL instead, INTEGER alone decides.
            if (!isNull[i])
            {
                columns.push_back(const_cast<AEValueExpr*>(branches[i]));
            }
        }
        // When all the branches are NULL, the first WHEN clause supplies the type, so columns is
        // never empty past this point.
        if (columns.empty())
        {
            columns.push_back(const_cast<AEValueExpr*>(branches[0]));
        }
        if (1 == columns.size())
        {
            // A single deciding branch needs no coercion. Its metadata is cloned because the CASE
            // owns its own objects and changes the copy below.
            AutoPtr<SqlTypeMetadata> type(columns[0]->GetMetadata()->Clone());
            AutoPtr<RUR::RURColumnMetadata> columnMetadata(columns[0]->GetColumnMetadata()->Clone());
            // The branch's column may have a name, but the CASE result must not pass as that named
            // column.
            columnMetadata->m_unnamed = true;
            out_type = std::move(type);
            out_columnMetadata = std::move(columnMetadata);
            return;
        }
        AEMetadataUtils::CoerceMetadataForUnion(in_coercionHandler, columns, out_type, out_columnMetadata);
    }
}
}
