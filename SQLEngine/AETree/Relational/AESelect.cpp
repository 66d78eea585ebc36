#include "SQLEngine/AETree/Relational/AESelect.h"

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
    const char* const SELECT_FILE = "AETree/Relational/AESelect";
}

namespace Vireo
{
namespace SQLEngine
{
    AESelect::AESelect(AutoPtr<AERelationalExpr> in_operand, AutoPtr<AEBooleanExpr> in_condition) :
        AEUnaryRelationalExpr(std::move(in_operand)), m_selectCond(std::move(in_condition))
    {
        if (m_selectCond.IsNull())
        {
            SE_THROW_INVALID_ARG(SELECT_FILE);
        }
        m_selectCond->SetParent(this);
    }

    AESelect::AESelect(const AESelect& in_other) :
        AEUnaryRelationalExpr(in_other), m_selectCond(static_cast<AEBooleanExpr*>(in_other.m_selectCond->Clone()))
    {
        m_selectCond->SetParent(this);
    }

    AESelect::~AESelect()
    {
    }

    void AESelect::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSelect(this);
    }

    AESelect* AESelect::Clone() const
    {
        return new AESelect(*this);
    }

    AENodeType AESelect::GetNodeType() const
    {
        return AE_NT_RX_SELECT;
    }

    vireo_wstring AESelect::GetLogString() const
    {
        return vireo_wstring(L"AESelect");
    }

    vireo_uint32 AESelect::GetChildCount() const
    {
        return 2;
    }

    AENode* AESelect::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AESelect*>(this)->GetChild(in_index));
    }

    const AENode* AESelect::GetChild(vireo_uint32 in_index) const
    {
        switch (in_index)
        {
            case 0:
                return GetOperand();
            case 1:
                return m_selectCond.Get();
            default:
                SE_THROW_INVALID_ARG(SELECT_FILE);
        }
    }

    vireo_uint16 AESelect::GetColumnCount() const
    {
        if (nullptr == GetOperand())
        {
            AE_THROW_INVALID_AET(SELECT_FILE);
        }
        return GetOperand()->GetColumnCount();
    }

    RUR::IColumn* AESelect::GetColumn(vireo_uint16 in_index)
    {
        if (nullptr == GetOperand())
        {
            AE_THROW_INVALID_AET(SELECT_FILE);
        }
        return GetOperand()->GetColumn(in_index);
    }

    const IIndexMetadataList* AESelect::GetIndexes() const
    {
        return GetOperandIndexes();
    }

    AESelect* AESelect::GetAsSelect()
    {
        return this;
    }

    const AESelect* AESelect::GetAsSelect() const
    {
        return this;
    }

    AEBooleanExpr* AESelect::GetSelectCond() const
    {
        return m_selectCond.Get();
    }

    AutoPtr<AEBooleanExpr> AESelect::TakeSelectCond()
    {
        if (m_selectCond.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeSelectCond", SELECT_FILE);
        }
        return AutoPtr<AEBooleanExpr>(m_selectCond.Relinquish());
    }

    void AESelect::SetSelectCond(AutoPtr<AEBooleanExpr> in_condition)
    {
        if (in_condition.IsNull())
        {
            SE_THROW_INVALID_ARG(SELECT_FILE);
        }
        if (!m_selectCond.IsNull())
        {
            SE_THROW_INVALID_OPR("SetSelectCond", SELECT_FILE);
        }
        m_selectCond = std::move(in_condition);
        m_selectCond->SetParent(this);
    }
}
}
