#include "SQLEngine/Executor/ETree/Relational/ETTable.h"

#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const TABLE_FILE = "Executor/ETree/Relational/ETTable";
}

namespace Vireo
{
namespace SQLEngine
{
    ETTable::ETTable(SharedPtr<RURExtResultSet> in_resultSet, bool in_isOuterJoinExpr) :
        m_resultSet(in_resultSet),
        m_isOuterJoinExpr(in_isOuterJoinExpr),
        m_isOnRow(false),
        m_isOpen(false),
        m_columnCount(0)
    {
        if (m_resultSet.IsNull() || (nullptr == m_resultSet->GetSelectColumns()))
        {
            SE_THROW_INVALID_ARG(TABLE_FILE);
        }
        m_columnCount = m_resultSet->GetSelectColumns()->GetColumnCount();
    }

    ETTable::~ETTable()
    {
    }

    void ETTable::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitTable(this);
    }

    ETNodeType ETTable::GetNodeType() const
    {
        return ET_NT_TABLE;
    }

    vireo_uint32 ETTable::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETTable::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", TABLE_FILE);
    }

    vireo_wstring ETTable::GetLogString() const
    {
        vireo_wstring tmpStr;
        m_resultSet->GetTableName(tmpStr);
        VIREO_ASSERT(tmpStr.GetLength() > 0);
        vireo_wstring catalog;
        m_resultSet->GetCatalogName(catalog);
        vireo_wstring schema;
        m_resultSet->GetSchemaName(schema);
        const vireo_wstring dot(L".");
        return vireo_wstring(L"ETTable: ") + catalog + dot + schema + dot + tmpStr;
    }

    ETTable* ETTable::GetAsTable()
    {
        return this;
    }

    void ETTable::Open(const Context& in_context)
    {
        if (m_isOpen)
        {
            SE_THROW_INVALID_OPR("Open", TABLE_FILE);
        }
        m_resultSet->SetCursorType(in_context.GetCursorType());
        m_isOnRow = false;
        m_isOpen = true;
    }

    bool ETTable::IsOpen() const
    {
        return m_isOpen;
    }

    void ETTable::Close()
    {
        if (!m_isOpen)
        {
            return;
        }
        // Closed whatever the store does, so that a failed close is not
        // repeated by the next one.
        m_isOpen = false;
        m_isOnRow = false;
        m_resultSet->CloseCursor();
    }

    void ETTable::Reset()
    {
        m_isOnRow = false;
        m_resultSet->Reset();
    }

    bool ETTable::DoMove(const ETMoveRequest& in_request)
    {
        m_isOnRow = false;
        m_isOnRow = m_resultSet->Move(in_request.GetDirection(), in_request.GetOffset());
        return m_isOnRow;
    }

    vireo_uint16 ETTable::GetBookmarkSize()
    {
        return m_resultSet->GetBookmarkSize();
    }

    void ETTable::GetBookmark(unsigned char* out_bookmark)
    {
        m_resultSet->GetBookmark(out_bookmark);
    }

    bool ETTable::GotoBookmark(const unsigned char* in_bookmark)
    {
        m_isOnRow = false;
        m_isOnRow = m_resultSet->GotoBookmark(in_bookmark);
        return m_isOnRow;
    }

    RUR::IColumns* ETTable::GetColumns()
    {
        return m_resultSet->GetSelectColumns();
    }

    RUR::IColumn* ETTable::GetColumn(vireo_uint16 in_column)
    {
        return m_resultSet->GetSelectColumns()->GetColumn(in_column);
    }

    vireo_uint16 ETTable::GetColumnCount()
    {
        return m_columnCount;
    }

    bool ETTable::GetDataNeeded(vireo_uint16 in_column)
    {
        return m_resultSet->GetDataNeeded(in_column);
    }

    bool ETTable::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_resultSet->GetRowCount(out_rowCount);
    }

    bool ETTable::IsOffsetSupported()
    {
        return m_resultSet->IsOffsetSupported();
    }

    bool ETTable::MarkCell(vireo_uint16 in_column)
    {
        if (IsOnNullRow())
        {
            return false;
        }
        m_resultSet->MarkCell(in_column);
        return false;
    }

    bool ETTable::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        if (IsOnNullRow())
        {
            if (in_column >= m_columnCount)
            {
                SE_THROW_INVALID_ARG(TABLE_FILE);
            }
            io_request.GetSqlData()->SetNull(true);
            return false;
        }
        return m_resultSet->RetrieveData(in_column, io_request.GetSqlData(), io_request.GetOffset(),
                                         io_request.GetMaxSize());
    }

    void ETTable::AppendRow()
    {
        m_resultSet->AppendRow();
    }

    void ETTable::DeleteRow()
    {
        m_resultSet->DeleteRow();
    }

    AutoPtr<RUR::IResult> ETTable::OnFinishDMLBatch()
    {
        AutoPtr<RUR::IResult> changedRows;
        m_resultSet->OnFinishDMLBatch(changedRows);
        return changedRows;
    }

    void ETTable::OnFinishRowUpdate()
    {
        m_resultSet->OnFinishRowUpdate();
    }

    void ETTable::OnStartDMLBatch(DMLType in_type, vireo_uint32 in_rowCount,
                                  const std::vector<vireo_uint16>& in_columns)
    {
        m_resultSet->OnStartDMLBatch(in_type, in_rowCount, in_columns);
    }

    void ETTable::OnStartRowUpdate()
    {
        m_resultSet->OnStartRowUpdate();
    }

    bool ETTable::WriteData(vireo_uint16 in_column, SqlData* in_sqlData, vireo_int32 in_offset, bool in_isDefault)
    {
        VIREO_ASSERT(in_isDefault == !in_sqlData);
        return m_resultSet->WriteData(in_column, in_sqlData, in_offset, in_isDefault);
    }
}
}
