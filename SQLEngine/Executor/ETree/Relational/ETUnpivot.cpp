#include "SQLEngine/Executor/ETree/Relational/ETUnpivot.h"

#include <limits>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETUnpivot::ETUnpivot(AutoPtr<ETRelationalExpr> in_input, AutoPtr<ETUnpivotGroupDefinitionList> in_groups,
                         AEUnpivot& in_unpivot) :
        ETUnaryRelationalExpr(std::move(in_input)),
        m_groups(std::move(in_groups)),
        m_columnTypes(in_unpivot.GetColumnTypes().begin(), in_unpivot.GetColumnTypes().end()),
        m_retrievalColumnMapping(in_unpivot.GetUnpivotGroupDefMapping()),
        // Only read through the list, which the algebraic node keeps.
        m_columns(const_cast<RUR::RURResultSetColumns*>(&in_unpivot.GetMetadataColumns())),
        m_groupCount(static_cast<vireo_int16>(m_groups.IsNull() ? 0 : m_groups->GetCount())),
        m_currentGroup(-1)
    {
        VIREO_ASSERT_MSG(!m_groups.IsNull(), "%s", "!m_groups.IsNull()");
    }

    ETUnpivot::~ETUnpivot()
    {
    }

    void ETUnpivot::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitUnpivot(this);
    }

    ETNodeType ETUnpivot::GetNodeType() const
    {
        return ET_NT_UNPIVOT;
    }

    vireo_wstring ETUnpivot::GetLogString() const
    {
        return vireo_wstring(L"ETUnpivot");
    }

    void ETUnpivot::Close()
    {
        GetOperand()->Close();
        m_groups->Close();
    }

    bool ETUnpivot::IsOpen() const
    {
        return GetOperand()->IsOpen();
    }

    void ETUnpivot::Reset()
    {
        GetOperand()->Reset();
        m_currentGroup = -1;
    }

    void ETUnpivot::Open(const Context& in_context)
    {
        Context inputContext;
        inputContext.SetCursorType(in_context.GetCursorType());
        GetOperand()->Open(inputContext);
        m_groups->Open();
        m_currentGroup = -1;
    }

    RUR::IColumn* ETUnpivot::GetColumn(vireo_uint16 in_column)
    {
        return m_columns->GetColumn(in_column);
    }

    RUR::IColumns* ETUnpivot::GetColumns()
    {
        return m_columns;
    }

    vireo_uint16 ETUnpivot::GetColumnCount()
    {
        return m_columns->GetColumnCount();
    }

    bool ETUnpivot::GetRowCount(vireo_uint64& out_rowCount)
    {
        vireo_uint64 inputRows = 0;
        if (!GetOperand()->GetRowCount(inputRows))
        {
            return false;
        }
        const vireo_uint64 groups = static_cast<vireo_uint64>(m_groupCount);
        if ((0 != groups) && (inputRows >= std::numeric_limits<vireo_uint64>::max() / groups))
        {
            return false;
        }
        out_rowCount = inputRows * groups;
        return true;
    }

    bool ETUnpivot::IsOffsetSupported()
    {
        return false;
    }

    bool ETUnpivot::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        VIREO_ASSERT_MSG(in_column < m_retrievalColumnMapping.size(), "%s",
                         "in_column < m_retrievalColumnMapping.size()");
        VIREO_ASSERT_MSG(in_column < m_columnTypes.size(), "%s", "in_column < m_columnTypes.size()");
        const vireo_uint16 mapped = m_retrievalColumnMapping[in_column];
        switch (m_columnTypes[in_column])
        {
            case PASS_THROUGH_COLUMN:
                return GetOperand()->RetrieveData(mapped, io_request);
            case VALUE_COLUMN:
                return GetOperand()->RetrieveData(
                    m_groups->GetGroup(static_cast<vireo_uint32>(m_currentGroup)).GetOperandColumnNum(mapped),
                    io_request);
            case NAME_COLUMN:
                return m_groups->GetGroup(static_cast<vireo_uint32>(m_currentGroup)).RetrieveData(mapped, io_request);
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(m_columnTypes[in_column]));
                return false;
        }
    }

    bool ETUnpivot::MarkCell(vireo_uint16)
    {
        return false;
    }

    bool ETUnpivot::DoMove(const ETMoveRequest& in_request)
    {
        VIREO_ASSERT_MSG(RUR::RUR_DIR_NEXT == in_request.GetDirection(), "Unpivot, invalid cursor direction: %d",
                         static_cast<int>(in_request.GetDirection()));
        if ((0 <= m_currentGroup) && (m_currentGroup < m_groupCount - 1))
        {
            ++m_currentGroup;
            return true;
        }
        const bool onRow = GetOperand()->Move(in_request);
        if (onRow)
        {
            m_currentGroup = 0;
        }
        return onRow;
    }

    bool ETUnpivot::EnableRowWarnings()
    {
        return EnableChildRowWarnings();
    }

    void ETUnpivot::PostRowWarnings()
    {
        PostChildRowWarnings();
    }
}
}
