#include "ODBC/DataProcessing/SqlToCBulkConverterWrapper.h"

#include <sqlext.h>

#include "RUR/ISqlToCBulkConverterFactory.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/ISqlToCBulkConverter.h"
#include "Support/ConversionResult.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportError.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // The message key of the string truncation that is held back.
        const wchar_t* const STRING_TRUNCATION_KEY = L"StrRightTrunc";

        // The converter's own length conventions, read as 32-bit values and
        // stored sign-extended, so that they read the same on both widths.
        const SQLLEN CELL_NULL = static_cast<vireo_int32>(0x80000000u);
        const SQLLEN CELL_UNKNOWN = static_cast<vireo_int32>(0x80000005u);
    }

    SqlToCBulkConverterWrapper::DiagnosticListener::DiagnosticListener(vireo_uint16 in_columnIndex,
                                                                       vireo_uint32& in_rowNumber,
                                                                       DiagManager& in_diagMgr) :
        MultiRowsConversionListener(in_columnIndex, in_rowNumber, in_diagMgr),
        m_truncation(ConversionResult::MAKE_STRING_TRUNCATION())
    {
    }

    SqlToCBulkConverterWrapper::DiagnosticListener::~DiagnosticListener()
    {
    }

    void SqlToCBulkConverterWrapper::DiagnosticListener::Post(const ConversionResult& in_result)
    {
        const bool heldBack =
            (&in_result == m_truncation) ||
            ((CONV_STRING_TRUNCATION == in_result.GetConversionState()) && !in_result.GetSQLState().IsSet() &&
             (SUPPORT_ERROR == in_result.GetComponentId()) &&
             (in_result.GetMessageKey() == vireo_wstring(STRING_TRUNCATION_KEY)));
        if (heldBack)
        {
            m_heldBackRows.push_back(GetRowNumberSource());
            return;
        }
        MultiRowsConversionListener::Post(in_result);
    }

    void SqlToCBulkConverterWrapper::DiagnosticListener::Reset()
    {
        m_heldBackRows.clear();
        MultiRowsConversionListener::Reset();
    }

    void SqlToCBulkConverterWrapper::DiagnosticListener::DrainCachedWarnings(
        std::vector<DiagManager::CellCoordinate>& io_cells)
    {
        for (const vireo_uint32 row : m_heldBackRows)
        {
            DiagManager::CellCoordinate cell;
            cell.m_row = static_cast<vireo_signed_native>(row);
            cell.m_column = GetColumnNumber();
            io_cells.push_back(cell);
        }
        m_heldBackRows.clear();
    }

    SqlToCBulkConverterWrapper::SqlToCBulkConverterWrapper(
        vireo_uint16 in_columnIndex, const SqlTypeMetadata& in_source, const SqlCTypeMetadata& in_target,
        void* in_data, SQLLEN in_bufferLength, SQLLEN in_dataStride, SQLLEN* in_lengths, SQLLEN* in_indicators,
        SQLLEN in_lengthStride, DiagManager& in_diagMgr, TypeConversionInfo& in_typeConversionInfo,
        const RUR::ISqlToCBulkConverterFactory& in_factory) :
        m_converter(in_factory.Create(in_source, in_target, in_diagMgr)),
        m_columnIndex(in_columnIndex),
        m_data(static_cast<unsigned char*>(in_data)),
        m_bufferLength(in_bufferLength),
        m_dataStride(in_dataStride),
        m_lengths(in_lengths),
        m_indicators(in_indicators),
        m_lengthStride(in_lengthStride),
        m_rowNumber(1),
        m_rowsProcessed(0),
        m_listener(in_columnIndex, m_rowNumber, in_diagMgr),
        m_odbcConventions(false)
    {
        if (m_converter.IsNull())
        {
            std::vector<vireo_wstring> params;
            params.push_back(in_typeConversionInfo.GetNameStringForTypeMetadata(&in_source));
            params.push_back(in_typeConversionInfo.GetNameStringForTypeMetadata(&in_target));
            VIREO_THROW(InvalidTypeConversionException(SupportError(VE_ERR_DATA_CONV_ALG_NOT_SUPPORTED), params));
        }
        m_odbcConventions = m_converter->UsesODBCConventionsForOutputLengths();
    }

    SqlToCBulkConverterWrapper::~SqlToCBulkConverterWrapper()
    {
    }

    void SqlToCBulkConverterWrapper::Reset(void* in_data, SQLLEN in_bufferLength, SQLLEN in_dataStride,
                                           SQLLEN* in_lengths, SQLLEN* in_indicators, SQLLEN in_lengthStride)
    {
        m_data = static_cast<unsigned char*>(in_data);
        m_bufferLength = in_bufferLength;
        m_dataStride = in_dataStride;
        m_lengths = in_lengths;
        m_indicators = in_indicators;
        m_lengthStride = in_lengthStride;
        m_rowNumber = 1;
        m_rowsProcessed = 0;
        m_listener.Reset();
    }

    SQLLEN* SqlToCBulkConverterWrapper::At(SQLLEN* in_array, SQLLEN in_stride, vireo_uint32 in_row)
    {
        return reinterpret_cast<SQLLEN*>(reinterpret_cast<unsigned char*>(in_array) +
                                         static_cast<SQLLEN>(in_row) * in_stride);
    }

    vireo_uint32 SqlToCBulkConverterWrapper::Process(const AbstractColumnSegment& in_segment)
    {
        const vireo_uint32 rowCount = in_segment.m_rowCount;
        if (0 == rowCount)
        {
            return 0;
        }
        const vireo_uint32 firstRow = m_rowNumber;
        // The converter writes its own cells; only the mapped values reach
        // the application's arrays.
        if (m_scratchLengths.size() < rowCount)
        {
            m_scratchLengths.resize(rowCount);
        }
        unsigned char* target =
            (nullptr == m_data) ? nullptr : m_data + static_cast<SQLLEN>(m_rowsProcessed) * m_dataStride;
        const vireo_uint32 converted = m_converter->Convert(
            in_segment, target, m_bufferLength, m_dataStride, m_scratchLengths.data(),
            static_cast<SQLLEN>(sizeof(SQLLEN)), m_listener);
        VIREO_ASSERT(converted <= rowCount);
        ProcessConvertedLengths(m_scratchLengths.data(), static_cast<SQLLEN>(sizeof(SQLLEN)), firstRow, converted);
        m_rowsProcessed += converted;
        m_rowNumber = firstRow + converted;
        return converted;
    }

    bool SqlToCBulkConverterWrapper::IsNullCell(SQLLEN in_cell) const
    {
        return m_odbcConventions ? (SQL_NULL_DATA == in_cell) : (CELL_NULL == in_cell);
    }

    SQLLEN SqlToCBulkConverterWrapper::MapCell(SQLLEN in_cell) const
    {
        if (m_odbcConventions || (0 <= in_cell))
        {
            return in_cell;
        }
        if (CELL_NULL == in_cell)
        {
            return SQL_NULL_DATA;
        }
        if (CELL_UNKNOWN == in_cell)
        {
            return SQL_NO_TOTAL;
        }
        if (CELL_UNKNOWN < in_cell)
        {
            // Truncated: the total length is the magnitude.
            return -in_cell;
        }
        return 0;
    }

    void SqlToCBulkConverterWrapper::ProcessConvertedLengths(SQLLEN* in_cells, SQLLEN in_cellStride,
                                                             vireo_uint32 in_firstRow, vireo_uint32 in_count)
    {
        const bool lengthOnly = (nullptr == m_indicators);
        bool anyNull = false;
        for (vireo_uint32 index = 0; index < in_count; ++index)
        {
            SQLLEN* cell = At(in_cells, in_cellStride, index);
            const bool isNull = IsNullCell(*cell);
            anyNull = anyNull || isNull;
            *cell = isNull ? SQL_NULL_DATA : MapCell(*cell);
            const vireo_uint32 row = in_firstRow - 1 + index;
            SQLLEN* length = (nullptr == m_lengths) ? nullptr : At(m_lengths, m_lengthStride, row);
            SQLLEN* indicator = (nullptr == m_indicators) ? nullptr : At(m_indicators, m_lengthStride, row);
            if ((nullptr != length) && (length == indicator))
            {
                *length = *cell;
            }
            else if (nullptr != indicator)
            {
                *indicator = isNull ? SQL_NULL_DATA : 0;
                if (nullptr != length)
                {
                    *length = isNull ? 0 : *cell;
                }
            }
            else if ((nullptr != length) && !isNull)
            {
                *length = *cell;
            }
        }
        if (lengthOnly && anyNull)
        {
            EmitNullValueErrors(in_cells, in_cellStride, SQL_NULL_DATA, in_firstRow, in_count);
        }
    }

    void SqlToCBulkConverterWrapper::EmitNullValueErrors(SQLLEN* io_cells, SQLLEN in_cellStride,
                                                         SQLLEN in_nullMarker, vireo_uint32 in_firstRow,
                                                         vireo_uint32 in_count)
    {
        const vireo_uint32 savedRow = m_rowNumber;
        m_rowNumber = in_firstRow;
        for (vireo_uint32 index = 0; index < in_count; ++index, ++m_rowNumber)
        {
            SQLLEN* cell = At(io_cells, in_cellStride, index);
            if (in_nullMarker != *cell)
            {
                continue;
            }
            *cell = SQL_NO_TOTAL;
            if (nullptr != m_lengths)
            {
                *At(m_lengths, m_lengthStride, in_firstRow - 1 + index) = SQL_NO_TOTAL;
            }
            m_listener.Post(*ConversionResult::MAKE_INDICATOR_VAR_NOT_SUPPLIED());
        }
        m_rowNumber = savedRow;
    }
}
}
