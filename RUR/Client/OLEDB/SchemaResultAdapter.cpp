#include "RUR/SchemaResultAdapter.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const wchar_t* const ADAPTER_FILE = L"SchemaResultAdapter";

        // The text that makes a yes/no flag true; case counts.
        const vireo_wstring OLEDB_YES(L"YES");
    }

    SchemaResultAdapter::SchemaResultAdapter()
    {
    }

    SchemaResultAdapter::~SchemaResultAdapter()
    {
    }

    vireo_uint32 SchemaResultAdapter::BulkFetch(vireo_uint32 /* in_rowsetSize */,
                                                const std::vector<IBulkProcessor*>& /* in_bulkProcessors */)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"FuncNotSupported"));
        params.push_back(vireo_wstring(ADAPTER_FILE));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }

    void SchemaResultAdapter::CloseCursor()
    {
        m_result->CloseCursor();
    }

    bool SchemaResultAdapter::GetDataNeeded(vireo_uint16 in_column)
    {
        return m_result->GetDataNeeded(in_column);
    }

    void SchemaResultAdapter::MarkCell(vireo_uint16 in_column)
    {
        m_result->MarkCell(in_column);
    }

    ResultType SchemaResultAdapter::GetResultType()
    {
        return m_result->GetResultType();
    }

    bool SchemaResultAdapter::HasRowCount()
    {
        return m_result->HasRowCount();
    }

    bool SchemaResultAdapter::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_result->GetRowCount(out_rowCount);
    }

    bool SchemaResultAdapter::IsBulkFetchSupported(std::set<vireo_uint32>& /* io_columns */)
    {
        return false;
    }

    void SchemaResultAdapter::SetCursorType(RURCursorType in_cursorType)
    {
        m_result->SetCursorType(in_cursorType);
    }

    void SchemaResultAdapter::SetFetchRowsetSize(vireo_uint32 in_rowsetSize)
    {
        m_result->SetFetchRowsetSize(in_rowsetSize);
    }

    bool SchemaResultAdapter::Move(RURDirection in_direction, vireo_int32 in_offset)
    {
        return m_result->Move(in_direction, in_offset);
    }

    AutoPtr<IColumn> SchemaResultAdapter::MakeColumn(const wchar_t* in_name, vireo_int16 in_sqlType,
                                                     bool in_isUnsigned, RURNullable in_nullable)
    {
        AutoPtr<SqlTypeMetadata> type(
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                in_sqlType, in_isUnsigned, ZUZ_BUFFER_OWNED));
        // Without a collation of its own: the process-wide default.
        AutoPtr<RURColumnMetadata> metadata(new RURColumnMetadata(SharedPtr<ICollation>()));
        metadata->m_autoUnique = false;
        metadata->m_caseSensitive = false;
        metadata->m_label = vireo_wstring(in_name);
        metadata->m_name = vireo_wstring(in_name);
        metadata->m_unnamed = false;
        metadata->m_nullable = in_nullable;
        metadata->m_searchable = RUR_PRED_NONE;
        metadata->m_updatable = RUR_READ_ONLY;
        return AutoPtr<IColumn>(new RURResultSetColumn(type, metadata));
    }

    AutoPtr<SqlData> SchemaResultAdapter::MakeCell(vireo_uint16 in_column)
    {
        const SqlTypeMetadata* type = m_result->GetSelectColumns()->GetColumn(in_column)->GetMetadata();
        VIREO_ASSERT(type);
        return SingletonWrapperT<SqlDataFactory>::GetInstance()->CreateNewSqlData(*type);
    }

    bool SchemaResultAdapter::ReadCell(vireo_uint16 in_column, SqlData& io_cell)
    {
        io_cell.SetNull(false);
        m_result->RetrieveData(in_column, io_cell, 0, RETRIEVE_ALL_DATA);
        return !io_cell.IsNull();
    }

    vireo_int64 SchemaResultAdapter::IntegerValue(SqlData& in_cell)
    {
        // Read at the holder's own width, never beyond its value.
        const void* buffer = in_cell.GetBuffer();
        switch (in_cell.GetMetadata()->GetSqlType())
        {
        case SQL_BIT:
        case SQL_TINYINT:
        {
            vireo_uint8 value = 0;
            std::memcpy(&value, buffer, sizeof(value));
            return in_cell.GetMetadata()->IsUnsigned() || (SQL_BIT == in_cell.GetMetadata()->GetSqlType())
                       ? static_cast<vireo_int64>(value)
                       : static_cast<vireo_int64>(static_cast<vireo_int8>(value));
        }
        case SQL_SMALLINT:
        {
            vireo_int16 value = 0;
            std::memcpy(&value, buffer, sizeof(value));
            return in_cell.GetMetadata()->IsUnsigned()
                       ? static_cast<vireo_int64>(static_cast<vireo_uint16>(value))
                       : static_cast<vireo_int64>(value);
        }
        case SQL_INTEGER:
        {
            vireo_int32 value = 0;
            std::memcpy(&value, buffer, sizeof(value));
            return in_cell.GetMetadata()->IsUnsigned()
                       ? static_cast<vireo_int64>(static_cast<vireo_uint32>(value))
                       : static_cast<vireo_int64>(value);
        }
        case SQL_BIGINT:
        {
            vireo_int64 value = 0;
            std::memcpy(&value, buffer, sizeof(value));
            return value;
        }
        default:
            VIREO_ASSERT_MSG(false, "Not an integer type: %d",
                             static_cast<int>(in_cell.GetMetadata()->GetSqlType()));
        }
        return 0;
    }

    bool SchemaResultAdapter::WriteValue(SqlData* io_data, const void* in_value,
                                         vireo_uint32 in_length)
    {
        VIREO_ASSERT(io_data);
        io_data->SetNull(false);
        std::memcpy(io_data->GetBuffer(), in_value, in_length);
        return false;
    }

    bool SchemaResultAdapter::WriteNull(SqlData* io_data)
    {
        VIREO_ASSERT(io_data);
        io_data->SetNull(true);
        return false;
    }

    vireo_uint8 SchemaResultAdapter::YesNoFlag(SqlData& in_cell)
    {
        return (vireo_wstring(in_cell) == OLEDB_YES) ? 1 : 0;
    }

    vireo_uint16 SchemaResultAdapter::OleDbTypeCode(vireo_int16 in_sqlType, bool in_isSigned)
    {
        return SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetDBTYPEForSQLType(
            in_sqlType, in_isSigned);
    }
}
}
