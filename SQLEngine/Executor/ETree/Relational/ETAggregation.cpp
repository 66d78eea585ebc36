#include "SQLEngine/Executor/ETree/Relational/ETAggregation.h"

#include <utility>

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "vireotrace.h"

namespace
{
    const char* const AGGREGATION_FILE = "Executor/ETree/Relational/ETAggregation";
}

namespace Vireo
{
namespace SQLEngine
{
    ETAggregation::ETAggregation(Support::AutoPtr<ETRelationalExpr> in_operand,
                                 Support::AutoPtr<ETValueList> in_projectList, AEValueList& in_aeAggrList,
                                 const std::atomic<bool>& in_cancel, bool in_isGrouped) :
        ETBinaryLeftRelationalExpr<ETValueList>(std::move(in_operand), std::move(in_projectList)),
        m_aeAggrList(in_aeAggrList),
        m_rowListener(GetRightOperand()),
        m_isGrouped(in_isGrouped),
        m_cancel(in_cancel),
        m_isDone(false),
        m_postsInputRows(false)
    {
    }

    ETAggregation::~ETAggregation()
    {
    }

    void ETAggregation::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitAggregation(this);
    }

    ETNodeType ETAggregation::GetNodeType() const
    {
        return ET_NT_AGGREGATION;
    }

    Support::vireo_wstring ETAggregation::GetLogString() const
    {
        return Support::vireo_wstring(L"ETAggregation");
    }

    void ETAggregation::Open(const Context& in_context)
    {
        if (RUR::RUR_FORWARD_ONLY != in_context.GetCursorType())
        {
            SE_THROW_INVALID_ARG(AGGREGATION_FILE);
        }
        m_isDone = false;
        OpenInputAndList();
    }

    void ETAggregation::OpenInputAndList()
    {
        GetLeftOperand()->Open(Context());
        try
        {
            GetProjectList()->Open();
        }
        catch (...)
        {
            GetLeftOperand()->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    void ETAggregation::Close()
    {
        GetLeftOperand()->Close();
        GetProjectList()->Close();
    }

    bool ETAggregation::IsOpen() const
    {
        return GetLeftOperand()->IsOpen();
    }

    void ETAggregation::Reset()
    {
        GetLeftOperand()->Reset();
        GetProjectList()->Reset();
        m_isDone = false;
    }

    RUR::IColumns* ETAggregation::GetColumns()
    {
        return &m_aeAggrList;
    }

    RUR::IColumn* ETAggregation::GetColumn(vireo_uint16 in_column)
    {
        if (in_column >= GetColumnCount())
        {
            SE_THROW_INVALID_ARG(AGGREGATION_FILE);
        }
        return m_aeAggrList.GetColumn(in_column);
    }

    vireo_uint16 ETAggregation::GetColumnCount()
    {
        return VIREO_NUMBER_CAST(vireo_uint16, GetProjectList()->GetChildCount());
    }

    bool ETAggregation::GetDataNeeded(vireo_uint16)
    {
        return true;
    }

    bool ETAggregation::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    bool ETAggregation::IsOffsetSupported()
    {
        return GetLeftOperand()->IsOffsetSupported();
    }

    bool ETAggregation::MarkCell(vireo_uint16 in_column)
    {
        return GetProjectList()->MarkCell(in_column);
    }

    bool ETAggregation::RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request)
    {
        return GetProjectList()->RetrieveData(in_column, io_request);
    }

    bool ETAggregation::DoMove(const ETMoveRequest& in_request)
    {
        if (RUR::RUR_DIR_NEXT != in_request.GetDirection())
        {
            SE_THROW_INVALID_ARG(AGGREGATION_FILE);
        }
        CheckAndThrowIfCanceled(m_cancel);
        GetProjectList()->Reset();
        if (m_isGrouped)
        {
            // The input consumes the whole group and feeds its rows to the
            // list through the row listener.
            return GetLeftOperand()->Move(in_request);
        }
        if (m_isDone)
        {
            return false;
        }
        for (;;)
        {
            CheckAndThrowIfCanceled(m_cancel);
            if (!GetLeftOperand()->Move(in_request))
            {
                m_isDone = true;
                return true;
            }
            GetProjectList()->UpdateItems();
            if (m_postsInputRows)
            {
                GetLeftOperand()->PostRowWarnings();
            }
        }
    }

    bool ETAggregation::EnableRowWarnings()
    {
        if (m_isGrouped)
        {
            return EnableChildRowWarnings();
        }
        m_postsInputRows = EnableChildRowWarnings();
        return m_postsInputRows;
    }

    void ETAggregation::PostRowWarnings()
    {
        if (m_isGrouped)
        {
            PostChildRowWarnings();
        }
    }
}
}
