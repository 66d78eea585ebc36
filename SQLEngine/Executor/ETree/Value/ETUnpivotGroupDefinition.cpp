#include "SQLEngine/Executor/ETree/Value/ETUnpivotGroupDefinition.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const GROUP_FILE = "Executor/ETree/Value/ETUnpivotGroupDefinition";
}

    ETUnpivotGroupDefinition::ETUnpivotGroupDefinition(std::vector<vireo_uint16> in_operandColumns,
                                                       AutoPtr<ETValueList> in_aliases, const vireo_wstring& in_name) :
        m_operandColumns(std::move(in_operandColumns)), m_aliases(std::move(in_aliases)), m_name(in_name)
    {
    }

    ETUnpivotGroupDefinition::~ETUnpivotGroupDefinition()
    {
    }

    void ETUnpivotGroupDefinition::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitUnpivotGroupDefinition(this);
    }

    ETNodeType ETUnpivotGroupDefinition::GetNodeType() const
    {
        return ET_NT_UNPIVOT_GROUP_DEFINITION;
    }

    vireo_uint32 ETUnpivotGroupDefinition::GetChildCount() const
    {
        return m_aliases.IsNull() ? 0 : m_aliases->GetChildCount();
    }

    ETNode* ETUnpivotGroupDefinition::GetChild(vireo_uint32 in_index)
    {
        if (m_aliases.IsNull())
        {
            SE_THROW_INVALID_OPR("GetChild", GROUP_FILE);
        }
        return m_aliases->GetChild(in_index);
    }

    vireo_wstring ETUnpivotGroupDefinition::GetLogString() const
    {
        return vireo_wstring(L"ETUnpivotGroupDefinition");
    }

    vireo_uint16 ETUnpivotGroupDefinition::GetOperandColumnNum(vireo_uint16 in_index) const
    {
        VIREO_ASSERT_MSG(in_index < m_operandColumns.size(), "%s", "in_index < m_operandColumns.size()");
        return m_operandColumns[in_index];
    }

    bool ETUnpivotGroupDefinition::RetrieveData(vireo_uint16 in_index, DataRequest& io_request)
    {
        if (m_aliases.IsNull())
        {
            return SatisfyWith(io_request, m_name);
        }
        return m_aliases->RetrieveData(in_index, io_request);
    }

    void ETUnpivotGroupDefinition::Open()
    {
        if (!m_aliases.IsNull())
        {
            m_aliases->Open();
        }
    }

    void ETUnpivotGroupDefinition::Close()
    {
        if (!m_aliases.IsNull())
        {
            m_aliases->Close();
        }
    }
}
}
