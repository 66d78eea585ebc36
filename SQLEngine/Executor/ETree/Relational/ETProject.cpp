#include "SQLEngine/Executor/ETree/Relational/ETProject.h"

#include <utility>

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETProject::ETProject(AutoPtr<ETRelationalExpr> in_operand, AutoPtr<ETValueList> in_projectList,
                         AEValueList& in_aeProjectList) :
        ETBinaryLeftRelationalExpr<ETValueList>(std::move(in_operand), std::move(in_projectList)),
        m_aeProjectList(in_aeProjectList)
    {
    }

    ETProject::~ETProject()
    {
    }

    void ETProject::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitProject(this);
    }

    ETNodeType ETProject::GetNodeType() const
    {
        return ET_NT_PROJECT;
    }

    vireo_wstring ETProject::GetLogString() const
    {
        return vireo_wstring(L"ETProject");
    }

    void ETProject::Open(const Context& in_context)
    {
        GetProjectList()->Open();
        try
        {
            GetLeftOperand()->Open(in_context);
        }
        catch (...)
        {
            GetProjectList()->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    bool ETProject::IsOpen() const
    {
        return GetLeftOperand()->IsOpen();
    }

    void ETProject::Close()
    {
        if (GetLeftOperand()->IsOpen())
        {
            GetLeftOperand()->Close();
            GetProjectList()->Close();
        }
    }

    void ETProject::Reset()
    {
        VIREO_ASSERT(IsOpen());
        GetProjectList()->Reset();
        GetLeftOperand()->Reset();
    }

    bool ETProject::DoMove(const ETMoveRequest& in_request)
    {
        return GetLeftOperand()->Move(in_request);
    }

    RUR::IColumns* ETProject::GetColumns()
    {
        return &m_aeProjectList;
    }

    RUR::IColumn* ETProject::GetColumn(vireo_uint16 in_column)
    {
        return m_aeProjectList.GetColumn(in_column);
    }

    vireo_uint16 ETProject::GetColumnCount()
    {
        return VIREO_NUMBER_CAST(vireo_uint16, GetProjectList()->GetChildCount());
    }

    bool ETProject::GetDataNeeded(vireo_uint16)
    {
        return true;
    }

    bool ETProject::GetRowCount(vireo_uint64& out_rowCount)
    {
        return GetLeftOperand()->GetRowCount(out_rowCount);
    }

    bool ETProject::IsOffsetSupported()
    {
        return GetLeftOperand()->IsOffsetSupported();
    }

    bool ETProject::MarkCell(vireo_uint16 in_column)
    {
        return GetProjectList()->MarkCell(in_column);
    }

    bool ETProject::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return GetProjectList()->RetrieveData(in_column, io_request);
    }

    bool ETProject::EnableRowWarnings()
    {
        return EnableChildRowWarnings();
    }

    void ETProject::PostRowWarnings()
    {
        PostChildRowWarnings();
    }
}
}
