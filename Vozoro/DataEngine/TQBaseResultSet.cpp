#include "Vozoro/TQBaseResultSet.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "RUR/BadColumnException.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURTypeUtilities.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/IWarningListener.h"
#include "Support/NumberConverter.h"
#include "Support/QuotedValue.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/Conversions/QixSqlToCConverter.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZTimestamp.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQDataEngine.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQStatement.h"
#include "Vozoro/TQTypeUtilities.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;
namespace Model = Aws::Vozoro::Model;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* BASE_RESULT_SET_CLASS = "TQBaseResultSet";
        constexpr vireo_uint64 NO_ROW_COUNT = 4294967295u;
        constexpr vireo_int16 FRACTION_PRECISION = 3;

        const TQBaseResultSet::Cell NULL_CELL(nullptr, 0);

        vireo_wstring FromUtf8(const std::string& in_text)
        {
            return vireo_wstring(in_text, ENC_UTF8);
        }

        TQBaseResultSet::Cell CellOf(const std::string& in_text)
        {
            return TQBaseResultSet::Cell(in_text.data(), static_cast<vireo_uint32>(in_text.size()));
        }

        // What an ODBC application can address: SQLNumResultCols and the
        // column numbers are SQLSMALLINT.
        constexpr std::size_t MAX_RESULT_COLUMNS = 32767;

        // A row whose cells do not match the columns: read on, values would
        // reach the application as NULL or be lost.
        [[noreturn]] void ThrowUnexpectedCellCount(std::size_t in_cells, std::size_t in_columns)
        {
            throw TQResultSetBuffer::MakeCellCountError(in_cells, in_columns);
        }

        [[noreturn]] void ThrowInvalidColumnNum(vireo_uint16 in_column)
        {
            const std::vector<vireo_wstring> params(1, NumberConverter::ConvertUInt16ToWString(in_column));
            VIREO_THROW(RUR::BadColumnException(LocalizableDiagnostic(RUR_ERROR, L"InvalidColumnNum", params), -1, -1));
        }

        // Out of the conversion's way: a value's path builds no exception.
        [[noreturn]] __attribute__((noinline, cold)) void ThrowNotABoolean(const TQBaseResultSet::Cell& in_cell)
        {
            throw ErrorException(DIAG_INVALID_CHAR_VAL_FOR_CAST, TQ_MESSAGE_COMPONENT,
                                 vireo_wstring(L"TQInvalidBooleanText"),
                                 { vireo_wstring(QuotedValue::Cut(in_cell.first, in_cell.second), ENC_UTF8) });
        }

        // "true" and "false", or 1 and 0, which a column of a client's bit
        // type holds, read as a bit cell's converter reads its text; any
        // other text is no boolean, never false.
        vireo_uint8 ReadBoolean(const TQBaseResultSet::Cell& in_cell)
        {
            vireo_uint8 value = 0;
            if (!Support::Impl::SqlTextReader<ZUZ_SQL_BIT>::Read(in_cell.first, in_cell.second, value))
            {
                ThrowNotABoolean(in_cell);
            }
            return value;
        }

        template <typename T>
        void Store(SqlData* io_data, T in_value)
        {
            *static_cast<T*>(io_data->GetBuffer()) = in_value;
        }

        template <typename T>
        void StoreInteger(SqlData* io_data, const TQBaseResultSet::Cell& in_cell)
        {
            Store(io_data, NumberConverter::Int_And_Float_Impl<T>::ConvertStringToType(in_cell.first, in_cell.second,
                                                                                         true));
        }

        template <typename T>
        void StoreFloatingPoint(SqlData* io_data, const TQBaseResultSet::Cell& in_cell)
        {
            Store(io_data,
                  NumberConverter::Float_only_Impl<T>::ConvertStringToFloatingPoint(in_cell.first, in_cell.second, true));
        }
    }

    TQBaseResultSet::TQBaseResultSet(TQStatement* in_statement, TQClient& in_client, const VozoroSettings& in_settings,
                                     ILogger* in_log, bool in_hasRowCount, bool in_skipFirstRow) :
        m_log(in_log),
        m_settings(in_settings),
        m_client(in_client),
        m_row{ nullptr, 0 },
        m_statement(in_statement),
        m_hasStartedFetch(false),
        m_hasRowCount(in_hasRowCount),
        m_skipFirstRow(in_skipFirstRow),
        m_parseAsTabDelimited(false),
        m_columns(true),
        m_isTracing(Impl::WillLogOrTr4ce(in_log, LOG_TRACE)),
        m_binaryLength(0)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BASE_RESULT_SET_CLASS, "TQBaseResultSet");
    }

    TQBaseResultSet::~TQBaseResultSet()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BASE_RESULT_SET_CLASS, "~TQBaseResultSet");
    }

    RUR::IColumns* TQBaseResultSet::GetSelectColumns()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BASE_RESULT_SET_CLASS, "GetSelectColumns");
        return &m_columns;
    }

    bool TQBaseResultSet::HasRowCount()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BASE_RESULT_SET_CLASS, "HasRowCount");
        return m_hasRowCount;
    }

    bool TQBaseResultSet::GetRowCount(vireo_uint64& out_rowCount)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BASE_RESULT_SET_CLASS, "GetRowCount");
        out_rowCount = NO_ROW_COUNT;
        return m_hasRowCount;
    }

    void TQBaseResultSet::CheckColumnList(bool in_isList, std::size_t in_count, const TQExecutionContext& in_context)
    {
        if (!in_isList)
        {
            throw TQResultSetBuffer::MakeUnreadableAnswerError("the result's first answer holds no ColumnInfo list",
                                                               in_context.m_queryExecutionId);
        }
        // A statement that returns rows describes its columns; without them
        // it would read as one that returns none. What an EXECUTE runs is
        // not known here.
        if (0 == in_count)
        {
            const TQDataEngine::StatementKind kind = TQDataEngine::Classify(in_context.m_query);
            if ((TQDataEngine::KIND_QUERY == kind) || (TQDataEngine::KIND_OTHER_WITH_ROWS == kind))
            {
                throw TQResultSetBuffer::MakeUnreadableAnswerError(
                    "the result's first answer describes no columns for a statement that returns rows",
                    in_context.m_queryExecutionId);
            }
        }
    }

    void TQBaseResultSet::InitializeColumns(const std::vector<Model::ColumnInfo>& in_columns)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BASE_RESULT_SET_CLASS, "InitializeColumns");
        m_isTracing = Impl::WillLogOrTr4ce(m_log, LOG_TRACE);
        if (MAX_RESULT_COLUMNS < in_columns.size())
        {
            // SQLNumResultCols would answer a negative count, or none at all.
            throw ErrorException(DIAG_GENERAL_ERROR, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQTooManyColumns"),
                                 { NumberConverter::ConvertUInt64ToWString(in_columns.size()),
                                   NumberConverter::ConvertUInt64ToWString(MAX_RESULT_COLUMNS) });
        }
        for (const Model::ColumnInfo& info : in_columns)
        {
            AutoPtr<RUR::IColumn> column = MakeColumn(info, m_settings);
            m_columnTypes.push_back(column->GetMetadata()->GetZUZType());
            m_columns.AddColumn(column);
        }
    }

    AutoPtr<RUR::IColumn> TQBaseResultSet::MakeColumn(const Model::ColumnInfo& in_info,
                                                      const VozoroSettings& in_settings)
    {
        SqlTypeMetadataFactory* factory = SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance();
        {
            // Described as SQLColumns describes a column of the type.
            const TQTypeUtilities::ColumnType described =
                TQTypeUtilities::DescribeColumnType(in_info.GetType(), in_info.GetPrecision(), in_info.GetScale(), in_settings);
            const vireo_int16 sqlType = described.m_sqlType;

            AutoPtr<SqlTypeMetadata> type(factory->CreateNewSqlTypeMetadata(sqlType, false, ZUZ_BUFFER_OWNED));
            if (type->IsCharacterType() || type->IsWideCharacterType())
            {
                // Character values point at the cell text instead of copying it.
                type = AutoPtr<SqlTypeMetadata>(factory->CreateNewSqlTypeMetadata(sqlType, false, ZUZ_BUFFER_ATTACHED));
            }
            type->SetTypeName(FromUtf8(described.m_typeName));
            type->SetLocalTypeName(FromUtf8(described.m_typeName));

            if (type->IsCharacterType() || type->IsWideCharacterType())
            {
                type->SetLength(static_cast<vireo_uint64>(described.m_length));
                type->SetEncoding(ENC_UTF8);
            }
            else if (type->IsBinaryType())
            {
                type->SetLength(static_cast<vireo_uint64>(described.m_length));
            }
            else if (type->IsExactNumericType())
            {
                // The service's precision or the type text's (numeric(10,2)
                // has none of the service's); with neither, the type's
                // defaults stand for the widest decimal.
                if (described.m_hasPrecision)
                {
                    type->SetPrecision(described.m_precision);
                }
                type->SetScale(described.m_scale);
            }
            else if (type->IsTimeType())
            {
                type->SetPrecision(FRACTION_PRECISION);
            }

            AutoPtr<RUR::RURColumnMetadata> metadata(new RUR::RURColumnMetadata(SharedPtr<RUR::ICollation>()));
            metadata->m_label = FromUtf8(in_info.GetLabel());
            metadata->m_name = FromUtf8(in_info.GetName());
            metadata->m_tableName = FromUtf8(in_info.GetTableName());
            metadata->m_schemaName = FromUtf8(in_info.GetSchemaName());
            metadata->m_catalogName = FromUtf8(in_info.GetCatalogName());
            metadata->m_caseSensitive = in_info.GetCaseSensitive();
            metadata->m_autoUnique = false;
            metadata->m_unnamed = false;
            // The service's nullability is not reliable for computed columns.
            metadata->m_nullable = RUR::RUR_NULLABLE;
            metadata->m_searchable = RUR::RUR_PRED_BASIC;
            metadata->m_updatable = RUR::RUR_READWRITE_UNKNOWN;

            return AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(type, metadata));
        }
    }

    void TQBaseResultSet::SetAllCellsNull()
    {
        std::fill(m_cells.begin(), m_cells.end(), NULL_CELL);
        ShowCells(m_cells.data());
    }

    void TQBaseResultSet::ResetCells(std::size_t in_count)
    {
        m_cells.assign(in_count, NULL_CELL);
        ShowCells(m_cells.data());
    }

    bool TQBaseResultSet::ParseCurrRow(const Model::Row* in_row)
    {
        m_modelCells.clear();
        for (const Model::Datum& datum : in_row->GetData())
        {
            m_modelCells.push_back(datum.VarCharValueHasBeenSet() ? CellOf(datum.GetVarCharValue()) : NULL_CELL);
        }
        return LoadPageCells(m_modelCells.data(), static_cast<vireo_uint32>(m_modelCells.size()));
    }

    bool TQBaseResultSet::LoadPageCells(const Cell* in_datums, vireo_uint32 in_count)
    {
        const size_t numColumns = m_cells.size();
        if (0 == numColumns)
        {
            return false;
        }
        if (m_parseAsTabDelimited)
        {
            return LoadTabDelimitedCells(in_datums, in_count);
        }
        if ((1 == numColumns) && (in_count > 1))
        {
            m_joinedCell.clear();
            const size_t last = in_count - 1;
            for (size_t i = 0; i < last; ++i)
            {
                if ((nullptr != in_datums[i].first) && (0 != in_datums[i].second))
                {
                    m_joinedCell.append(in_datums[i].first, in_datums[i].second);
                    m_joinedCell += ',';
                }
            }
            if (nullptr != in_datums[last].first)
            {
                m_joinedCell.append(in_datums[last].first, in_datums[last].second);
            }
            m_cells[0] = CellOf(m_joinedCell);
            ShowCells(m_cells.data());
        }
        else
        {
            if (numColumns != in_count)
            {
                // Never leave cells pointing into a page that may be gone.
                SetAllCellsNull();
                ThrowUnexpectedCellCount(in_count, numColumns);
            }
            // The page keeps them until it is replaced, which shows NULLs first.
            ShowCells(in_datums);
        }
        return true;
    }

    bool TQBaseResultSet::LoadTabDelimitedCells(const Cell* in_datums, vireo_uint32 in_count)
    {
        // A line of tab-separated fields comes as one datum; a datum more
        // would be lost.
        if (1 < in_count)
        {
            SetAllCellsNull();
            ThrowUnexpectedCellCount(in_count, 1);
        }
        if (0 == in_count)
        {
            SetAllCellsNull();
            return false;
        }
        ParseCellAsTabDelimited(in_datums[0]);
        return true;
    }

    bool TQBaseResultSet::LoadStreamCells(const std::vector<Cell>& in_row)
    {
        const size_t numColumns = m_cells.size();
        if (0 == numColumns)
        {
            return false;
        }
        if (m_parseAsTabDelimited)
        {
            return LoadTabDelimitedCells(in_row.data(), static_cast<vireo_uint32>(in_row.size()));
        }
        if ((1 == numColumns) && (in_row.size() > 1))
        {
            // Stream rows keep empty datums, unlike page rows.
            m_joinedCell.clear();
            const size_t last = in_row.size() - 1;
            for (size_t i = 0; i < last; ++i)
            {
                if (nullptr != in_row[i].first)
                {
                    m_joinedCell.append(in_row[i].first, in_row[i].second);
                    m_joinedCell += ',';
                }
            }
            if (nullptr != in_row[last].first)
            {
                m_joinedCell.append(in_row[last].first, in_row[last].second);
            }
            m_cells[0] = CellOf(m_joinedCell);
            ShowCells(m_cells.data());
        }
        else
        {
            if (numColumns != in_row.size())
            {
                SetAllCellsNull();
                ThrowUnexpectedCellCount(in_row.size(), numColumns);
            }
            ShowCells(in_row.data());
        }
        return true;
    }

    void TQBaseResultSet::ParseCellAsTabDelimited(const Cell& in_datum)
    {
        SetAllCellsNull();
        if (nullptr == in_datum.first)
        {
            return;
        }
        const char* const text = in_datum.first;
        const size_t length = in_datum.second;
        const size_t numColumns = m_cells.size();
        size_t cell = 0;
        size_t start = 0;
        for (;;)
        {
            const void* tab = std::memchr(text + start, '\t', length - start);
            const size_t end = (nullptr == tab) ? length : static_cast<size_t>(static_cast<const char*>(tab) - text);
            m_cells[cell] = Cell(text + start, static_cast<vireo_uint32>(end - start));
            ++cell;
            if ((nullptr == tab) || (cell == numColumns))
            {
                return;
            }
            start = end + 1;
        }
    }

    void TQBaseResultSet::PostUnexpectedNumColsWarning(const vireo_uint32& in_numColumnsReturned)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BASE_RESULT_SET_CLASS, "PostUnexpectedNumColsWarning");
        const unsigned long expected = static_cast<unsigned long>(m_cells.size());
        if (m_settings.m_suppressWarningDuringFetch)
        {
            WARNING_LOG(m_log, TQ_LOG_COMPONENT, BASE_RESULT_SET_CLASS, "PostUnexpectedNumColsWarning",
                        "Server returned %lu columns for the current result set block but %lu columns are expected.",
                        static_cast<unsigned long>(in_numColumnsReturned), expected);
            return;
        }
        const std::vector<vireo_wstring> params = { NumberConverter::ConvertUInt32ToWString(in_numColumnsReturned),
                                                    NumberConverter::ConvertUInt64ToWString(expected) };
        m_statement->GetWarningListener()->PostWarning(DIAG_GENERAL_WARNING, TQ_MESSAGE_COMPONENT,
                                                       vireo_wstring(L"TQUnexpectedNumResultColumns"), params, -1, -1);
    }

    bool TQBaseResultSet::RetrieveData(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                       vireo_int32 in_maxSize)
    {
        if (m_isTracing)
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BASE_RESULT_SET_CLASS, "RetrieveData");
        }
        if (in_column >= m_row.m_count)
        {
            ThrowInvalidColumnNum(in_column);
        }
        const Cell& cell = m_row.m_cells[in_column];
        if (nullptr == cell.first)
        {
            io_data->SetNull(true);
            return false;
        }
        switch (m_columnTypes[in_column])
        {
            case ZUZ_SQL_CHAR:
            case ZUZ_SQL_VARCHAR:
            case ZUZ_SQL_WCHAR:
            case ZUZ_SQL_WVARCHAR:
            {
                // The rest of the text from the offset, whatever the size
                // asked: a reader in parts reads on from where it stopped.
                const vireo_uint32 start = std::min(static_cast<vireo_uint32>(std::max(0, in_offset)), cell.second);
                io_data->AttachBuffer(reinterpret_cast<unsigned char*>(const_cast<char*>(cell.first + start)),
                                      cell.second - start);
                break;
            }
            case ZUZ_SQL_BIT: Store<vireo_uint8>(io_data, ReadBoolean(cell)); break;
            case ZUZ_SQL_BINARY:
            case ZUZ_SQL_VARBINARY:
                return RetrieveBinary(cell, io_data, in_offset, in_maxSize);
            case ZUZ_SQL_DECIMAL:
                static_cast<ZUZExactNumericType*>(io_data->GetBuffer())->Set(cell.first, cell.second, true);
                break;
            case ZUZ_SQL_STINYINT: StoreInteger<vireo_int8>(io_data, cell); break;
            case ZUZ_SQL_SSMALLINT: StoreInteger<vireo_int16>(io_data, cell); break;
            case ZUZ_SQL_SINTEGER: StoreInteger<vireo_int32>(io_data, cell); break;
            case ZUZ_SQL_SBIGINT: StoreInteger<vireo_int64>(io_data, cell); break;
            case ZUZ_SQL_REAL: StoreFloatingPoint<float>(io_data, cell); break;
            case ZUZ_SQL_FLOAT:
            case ZUZ_SQL_DOUBLE: StoreFloatingPoint<double>(io_data, cell); break;
            case ZUZ_SQL_TYPE_DATE:
                static_cast<ZUZDate*>(io_data->GetBuffer())->Set(cell.first, cell.second, true);
                break;
            case ZUZ_SQL_TYPE_TIMESTAMP:
                static_cast<ZUZTimestamp*>(io_data->GetBuffer())->Set(cell.first, cell.second, true);
                break;
            default: ThrowInvalidColumnNum(in_column);
        }
        io_data->SetNull(false);
        return false;
    }

    bool TQBaseResultSet::GetCellText(vireo_uint16 in_column, const char*& out_text, vireo_uint32& out_length)
    {
        if (in_column >= m_row.m_count)
        {
            ThrowInvalidColumnNum(in_column);
        }
        switch (m_columnTypes[in_column])
        {
            case ZUZ_SQL_DECIMAL:
            case ZUZ_SQL_STINYINT:
            case ZUZ_SQL_SSMALLINT:
            case ZUZ_SQL_SINTEGER:
            case ZUZ_SQL_SBIGINT:
            case ZUZ_SQL_REAL:
            case ZUZ_SQL_FLOAT:
            case ZUZ_SQL_DOUBLE:
            case ZUZ_SQL_TYPE_DATE:
            case ZUZ_SQL_TYPE_TIMESTAMP:
            case ZUZ_SQL_BIT:
            case ZUZ_SQL_CHAR:
            case ZUZ_SQL_VARCHAR:
            case ZUZ_SQL_WCHAR:
            case ZUZ_SQL_WVARCHAR:
                out_text = m_row.m_cells[in_column].first;
                out_length = m_row.m_cells[in_column].second;
                return true;
            default:
                return false;
        }
    }

    bool TQBaseResultSet::RetrieveBinary(const Cell& in_cell, SqlData* io_data, vireo_int32 in_offset,
                                         vireo_int32 in_maxSize)
    {
        m_hexText.assign(in_cell.first, in_cell.second);
        m_hexText.erase(std::remove(m_hexText.begin(), m_hexText.end(), ' '), m_hexText.end());
        const vireo_uint32 hexLength = static_cast<vireo_uint32>(m_hexText.size());
        // One spare byte keeps the data pointer valid for an empty cell, which
        // is empty binary, not NULL.
        m_binary.resize(hexLength / 2 + 1);
        RUR::RURTypeUtilities::HexStringToBinary(m_hexText.data(), hexLength, m_binary.data());
        m_binaryLength = hexLength / 2;
        return RUR::RURTypeUtilities::OutputVarBinaryData(m_binary.data(), m_binaryLength, io_data, in_offset,
                                                          in_maxSize);
    }

    vireo_int64 TQBaseResultSet::RetrieveData(vireo_uint16 in_column, SqlData& io_data, vireo_uint64 in_offset,
                                              vireo_int32 in_maxSize)
    {
        if (in_offset > static_cast<vireo_uint64>(std::numeric_limits<vireo_int32>::max()))
        {
            // The base refuses an offset beyond 32 bits.
            return RURSimpleResultSet::RetrieveData(in_column, io_data, in_offset, in_maxSize);
        }
        if (TQBaseResultSet::RetrieveData(in_column, &io_data, static_cast<vireo_int32>(in_offset), in_maxSize))
        {
            // Only a binary cell is handed out in parts.
            return static_cast<vireo_int64>(m_binaryLength) - static_cast<vireo_int64>(in_offset);
        }
        return io_data.IsNull() ? 0 : static_cast<vireo_int64>(io_data.GetLength());
    }

    void TQBaseResultSet::CheckRowShape(const Cell* in_datums, vireo_uint32 in_numDatums)
    {
        const vireo_uint32 numColumns = static_cast<vireo_uint32>(m_cells.size());
        m_parseAsTabDelimited = false;
        if ((1 == numColumns) && (1 < in_numDatums))
        {
            // Its datums are joined into the one cell.
            PostUnexpectedNumColsWarning(in_numDatums);
            return;
        }
        if ((in_numDatums >= numColumns) || (0 == in_numDatums))
        {
            // The row itself is checked as it loads: a count other than the
            // columns' fails it there.
            return;
        }
        // Only a line of tab-separated fields, as a DESCRIBE may answer, is
        // split; another short row would read as NULLs where values are
        // missing.
        const Cell& first = in_datums[0];
        const bool isTabLine = (1 == in_numDatums) && (nullptr != first.first) &&
                               (nullptr != std::memchr(first.first, '\t', first.second));
        if (!isTabLine || !m_settings.m_parseBadResultRowsAsTabDelimited)
        {
            ThrowUnexpectedCellCount(in_numDatums, numColumns);
        }
        PostUnexpectedNumColsWarning(in_numDatums);
        m_parseAsTabDelimited = true;
    }
}
}
