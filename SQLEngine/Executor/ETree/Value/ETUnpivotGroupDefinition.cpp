/*
 * Describes one group of columns in an UNPIVOT, together with the alias values that label it. The
 * constructor takes the column numbers out of the operand list, so the list is not needed
 * afterwards. If no aliases are given, a label is built from the column names and RetrieveData
 * serves it in place of the alias expressions. Open and Close matter only when there are aliases,
 * as the built label needs no preparation.
 */
#include "SQLEngine/Executor/ETree/Value/ETUnpivotGroupDefinition.h"

#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SEInvalidArgumentException.h"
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

    // Each operand must be a column, because the result of GetAsColumn is dereferenced at once.
    const AEColumn& UnpivotOperandColumn(const AEValueList& in_operands, vireo_uint32 in_index)
    {
        return *in_operands.GetValueExpr(in_index)->GetAsColumn();
    }
}

    ETUnpivotGroupDefinition::ETUnpivotGroupDefinition(const AEValueList& in_operands,
                                                       AutoPtr<ETValueList> in_aliases) :
        m_aliasList(std::move(in_aliases))
    {
        if (m_aliasList.IsNull())
        {
            // Operand 0 is read first, so an empty list raises there.
            UnpivotOperandColumn(in_operands, 0).GetName(m_defaultAlias);
            // The remaining names are appended with an underscore between them: columns Q1, Q2 and
            // Q3 give Q1_Q2_Q3, and a single column gives just its name.
            for (vireo_uint32 k = 1; k < in_operands.GetChildCount(); ++k)
            {
                vireo_wstring name;
                UnpivotOperandColumn(in_operands, k).GetName(name);
                m_defaultAlias += vireo_wstring(L"_");
                m_defaultAlias += name;
            }
        }
        m_operandColumnNums.reserve(in_operands.GetChildCount());
        for (vireo_uint32 k = 0; k < in_operands.GetChildCount(); ++k)
        {
            // Operand order is kept, so position k here is operand k of the group.
            m_operandColumnNums.push_back(UnpivotOperandColumn(in_operands, k).GetColumnNum());
        }
    }

    ETUnpivotGroupDefinition::~ETUnpivotGroupDefinition()
    {
    }

    void ETUnpivotGroupDefinition::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitUnpivotGroupDefinition(this);
    }

    ETNodeType ETUnpivotGroupDefinition::GetNodeType() const
    {
        return ET_NT_UNPIVOT_GROUP_DEFINITION;
    }

    // Only aliases count as children; with the built label there are none, and GetChild raises for
    // any index.
    vireo_uint32 ETUnpivotGroupDefinition::GetChildCount() const
    {
        return m_aliasList.IsNull() ? 0 : m_aliasList->GetChildCount();
    }

    ETNode* ETUnpivotGroupDefinition::GetChild(vireo_uint32 in_index)
    {
        if (m_aliasList.IsNull())
        {
            SE_THROW_INVALID_ARG(GROUP_FILE);
        }
        return m_aliasList->GetItem(in_index);
    }

    vireo_wstring ETUnpivotGroupDefinition::GetLogString() const
    {
        return vireo_wstring(L"ETUnpivotGroupDefinition");
    }

    vireo_uint16 ETUnpivotGroupDefinition::GetOperandColumnNum(vireo_uint16 in_index) const
    {
        VIREO_ASSERT(in_index < m_operandColumnNums.size());
        return m_operandColumnNums[in_index];
    }

    // Needs a group that was given aliases, as m_aliasList is null otherwise.
    ETValueExpr* ETUnpivotGroupDefinition::GetAlias(vireo_uint16 in_index) const
    {
        return m_aliasList->GetItem(in_index);
    }

    bool ETUnpivotGroupDefinition::RetrieveData(vireo_uint16 in_index, DataRequest& io_request)
    {
        if (!m_aliasList.IsNull())
        {
            return m_aliasList->RetrieveData(in_index, io_request);
        }
        // The built label is the same for every in_index. The request's offset and maximum size
        // are passed on, so the label can be read in pieces.
        return RUR::RURTypeUtilities::OutputWVarCharStringData(m_defaultAlias, io_request.GetSqlData(),
                                                               io_request.GetOffset(), io_request.GetMaxSize());
    }

    void ETUnpivotGroupDefinition::Open()
    {
        if (!m_aliasList.IsNull())
        {
            m_aliasList->Open();
        }
    }

    void ETUnpivotGroupDefinition::Close()
    {
        if (!m_aliasList.IsNull())
        {
            m_aliasList->Close();
        }
    }
}
}
