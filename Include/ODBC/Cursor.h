#ifndef VIREO_ODBC_CURSOR_H
#define VIREO_ODBC_CURSOR_H

#include <memory>
#include <vector>

#include <sql.h>

#include "ODBC/DataProcessing/FixedWidthCellConverter.h"
#include "ODBC/DataProcessing/OutputDataMultipartConverter.h"
#include "ODBC/DiagManager.h"
#include "Support/AutoPtr.h"
#include "Support/SqlCData.h"
#include "smalltools.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
    class IResult;
    class IStatement;
    class ODBCSemantics;
}

namespace Support
{
    class ILogger;
    class SqlCDataPool;
    class SqlTypeMetadata;
    class TypeConversionInfo;
}

namespace ODBC
{
    class AppDescriptor;
    class AppDescriptorRecord;
    class Statement;

    // The statement's cursor over one RUR result, without the scrolling
    // model: the column facts, the validation of the bound columns before a
    // fetch, one output converter per bound column, the conversion of one row
    // into the bound buffers and SQLGetData in parts. Used under the
    // statement's lock only.
    //
    // Converters are cached per column and rebuilt only when the ARD, its
    // change count or the column's record change count moved, so a fetch with
    // unchanged bindings builds nothing.
    class Cursor
    {
    public:
        enum Location
        {
            BEFORE_RESULT_SET = 0,
            IN_RESULT_SET = 1,
            AFTER_RESULT_SET = 2
        };

        // Neither the result nor the diagnostics are owned; both must not
        // be null. The RUR statement is the statement's own; the semantics
        // (null: no hooks) are the driver's.
        Cursor(Statement& in_statement, RUR::IResult* in_result, DiagManager* in_diagMgr, bool in_useBookmarks,
               bool in_restrictedGetData, RUR::ODBCSemantics* in_semantics);

        // Closes the result's cursor; a failure there becomes a diagnostic.
        virtual ~Cursor();

        // The first row of the current rowset (1-based).
        virtual vireo_uint64 GetCurrentRow() = 0;

        // A new rowset; the SQLGetData state of the previous row ends.
        SQLRETURN FetchRowset(SQLSMALLINT in_orientation, SQLLEN in_offset, SQLULEN in_rowsetSize,
                              AppDescriptor& in_ard, SQLUSMALLINT* out_rowStatus, SQLULEN* out_rowsFetched);

        // Validates the bindings for the coming fetch; true when any changed.
        bool CheckBoundColumns(AppDescriptor& in_ard);

        // (Re)creates the converters of the bound columns that changed.
        void CreateConverters();

        // Converts the current RUR row into row in_rowInRowset (1-based) of
        // the bound buffers; SQL_ROW_SUCCESS, SQL_ROW_SUCCESS_WITH_INFO or
        // SQL_ROW_ERROR.
        SQLUSMALLINT FetchRow(SQLULEN in_rowInRowset);

        // SQLGetData.
        SQLRETURN GetData(AppDescriptor& in_ard, SQLUSMALLINT in_column, SQLSMALLINT in_cType,
                          SQLPOINTER out_targetValue, SQLLEN in_bufferLength, SQLLEN* out_strLenOrInd);

        // 07006 "DataConvNotSupported" when the SQL type cannot go to the C
        // type.
        void CheckForIllegalConversion(SQLSMALLINT in_sqlType, SQLSMALLINT in_cType, SQLUSMALLINT in_column);

        // Throws when SQLGetData may not read the column now.
        virtual void CheckForGetDataErrors(SQLUSMALLINT in_column);

        vireo_uint16 GetColumnCount() const { return m_columnCount; }

        Location GetLocation() const { return m_location; }

    protected:
        virtual SQLRETURN DoFetchRowset(SQLSMALLINT in_orientation, SQLLEN in_offset, SQLULEN in_rowsetSize,
                                        AppDescriptor& in_ard, SQLUSMALLINT* out_rowStatus,
                                        SQLULEN* out_rowsFetched) = 0;

        virtual void OnTruncation(SQLULEN in_row, SQLUSMALLINT in_column) = 0;

        virtual void FlushTruncationWarnings() = 0;

        struct ColumnInfo
        {
            const Support::SqlTypeMetadata* m_metadata;
            SQLSMALLINT m_sqlType;
            bool m_isCharacterOrBinary;
        };

        // The bound-column state of one column.
        struct RecordCache
        {
            AppDescriptorRecord* m_record = nullptr;
            Support::SqlCData* m_target = nullptr;
            bool m_recordVersionKnown = false;
            vireo_uint64 m_recordVersion = 0;
            bool m_bindingChanged = false;
            Support::AutoPtr<OutputDataMultipartConverter> m_multipartConverter;
            std::unique_ptr<FixedWidthCellConverter> m_fixedWidthConverter;
        };

        // The SQLGetData state of one column.
        struct GetDataCache
        {
            bool m_cTypeValid = false;
            SQLSMALLINT m_cType = 0;
            Support::AutoPtr<Support::SqlCData> m_target;
            Support::AutoPtr<OutputDataMultipartConverter> m_multipartConverter;
            std::unique_ptr<FixedWidthCellConverter> m_fixedWidthConverter;
            bool m_recordVersionKnown = false;
            vireo_uint64 m_recordVersion = 0;
            // The C type was taken from an ARD record.
            bool m_fromRecord = false;
        };

        // The record bound for the column, or null.
        static AppDescriptorRecord* FindRecord(AppDescriptor& in_ard, SQLUSMALLINT in_column);

        // The column's default C type code (character and binary columns).
        SQLSMALLINT GetDefaultCType(SQLUSMALLINT in_column) const;

        // Where the record's length and indicator are for the row it is
        // positioned on.
        static SQLLEN* AtRowOffset(SQLLEN* in_pointer, const AppDescriptorRecord& in_record);

        // The row the bound buffers are positioned on: bind type and offset
        // of the coming fetch.
        void SetRowBinding(SQLINTEGER in_bindType, SQLLEN in_bindOffset)
        {
            m_bindType = in_bindType;
            m_bindOffset = in_bindOffset;
        }

        RUR::IConnection& GetRURConnection() const { return *m_connection; }

        // No column is readable with SQLGetData until the next validation,
        // which the next fetch then runs even when nothing changed.
        void ForbidGetData()
        {
            m_getDataAllowed.clear();
            m_boundColumnsValidatedForFetch = false;
        }

        Statement& m_statement;
        RUR::IResult* m_result;
        DiagManager* m_diagMgr;
        vireo_uint16 m_columnCount;
        std::vector<ColumnInfo> m_columnInfo;
        vireo_uint16 m_highestBoundRecord;
        std::vector<RecordCache> m_recordCaches;
        std::vector<GetDataCache> m_getDataCaches;
        Location m_location;
        bool m_useBookmarks;
        bool m_restrictedGetData;
        RUR::IConnection* m_connection;
        Support::TypeConversionInfo* m_typeConversionInfo;
        Support::SqlCDataPool* m_sqlCDataPool;
        bool m_hasArdId;
        UUID m_ardId;
        std::vector<unsigned char> m_getDataAllowed;
        vireo_uint64 m_ardVersion;
        SQLUSMALLINT m_lastGetDataColumn;
        bool m_lastGetDataSucceeded;
        bool m_getDataInProgress;
        bool m_boundColumnsValidatedForFetch;
        bool m_needToUpdateConvertersForBoundColumns;
        // Truncation cells waiting to be posted by the derived cursor.
        static const vireo_uint32 TRUNCATED_CELL_CAPACITY = 100;
        DiagManager::CellCoordinate m_truncatedCells[TRUNCATED_CELL_CAPACITY];
        RUR::IStatement* m_rurStatement;
        RUR::ODBCSemantics* m_semantics;
        Support::ILogger* m_log;
        SQLINTEGER m_bindType;
        SQLLEN m_bindOffset;

    private:
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;

        // Step 2 of GetData: the cached target for the column, typed.
        Support::SqlCData& PrepareGetDataTarget(AppDescriptor& in_ard, SQLUSMALLINT in_column,
                                                SQLSMALLINT in_cType, bool& out_targetChanged);

        // Forgets the bound-column state after a change of ARD.
        void OnArdReplaced(AppDescriptor& in_ard, SQLUSMALLINT in_keptColumn);

        // Points a multipart converter's strategy at the target.
        void RefreshStrategy(OutputDataMultipartConverter& io_converter, SQLSMALLINT in_cType,
                             Support::SqlCData& in_target, SQLUSMALLINT in_column);

        // Runs the strategy with counting switched off.
        OutputConversionOutcome ConvertPartWithoutCounting(OutputDataMultipartConverter& io_converter,
                                                           SQLLEN* in_strLenOrInd);

        // Posts the outcome of one SQLGetData conversion.
        SQLRETURN FinishGetData(OutputConversionOutcome in_outcome, SQLUSMALLINT in_column);
    };
}
}

#endif
