#include "SQLEngine/AETree/Relational/AEJoin.h"

#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const JOIN_FILE = "AETree/Relational/AEJoin";

    const wchar_t* GetJoinTypeLogString(Vireo::SQLEngine::AEJoinType in_joinType)
    {
        switch (in_joinType)
        {
            case Vireo::SQLEngine::AE_INNER_JOIN:
                return L"AE_INNER_JOIN";
            case Vireo::SQLEngine::AE_LEFT_OUTER_JOIN:
                return L"AE_LEFT_OUTER_JOIN";
            case Vireo::SQLEngine::AE_RIGHT_OUTER_JOIN:
                return L"AE_RIGHT_OUTER_JOIN";
            case Vireo::SQLEngine::AE_FULL_OUTER_JOIN:
                return L"AE_FULL_OUTER_JOIN";
            default:
                SE_THROW_INVALID_ARG(JOIN_FILE);
        }
    }

    Vireo::SQLEngine::AEJoinType CheckedJoinType(Vireo::SQLEngine::AEJoinType in_joinType)
    {
        if ((in_joinType < Vireo::SQLEngine::AE_INNER_JOIN) || (in_joinType > Vireo::SQLEngine::AE_FULL_OUTER_JOIN))
        {
            SE_THROW_INVALID_ARG(JOIN_FILE);
        }
        return in_joinType;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEJoin::AEJoin(AEJoinType in_joinType, AutoPtr<AERelationalExpr> in_left, AutoPtr<AERelationalExpr> in_right) :
        AEBinaryRelationalExpr(std::move(in_left), std::move(in_right)), m_joinType(CheckedJoinType(in_joinType))
    {
    }

    AEJoin::AEJoin(AEJoinType in_joinType, AutoPtr<AERelationalExpr> in_left, AutoPtr<AERelationalExpr> in_right,
                   AutoPtr<AEBooleanExpr> in_joinCond) :
        AEBinaryRelationalExpr(std::move(in_left), std::move(in_right)),
        m_joinType(CheckedJoinType(in_joinType)),
        m_joinCond(std::move(in_joinCond))
    {
        if (m_joinCond.IsNull())
        {
            SE_THROW_INVALID_ARG(JOIN_FILE);
        }
        m_joinCond->SetParent(this);
    }

    AEJoin::AEJoin(const AEJoin& in_other) : AEBinaryRelationalExpr(in_other), m_joinType(in_other.m_joinType)
    {
        VIREO_ASSERT(!in_other.m_joinCond.IsNull());
        m_joinCond.Reset(static_cast<AEBooleanExpr*>(in_other.m_joinCond->Clone()));
        m_joinCond->SetParent(this);
    }

    AEJoin::~AEJoin()
    {
    }

    void AEJoin::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitJoin(this);
    }

    AEJoin* AEJoin::Clone() const
    {
        return new AEJoin(*this);
    }

    AENodeType AEJoin::GetNodeType() const
    {
        return AE_NT_RX_JOIN;
    }

    vireo_wstring AEJoin::GetLogString() const
    {
        return vireo_wstring(L"AEJoin: ") + vireo_wstring(GetJoinTypeLogString(m_joinType));
    }

    vireo_uint32 AEJoin::GetChildCount() const
    {
        return 3;
    }

    AENode* AEJoin::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEJoin*>(this)->GetChild(in_index));
    }

    const AENode* AEJoin::GetChild(vireo_uint32 in_index) const
    {
        switch (in_index)
        {
            case 0:
                return GetLeftOperand();
            case 1:
                return GetRightOperand();
            case 2:
                return m_joinCond.Get();
            default:
                SE_THROW_INVALID_ARG(JOIN_FILE);
        }
    }

    void AEJoin::Validate()
    {
        if ((nullptr == GetLeftOperand()) || (nullptr == GetRightOperand()) || m_joinCond.IsNull())
        {
            AE_THROW_INVALID_AET(JOIN_FILE);
        }
        AEBinaryRelationalExpr::Validate();
    }

    bool AEJoin::IsEqual(const AENode* in_another) const
    {
        return AEBinaryRelationalExpr::IsEqual(in_another) &&
               (m_joinType == static_cast<const AEJoin*>(in_another)->m_joinType);
    }

    vireo_uint16 AEJoin::GetColumnCount() const
    {
        return GetJoinedColumnCount();
    }

    RUR::IColumn* AEJoin::GetColumn(vireo_uint16 in_index)
    {
        return GetJoinedColumn(in_index, JOIN_FILE);
    }

    void AEJoin::EvaluateUseCaching()
    {
        if (AE_RIGHT_OUTER_JOIN == m_joinType)
        {
            GetLeftOperand()->SetCanUseCache(true);
        }
        else
        {
            GetRightOperand()->SetCanUseCache(true);
        }
    }

    bool AEJoin::FindQColumn(const AEQColumnName& in_qColName, bool in_caseSensitive, bool in_quotedCaseSensitive,
                             AEColumnInfo& io_info)
    {
        return FindJoinedColumn(in_qColName, in_caseSensitive, in_quotedCaseSensitive, io_info, JOIN_FILE);
    }

    AEJoin* AEJoin::GetAsJoin()
    {
        return this;
    }

    const AEJoin* AEJoin::GetAsJoin() const
    {
        return this;
    }

    void AEJoin::SetDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        RouteDataNeeded(in_column, in_needed);
    }

    AEBooleanExpr* AEJoin::GetJoinCond()
    {
        return m_joinCond.Get();
    }

    const AEBooleanExpr* AEJoin::GetJoinCond() const
    {
        return m_joinCond.Get();
    }

    void AEJoin::SetJoinCond(AutoPtr<AEBooleanExpr> in_joinCond)
    {
        if (in_joinCond.IsNull())
        {
            SE_THROW_INVALID_ARG(JOIN_FILE);
        }
        if (!m_joinCond.IsNull())
        {
            SE_THROW_INVALID_OPR("SetJoinCond", JOIN_FILE);
        }
        m_joinCond = std::move(in_joinCond);
        m_joinCond->SetParent(this);
    }

    AutoPtr<AEBooleanExpr> AEJoin::TakeJoinCond()
    {
        if (m_joinCond.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeJoinCond", JOIN_FILE);
        }
        return AutoPtr<AEBooleanExpr>(m_joinCond.Relinquish());
    }
}
}
