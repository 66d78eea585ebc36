#ifndef VIREO_ODBC_SQLTOCBULKCONVERTERWRAPPER_H
#define VIREO_ODBC_SQLTOCBULKCONVERTERWRAPPER_H

#include <set>
#include <vector>

#include <sql.h>

#include "ODBC/DiagManager.h"
#include "RUR/IBulkProcessor.h"
#include "Support/AutoPtr.h"
#include "Support/ISqlToCBulkConverter.h"
#include "Support/MultiRowsConversionListener.h"

namespace Vireo
{
namespace RUR
{
    class ISqlToCBulkConverterFactory;
}

namespace Support
{
    class SqlCTypeMetadata;
    class SqlTypeMetadata;
    class TypeConversionInfo;
}

namespace ODBC
{
    // The bulk processor of one bound column: converts each column segment
    // into the application's bound array with a bulk converter, turns the
    // converter's lengths into ODBC lengths and indicators, reports NULLs
    // that have nowhere to go, and collects the error, warning and truncated
    // rows for the cursor. Row numbers are 1-based within the rowset.
    class SqlToCBulkConverterWrapper : public RUR::IBulkProcessor
    {
    public:
        // Posts through the diagnostics at once, except string truncations,
        // which it holds back so that the cursor posts them in one batch.
        class DiagnosticListener : public Support::MultiRowsConversionListener
        {
        public:
            DiagnosticListener(vireo_uint16 in_columnIndex, vireo_uint32& in_rowNumber, DiagManager& in_diagMgr);

            ~DiagnosticListener() override;

            void Post(const Support::ConversionResult& in_result) override;

            void Reset() override;

            // Appends (row, column) for each held-back truncation, in order,
            // and forgets them.
            void DrainCachedWarnings(std::vector<DiagManager::CellCoordinate>& io_cells);

            // The rows whose truncation is held back; they are warning rows.
            const std::vector<vireo_uint32>& GetHeldBackRows() const { return m_heldBackRows; }

        private:
            std::vector<vireo_uint32> m_heldBackRows;
            const Support::ConversionResult* m_truncation;
        };

        // The converter comes from the factory; without one for the pair,
        // InvalidTypeConversionException naming both types. The arrays are
        // the first row's elements (bind offset applied), each may be null.
        SqlToCBulkConverterWrapper(vireo_uint16 in_columnIndex, const Support::SqlTypeMetadata& in_source,
                                   const Support::SqlCTypeMetadata& in_target, void* in_data, SQLLEN in_bufferLength,
                                   SQLLEN in_dataStride, SQLLEN* in_lengths, SQLLEN* in_indicators,
                                   SQLLEN in_lengthStride, DiagManager& in_diagMgr,
                                   Support::TypeConversionInfo& in_typeConversionInfo,
                                   const RUR::ISqlToCBulkConverterFactory& in_factory);

        ~SqlToCBulkConverterWrapper() override;

        // The buffers of the next rowset; row 1, nothing processed.
        void Reset(void* in_data, SQLLEN in_bufferLength, SQLLEN in_dataStride, SQLLEN* in_lengths,
                   SQLLEN* in_indicators, SQLLEN in_lengthStride);

        vireo_uint16 GetColumnIndex() const override { return m_columnIndex; }

        vireo_uint32 Process(const Support::AbstractColumnSegment& in_segment) override;

        // Writes the converter's length cells (stride in bytes) as ODBC
        // lengths and indicators into the bound arrays of rows in_firstRow
        // onwards.
        void ProcessConvertedLengths(SQLLEN* in_cells, SQLLEN in_cellStride, vireo_uint32 in_firstRow,
                                     vireo_uint32 in_count);

        // 22002 for each NULL cell of the rows, whose entry becomes
        // SQL_NO_TOTAL.
        void EmitNullValueErrors(SQLLEN* io_cells, SQLLEN in_cellStride, SQLLEN in_nullMarker,
                                 vireo_uint32 in_firstRow, vireo_uint32 in_count);

        DiagnosticListener& GetListener() { return m_listener; }

        vireo_uint32 GetRowsProcessed() const { return m_rowsProcessed; }

    private:
        SqlToCBulkConverterWrapper(const SqlToCBulkConverterWrapper&) = delete;
        SqlToCBulkConverterWrapper& operator=(const SqlToCBulkConverterWrapper&) = delete;

        // The cell of the converter's conventions as an ODBC length.
        SQLLEN MapCell(SQLLEN in_cell) const;

        bool IsNullCell(SQLLEN in_cell) const;

        static SQLLEN* At(SQLLEN* in_array, SQLLEN in_stride, vireo_uint32 in_row);

        Support::AutoPtr<Support::ISqlToCBulkConverter> m_converter;
        vireo_uint16 m_columnIndex;
        unsigned char* m_data;
        SQLLEN m_bufferLength;
        SQLLEN m_dataStride;
        SQLLEN* m_lengths;
        SQLLEN* m_indicators;
        SQLLEN m_lengthStride;
        vireo_uint32 m_rowNumber;
        vireo_uint32 m_rowsProcessed;
        DiagnosticListener m_listener;
        std::vector<SQLLEN> m_scratchLengths;
        bool m_odbcConventions;
    };
}
}

#endif
