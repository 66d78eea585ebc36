#include "SQLEngine/AETree/Relational/AEProject.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const PROJECT_FILE = "AETree/Relational/AEProject";
}

namespace Vireo
{
namespace SQLEngine
{
    AEProject::AEProject(AutoPtr<AERelationalExpr> in_operand, AutoPtr<AEValueList> in_projectionList) :
        AEUnaryRelationalExpr(std::move(in_operand)), m_projectionList(std::move(in_projectionList))
    {
        if (m_projectionList.IsNull())
        {
            SE_THROW_INVALID_ARG(PROJECT_FILE);
        }
        m_projectionList->SetParent(this);
    }

    AEProject::AEProject(const AEProject& in_other) :
        AEUnaryRelationalExpr(in_other), m_projectionList(in_other.m_projectionList->Clone())
    {
        m_projectionList->SetParent(this);
    }

    AEProject::~AEProject()
    {
    }

    void AEProject::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitProject(this);
    }

    AEProject* AEProject::Clone() const
    {
        return new AEProject(*this);
    }

    AENodeType AEProject::GetNodeType() const
    {
        return AE_NT_RX_PROJECT;
    }

    vireo_wstring AEProject::GetLogString() const
    {
        return vireo_wstring(L"AEProject");
    }

    vireo_uint32 AEProject::GetChildCount() const
    {
        return 2;
    }

    AENode* AEProject::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEProject*>(this)->GetChild(in_index));
    }

    const AENode* AEProject::GetChild(vireo_uint32 in_index) const
    {
        switch (in_index)
        {
            case 0:
                return GetOperand();
            case 1:
                return m_projectionList.Get();
            default:
                SE_THROW_INVALID_ARG(PROJECT_FILE);
        }
    }

    void AEProject::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(m_projectionList.Get());
    }

    vireo_uint16 AEProject::GetColumnCount() const
    {
        const vireo_uint32 count = m_projectionList->GetChildCount();
        VIREO_ASSERT(VIREO_UINT16_MAX >= count);
        return static_cast<vireo_uint16>(count);
    }

    RUR::IColumn* AEProject::GetColumn(vireo_uint16 in_index)
    {
        if (in_index >= GetColumnCount())
        {
            SE_THROW_INVALID_ARG(PROJECT_FILE);
        }
        return m_projectionList->GetChild(in_index)->GetAsValueExpr();
    }

    const IIndexMetadataList* AEProject::GetIndexes() const
    {
        return GetOperandIndexes();
    }

    void AEProject::SetDataNeeded(vireo_uint16, bool)
    {
    }

    AEProject* AEProject::GetAsProject()
    {
        return this;
    }

    const AEProject* AEProject::GetAsProject() const
    {
        return this;
    }

    AEValueList* AEProject::GetProjectionList() const
    {
        return m_projectionList.Get();
    }

    AutoPtr<AEValueList> AEProject::TakeProjectionList()
    {
        if (m_projectionList.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeProjectionList", PROJECT_FILE);
        }
        return AutoPtr<AEValueList>(m_projectionList.Relinquish());
    }

    void AEProject::SetProjectionList(AutoPtr<AEValueList> in_projectionList)
    {
        if (in_projectionList.IsNull())
        {
            SE_THROW_INVALID_ARG(PROJECT_FILE);
        }
        if (!m_projectionList.IsNull())
        {
            SE_THROW_INVALID_OPR("SetProjectionList", PROJECT_FILE);
        }
        m_projectionList = std::move(in_projectionList);
        m_projectionList->SetParent(this);
    }
}
}
