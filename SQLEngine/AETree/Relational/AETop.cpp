#include "SQLEngine/AETree/Relational/AETop.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const TOP_FILE = "AETree/Relational/AETop";

    // A missing value is refused before the node keeps anything.
    const SharedPtr<Vireo::SQLEngine::AEValueExpr>& Required(const SharedPtr<Vireo::SQLEngine::AEValueExpr>& in_value)
    {
        if (in_value.IsNull())
        {
            SE_THROW_INVALID_ARG(TOP_FILE);
        }
        return in_value;
    }

    Vireo::SQLEngine::AEValueExpr* CloneOf(const SharedPtr<Vireo::SQLEngine::AEValueExpr>& in_value)
    {
        return in_value.IsNull() ? nullptr : static_cast<Vireo::SQLEngine::AEValueExpr*>(in_value->Clone());
    }

    bool BothOrNeitherEquivalent(const Vireo::SQLEngine::AEValueExpr* in_left,
                                 const Vireo::SQLEngine::AEValueExpr* in_right)
    {
        if ((nullptr == in_left) || (nullptr == in_right))
        {
            return in_left == in_right;
        }
        return in_left->IsEquivalent(in_right);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AETop::AETop(AutoPtr<AERelationalExpr> in_operand, const SharedPtr<AEValueExpr>& in_skipValue,
                 const SharedPtr<AEValueExpr>& in_topValue) :
        AEUnaryRelationalExpr(std::move(in_operand)),
        m_skipValueExpr(Required(in_skipValue)),
        m_topValueExpr(Required(in_topValue)),
        m_isPercent(false)
    {
        AdoptValues();
    }

    AETop::AETop(AutoPtr<AERelationalExpr> in_operand, const SharedPtr<AEValueExpr>& in_topValue,
                 bool in_isPercent) :
        AEUnaryRelationalExpr(std::move(in_operand)), m_topValueExpr(Required(in_topValue)), m_isPercent(in_isPercent)
    {
        AdoptValues();
    }

    AETop::AETop(const AETop& in_other) :
        AEUnaryRelationalExpr(in_other),
        m_skipValueExpr(CloneOf(in_other.m_skipValueExpr)),
        m_topValueExpr(CloneOf(in_other.m_topValueExpr)),
        m_isPercent(in_other.m_isPercent)
    {
        AdoptValues();
    }

    AETop::~AETop()
    {
    }

    SharedPtr<AEValueExpr> AETop::ReplaceTopValueExpr(const SharedPtr<AEValueExpr>& in_topValue)
    {
        SharedPtr<AEValueExpr> old = m_topValueExpr;
        m_topValueExpr = Required(in_topValue);
        m_topValueExpr->SetParent(this);
        return old;
    }

    SharedPtr<AEValueExpr> AETop::ReplaceSkipValueExpr(const SharedPtr<AEValueExpr>& in_skipValue)
    {
        if (m_skipValueExpr.IsNull())
        {
            SE_THROW_INVALID_ARG(TOP_FILE);
        }
        SharedPtr<AEValueExpr> old = m_skipValueExpr;
        m_skipValueExpr = Required(in_skipValue);
        m_skipValueExpr->SetParent(this);
        return old;
    }

    void AETop::AdoptValues()
    {
        if (!m_skipValueExpr.IsNull())
        {
            m_skipValueExpr->SetParent(this);
        }
        m_topValueExpr->SetParent(this);
    }

    void AETop::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitTop(this);
    }

    AETop* AETop::Clone() const
    {
        return new AETop(*this);
    }

    AENodeType AETop::GetNodeType() const
    {
        return AE_NT_RX_TOP;
    }

    vireo_wstring AETop::GetLogString() const
    {
        return vireo_wstring(L"AETop");
    }

    bool AETop::IsEqual(const AENode* in_another) const
    {
        if (!AEUnaryRelationalExpr::IsEqual(in_another))
        {
            return false;
        }
        const AETop* other = static_cast<const AETop*>(in_another);
        return (m_isPercent == other->m_isPercent) &&
               BothOrNeitherEquivalent(m_skipValueExpr.Get(), other->m_skipValueExpr.Get()) &&
               BothOrNeitherEquivalent(m_topValueExpr.Get(), other->m_topValueExpr.Get());
    }

    vireo_uint16 AETop::GetColumnCount() const
    {
        VIREO_ASSERT_MSG(nullptr != GetOperand(), "%s", "!m_operand.IsNull()");
        return GetOperand()->GetColumnCount();
    }

    RUR::IColumn* AETop::GetColumn(vireo_uint16 in_columnNum)
    {
        VIREO_ASSERT(in_columnNum < this->GetColumnCount());
        return GetOperand()->GetColumn(in_columnNum);
    }

    AETop* AETop::GetAsTop()
    {
        return this;
    }

    const AETop* AETop::GetAsTop() const
    {
        return this;
    }
}
}
