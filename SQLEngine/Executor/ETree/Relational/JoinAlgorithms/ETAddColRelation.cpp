#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETAddColRelation.h"

#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const ADD_COL_RELATION_FILE = "Executor/ETree/Relational/JoinAlgorithms/ETAddColRelation";
    }

    ETAddColRelation::ETAddColRelation(ETRelationalExpr& in_relation, ETValueList& in_valueList,
                                       AutoPtr<RUR::IColumns> in_columns, IWarningListener&) :
        m_relation(in_relation),
        m_valueList(in_valueList),
        m_valueColumns(std::move(in_columns)),
        m_colCount(VIREO_NUMBER_CAST(vireo_uint16, vireo_uint32(in_relation.GetColumnCount()) +
                                                      in_valueList.GetChildCount()))
    {
    }

    ETAddColRelation::~ETAddColRelation()
    {
    }

    void ETAddColRelation::AcceptVisitor(ETNodeVisitor*)
    {
        SE_THROW_INVALID_OPR("AcceptVisitor", ADD_COL_RELATION_FILE);
    }

    ETNodeType ETAddColRelation::GetNodeType() const
    {
        return m_relation.GetNodeType();
    }

    vireo_uint32 ETAddColRelation::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETAddColRelation::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", ADD_COL_RELATION_FILE);
    }

    vireo_wstring ETAddColRelation::GetLogString() const
    {
        return vireo_wstring(L"ETAddColRelation");
    }

    void ETAddColRelation::Close()
    {
        m_relation.Close();
        m_valueList.Close();
    }

    bool ETAddColRelation::IsOpen() const
    {
        return m_relation.IsOpen() && m_valueList.IsOpen();
    }

    void ETAddColRelation::Reset()
    {
        m_relation.Reset();
        m_valueList.Reset();
    }

    void ETAddColRelation::Open(const Context& in_context)
    {
        m_relation.Open(in_context);
        try
        {
            m_valueList.Open();
        }
        catch (...)
        {
            m_relation.Close();
            throw;
        }
    }

    RUR::IColumn* ETAddColRelation::GetColumn(vireo_uint16 in_column)
    {
        VIREO_ASSERT(in_column < m_colCount);
        const vireo_uint16 childCount = m_relation.GetColumnCount();
        if (in_column < childCount)
        {
            return m_relation.GetColumn(in_column);
        }
        return m_valueColumns->GetColumn(static_cast<vireo_uint16>(in_column - childCount));
    }

    RUR::IColumns* ETAddColRelation::GetColumns()
    {
        if (!m_columns.IsNull())
        {
            return m_columns.Get();
        }
        AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        const vireo_uint16 childCount = m_relation.GetColumnCount();
        for (vireo_uint16 i = 0; i < childCount; ++i)
        {
            columns->AddColumn(AutoPtr<RUR::IColumn>(new AEColumnHolder(m_relation.GetColumn(i))));
        }
        const vireo_uint16 addedCount = m_valueColumns->GetColumnCount();
        for (vireo_uint16 i = 0; i < addedCount; ++i)
        {
            columns->AddColumn(AutoPtr<RUR::IColumn>(new AEColumnHolder(m_valueColumns->GetColumn(i))));
        }
        m_columns = std::move(columns);
        return m_columns.Get();
    }

    vireo_uint16 ETAddColRelation::GetColumnCount()
    {
        return m_colCount;
    }

    bool ETAddColRelation::GetDataNeeded(vireo_uint16 in_column)
    {
        VIREO_ASSERT(in_column < m_colCount);
        if (in_column < m_relation.GetColumnCount())
        {
            return m_relation.GetDataNeeded(in_column);
        }
        return true;
    }

    bool ETAddColRelation::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_relation.GetRowCount(out_rowCount);
    }

    bool ETAddColRelation::IsOffsetSupported()
    {
        return m_relation.IsOffsetSupported();
    }

    bool ETAddColRelation::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        const vireo_uint16 childCount = m_relation.GetColumnCount();
        if (in_column < childCount)
        {
            return m_relation.RetrieveData(in_column, io_request);
        }
        return m_valueList.RetrieveData(vireo_uint32(in_column - childCount), io_request);
    }

    bool ETAddColRelation::MarkCell(vireo_uint16 in_column)
    {
        if (in_column < m_relation.GetColumnCount())
        {
            return m_relation.MarkCell(in_column);
        }
        return false;
    }

    bool ETAddColRelation::DoMove(const ETMoveRequest& in_request)
    {
        return m_relation.Move(in_request);
    }

    void ETAddColRelation::PostRowWarnings()
    {
        m_relation.PostRowWarnings();
    }

    void ETAddColRelation::GetBookmark(unsigned char* out_bookmark)
    {
        m_relation.GetBookmark(out_bookmark);
    }

    vireo_uint16 ETAddColRelation::GetBookmarkSize()
    {
        return m_relation.GetBookmarkSize();
    }

    bool ETAddColRelation::GotoBookmark(const unsigned char* in_bookmark)
    {
        return m_relation.MoveToBookmark(in_bookmark);
    }
}
}
