#include "ODBC/Cursor.h"

#include <algorithm>
#include <limits>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/Connection.h"
#include "ODBC/DataWarningOrError.h"
#include "ODBC/Statement.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "RUR/ODBCSemantics.h"
#include "Support/ConditionalCriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SqlCDataPool.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // The ODBC codes of the C types, in ZUZ order.
        const SQLSMALLINT C_TYPE_CODES[] = {
            SQL_C_CHAR, SQL_C_BIT, SQL_C_WCHAR, SQL_C_BINARY, SQL_C_NUMERIC, SQL_C_STINYINT, SQL_C_UTINYINT,
            SQL_C_TINYINT, SQL_C_SBIGINT, SQL_C_UBIGINT, SQL_C_SSHORT, SQL_C_USHORT, SQL_C_SHORT, SQL_C_SLONG,
            SQL_C_ULONG, SQL_C_LONG, SQL_C_FLOAT, SQL_C_DOUBLE, SQL_C_TYPE_DATE, SQL_C_TYPE_TIME,
            SQL_C_TYPE_TIMESTAMP, SQL_C_INTERVAL_DAY, SQL_C_INTERVAL_DAY_TO_HOUR, SQL_C_INTERVAL_DAY_TO_MINUTE,
            SQL_C_INTERVAL_DAY_TO_SECOND, SQL_C_INTERVAL_HOUR, SQL_C_INTERVAL_HOUR_TO_MINUTE,
            SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE, SQL_C_INTERVAL_MINUTE_TO_SECOND,
            SQL_C_INTERVAL_MONTH, SQL_C_INTERVAL_SECOND, SQL_C_INTERVAL_YEAR, SQL_C_INTERVAL_YEAR_TO_MONTH,
            SQL_C_GUID
        };

        bool IsCharacterBinaryOrDefault(SQLSMALLINT in_cType)
        {
            return (SQL_C_CHAR == in_cType) || (SQL_C_WCHAR == in_cType) || (SQL_C_BINARY == in_cType) ||
                   (SQL_C_DEFAULT == in_cType);
        }

        // The column's last read asked for this explicit C type: its target
        // serves again as it is.
        template <class GetDataCacheT>
        bool IsTargetReusable(const GetDataCacheT& in_cache, SQLSMALLINT in_cType)
        {
            return (SQL_ARD_TYPE != in_cType) && (SQL_C_DEFAULT != in_cType) && !in_cache.m_target.IsNull() &&
                   in_cache.m_cTypeValid && (in_cache.m_cType == in_cType) && !in_cache.m_fromRecord;
        }

        [[noreturn]] void ThrowColumnError(DiagState in_state, const wchar_t* in_key, SQLUSMALLINT in_column)
        {
            VIREO_THROW(ErrorException(in_state, ODBC_ERROR, vireo_wstring(in_key), -1,
                                       static_cast<vireo_int32>(in_column)));
        }
    }

    const vireo_uint32 Cursor::TRUNCATED_CELL_CAPACITY;

    Cursor::Cursor(Statement& in_statement, RUR::IResult* in_result, DiagManager* in_diagMgr, bool in_useBookmarks,
                   bool in_restrictedGetData, RUR::ODBCSemantics* in_semantics) :
        m_statement(in_statement),
        m_result(in_result),
        m_diagMgr(in_diagMgr),
        m_columnCount(0),
        m_highestBoundRecord(0),
        m_location(BEFORE_RESULT_SET),
        m_useBookmarks(in_useBookmarks),
        m_restrictedGetData(in_restrictedGetData),
        m_connection(nullptr),
        m_typeConversionInfo(nullptr),
        m_sqlCDataPool(nullptr),
        m_hasArdId(false),
        m_ardId(),
        m_ardVersion(0),
        m_lastGetDataColumn(0),
        m_lastGetDataSucceeded(true),
        m_getDataInProgress(false),
        m_boundColumnsValidatedForFetch(false),
        m_needToUpdateConvertersForBoundColumns(true),
        m_truncatedCells(),
        m_rurStatement(in_statement.GetRURStatement()),
        m_semantics(in_semantics),
        m_log(in_statement.GetLog()),
        m_bindType(SQL_BIND_BY_COLUMN),
        m_bindOffset(0)
    {
        VIREO_ASSERT_MSG(nullptr != in_result, "%s", "in_result");
        VIREO_ASSERT_MSG(nullptr != m_diagMgr, "%s", "m_diagMgr");
        RUR::IColumns* columns = m_result->GetSelectColumns();
        m_columnCount = (nullptr == columns) ? 0 : columns->GetColumnCount();
        m_columnInfo.reserve(m_columnCount);
        for (vireo_uint16 index = 0; index < m_columnCount; ++index)
        {
            const SqlTypeMetadata* metadata = columns->GetColumn(index)->GetMetadata();
            ColumnInfo info;
            info.m_metadata = metadata;
            info.m_sqlType = metadata->GetSqlType();
            info.m_isCharacterOrBinary =
                metadata->IsBinaryType() || metadata->IsCharacterType() || metadata->IsWideCharacterType();
            m_columnInfo.push_back(info);
        }
        m_recordCaches.resize(static_cast<size_t>(m_columnCount) + 1);
        m_getDataCaches.resize(m_columnCount);
        m_connection = in_statement.GetParentConnection()->GetRURConnection();
        m_typeConversionInfo = m_connection->GetTypeConversionInfo();
        m_sqlCDataPool = m_connection->GetSqlCDataPool();
        if (0 == m_columnCount)
        {
            WARNING_LOG(m_log, "Vireo::ODBC", "Cursor", "Cursor",
                        "Treating the result set as a row count because no columns have been returned.");
        }
    }

    Cursor::~Cursor()
    {
        try
        {
            m_result->CloseCursor();
        }
        catch (const ErrorException& e)
        {
            try
            {
                if (e.HasCustomState())
                {
                    m_diagMgr->PostWarning(e, e.GetCustomState());
                }
                else
                {
                    m_diagMgr->PostWarning(e, e.GetStateKey());
                }
            }
            catch (...)
            {
                Impl::TraceCurrentException("~Cursor", __FILE__, __LINE__);
            }
        }
        catch (...)
        {
            try
            {
                ERROR_LOG(m_log, "Vireo::ODBC", "Cursor", "~Cursor", "Closing the cursor failed: %s",
                          ErrorException::GetCurrentExceptionMessage().GetAsUTF8().c_str());
                m_diagMgr->PostError(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"GenErr"), -1, -1);
            }
            catch (...)
            {
                Impl::TraceCurrentException("~Cursor", __FILE__, __LINE__);
            }
        }
        for (GetDataCache& cache : m_getDataCaches)
        {
            cache.m_multipartConverter.Reset(nullptr);
            cache.m_fixedWidthConverter.reset();
            m_sqlCDataPool->Release(cache.m_target);
        }
    }

    SQLRETURN Cursor::FetchRowset(SQLSMALLINT in_orientation, SQLLEN in_offset, SQLULEN in_rowsetSize,
                                  AppDescriptor& in_ard, SQLUSMALLINT* out_rowStatus, SQLULEN* out_rowsFetched)
    {
        const SQLRETURN returnCode =
            DoFetchRowset(in_orientation, in_offset, in_rowsetSize, in_ard, out_rowStatus, out_rowsFetched);
        m_getDataInProgress = false;
        m_lastGetDataColumn = 0;
        return returnCode;
    }

    AppDescriptorRecord* Cursor::FindRecord(AppDescriptor& in_ard, SQLUSMALLINT in_column)
    {
        return in_ard.DynamicHasRecord(in_column) ? in_ard.FindOrCreateRecord(in_column) : nullptr;
    }

    SQLSMALLINT Cursor::GetDefaultCType(SQLUSMALLINT in_column) const
    {
        const ZUZType cType = m_typeConversionInfo->GetCDefaultType(m_columnInfo[in_column - 1].m_metadata->GetZUZType());
        VIREO_ASSERT(static_cast<size_t>(cType) < sizeof(C_TYPE_CODES) / sizeof(C_TYPE_CODES[0]));
        return C_TYPE_CODES[cType];
    }

    SQLLEN* Cursor::AtRowOffset(SQLLEN* in_pointer, const AppDescriptorRecord& in_record)
    {
        if (nullptr == in_pointer)
        {
            return nullptr;
        }
        return reinterpret_cast<SQLLEN*>(reinterpret_cast<unsigned char*>(in_pointer) +
                                         in_record.GetLengthOrIndicatorOffset());
    }

    bool Cursor::CheckBoundColumns(AppDescriptor& in_ard)
    {
        const bool sameArd = m_hasArdId && (m_ardId == in_ard.GetIdentity());
        if (sameArd && m_boundColumnsValidatedForFetch && (in_ard.GetChangeCount() == m_ardVersion))
        {
            return false;
        }
        m_boundColumnsValidatedForFetch = false;
        vireo_uint16 highestBound = 0;
        bool changed = false;
        for (vireo_uint16 column = 1; column <= m_columnCount; ++column)
        {
            RecordCache& cache = m_recordCaches[column];
            if (!sameArd)
            {
                const bool hadRecord = (nullptr != cache.m_record);
                cache.m_record = nullptr;
                cache.m_target = nullptr;
                cache.m_recordVersionKnown = false;
                cache.m_bindingChanged = hadRecord;
            }
            AppDescriptorRecord* record = FindRecord(in_ard, column);
            const bool bound = (nullptr != record) && (nullptr != record->GetSqlCData().GetBuffer());
            if (!bound)
            {
                if (nullptr != cache.m_record)
                {
                    cache.m_record = nullptr;
                    cache.m_target = nullptr;
                    cache.m_recordVersionKnown = false;
                    cache.m_bindingChanged = true;
                }
                if (cache.m_bindingChanged)
                {
                    changed = true;
                    m_needToUpdateConvertersForBoundColumns = true;
                }
            }
            else
            {
                const vireo_uint64 recordVersion = in_ard.GetRecordChangeCount(column);
                if ((cache.m_record == record) && cache.m_recordVersionKnown && (cache.m_recordVersion == recordVersion))
                {
                    if (cache.m_bindingChanged)
                    {
                        changed = true;
                    }
                }
                else
                {
                    CheckForIllegalConversion(m_columnInfo[column - 1].m_sqlType, record->GetConciseType(), column);
                    cache.m_record = record;
                    cache.m_target = &record->GetSqlCData();
                    cache.m_recordVersionKnown = true;
                    cache.m_recordVersion = recordVersion;
                    cache.m_bindingChanged = true;
                    changed = true;
                    m_needToUpdateConvertersForBoundColumns = true;
                }
                highestBound = column;
            }
            if (!m_restrictedGetData)
            {
                m_result->SetDataNeeded(static_cast<vireo_uint16>(column - 1), true);
            }
        }
        m_highestBoundRecord = highestBound;
        const size_t oldSize = m_getDataAllowed.size();
        if (m_restrictedGetData)
        {
            m_getDataAllowed.resize(static_cast<size_t>(m_columnCount) + 1, 0);
            std::fill(m_getDataAllowed.begin(), m_getDataAllowed.end(), 0);
            m_getDataAllowed[0] = (m_useBookmarks && (0 == highestBound)) ? 1 : 0;
            for (vireo_uint16 column = static_cast<vireo_uint16>(highestBound + 1); column <= m_columnCount; ++column)
            {
                m_getDataAllowed[column] = 1;
            }
            for (vireo_uint16 column = 1; column <= m_columnCount; ++column)
            {
                m_result->SetDataNeeded(static_cast<vireo_uint16>(column - 1),
                                        (0 != m_getDataAllowed[column]) || (nullptr != m_recordCaches[column].m_record));
            }
        }
        else
        {
            m_getDataAllowed.resize(static_cast<size_t>(m_columnCount) + 1, 1);
            (void)oldSize;
            m_getDataAllowed[0] = m_useBookmarks ? m_getDataAllowed[0] : 0;
        }
        if (!sameArd)
        {
            m_ardId = in_ard.GetIdentity();
            m_hasArdId = true;
            for (GetDataCache& cache : m_getDataCaches)
            {
                cache.m_cTypeValid = false;
                cache.m_recordVersionKnown = false;
            }
        }
        m_ardVersion = in_ard.GetChangeCount();
        m_boundColumnsValidatedForFetch = true;
        return changed;
    }

    void Cursor::RefreshStrategy(OutputDataMultipartConverter& io_converter, SQLSMALLINT in_cType, SqlCData& in_target,
                                 SQLUSMALLINT in_column)
    {
        const SQLSMALLINT cType = (SQL_C_DEFAULT == in_cType) ? GetDefaultCType(in_column) : in_cType;
        if ((nullptr == io_converter.GetStrategy()) || (io_converter.GetStrategy()->GetCType() != cType))
        {
            io_converter.InitializeStrategy(cType);
        }
        io_converter.GetStrategy()->SetTarget(&in_target);
    }

    void Cursor::CreateConverters()
    {
        VIREO_ASSERT(m_boundColumnsValidatedForFetch);
        VIREO_ASSERT(m_needToUpdateConvertersForBoundColumns);
        for (vireo_uint16 column = 1; column <= m_columnCount; ++column)
        {
            RecordCache& cache = m_recordCaches[column];
            if (nullptr == cache.m_target)
            {
                cache.m_multipartConverter.Reset(nullptr);
                cache.m_fixedWidthConverter.reset();
                cache.m_bindingChanged = false;
                continue;
            }
            const SQLSMALLINT cType = cache.m_target->GetMetadata()->GetCType();
            if (m_columnInfo[column - 1].m_isCharacterOrBinary && IsCharacterBinaryOrDefault(cType))
            {
                if (cache.m_multipartConverter.IsNull())
                {
                    cache.m_multipartConverter = OutputDataMultipartConverter::MakeNewResultSetMultipartConverter(
                        *m_connection, m_diagMgr, column, m_result, true, m_semantics);
                    cache.m_fixedWidthConverter.reset();
                    RefreshStrategy(*cache.m_multipartConverter, cType, *cache.m_target, column);
                }
                else if (cache.m_bindingChanged)
                {
                    RefreshStrategy(*cache.m_multipartConverter, cType, *cache.m_target, column);
                }
            }
            else
            {
                const bool built = (nullptr != cache.m_fixedWidthConverter);
                if (!built)
                {
                    cache.m_multipartConverter.Reset(nullptr);
                    cache.m_fixedWidthConverter.reset(new FixedWidthCellConverter(
                        *m_connection, m_result, m_diagMgr, static_cast<vireo_uint16>(column - 1)));
                }
                if (!built || cache.m_bindingChanged)
                {
                    cache.m_fixedWidthConverter->SetTarget(cache.m_target);
                }
            }
            cache.m_bindingChanged = false;
        }
        m_needToUpdateConvertersForBoundColumns = false;
    }

    SQLUSMALLINT Cursor::FetchRow(SQLULEN in_rowInRowset)
    {
        VIREO_ASSERT(in_rowInRowset <= static_cast<SQLULEN>(std::numeric_limits<SQLLEN>::max()));
        VIREO_ASSERT(m_highestBoundRecord <= m_columnCount);
        const vireo_int32 row = static_cast<vireo_int32>(in_rowInRowset);
        bool failed = false;
        bool truncated = false;
        bool warned = false;
        for (vireo_uint16 column = 1; column <= m_highestBoundRecord; ++column)
        {
            RecordCache& cache = m_recordCaches[column];
            if (nullptr == cache.m_record)
            {
                continue;
            }
            AppDescriptorRecord& record = *cache.m_record;
            try
            {
                // The rowset's fetch placed every bound record on its first
                // row with this binding.
                record.PositionOnRowOfRowset(in_rowInRowset);
                SQLLEN* lengthPtr = AtRowOffset(record.GetOctetLengthPtr(), record);
                SQLLEN* indicatorPtr = AtRowOffset(record.GetIndicatorPtr(), record);
                OutputConversionOutcome outcome = OUTPUT_DONE;
                if (!cache.m_multipartConverter.IsNull())
                {
                    OutputDataMultipartConverter& converter = *cache.m_multipartConverter;
                    converter.ResetForNewValue();
                    converter.SetRow(static_cast<vireo_uint32>(in_rowInRowset));
                    outcome = converter.GetStrategy()->Convert(lengthPtr, indicatorPtr);
                }
                else
                {
                    outcome = cache.m_fixedWidthConverter->ConvertFixedWidthType(lengthPtr, indicatorPtr, row);
                }
                switch (outcome)
                {
                    case OUTPUT_DONE:
                        break;
                    case OUTPUT_WARNED:
                        warned = true;
                        break;
                    case OUTPUT_NULL_WITHOUT_INDICATOR:
                        m_diagMgr->PostDataWarningOrError(DataWarningOrError(
                            true, DIAG_INDICATOR_VAR_NOT_SUPPLIED, vireo_wstring(L"NullIndPtrNotSupplied"), row, column));
                        failed = true;
                        break;
                    case OUTPUT_TRUNCATED:
                        OnTruncation(in_rowInRowset, column);
                        truncated = true;
                        break;
                    default:
                        VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(outcome));
                }
            }
            catch (...)
            {
                ErrorException error = ErrorException::GetCurrentExceptionAsErrorException(0);
                error.SetColumnNumber(column, true);
                error.SetRowNumber(row, true);
                m_diagMgr->PostError(error);
                failed = true;
            }
        }
        if (failed)
        {
            return SQL_ROW_ERROR;
        }
        return (truncated || warned) ? SQL_ROW_SUCCESS_WITH_INFO : SQL_ROW_SUCCESS;
    }

    void Cursor::CheckForGetDataErrors(SQLUSMALLINT in_column)
    {
        if (0 == in_column)
        {
            VIREO_ASSERT_MSG(!m_useBookmarks, "%s",
                             "We don't support bookmarks yet. It should be impossible to enable the related "
                             "statement property");
            VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR,
                                       vireo_wstring(L"BookmarkColumnNotSupported")));
        }
        if ((in_column > m_columnCount) || (m_getDataAllowed.size() <= in_column) || (0 == m_getDataAllowed[in_column]))
        {
            ThrowColumnError(DIAG_INVALID_DSCPTR_INDEX, L"InvalidColNumInResultSet", in_column);
        }
        if (m_restrictedGetData && (in_column < m_lastGetDataColumn))
        {
            m_lastGetDataSucceeded = false;
            ThrowColumnError(DIAG_INVALID_DSCPTR_INDEX, L"NotAllowedToGetSpecifiedColumn", in_column);
        }
        if (IN_RESULT_SET != m_location)
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_CURSOR_STATE, ODBC_ERROR, vireo_wstring(L"InvalidCursorPos")));
        }
    }

    void Cursor::CheckForIllegalConversion(SQLSMALLINT in_sqlType, SQLSMALLINT in_cType, SQLUSMALLINT in_column)
    {
        if (SQL_C_DEFAULT == in_cType)
        {
            return;
        }
        if (!m_typeConversionInfo->CanConvertSqlToC(in_sqlType, in_cType))
        {
            ThrowColumnError(DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, L"DataConvNotSupported", in_column);
        }
    }

    void Cursor::OnArdReplaced(AppDescriptor& in_ard, SQLUSMALLINT in_keptColumn)
    {
        for (size_t index = 0; index < m_getDataCaches.size(); ++index)
        {
            if (index + 1 != in_keptColumn)
            {
                m_getDataCaches[index].m_cTypeValid = false;
                m_getDataCaches[index].m_recordVersionKnown = false;
            }
        }
        for (RecordCache& cache : m_recordCaches)
        {
            cache.m_record = nullptr;
            cache.m_target = nullptr;
            cache.m_recordVersionKnown = false;
            cache.m_bindingChanged = false;
        }
        m_ardId = in_ard.GetIdentity();
        m_hasArdId = true;
        m_ardVersion = in_ard.GetChangeCount();
        m_boundColumnsValidatedForFetch = false;
    }

    SqlCData& Cursor::PrepareGetDataTarget(AppDescriptor& in_ard, SQLUSMALLINT in_column, SQLSMALLINT in_cType,
                                           bool& out_targetChanged)
    {
        GetDataCache& cache = m_getDataCaches[in_column - 1];
        out_targetChanged = false;
        if ((SQL_ARD_TYPE != in_cType) && (SQL_C_DEFAULT != in_cType))
        {
            if (IsTargetReusable(cache, in_cType))
            {
                return *cache.m_target;
            }
            if (cache.m_target.IsNull())
            {
                cache.m_target = m_sqlCDataPool->Get(in_cType);
            }
            else
            {
                cache.m_target->SetSqlCType(in_cType);
            }
            cache.m_cType = in_cType;
            cache.m_cTypeValid = true;
            cache.m_fromRecord = false;
            cache.m_recordVersionKnown = false;
            out_targetChanged = true;
            return *cache.m_target;
        }

        ConditionalCriticalSectionLock lock(in_ard.GetCriticalSection(), in_ard.IsExplicit());
        AppDescriptorRecord* record = FindRecord(in_ard, in_column);
        if ((nullptr == record) && (SQL_ARD_TYPE == in_cType))
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR, vireo_wstring(L"InvalidDescIndex")));
        }
        SQLSMALLINT cType = (nullptr != record) && (SQL_ARD_TYPE == in_cType) ? record->GetConciseType()
                                                                               : static_cast<SQLSMALLINT>(SQL_C_DEFAULT);
        if (SQL_C_DEFAULT == cType)
        {
            // The column's own default keeps the fixed capacity of its C type.
            cType = GetDefaultCType(in_column);
        }
        const bool sameArd = m_hasArdId && (m_ardId == in_ard.GetIdentity());
        if (cache.m_target.IsNull())
        {
            cache.m_target = m_sqlCDataPool->Get(cType);
            out_targetChanged = true;
        }
        else if (!cache.m_cTypeValid || (cache.m_cType != cType) || !cache.m_fromRecord)
        {
            cache.m_target->SetSqlCType(cType);
            cache.m_recordVersionKnown = false;
            out_targetChanged = true;
        }
        if (nullptr != record)
        {
            const vireo_uint64 version = in_ard.GetRecordChangeCount(in_column);
            if (!sameArd || !cache.m_recordVersionKnown || (cache.m_recordVersion != version))
            {
                const SqlCTypeMetadata& source = *record->GetSqlCData().GetMetadata();
                SqlCTypeMetadata& target = *cache.m_target->GetMetadata();
                target.SetLength(source.GetLength());
                target.SetIntervalPrecision(source.GetIntervalPrecision());
                target.SetPrecision(source.GetPrecision());
                target.SetScale(source.GetScale());
                cache.m_recordVersion = version;
                cache.m_recordVersionKnown = true;
                out_targetChanged = true;
            }
        }
        else if (cache.m_recordVersionKnown)
        {
            cache.m_target->SetSqlCType(cType);
            cache.m_recordVersionKnown = false;
            out_targetChanged = true;
        }
        cache.m_cType = cType;
        cache.m_cTypeValid = true;
        cache.m_fromRecord = true;
        if (!sameArd)
        {
            OnArdReplaced(in_ard, in_column);
        }
        else if (in_ard.GetChangeCount() != m_ardVersion)
        {
            m_ardVersion = in_ard.GetChangeCount();
            m_boundColumnsValidatedForFetch = false;
        }
        return *cache.m_target;
    }

    OutputConversionOutcome Cursor::ConvertPartWithoutCounting(OutputDataMultipartConverter& io_converter,
                                                               SQLLEN* in_strLenOrInd)
    {
        OutputDataMultipartStrategy& strategy = *io_converter.GetStrategy();
        const bool computeLength = strategy.GetComputeLength();
        strategy.SetComputeLength(false);
        try
        {
            const OutputConversionOutcome outcome = strategy.Convert(in_strLenOrInd, in_strLenOrInd);
            strategy.SetComputeLength(computeLength);
            return outcome;
        }
        catch (...)
        {
            strategy.SetComputeLength(computeLength);
            throw;
        }
    }

    SQLRETURN Cursor::FinishGetData(OutputConversionOutcome in_outcome, SQLUSMALLINT in_column)
    {
        switch (in_outcome)
        {
            case OUTPUT_DONE:
                return SQL_SUCCESS;
            case OUTPUT_WARNED:
                return SQL_SUCCESS_WITH_INFO;
            case OUTPUT_NULL_WITHOUT_INDICATOR:
                m_diagMgr->PostDataWarningOrError(DataWarningOrError(
                    true, DIAG_INDICATOR_VAR_NOT_SUPPLIED, vireo_wstring(L"NullIndPtrNotSupplied"), 1, in_column));
                return SQL_ERROR;
            case OUTPUT_TRUNCATED:
            {
                DiagManager::CellCoordinate cell;
                cell.m_row = 1;
                cell.m_column = in_column;
                m_diagMgr->PostTruncationWarnings(&cell, 1);
                return SQL_SUCCESS_WITH_INFO;
            }
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(in_outcome));
                return SQL_ERROR;
        }
    }

    SQLRETURN Cursor::GetData(AppDescriptor& in_ard, SQLUSMALLINT in_column, SQLSMALLINT in_cType,
                              SQLPOINTER out_targetValue, SQLLEN in_bufferLength, SQLLEN* out_strLenOrInd)
    {
        CheckForGetDataErrors(in_column);
        GetDataCache& cache = m_getDataCaches[in_column - 1];
        const ColumnInfo& info = m_columnInfo[in_column - 1];
        bool targetChanged = false;
        // A column read again with the C type of its last read, the common
        // case of a loop over rows, keeps its target without the full check.
        SqlCData& target = IsTargetReusable(cache, in_cType)
                               ? *cache.m_target
                               : PrepareGetDataTarget(in_ard, in_column, in_cType, targetChanged);
        const SQLSMALLINT cType = target.GetMetadata()->GetCType();
        const vireo_uint32 bufferLength =
            (0 > in_bufferLength) ? 0
                                  : static_cast<vireo_uint32>(std::min<SQLULEN>(static_cast<SQLULEN>(in_bufferLength),
                                                                                std::numeric_limits<vireo_int32>::max()));
        if ((SQL_C_CHAR == in_cType) || (SQL_C_WCHAR == in_cType))
        {
            target.GetMetadata()->SetLength(bufferLength);
        }
        target.SetBuffer(out_targetValue);
        target.SetOffset(0);
        target.GetMetadata()->SetOctetLength(bufferLength);
        if ((nullptr != m_semantics) && (nullptr != m_rurStatement))
        {
            m_semantics->SqlGetDataPreHook(*m_rurStatement, in_column, *info.m_metadata, target);
        }
        const bool multipart = info.m_isCharacterOrBinary && IsCharacterBinaryOrDefault(cType);
        const bool continuing = m_getDataInProgress && (in_column == m_lastGetDataColumn);
        const bool probe = multipart && (0 == bufferLength) && !continuing;
        if (probe)
        {
            CheckForIllegalConversion(info.m_sqlType, cType, in_column);
            if (nullptr != out_strLenOrInd)
            {
                *out_strLenOrInd = SQL_NO_TOTAL;
            }
        }
        OutputConversionOutcome outcome = OUTPUT_DONE;
        if (continuing)
        {
            OutputDataMultipartConverter* converter = cache.m_multipartConverter.Get();
            if ((nullptr == converter) || (nullptr == converter->GetStrategy()) ||
                !converter->GetStrategy()->HasDataLeft())
            {
                if (m_lastGetDataSucceeded)
                {
                    WARNING_LOG(m_log, "Vireo::ODBC", "Cursor", "GetData", "Tried to fetch past the end of a column?");
                    return SQL_NO_DATA;
                }
                ThrowColumnError(DIAG_INVALID_DSCPTR_INDEX, L"NotAllowedToGetSpecifiedColumn", in_column);
            }
            if (converter->GetStrategy()->GetCType() != cType)
            {
                ThrowColumnError(DIAG_GENERAL_ERROR, L"ChangeTypesInMultipartSQLGetDataNotSupported", in_column);
            }
            RefreshStrategy(*converter, cType, target, in_column);
            converter->SetRow(1);
            outcome = ConvertPartWithoutCounting(*converter, out_strLenOrInd);
        }
        else if (multipart)
        {
            if (cache.m_multipartConverter.IsNull())
            {
                cache.m_fixedWidthConverter.reset();
                CheckForIllegalConversion(info.m_sqlType, cType, in_column);
                cache.m_multipartConverter = OutputDataMultipartConverter::MakeNewResultSetMultipartConverter(
                    *m_connection, m_diagMgr, in_column, m_result, false, m_semantics);
            }
            OutputDataMultipartConverter& converter = *cache.m_multipartConverter;
            converter.ResetForNewValue();
            RefreshStrategy(converter, cType, target, in_column);
            converter.SetRow(1);
            try
            {
                outcome = ConvertPartWithoutCounting(converter, out_strLenOrInd);
            }
            catch (...)
            {
                cache.m_multipartConverter.Reset(nullptr);
                throw;
            }
        }
        else
        {
            if (nullptr == cache.m_fixedWidthConverter)
            {
                cache.m_multipartConverter.Reset(nullptr);
                cache.m_fixedWidthConverter.reset(new FixedWidthCellConverter(
                    *m_connection, m_result, m_diagMgr, static_cast<vireo_uint16>(in_column - 1)));
            }
            else if (targetChanged)
            {
                // The old C type's converter must not write into the retyped
                // target, even when the new one is refused.
                cache.m_fixedWidthConverter->Clear();
            }
            if (!cache.m_fixedWidthConverter->HasConverter())
            {
                CheckForIllegalConversion(info.m_sqlType, cType, in_column);
                cache.m_fixedWidthConverter->SetTarget(&target);
            }
            outcome = cache.m_fixedWidthConverter->ConvertFixedWidthType(out_strLenOrInd, out_strLenOrInd, 1);
        }
        if (probe)
        {
            cache.m_multipartConverter.Reset(nullptr);
        }
        else
        {
            m_lastGetDataColumn = in_column;
            m_lastGetDataSucceeded = true;
            m_getDataInProgress = true;
        }
        return (OUTPUT_DONE == outcome) ? static_cast<SQLRETURN>(SQL_SUCCESS) : FinishGetData(outcome, in_column);
    }
}
}
