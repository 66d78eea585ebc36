#ifndef VIREO_ODBC_DIAGMANAGER_H
#define VIREO_ODBC_DIAGMANAGER_H

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sql.h>

#include "ODBC/ExportCallCount.h"
#include "Support/CriticalSection.h"
#include "Support/IWarningListener.h"

namespace Vireo
{
namespace Support
{
    class IMessageSource;
    class LocalizableDiagnostic;
}

namespace RUR
{
    class IResult;
}

namespace ODBC
{
    class DataWarningOrError;
    class DiagRecord;
    class ParameterSets;

    // The diagnostic area of one handle: the status records of its last call,
    // the header fields that SQLGetDiagField reports, and the two wide
    // diagnostic functions. Any layer posts to it through IWarningListener.
    // Message texts are rendered at posting time in the manager's locale;
    // SQLSTATEs follow the application's ODBC version. The records are put in
    // retrieval order on the first read of a record field.
    //
    // Thread safety: every operation on the records or the header fields takes
    // the manager's own recursive lock, and nothing else, so an application
    // can read the records of a handle while another call on it runs.
    //
    // A call refused because another thread's call runs on the handle (a
    // release, say) has its record kept apart (PostRefusal), so that the call
    // that goes on keeps its records and judges by its own.
    class DiagManager : public Support::IWarningListener
    {
    public:
        // One cell of a result, for the bulk truncation warnings.
        struct CellCoordinate
        {
            vireo_signed_native m_row;
            vireo_uint16 m_column;
        };

        // The most records that are reported; the rest cannot be read.
        static const vireo_int16 MAX_REPORTED_RECORDS = 32766;

        // The message source is not owned and must outlive the manager. The
        // names are reported for every record (the handles pass empty ones).
        DiagManager(Support::IMessageSource& in_messageSource,
                    const Support::vireo_wstring& in_serverName,
                    const Support::vireo_wstring& in_connectionName);

        ~DiagManager() override;

        // Not locked.
        const std::string& GetLocale() const override;

        Support::IMessageSource& GetMessageSource() const
        {
            return m_messageSource;
        }

        // A different locale drops the cached truncation text.
        void SetLocale(const std::string& in_locale) override;

        // 2, 3 or 380; any other value throws InvalidAttrVal (HY024) and keeps
        // the version.
        void SetODBCVersion(vireo_uint32 in_odbcVersion);

        bool IsAtLeastODBCVersion(vireo_uint32 in_odbcVersion) const;

        // One mapper at a time; while one is registered, posted rows are
        // data-store parameter-set numbers and are mapped to the application's.
        void RegisterParameterSetMapper(const ParameterSets& in_mapper);

        // Ends the process unless in_mapper is the registered one.
        void UnregisterParameterSetMapper(const ParameterSets& in_mapper);

        vireo_signed_native MapRow(vireo_signed_native in_row) const;

        bool HasError() const
        {
            return m_hasError.load(std::memory_order_relaxed);
        }

        bool HasWarning() const
        {
            return m_hasWarning.load(std::memory_order_relaxed);
        }

        // Posting. Each takes the lock and adds one record; a posting that
        // fails leaves the records as they were and propagates the failure.
        void PostError(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey,
                       const std::vector<Support::vireo_wstring>& in_msgParams,
                       vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostError(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                       vireo_int32 in_colNum) override;

        void PostError(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey,
                       const std::vector<Support::vireo_wstring>& in_msgParams,
                       vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostError(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                       vireo_int32 in_colNum) override;

        void PostError(const Support::ErrorException& in_exception) override;

        void PostPreformattedError(Support::DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                   const Support::vireo_wstring& in_msgText,
                                   vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostPreformattedError(const Support::SQLState& in_sqlState,
                                   vireo_int32 in_nativeErrorCode,
                                   const Support::vireo_wstring& in_msgText,
                                   vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostPreformattedWarning(Support::DiagState in_stateKey,
                                     vireo_int32 in_nativeErrorCode,
                                     const Support::vireo_wstring& in_msgText,
                                     vireo_signed_native in_rowNum,
                                     vireo_int32 in_colNum) override;

        void PostPreformattedWarning(const Support::SQLState& in_sqlState,
                                     vireo_int32 in_nativeErrorCode,
                                     const Support::vireo_wstring& in_msgText,
                                     vireo_signed_native in_rowNum,
                                     vireo_int32 in_colNum) override;

        void PostWarning(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                         vireo_int32 in_colNum) override;

        void PostWarning(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                         vireo_int32 in_colNum) override;

        // The truncation warning of the ODBC component takes the cached text,
        // shared by all its records, instead of a lookup.
        void PostWarning(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey,
                         const std::vector<Support::vireo_wstring>& in_msgParams,
                         vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostWarning(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey,
                         const std::vector<Support::vireo_wstring>& in_msgParams,
                         vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostWarning(const Support::ErrorException& in_exception,
                         Support::DiagState in_stateKey) override;

        void PostWarning(const Support::ErrorException& in_exception,
                         const Support::SQLState& in_sqlState) override;

        // A truncation warning (01004) for each cell, under one lock and with
        // no lookup per cell; rows are not mapped.
        void PostTruncationWarnings(const CellCoordinate* in_cells, vireo_uint32 in_count);

        void PostDataWarningOrError(const DataWarningOrError& in_exception);

        // Called by SQLCancel when the cancel closed the cursor: 01S05 for an
        // ODBC 2.x application, unless the driver manager is one that reports
        // it itself.
        void OnCancelTreatedAsCloseCursor();

        // The records go back to the pool; the header fields stay. Inline,
        // as most calls find nothing posted: a post racing with this call
        // lands after it, as it could with the lock.
        void Clear()
        {
            if (m_hasRecords.load(std::memory_order_relaxed) ||
                m_hasError.load(std::memory_order_relaxed) ||
                m_hasWarning.load(std::memory_order_relaxed))
            {
                ClearPosted();
            }
        }

        // in_sqlState is an ODBC 3.x SQLSTATE.
        bool HasRecordWithODBC3xState(const Support::SQLState& in_sqlState) const;

        // The record of a call refused because a call of another thread runs
        // on the handle. Neither the records of the call that goes on nor
        // HasError see it; the diagnostic functions report it as the only
        // record, on the refused call's thread until a work call begins on
        // the handle there (OnCallBegun), and on every other thread until a
        // work call counted by in_calls ends after in_seen (read from it
        // before the refusal was decided), unless only calls that look at the
        // handle held it back (ExportCallCount::WorkCalls). Once that is over
        // the refusal goes when any work call begins. in_calls outlives the
        // manager's handle.
        void PostRefusal(const Support::ErrorException& in_error, const ExportCallCount& in_calls,
                         const ExportCallCount::WorkCalls& in_seen);

        // PostRefusal of HY010 "FuncSeqErr", for the release of a handle.
        void PostReleaseRefused(const ExportCallCount& in_calls, const ExportCallCount::WorkCalls& in_seen);

        // A work call begins on the handle. No lock unless a refusal is kept;
        // inline, as every marked call asks.
        void OnCallBegun()
        {
            // A refused thread sees its own store here; another thread that
            // misses one begins beside the call that was running, which keeps
            // the refusal shown anyway.
            if (m_hasRefusal.load(std::memory_order_relaxed))
            {
                OnCallBegunWithRefusal();
            }
        }

        // Adds in_cause (a record of another manager, CopyFirstError's) as
        // the cause of this call's error: an error an earlier call met, which
        // explains it. It follows every error of the call, whatever its state,
        // and names no row or column.
        void PostCause(const DiagRecord& in_cause);
        // A copy of the first error record in retrieval order, its text its
        // own; null when there is none.
        std::unique_ptr<DiagRecord> CopyFirstError();
        // The header fields of a new result.
        void OnNewResult(RUR::IResult& in_result);

        void OnNoResult();

        // Appends copies of the records, in reverse order, and the flags. The
        // source's lock and the target's are never held together.
        void CopyDiagnosticsTo(DiagManager& out_target) const;

        // Call with the lock held.
        const Support::vireo_wstring& GetCachedTruncationWarning();

        // Reading. The number of records reported to this thread (a refusal
        // shown to it, or the records): at most MAX_REPORTED_RECORDS.
        vireo_int16 GetNumberOfRecords() const;

        // One field of what GetNumberOfRecords counts; call with the lock held
        // and, for a record field, a record number from 1 to
        // GetNumberOfRecords().
        void GetField(SQLSMALLINT in_recNumber, SQLSMALLINT in_diagIdentifier,
                      SQLSMALLINT in_bufferLength, bool in_isLengthInBytes, void* out_buffer,
                      bool& out_truncated, SQLSMALLINT* out_stringLength);

        void GetStringField(const Support::vireo_wstring& in_value, SQLSMALLINT in_bufferLength,
                            bool in_isLengthInBytes, void* out_buffer, bool& out_truncated,
                            SQLSMALLINT* out_stringLength) const;

        void GetAsciiStringField(const char* in_value, SQLSMALLINT in_bufferLength,
                                 bool in_isLengthInBytes, void* out_buffer, bool& out_truncated,
                                 SQLSMALLINT* out_stringLength) const;

        void GetAsciiStringField(const std::string& in_value, SQLSMALLINT in_bufferLength,
                                 bool in_isLengthInBytes, void* out_buffer, bool& out_truncated,
                                 SQLSMALLINT* out_stringLength) const;

        // The wide diagnostic functions of the handle; wide text in the
        // driver-manager encoding. They post nothing and never throw.
        SQLRETURN SQLGetDiagFieldW(SQLSMALLINT RecNumber, SQLSMALLINT DiagIdentifier,
                                   SQLPOINTER DiagInfo, SQLSMALLINT BufferLength,
                                   SQLSMALLINT* StringLength);

        SQLRETURN SQLGetDiagRecW(SQLSMALLINT RecNumber, wchar_t* SQLState,
                                 SQLINTEGER* NativeError, wchar_t* MessageText,
                                 SQLSMALLINT BufferLength, SQLSMALLINT* TextLength);

    protected:
        // Whether the driver manager on the current call stack wants long
        // messages cut at 512 characters. Virtual so that tests, which run
        // without a driver manager, can choose the answer.
        virtual bool NeedsDiagMessageTruncWorkaround() const;

        // The name of the detected driver manager; virtual for the same reason.
        virtual const std::string& GetDriverManagerName() const;

    private:
        void OnCallBegunWithRefusal();

        // Clear once something was posted.
        void ClearPosted();

        // Records kept for reuse; the most recently released is taken first.
        class DiagRecordPool
        {
        public:
            DiagRecordPool();
            ~DiagRecordPool();

            // A released record, or a new one.
            DiagRecord* Take();

            // Never throws: a record that cannot be kept is deleted.
            void Release(DiagRecord* in_record) noexcept;

            // Takes every record of io_records (which ends empty); deletes them
            // when they cannot be kept.
            void ReleaseAll(std::vector<DiagRecord*>& io_records) noexcept;

        private:
            DiagRecordPool(const DiagRecordPool&) = delete;
            DiagRecordPool& operator=(const DiagRecordPool&) = delete;

            std::vector<DiagRecord*> m_records;
        };

        DiagManager(const DiagManager&) = delete;
        DiagManager& operator=(const DiagManager&) = delete;

        // Lock held. An unset SQLSTATE follows from the state.
        void PostDiagnostic(vireo_signed_native in_rowNum, vireo_int32 in_colNum,
                            Support::DiagState in_stateKey, Support::SQLState in_sqlState,
                            vireo_int32 in_nativeErrorCode, const Support::vireo_wstring* in_text,
                            bool in_copyText);

        void PostRendered(Support::DiagState in_stateKey, const Support::SQLState& in_sqlState,
                          const Support::LocalizableDiagnostic& in_diagnostic,
                          vireo_signed_native in_rowNum, vireo_int32 in_colNum, bool in_isError);

        void PostLoaded(Support::DiagState in_stateKey, const Support::SQLState& in_sqlState,
                        vireo_int32 in_componentId, const Support::vireo_wstring& in_msgKey,
                        const std::vector<Support::vireo_wstring>* in_msgParams,
                        vireo_signed_native in_rowNum, vireo_int32 in_colNum);

        void PostPreformatted(Support::DiagState in_stateKey, const Support::SQLState& in_sqlState,
                              vireo_int32 in_nativeErrorCode,
                              const Support::vireo_wstring& in_msgText,
                              vireo_signed_native in_rowNum, vireo_int32 in_colNum,
                              bool in_isError);

        // Appends a pooled record to m_records; returns it.
        DiagRecord* AppendRecord();

        // Lock held: takes the last record off m_records back to the pool.
        void DropLastRecord() noexcept;

        bool IsODBCVersion(vireo_uint32 in_odbcVersion) const;

        // Lock held: ranks and sorts the records once per set.
        void SortRecords();

        // Lock held: the refusal, when it is shown to this thread.
        const DiagRecord* GetShownRefusal() const;

        // Lock held: whether the refusal is shown beyond the refused threads.
        bool IsRefusalShownToAll() const;

        // The SQLSTATE a record of in_stateKey reports: in_sqlState when set,
        // in the application's ODBC version.
        Support::SQLState GetReportedState(Support::DiagState in_stateKey,
                                           Support::SQLState in_sqlState) const;

        SQLLEN m_rowCount;
        SQLLEN m_cursorRowCount;
        Support::vireo_wstring m_dynamicFunction;
        SQLINTEGER m_dynamicFunctionCode;
        const Support::vireo_wstring m_serverName;
        const Support::vireo_wstring m_connectionName;
        const Support::SQLState m_truncationWarningState;
        std::string m_locale;
        Support::CriticalSection m_criticalSection;
        DiagRecordPool m_recordPool;
        std::vector<DiagRecord*> m_records;
        Support::IMessageSource& m_messageSource;
        const ParameterSets* m_parameterSetMapper;
        Support::vireo_wstring m_truncationWarning;
        vireo_int32 m_truncationWarningNativeError;
        bool m_truncationWarningCached;
        // Read without the lock by the handles.
        std::atomic<bool> m_hasError;
        std::atomic<bool> m_hasWarning;
        // Set with the lock whenever a record is added; Clear reads it
        // without the lock, so a handle with nothing posted (every call of a
        // fetch loop) clears without locking.
        std::atomic<bool> m_hasRecords;
        bool m_isSorted;
        // Set without the lock by the owning handle.
        std::atomic<vireo_uint32> m_odbcVersion;
        // The last refusal (owned; null before the first), the threads it is
        // still shown to, and the calls that say whether it is shown to the
        // others. With the lock, except that m_hasRefusal, set with it, is
        // read without it.
        DiagRecord* m_refusal;
        std::vector<std::thread::id> m_refusedThreads;
        const ExportCallCount* m_refusalCalls;
        ExportCallCount::WorkCalls m_refusalSeen;
        std::atomic<bool> m_hasRefusal;
    };
}
}

#endif
