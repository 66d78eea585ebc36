#include "SQLEngine/Executor/ETree/Relational/ETTableConstructor.h"

#include <cstring>
#include <utility>

#include "RUR/IColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/DataRequest.h"
#include "Support/ErrorException.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const CONSTRUCTOR_FILE = "Executor/ETree/Relational/ETTableConstructor";

    // The row number, unsigned 64-bit.
    const vireo_uint16 CONSTRUCTOR_BOOKMARK_SIZE = 8;
}

    ETTableConstructor::ETTableConstructor(AutoPtr<RUR::IColumns> in_columns) :
        ETUnaryExprT<ETRelationalExpr, ETValueList, AutoPtr<ETValueList>>(AutoPtr<ETValueList>(new ETValueList())),
        m_columns(std::move(in_columns)),
        m_currentRow(0),
        m_numColumns(m_columns.IsNull() ? 0 : m_columns->GetColumnCount()),
        m_isOpen(false)
    {
        VIREO_ASSERT_MSG(0 != m_numColumns, "%s", "m_numColumns");
    }

    ETTableConstructor::~ETTableConstructor()
    {
    }

    void ETTableConstructor::AddRow(AEValueList& in_row, ETMaterializer& in_materializer, bool in_isStored)
    {
        VIREO_ASSERT_MSG(in_row.GetChildCount() == m_numColumns, "%s", "in_row.GetChildCount() == m_numColumns");
        if (in_isStored && m_storedLengths.empty())
        {
            for (vireo_uint16 i = 0; i < m_numColumns; ++i)
            {
                m_storedLengths.push_back(ETStoredLength(*m_columns->GetColumn(i)->GetMetadata()));
            }
        }
        for (vireo_uint16 i = 0; i < m_numColumns; ++i)
        {
            AEValueExpr* cell = in_row.GetValueExpr(i);
            SharedPtr<ETValueExpr> value = in_materializer.MaterializeValueExpr(cell);
            if (value.IsNull())
            {
                SE_THROW_INVALID_ARG(CONSTRUCTOR_FILE);
            }
            const ETNodeType type = value->GetNodeType();
            const SqlTypeMetadata& column = *m_columns->GetColumn(i)->GetMetadata();
            if ((ET_NT_DEFAULT != type) && (ET_NT_NULL != type))
            {
                IWarningListener* listener = in_materializer.GetExecutorContext()->GetWarningListener();
                if (in_isStored)
                {
                    ETMaterializerUtils::AddStoreConversionNode(cell, column, value, listener, false,
                                                                in_materializer.GetConnection());
                }
                else
                {
                    ETMaterializerUtils::AddConversionNode(cell, column, value, listener, false,
                                                           in_materializer.GetConnection());
                }
            }
            GetOperand()->AddNode(value);
        }
    }

    void ETTableConstructor::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitTableConstructor(this);
    }

    ETNodeType ETTableConstructor::GetNodeType() const
    {
        return ET_NT_TABLE_CONSTRUCTOR;
    }

    vireo_wstring ETTableConstructor::GetLogString() const
    {
        return vireo_wstring(L"ETTableConstructor");
    }

    void ETTableConstructor::Open(const Context& in_context)
    {
        if (RUR::RUR_FORWARD_ONLY != in_context.GetCursorType())
        {
            SE_THROW_INVALID_ARG(CONSTRUCTOR_FILE);
        }
        GetOperand()->Open();
        m_currentRow = 0;
        m_isOpen = true;
    }

    bool ETTableConstructor::IsOpen() const
    {
        return m_isOpen;
    }

    void ETTableConstructor::Close()
    {
        if (m_isOpen)
        {
            GetOperand()->Close();
            m_currentRow = 0;
            m_isOpen = false;
        }
    }

    void ETTableConstructor::Reset()
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        GetOperand()->Reset();
        m_currentRow = 0;
    }

    RUR::IColumn* ETTableConstructor::GetColumn(vireo_uint16 in_column)
    {
        return m_columns->GetColumn(in_column);
    }

    RUR::IColumns* ETTableConstructor::GetColumns()
    {
        return m_columns.Get();
    }

    vireo_uint16 ETTableConstructor::GetColumnCount()
    {
        return m_numColumns;
    }

    bool ETTableConstructor::GetDataNeeded(vireo_uint16)
    {
        return true;
    }

    bool ETTableConstructor::GetRowCount(vireo_uint64& out_rowCount)
    {
        VIREO_ASSERT_MSG(0 == GetOperand()->GetChildCount() % m_numColumns, "%s",
                         "0 == GetOperand()->GetChildCount() % m_numColumns");
        out_rowCount = GetOperand()->GetChildCount() / m_numColumns;
        return true;
    }

    bool ETTableConstructor::IsOffsetSupported()
    {
        return false;
    }

    vireo_uint32 ETTableConstructor::CellIndex(vireo_uint16 in_column) const
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        VIREO_ASSERT_MSG(0 != m_currentRow, "%s", "m_currentRow");
        return VIREO_NUMBER_CAST(vireo_uint32, (m_currentRow - 1) * m_numColumns + in_column);
    }

    bool ETTableConstructor::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        const bool hasMore = GetOperand()->RetrieveData(CellIndex(in_column), io_request);
        if (m_storedLengths.empty() || io_request.IsDefault())
        {
            return hasMore;
        }
        // A whole value whose excess is spaces is cut as its store cuts it.
        const ETStoredLength& stored = m_storedLengths[in_column];
        SqlData& value = *io_request.GetSqlData();
        const bool isWhole = (0 == io_request.GetOffset()) && !hasMore;
        if (isWhole ? !stored.Fit(value) : stored.Exceeds(value, static_cast<vireo_uint64>(io_request.GetOffset())))
        {
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_RIGHT_DATA_TRUNCATION, NO_ROW_NUMBER, in_column + 1)));
        }
        return hasMore;
    }

    bool ETTableConstructor::MarkCell(vireo_uint16 in_column)
    {
        return GetOperand()->MarkCell(CellIndex(in_column));
    }

    bool ETTableConstructor::DoMove(const ETMoveRequest&)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        VIREO_ASSERT_MSG(0 == (GetOperand()->GetChildCount() % m_numColumns), "%s",
                         "0 == (GetOperand()->GetChildCount() % m_numColumns)");
        const vireo_uint64 rowCount = GetOperand()->GetChildCount() / m_numColumns;
        if (m_currentRow >= rowCount)
        {
            return false;
        }
        ++m_currentRow;
        return true;
    }

    vireo_uint16 ETTableConstructor::GetBookmarkSize()
    {
        return CONSTRUCTOR_BOOKMARK_SIZE;
    }

    void ETTableConstructor::GetBookmark(unsigned char* out_bookmark)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        VIREO_ASSERT_MSG(0 != m_currentRow, "%s", "m_currentRow");
        VIREO_ASSERT_MSG(out_bookmark, "%s", "out_bookmark");
        std::memcpy(out_bookmark, &m_currentRow, sizeof(m_currentRow));
    }

    bool ETTableConstructor::GotoBookmark(const unsigned char* in_bookmark)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        VIREO_ASSERT_MSG(in_bookmark, "%s", "in_bookmark");
        vireo_uint64 row = 0;
        std::memcpy(&row, in_bookmark, sizeof(row));
        vireo_uint64 cells = 0;
        if ((0 == row) || __builtin_mul_overflow(row, static_cast<vireo_uint64>(m_numColumns), &cells) ||
            (cells > GetOperand()->GetChildCount()))
        {
            return false;
        }
        m_currentRow = row;
        return true;
    }
}
}
