#include "ODBC/DiagManager.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <sys/types.h>

#include <sqlext.h>

#include "ODBC/DataWarningOrError.h"
#include "ODBC/DiagRecord.h"
#include "ODBC/ParameterSets.h"
#include "ODBC/StateUtilities.h"
#include "ODBC/VireoWStringHelper.h"
#include "RUR/ExecutedSQLInfo.h"
#include "RUR/IResult.h"
#include "RUR/ResultType.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DMCharacteristics.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/ErrorException.h"
#include "Support/IMessageSource.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const vireo_wstring TRUNCATION_WARNING_KEY(L"StrRightTruncWarn");

        // The message length beyond which some driver managers want the text
        // cut rather than reported as truncated.
        const SQLSMALLINT DM_MESSAGE_LIMIT = 512;

        // Room for the five characters of a SQLSTATE and the terminator.
        const SQLSMALLINT SQLSTATE_CAPACITY = 6;

        const vireo_uint32 ODBC_VERSION_380 = 380;

        // Retrieval order: by row (-2 "not determined" and -1 "none" first),
        // then by rank, highest first.
        bool RecordCompare(const DiagRecord* in_left, const DiagRecord* in_right)
        {
            if (in_left->m_rowNumber != in_right->m_rowNumber)
            {
                return in_left->m_rowNumber < in_right->m_rowNumber;
            }
            return in_left->m_rank > in_right->m_rank;
        }

        bool IsHeaderField(SQLSMALLINT in_diagIdentifier)
        {
            switch (in_diagIdentifier)
            {
                case SQL_DIAG_NUMBER:
                case SQL_DIAG_ROW_COUNT:
                case SQL_DIAG_DYNAMIC_FUNCTION:
                case SQL_DIAG_DYNAMIC_FUNCTION_CODE:
                case SQL_DIAG_CURSOR_ROW_COUNT:
                    return true;
                default:
                    return false;
            }
        }

        bool IsRecordField(SQLSMALLINT in_diagIdentifier)
        {
            switch (in_diagIdentifier)
            {
                case SQL_DIAG_SQLSTATE:
                case SQL_DIAG_NATIVE:
                case SQL_DIAG_MESSAGE_TEXT:
                case SQL_DIAG_CLASS_ORIGIN:
                case SQL_DIAG_SUBCLASS_ORIGIN:
                case SQL_DIAG_CONNECTION_NAME:
                case SQL_DIAG_SERVER_NAME:
                case SQL_DIAG_ROW_NUMBER:
                case SQL_DIAG_COLUMN_NUMBER:
                    return true;
                default:
                    return false;
            }
        }

        // The application's buffer has no alignment promise.
        template <typename T>
        void WriteValue(void* out_buffer, T in_value)
        {
            if (nullptr != out_buffer)
            {
                memcpy(out_buffer, &in_value, sizeof(in_value));
            }
        }

        [[noreturn]] void ThrowInvalidDiagIdent(SQLSMALLINT in_diagIdentifier)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(std::to_string(in_diagIdentifier)));
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR,
                                       vireo_wstring(L"InvalidDiagIdent"), params));
        }
    }

    // ---- The record pool ----

    DiagManager::DiagRecordPool::DiagRecordPool()
    {
    }

    DiagManager::DiagRecordPool::~DiagRecordPool()
    {
        for (DiagRecord* record : m_records)
        {
            delete record;
        }
    }

    DiagRecord* DiagManager::DiagRecordPool::Take()
    {
        if (m_records.empty())
        {
            return new DiagRecord();
        }
        DiagRecord* record = m_records.back();
        m_records.pop_back();
        return record;
    }

    void DiagManager::DiagRecordPool::Release(DiagRecord* in_record) noexcept
    {
        try
        {
            m_records.push_back(in_record);
        }
        catch (...)
        {
            delete in_record;
        }
    }

    void DiagManager::DiagRecordPool::ReleaseAll(std::vector<DiagRecord*>& io_records) noexcept
    {
        if (m_records.empty())
        {
            m_records.swap(io_records);
            return;
        }
        try
        {
            m_records.insert(m_records.end(), io_records.begin(), io_records.end());
        }
        catch (...)
        {
            VIREO_TRACE(1, "Could not keep %zu records for reuse; deleting them",
                        io_records.size());
            for (DiagRecord* record : io_records)
            {
                delete record;
            }
        }
        io_records.clear();
    }

    // ---- Construction and settings ----

    DiagManager::DiagManager(IMessageSource& in_messageSource, const vireo_wstring& in_serverName,
                             const vireo_wstring& in_connectionName) :
        m_rowCount(0),
        m_cursorRowCount(0),
        m_dynamicFunction(RUR::ExecutedSQLInfo::UNKNOWN_STATEMENT.m_dynamicFunction),
        m_dynamicFunctionCode(RUR::ExecutedSQLInfo::UNKNOWN_STATEMENT.m_dynamicFunctionCode),
        m_serverName(in_serverName),
        m_connectionName(in_connectionName),
        m_truncationWarningState(DIAG_STR_RIGHT_TRUNC_WARNING),
        m_messageSource(in_messageSource),
        m_parameterSetMapper(nullptr),
        m_truncationWarningNativeError(-1),
        m_truncationWarningCached(false),
        m_hasError(false),
        m_hasWarning(false),
        m_hasRecords(false),
        m_isSorted(false),
        m_odbcVersion(ODBC_VERSION_380),
        m_refusal(nullptr),
        m_refusalCalls(nullptr),
        m_refusalSeen{ 0, false },
        m_hasRefusal(false)
    {
        SetLocale(VireoSettingReader::GetDriverLocale());
    }

    DiagManager::~DiagManager()
    {
        for (DiagRecord* record : m_records)
        {
            delete record;
        }
        delete m_refusal;
    }

    const std::string& DiagManager::GetLocale() const
    {
        return m_locale;
    }

    void DiagManager::SetLocale(const std::string& in_locale)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (in_locale != m_locale)
        {
            m_locale = in_locale;
            m_truncationWarningCached = false;
        }
    }

    void DiagManager::SetODBCVersion(vireo_uint32 in_odbcVersion)
    {
        if ((SQL_OV_ODBC2 != in_odbcVersion) && (SQL_OV_ODBC3 != in_odbcVersion) &&
            (ODBC_VERSION_380 != in_odbcVersion))
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR,
                                       vireo_wstring(L"InvalidAttrVal")));
        }
        m_odbcVersion.store(in_odbcVersion, std::memory_order_relaxed);
    }

    bool DiagManager::IsAtLeastODBCVersion(vireo_uint32 in_odbcVersion) const
    {
        const vireo_uint32 version = m_odbcVersion.load(std::memory_order_relaxed);
        switch (in_odbcVersion)
        {
            case SQL_OV_ODBC2:
                return true;
            case SQL_OV_ODBC3:
                return SQL_OV_ODBC2 != version;
            case ODBC_VERSION_380:
                return ODBC_VERSION_380 == version;
            default:
                return false;
        }
    }

    bool DiagManager::IsODBCVersion(vireo_uint32 in_odbcVersion) const
    {
        return in_odbcVersion == m_odbcVersion.load(std::memory_order_relaxed);
    }

    void DiagManager::RegisterParameterSetMapper(const ParameterSets& in_mapper)
    {
        CriticalSectionLock lock(m_criticalSection);
        VIREO_ASSERT_MSG(nullptr == m_parameterSetMapper,
                         "Calling RegisterParameterSetMapper() when a mapper is already "
                         "registered!");
        m_parameterSetMapper = &in_mapper;
    }

    void DiagManager::UnregisterParameterSetMapper(const ParameterSets& in_mapper)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (&in_mapper != m_parameterSetMapper)
        {
            Impl::abort_helper scope(__func__, __FILE__, __LINE__,
                                     "\"Unregistering mapper which wasn't registered!\"");
            scope.OutputAbortMessage("Unregistering mapper which wasn't registered!");
        }
        m_parameterSetMapper = nullptr;
    }

    vireo_signed_native DiagManager::MapRow(vireo_signed_native in_row) const
    {
        return (nullptr == m_parameterSetMapper)
            ? in_row
            : m_parameterSetMapper->MapRURParameterSetToApplicationParameterSet(in_row);
    }

    bool DiagManager::NeedsDiagMessageTruncWorkaround() const
    {
        return DMCharacteristicsSingleton::GetInstance()->NeedsDiagMessageTruncWorkaround();
    }

    const std::string& DiagManager::GetDriverManagerName() const
    {
        return DMCharacteristicsSingleton::GetInstance()->GetName();
    }

    // ---- Posting ----

    DiagRecord* DiagManager::AppendRecord()
    {
        DiagRecord* record = m_recordPool.Take();
        // A pooled record may have been a cause; the posting sites fill the
        // other fields.
        record->m_isCause = false;
        try
        {
            m_records.push_back(record);
        }
        catch (...)
        {
            m_recordPool.Release(record);
            throw;
        }
        m_hasRecords.store(true, std::memory_order_relaxed);
        return record;
    }

    void DiagManager::DropLastRecord() noexcept
    {
        DiagRecord* record = m_records.back();
        m_records.pop_back();
        m_recordPool.Release(record);
    }

    SQLState DiagManager::GetReportedState(DiagState in_stateKey, SQLState in_sqlState) const
    {
        if (!in_sqlState.IsSet())
        {
            in_sqlState = StateUtilities::GetODBC3xState(in_stateKey);
        }
        if (IsODBCVersion(SQL_OV_ODBC2))
        {
            in_sqlState = StateUtilities::ConvertODBC3xTo2xState(in_sqlState);
        }
        return in_sqlState;
    }

    void DiagManager::PostDiagnostic(vireo_signed_native in_rowNum, vireo_int32 in_colNum,
                                     DiagState in_stateKey, SQLState in_sqlState,
                                     vireo_int32 in_nativeErrorCode, const vireo_wstring* in_text,
                                     bool in_copyText)
    {
        in_sqlState = GetReportedState(in_stateKey, in_sqlState);
        if (vireo_trace_mode.load(std::memory_order_relaxed))
        {
            vireo_trace(1, __func__, __FILE__, __LINE__,
                        "Row=%zd Column=%d DiagState=%d SQLState=%s NativeErrorCode=%d "
                        "Message=%s",
                        static_cast<ssize_t>(in_rowNum), in_colNum, static_cast<int>(in_stateKey),
                        in_sqlState.c_str(), in_nativeErrorCode, in_text->GetAsUTF8().c_str());
            vireo_tstack(4, __func__, __FILE__, __LINE__);
        }

        DiagRecord* record = AppendRecord();
        try
        {
            record->m_rowNumber = MapRow(in_rowNum);
            record->m_columnNumber = in_colNum;
            record->m_diagState = in_stateKey;
            record->m_sqlState = in_sqlState;
            record->m_nativeErrorCode = in_nativeErrorCode;
            if (in_copyText)
            {
                record->m_message = *in_text;
                record->m_messageText = &record->m_message;
            }
            else
            {
                record->m_messageText = in_text;
            }
        }
        catch (...)
        {
            DropLastRecord();
            VIREO_TRACE(1, "Rethrowing current exception");
            throw;
        }
        m_isSorted = false;
    }

    void DiagManager::PostRendered(DiagState in_stateKey, const SQLState& in_sqlState,
                                   const LocalizableDiagnostic& in_diagnostic,
                                   vireo_signed_native in_rowNum, vireo_int32 in_colNum,
                                   bool in_isError)
    {
        CriticalSectionLock lock(m_criticalSection);
        int nativeErrorCode = 0;
        const vireo_wstring text =
            in_diagnostic.GetLocalizedString(m_messageSource, m_locale, nativeErrorCode);
        PostDiagnostic(in_rowNum, in_colNum, in_stateKey, in_sqlState, nativeErrorCode, &text,
                       true);
        (in_isError ? m_hasError : m_hasWarning).store(true, std::memory_order_relaxed);
    }

    void DiagManager::PostLoaded(DiagState in_stateKey, const SQLState& in_sqlState,
                                 vireo_int32 in_componentId, const vireo_wstring& in_msgKey,
                                 const std::vector<vireo_wstring>* in_msgParams,
                                 vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        CriticalSectionLock lock(m_criticalSection);
        vireo_wstring text;
        vireo_int32 nativeErrorCode = 0;
        if (nullptr == in_msgParams)
        {
            m_messageSource.LoadMessage(m_locale, in_msgKey, in_componentId, text,
                                        nativeErrorCode);
        }
        else
        {
            m_messageSource.LoadMessage(m_locale, in_msgKey, in_componentId, *in_msgParams, text,
                                        nativeErrorCode);
        }
        PostDiagnostic(in_rowNum, in_colNum, in_stateKey, in_sqlState, nativeErrorCode, &text,
                       true);
        m_hasWarning.store(true, std::memory_order_relaxed);
    }

    void DiagManager::PostPreformatted(DiagState in_stateKey, const SQLState& in_sqlState,
                                       vireo_int32 in_nativeErrorCode,
                                       const vireo_wstring& in_msgText,
                                       vireo_signed_native in_rowNum, vireo_int32 in_colNum,
                                       bool in_isError)
    {
        CriticalSectionLock lock(m_criticalSection);
        PostDiagnostic(in_rowNum, in_colNum, in_stateKey, in_sqlState, in_nativeErrorCode,
                       &in_msgText, true);
        (in_isError ? m_hasError : m_hasWarning).store(true, std::memory_order_relaxed);
    }

    // The keyed errors are rendered straight from their diagnostic rather than
    // through an ErrorException, whose row number is narrower than a posted
    // one; the text and code are the same.
    void DiagManager::PostError(DiagState in_stateKey, vireo_int32 in_componentId,
                                const vireo_wstring& in_msgKey,
                                const std::vector<vireo_wstring>& in_msgParams,
                                vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        PostRendered(in_stateKey, SQLState(),
                     LocalizableDiagnostic(in_componentId, in_msgKey, in_msgParams), in_rowNum,
                     in_colNum, true);
    }

    void DiagManager::PostError(DiagState in_stateKey, vireo_int32 in_componentId,
                                const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                vireo_int32 in_colNum)
    {
        PostError(in_stateKey, in_componentId, in_msgKey, std::vector<vireo_wstring>(), in_rowNum,
                  in_colNum);
    }

    void DiagManager::PostError(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                const vireo_wstring& in_msgKey,
                                const std::vector<vireo_wstring>& in_msgParams,
                                vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        PostRendered(DIAG_GENERAL_ERROR, in_sqlState,
                     LocalizableDiagnostic(in_componentId, in_msgKey, in_msgParams), in_rowNum,
                     in_colNum, true);
    }

    void DiagManager::PostError(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                vireo_int32 in_colNum)
    {
        PostError(in_sqlState, in_componentId, in_msgKey, std::vector<vireo_wstring>(), in_rowNum,
                  in_colNum);
    }

    void DiagManager::PostError(const ErrorException& in_exception)
    {
        PostRendered(in_exception.GetStateKey(), in_exception.GetCustomState(),
                     in_exception.GetLocalizableDiagnostic(), in_exception.GetRowNumber(),
                     in_exception.GetColumnNumber(), true);
    }

    void DiagManager::PostPreformattedError(DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                            const vireo_wstring& in_msgText,
                                            vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        PostPreformatted(in_stateKey, SQLState(), in_nativeErrorCode, in_msgText, in_rowNum,
                         in_colNum, true);
    }

    void DiagManager::PostPreformattedError(const SQLState& in_sqlState,
                                            vireo_int32 in_nativeErrorCode,
                                            const vireo_wstring& in_msgText,
                                            vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        PostPreformatted(DIAG_GENERAL_ERROR, in_sqlState, in_nativeErrorCode, in_msgText,
                         in_rowNum, in_colNum, true);
    }

    void DiagManager::PostPreformattedWarning(DiagState in_stateKey,
                                              vireo_int32 in_nativeErrorCode,
                                              const vireo_wstring& in_msgText,
                                              vireo_signed_native in_rowNum,
                                              vireo_int32 in_colNum)
    {
        PostPreformatted(in_stateKey, SQLState(), in_nativeErrorCode, in_msgText, in_rowNum,
                         in_colNum, false);
    }

    void DiagManager::PostPreformattedWarning(const SQLState& in_sqlState,
                                              vireo_int32 in_nativeErrorCode,
                                              const vireo_wstring& in_msgText,
                                              vireo_signed_native in_rowNum,
                                              vireo_int32 in_colNum)
    {
        PostPreformatted(DIAG_GENERAL_WARNING, in_sqlState, in_nativeErrorCode, in_msgText,
                         in_rowNum, in_colNum, false);
    }

    void DiagManager::PostWarning(DiagState in_stateKey, vireo_int32 in_componentId,
                                  const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                  vireo_int32 in_colNum)
    {
        PostLoaded(in_stateKey, SQLState(), in_componentId, in_msgKey, nullptr, in_rowNum,
                   in_colNum);
    }

    void DiagManager::PostWarning(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                  const vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                                  vireo_int32 in_colNum)
    {
        PostLoaded(DIAG_GENERAL_WARNING, in_sqlState, in_componentId, in_msgKey, nullptr,
                   in_rowNum, in_colNum);
    }

    void DiagManager::PostWarning(DiagState in_stateKey, vireo_int32 in_componentId,
                                  const vireo_wstring& in_msgKey,
                                  const std::vector<vireo_wstring>& in_msgParams,
                                  vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        if ((ODBC_ERROR != in_componentId) || (TRUNCATION_WARNING_KEY != in_msgKey))
        {
            PostLoaded(in_stateKey, SQLState(), in_componentId, in_msgKey, &in_msgParams,
                       in_rowNum, in_colNum);
            return;
        }
        CriticalSectionLock lock(m_criticalSection);
        const vireo_wstring& text = GetCachedTruncationWarning();
        PostDiagnostic(in_rowNum, in_colNum, in_stateKey, SQLState(),
                       m_truncationWarningNativeError, &text, false);
        m_hasWarning.store(true, std::memory_order_relaxed);
    }

    void DiagManager::PostWarning(const SQLState& in_sqlState, vireo_int32 in_componentId,
                                  const vireo_wstring& in_msgKey,
                                  const std::vector<vireo_wstring>& in_msgParams,
                                  vireo_signed_native in_rowNum, vireo_int32 in_colNum)
    {
        PostLoaded(DIAG_GENERAL_WARNING, in_sqlState, in_componentId, in_msgKey, &in_msgParams,
                   in_rowNum, in_colNum);
    }

    void DiagManager::PostWarning(const ErrorException& in_exception, DiagState in_stateKey)
    {
        PostRendered(in_stateKey, in_exception.GetCustomState(),
                     in_exception.GetLocalizableDiagnostic(), in_exception.GetRowNumber(),
                     in_exception.GetColumnNumber(), false);
    }

    void DiagManager::PostWarning(const ErrorException& in_exception, const SQLState& in_sqlState)
    {
        PostRendered(in_exception.GetStateKey(), in_sqlState,
                     in_exception.GetLocalizableDiagnostic(), in_exception.GetRowNumber(),
                     in_exception.GetColumnNumber(), false);
    }

    void DiagManager::PostDataWarningOrError(const DataWarningOrError& in_exception)
    {
        if (in_exception.IsError())
        {
            PostError(in_exception);
            return;
        }
        const vireo_wstring& key = in_exception.GetLocalizableDiagnostic().GetMessageKey();
        if (in_exception.HasMessageParams())
        {
            PostWarning(in_exception.GetStateKey(), in_exception.GetComponentId(), key,
                        in_exception.GetMessageParams(), in_exception.GetRowNumber(),
                        in_exception.GetColumnNumber());
        }
        else
        {
            PostWarning(in_exception.GetStateKey(), in_exception.GetComponentId(), key,
                        in_exception.GetRowNumber(), in_exception.GetColumnNumber());
        }
    }

    const vireo_wstring& DiagManager::GetCachedTruncationWarning()
    {
        if (m_truncationWarningCached)
        {
            return m_truncationWarning;
        }
        vireo_wstring text;
        vireo_int32 nativeErrorCode = -1;
        m_messageSource.LoadMessage(m_locale, TRUNCATION_WARNING_KEY, ODBC_ERROR, text,
                                    nativeErrorCode);
        m_truncationWarning = std::move(text);
        m_truncationWarningNativeError = nativeErrorCode;
        if (-1 == nativeErrorCode)
        {
            // The text describes the failed lookup; the application should see
            // that once, apart from the truncations.
            PostPreformattedWarning(DIAG_GENERAL_WARNING, -1, m_truncationWarning, -1, -1);
        }
        m_truncationWarningCached = true;
        return m_truncationWarning;
    }

    void DiagManager::PostTruncationWarnings(const CellCoordinate* in_cells, vireo_uint32 in_count)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_isSorted = false;
        for (vireo_uint32 i = 0; i < in_count; ++i)
        {
            const vireo_wstring& text = GetCachedTruncationWarning();
            DiagRecord* record = AppendRecord();
            record->m_rowNumber = in_cells[i].m_row;
            record->m_columnNumber = in_cells[i].m_column;
            record->m_diagState = DIAG_STR_RIGHT_TRUNC_WARNING;
            record->m_sqlState = m_truncationWarningState;
            record->m_nativeErrorCode = m_truncationWarningNativeError;
            record->m_messageText = &text;
            m_hasWarning.store(true, std::memory_order_relaxed);
        }
    }

    void DiagManager::OnCancelTreatedAsCloseCursor()
    {
        // These driver managers report the closed cursor themselves.
        const std::string& driverManager = GetDriverManagerName();
        if ((UNIXODBC_NAME == driverManager) || (IODBC_NAME == driverManager))
        {
            return;
        }
        CriticalSectionLock lock(m_criticalSection);
        VIREO_ASSERT(IsODBCVersion(SQL_OV_ODBC2));
        PostWarning(DIAG_CANCEL_TREATED_AS_CLOSE, ODBC_ERROR,
                    vireo_wstring(L"CancelTreatedAsCloseWarn"), -1, -1);
    }

    // ---- Results and the record set ----

    void DiagManager::ClearPosted()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_recordPool.ReleaseAll(m_records);
        m_hasRecords.store(false, std::memory_order_relaxed);
        m_hasError.store(false, std::memory_order_relaxed);
        m_hasWarning.store(false, std::memory_order_relaxed);
    }

    bool DiagManager::HasRecordWithODBC3xState(const SQLState& in_sqlState) const
    {
        const SQLState wanted = IsODBCVersion(SQL_OV_ODBC2)
            ? StateUtilities::ConvertODBC3xTo2xState(in_sqlState)
            : in_sqlState;
        CriticalSectionLock lock(m_criticalSection);
        return std::any_of(m_records.begin(), m_records.end(), [&wanted](const DiagRecord* in_record)
                           { return in_record->m_sqlState == wanted; });
    }

    void DiagManager::PostRefusal(const ErrorException& in_error, const ExportCallCount& in_calls,
                                  const ExportCallCount::WorkCalls& in_seen)
    {
        CriticalSectionLock lock(m_criticalSection);
        vireo_int32 nativeErrorCode = 0;
        vireo_wstring text = in_error.GetLocalizableDiagnostic().GetLocalizedString(
            m_messageSource, m_locale, nativeErrorCode);
        const SQLState state = GetReportedState(in_error.GetStateKey(), in_error.GetCustomState());
        const std::thread::id refused = std::this_thread::get_id();
        if (m_refusedThreads.end() == std::find(m_refusedThreads.begin(), m_refusedThreads.end(), refused))
        {
            m_refusedThreads.push_back(refused);
        }
        if (nullptr == m_refusal)
        {
            m_refusal = new DiagRecord();
        }
        m_refusal->m_message.Swap(text);
        m_refusal->m_messageText = &m_refusal->m_message;
        m_refusal->m_rowNumber = MapRow(in_error.GetRowNumber());
        m_refusal->m_columnNumber = in_error.GetColumnNumber();
        m_refusal->m_diagState = in_error.GetStateKey();
        m_refusal->m_sqlState = state;
        m_refusal->m_nativeErrorCode = nativeErrorCode;
        m_refusalCalls = &in_calls;
        m_refusalSeen = in_seen;
        m_hasRefusal.store(true, std::memory_order_relaxed);
    }

    void DiagManager::PostReleaseRefused(const ExportCallCount& in_calls,
                                         const ExportCallCount::WorkCalls& in_seen)
    {
        PostRefusal(ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, vireo_wstring(L"FuncSeqErr")), in_calls,
                    in_seen);
    }

    bool DiagManager::IsRefusalShownToAll() const
    {
        return m_refusalSeen.m_isBesideWork &&
               (m_refusalCalls->GetWorkCalls(0, false).m_ended == m_refusalSeen.m_ended);
    }

    void DiagManager::OnCallBegunWithRefusal()
    {
        CriticalSectionLock lock(m_criticalSection);
        if (!IsRefusalShownToAll())
        {
            // What ran beside the refusal has ended, and a newer call begins.
            m_refusedThreads.clear();
            m_hasRefusal.store(false, std::memory_order_relaxed);
            return;
        }
        const auto found = std::find(m_refusedThreads.begin(), m_refusedThreads.end(), std::this_thread::get_id());
        if (m_refusedThreads.end() != found)
        {
            m_refusedThreads.erase(found);
        }
    }

    const DiagRecord* DiagManager::GetShownRefusal() const
    {
        if (!m_hasRefusal.load(std::memory_order_relaxed))
        {
            return nullptr;
        }
        const bool isShown =
            IsRefusalShownToAll() ||
            (m_refusedThreads.end() !=
             std::find(m_refusedThreads.begin(), m_refusedThreads.end(), std::this_thread::get_id()));
        return isShown ? m_refusal : nullptr;
    }

    void DiagManager::OnNewResult(RUR::IResult& in_result)
    {
        CriticalSectionLock lock(m_criticalSection);
        const RUR::ExecutedSQLInfo& info = in_result.GetExecutedSQLInfo();
        vireo_wstring dynamicFunction = info.m_dynamicFunction;

        SQLLEN count = -1;
        vireo_uint64 knownCount = 0;
        if (in_result.GetRowCount(knownCount))
        {
            // Beyond the field's width (31 bits on i386) the count is unknown.
            if (knownCount <= static_cast<vireo_uint64>(std::numeric_limits<SQLLEN>::max()))
            {
                count = static_cast<SQLLEN>(knownCount);
            }
            else
            {
                VIREO_TRACE(2, "Rowcount truncated, originally %llu",
                            static_cast<unsigned long long>(knownCount));
            }
        }

        const vireo_int32 resultType = in_result.GetResultType();
        VIREO_ASSERT_MSG((RUR::ROW_COUNT == resultType) || (RUR::RESULT_SET == resultType),
                         "Invalid enum value %lld", static_cast<long long>(resultType));
        m_dynamicFunctionCode = info.m_dynamicFunctionCode;
        m_dynamicFunction = std::move(dynamicFunction);
        m_rowCount = (RUR::ROW_COUNT == resultType) ? count : -1;
        m_cursorRowCount = (RUR::RESULT_SET == resultType) ? count : -1;
    }


    void DiagManager::OnNoResult()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_rowCount = 0;
        m_cursorRowCount = 0;
        m_dynamicFunction = RUR::ExecutedSQLInfo::UNKNOWN_STATEMENT.m_dynamicFunction;
        m_dynamicFunctionCode = RUR::ExecutedSQLInfo::UNKNOWN_STATEMENT.m_dynamicFunctionCode;
    }

    void DiagManager::CopyDiagnosticsTo(DiagManager& out_target) const
    {
        VIREO_ASSERT_MSG(&out_target != this, "&out_target != this");

        // A copy whose text is null takes the target's truncation text.
        std::vector<std::unique_ptr<DiagRecord>> copies;
        bool hasError = false;
        bool hasWarning = false;
        {
            CriticalSectionLock lock(m_criticalSection);
            if (m_records.empty())
            {
                return;
            }
            copies.reserve(m_records.size());
            for (const DiagRecord* record : m_records)
            {
                VIREO_ASSERT_MSG(nullptr != record, "record != nullptr");
                copies.emplace_back(new DiagRecord(*record));
                if (!record->HasOwnMessageText())
                {
                    VIREO_ASSERT(m_truncationWarningCached);
                    VIREO_ASSERT(record->m_messageText == &m_truncationWarning);
                    copies.back()->m_messageText = nullptr;
                }
            }
            hasError = HasError();
            hasWarning = HasWarning();
        }

        CriticalSectionLock lock(out_target.m_criticalSection);
        for (std::unique_ptr<DiagRecord>& copy : copies)
        {
            if (nullptr == copy->m_messageText)
            {
                copy->m_messageText = &out_target.GetCachedTruncationWarning();
            }
        }
        const vireo_size_t formerCount = out_target.m_records.size();
        try
        {
            for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy)
            {
                out_target.m_records.push_back(copy->get());
                copy->release();
            }
        }
        catch (...)
        {
            for (vireo_size_t i = formerCount; i < out_target.m_records.size(); ++i)
            {
                delete out_target.m_records[i];
            }
            out_target.m_records.resize(formerCount);
            VIREO_TRACE(1, "Rethrowing current exception");
            throw;
        }
        out_target.m_isSorted = false;
        if (!out_target.m_records.empty())
        {
            out_target.m_hasRecords.store(true, std::memory_order_relaxed);
        }
        if (hasWarning)
        {
            out_target.m_hasWarning.store(true, std::memory_order_relaxed);
        }
        if (hasError)
        {
            out_target.m_hasError.store(true, std::memory_order_relaxed);
        }
    }

    void DiagManager::PostCause(const DiagRecord& in_cause)
    {
        VIREO_ASSERT(in_cause.HasOwnMessageText());
        CriticalSectionLock lock(m_criticalSection);
        DiagRecord* record = AppendRecord();
        record->m_message = in_cause.m_message;
        record->m_messageText = &record->m_message;
        record->m_rowNumber = -1;
        record->m_columnNumber = -1;
        record->m_diagState = in_cause.m_diagState;
        record->m_sqlState = in_cause.m_sqlState;
        record->m_nativeErrorCode = in_cause.m_nativeErrorCode;
        record->m_isCause = true;
        m_isSorted = false;
        m_hasError.store(true, std::memory_order_relaxed);
    }

    std::unique_ptr<DiagRecord> DiagManager::CopyFirstError()
    {
        CriticalSectionLock lock(m_criticalSection);
        SortRecords();
        for (const DiagRecord* record : m_records)
        {
            if (record->IsError())
            {
                std::unique_ptr<DiagRecord> copy(new DiagRecord(*record));
                // An error's text is its own, but the shared truncation text
                // would not outlive this manager.
                copy->m_message = *record->m_messageText;
                copy->m_messageText = &copy->m_message;
                return copy;
            }
        }
        return nullptr;
    }

    // ---- Reading ----

    vireo_int16 DiagManager::GetNumberOfRecords() const
    {
        CriticalSectionLock lock(m_criticalSection);
        if (nullptr != GetShownRefusal())
        {
            return 1;
        }
        return static_cast<vireo_int16>(
            std::min<vireo_size_t>(m_records.size(), MAX_REPORTED_RECORDS));
    }

    void DiagManager::SortRecords()
    {
        if (m_isSorted || (m_records.size() < 2))
        {
            return;
        }
        for (DiagRecord* record : m_records)
        {
            record->UpdateRank();
        }
        std::sort(m_records.begin(), m_records.end(), RecordCompare);
        m_isSorted = true;
    }

    void DiagManager::GetField(SQLSMALLINT in_recNumber, SQLSMALLINT in_diagIdentifier,
                               SQLSMALLINT in_bufferLength, bool in_isLengthInBytes,
                               void* out_buffer, bool& out_truncated,
                               SQLSMALLINT* out_stringLength)
    {
        out_truncated = false;
        switch (in_diagIdentifier)
        {
            case SQL_DIAG_NUMBER:
            {
                const SQLINTEGER count = GetNumberOfRecords();
                VIREO_TRACE(3, "Reporting %ld records", static_cast<long>(count));
                WriteValue(out_buffer, count);
                return;
            }
            case SQL_DIAG_ROW_COUNT:
                WriteValue(out_buffer, m_rowCount);
                return;
            case SQL_DIAG_CURSOR_ROW_COUNT:
                WriteValue(out_buffer, m_cursorRowCount);
                return;
            case SQL_DIAG_DYNAMIC_FUNCTION_CODE:
                WriteValue(out_buffer, m_dynamicFunctionCode);
                return;
            case SQL_DIAG_DYNAMIC_FUNCTION:
                GetStringField(m_dynamicFunction, in_bufferLength, in_isLengthInBytes, out_buffer,
                               out_truncated, out_stringLength);
                return;
            default:
                break;
        }

        if (!IsRecordField(in_diagIdentifier))
        {
            ThrowInvalidDiagIdent(in_diagIdentifier);
        }
        const DiagRecord* const refusal = GetShownRefusal();
        VIREO_ASSERT((in_recNumber > 0) &&
                     (static_cast<vireo_size_t>(in_recNumber) <=
                      ((nullptr == refusal) ? m_records.size() : 1)));
        if (nullptr == refusal)
        {
            SortRecords();
        }
        const DiagRecord& record =
            (nullptr == refusal) ? *m_records[static_cast<vireo_size_t>(in_recNumber) - 1] : *refusal;
        switch (in_diagIdentifier)
        {
            case SQL_DIAG_SQLSTATE:
                GetAsciiStringField(record.m_sqlState.c_str(), in_bufferLength,
                                    in_isLengthInBytes, out_buffer, out_truncated,
                                    out_stringLength);
                break;
            case SQL_DIAG_NATIVE:
                WriteValue(out_buffer, static_cast<SQLINTEGER>(record.m_nativeErrorCode));
                break;
            case SQL_DIAG_MESSAGE_TEXT:
                GetStringField(*record.m_messageText, in_bufferLength, in_isLengthInBytes,
                               out_buffer, out_truncated, out_stringLength);
                break;
            case SQL_DIAG_CLASS_ORIGIN:
                GetAsciiStringField(StateUtilities::GetClassOrigin(record.m_sqlState),
                                    in_bufferLength, in_isLengthInBytes, out_buffer,
                                    out_truncated, out_stringLength);
                break;
            case SQL_DIAG_SUBCLASS_ORIGIN:
                GetAsciiStringField(StateUtilities::GetSubclassOrigin(record.m_diagState),
                                    in_bufferLength, in_isLengthInBytes, out_buffer,
                                    out_truncated, out_stringLength);
                break;
            case SQL_DIAG_CONNECTION_NAME:
                GetStringField(m_connectionName, in_bufferLength, in_isLengthInBytes, out_buffer,
                               out_truncated, out_stringLength);
                break;
            case SQL_DIAG_SERVER_NAME:
                GetStringField(m_serverName, in_bufferLength, in_isLengthInBytes, out_buffer,
                               out_truncated, out_stringLength);
                break;
            case SQL_DIAG_ROW_NUMBER:
                WriteValue(out_buffer, static_cast<SQLLEN>(record.m_rowNumber));
                break;
            case SQL_DIAG_COLUMN_NUMBER:
                WriteValue(out_buffer, static_cast<SQLINTEGER>(record.m_columnNumber));
                break;
            default:
                ThrowInvalidDiagIdent(in_diagIdentifier);
        }
    }

    void DiagManager::GetStringField(const vireo_wstring& in_value, SQLSMALLINT in_bufferLength,
                                     bool in_isLengthInBytes, void* out_buffer,
                                     bool& out_truncated, SQLSMALLINT* out_stringLength) const
    {
        if (in_bufferLength < 0)
        {
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR,
                                       vireo_wstring(L"NoBinaryDiagFields")));
        }
        wchar_t* buffer = static_cast<wchar_t*>(out_buffer);
        if (!in_isLengthInBytes && (in_bufferLength >= DM_MESSAGE_LIMIT))
        {
            VireoWStringHelper::ExtractWStringForODBCReturnValue(
                in_value, true, buffer, DM_MESSAGE_LIMIT, out_stringLength, nullptr,
                &out_truncated);
            if (out_truncated)
            {
                if (NeedsDiagMessageTruncWorkaround())
                {
                    // The manager would report the cut text as an error of its
                    // own; it gets the first 511 characters as a whole message.
                    out_truncated = false;
                    if (nullptr != out_stringLength)
                    {
                        *out_stringLength = DM_MESSAGE_LIMIT;
                    }
                }
                else
                {
                    VireoWStringHelper::ExtractWStringForODBCReturnValue(
                        in_value, true, buffer, in_bufferLength, out_stringLength, nullptr,
                        &out_truncated);
                }
            }
        }
        else
        {
            VireoWStringHelper::ExtractWStringForODBCReturnValue(
                in_value, !in_isLengthInBytes, buffer, in_bufferLength, out_stringLength, nullptr,
                &out_truncated);
        }

        if (vireo_trace_mode.load(std::memory_order_relaxed))
        {
            vireo_trace(2, __func__, __FILE__, __LINE__,
                        "Str=\"%s\" Buf=%p BufLen=%d LenInBytes=%s Truncated=%s",
                        in_value.GetAsUTF8().c_str(), out_buffer, static_cast<int>(in_bufferLength),
                        in_isLengthInBytes ? "Y" : "N", out_truncated ? "Y" : "N");
            if (nullptr != out_stringLength)
            {
                vireo_trace(2, __func__, __FILE__, __LINE__, "outLen=%d",
                            static_cast<int>(*out_stringLength));
            }
        }
    }

    void DiagManager::GetAsciiStringField(const char* in_value, SQLSMALLINT in_bufferLength,
                                          bool in_isLengthInBytes, void* out_buffer,
                                          bool& out_truncated,
                                          SQLSMALLINT* out_stringLength) const
    {
        GetStringField(vireo_wstring(in_value), in_bufferLength, in_isLengthInBytes, out_buffer,
                       out_truncated, out_stringLength);
    }

    void DiagManager::GetAsciiStringField(const std::string& in_value,
                                          SQLSMALLINT in_bufferLength, bool in_isLengthInBytes,
                                          void* out_buffer, bool& out_truncated,
                                          SQLSMALLINT* out_stringLength) const
    {
        GetAsciiStringField(in_value.c_str(), in_bufferLength, in_isLengthInBytes, out_buffer,
                            out_truncated, out_stringLength);
    }

    SQLRETURN DiagManager::SQLGetDiagFieldW(SQLSMALLINT RecNumber, SQLSMALLINT DiagIdentifier,
                                            SQLPOINTER DiagInfo, SQLSMALLINT BufferLength,
                                            SQLSMALLINT* StringLength)
    {
        CriticalSectionLock lock(m_criticalSection);
        try
        {
            if (!IsHeaderField(DiagIdentifier))
            {
                if (RecNumber <= 0)
                {
                    return SQL_ERROR;
                }
                if (RecNumber > GetNumberOfRecords())
                {
                    return SQL_NO_DATA;
                }
            }
            bool truncated = false;
            GetField(RecNumber, DiagIdentifier, BufferLength, true, DiagInfo, truncated,
                     StringLength);
            return truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
        }
        catch (...)
        {
            Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
            return SQL_ERROR;
        }
    }

    SQLRETURN DiagManager::SQLGetDiagRecW(SQLSMALLINT RecNumber, wchar_t* SQLState,
                                          SQLINTEGER* NativeError, wchar_t* MessageText,
                                          SQLSMALLINT BufferLength, SQLSMALLINT* TextLength)
    {
        CriticalSectionLock lock(m_criticalSection);
        try
        {
            if (RecNumber <= 0)
            {
                VIREO_TRACE(1, "RecNumber == %d <= 0", static_cast<int>(RecNumber));
                return SQL_ERROR;
            }
            const vireo_int16 count = GetNumberOfRecords();
            if (RecNumber > count)
            {
                // One past the end is how applications find the end.
                if (RecNumber > count + 1)
                {
                    VIREO_TRACE(1,
                                "Attempted to retrieve (1-based) record %d even though only %d "
                                "reported",
                                static_cast<int>(RecNumber), static_cast<int>(count));
                }
                return SQL_NO_DATA;
            }
            VIREO_TRACE(3, "RecNumber == %d", static_cast<int>(RecNumber));
            bool truncated = false;
            if (nullptr != NativeError)
            {
                GetField(RecNumber, SQL_DIAG_NATIVE, 0, false, NativeError, truncated, nullptr);
            }
            if (nullptr != SQLState)
            {
                GetField(RecNumber, SQL_DIAG_SQLSTATE, SQLSTATE_CAPACITY, false, SQLState,
                         truncated, nullptr);
            }
            truncated = false;
            if ((nullptr != MessageText) || (nullptr != TextLength))
            {
                GetField(RecNumber, SQL_DIAG_MESSAGE_TEXT, BufferLength, false, MessageText,
                         truncated, TextLength);
            }
            return truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
        }
        catch (...)
        {
            Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
            return SQL_ERROR;
        }
    }
}
}
