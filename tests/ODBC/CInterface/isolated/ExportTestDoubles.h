/*
 * Handle doubles for tests that drive the export and task templates without a database.
 * HandleObjectTraits turns a raw handle into a double. A method that can block first records its
 * arguments, and any output text is written too; it then goes through Arrive, which counts the
 * call, signals the test, waits at the latch and yields the result the test chose. A test that has
 * waited on m_entered can therefore read the recorded fields while the call is still held.
 */
#ifndef VIREO_TESTS_EXPORTTESTDOUBLES_H
#define VIREO_TESTS_EXPORTTESTDOUBLES_H

#include <pthread.h>

#include <atomic>
#include <string>
#include <type_traits>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/DiagManager.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/VireoWStringHelper.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/PlatformAbstraction/ThreadTestUtils.h"
#include "Support/vireo_wstring.h"
#include "TextTestSupport.h"

// Recording doubles of the connection and statement methods that the
// exports call: they keep the exact bytes and lengths they receive, answer
// with a text of the test's choice, and can block on a latch.
namespace ExportTestDoubles
{
    using Vireo::Support::vireo_wstring;

    // One wide text as a method received it.
    struct Received
    {
        // Tells a null pointer from an empty text, since both leave m_bytes empty.
        bool m_isNull = true;
        // The bytes its length covers (up to the terminator for SQL_NTS).
        std::string m_bytes;
        // The argument as passed, counted in characters and not in bytes; SQL_NTS and other
        // negative values are kept unchanged.
        SQLINTEGER m_length = 0;
    };

    // Copies the text, so the record outlives the caller's buffer. The character width comes from
    // TextTestSupport::Unit(): a length of 3 copies 6 bytes with two-byte units and 12 with
    // four-byte units. Zero, or a negative length other than SQL_NTS, copies nothing.
    inline Received Receive(const SQLWCHAR* in_text, SQLINTEGER in_length)
    {
        Received received;
        received.m_isNull = (nullptr == in_text);
        received.m_length = in_length;
        // Has to precede the scan below, which would read through the null pointer when the length
        // is SQL_NTS.
        if (nullptr == in_text)
        {
            return received;
        }
        const size_t unit = TextTestSupport::Unit();
        const char* const bytes = reinterpret_cast<const char*>(in_text);
        if (SQL_NTS == in_length)
        {
            size_t end = 0;
            // Compares whole units, because one zero byte may belong to a character: in
            // little-endian two-byte units "A" is 41 00. "AB" then stops at end = 4, and the
            // terminator is not copied.
            while (std::string(bytes + end, unit) != std::string(unit, '\0'))
            {
                end += unit;
            }
            received.m_bytes.assign(bytes, end);
        }
        else if (0 < in_length)
        {
            // An explicit length is taken at its word, so zero units inside the text are kept.
            received.m_bytes.assign(bytes, static_cast<size_t>(in_length) * unit);
        }
        return received;
    }

    // What every double holds: diagnostics whose keys render, a latch that
    // a call can block on and the count of calls.
    class FakeHandle : public Vireo::ODBC::ODBCTaskContainer
    {
    public:
        FakeHandle() : m_diagManager(m_messageSource)
        {
            // A key that a test posts needs an entry here to render; "Earlier" is the one
            // PostEarlierRecord uses.
            for (const char* key : { "GenErr1", "MemAllocErr", "StrRightTruncWarn",
                                     "InvalidStrOrBuffLen", "InputStringToUnicodeConvErr",
                                     "NumberCastError", "Earlier", "InvalidCursorState" })
            {
                m_messageSource.m_nativeCodes[key] = 1;
            }
        }

        Vireo::Support::ILogger* GetLog() const override
        {
            return nullptr;
        }

        // A method's arrival: counted, then held at the latch when one is set.
        SQLRETURN Arrive()
        {
            // Count and thread are stored before m_entered opens, so a test woken by it sees both.
            ++m_calls;
            m_thread = pthread_self();
            // Signals before waiting. In the other order, a test that waits for m_entered before
            // it opens m_latch would hang together with the call.
            if (nullptr != m_entered)
            {
                m_entered->Open();
            }
            if (nullptr != m_latch)
            {
                m_latch->Wait();
            }
            // Read after the wait, so a test can still choose the result while the call is held.
            return m_result;
        }

        // An error an earlier call left.
        void PostEarlierRecord()
        {
            m_diagManager.PostError(Vireo::Support::DIAG_GENERAL_ERROR, Vireo::Support::ODBC_ERROR,
                                    vireo_wstring(L"Earlier"), -1, -1);
        }

        // Must stay declared before m_diagManager: members are built in declaration order, and the
        // constructor hands this one to the other.
        DiagTestDoubles::RenderingMessageSource m_messageSource;
        DiagTestDoubles::TestDiagManager m_diagManager;
        // Both latches belong to the test and must outlive any call that uses them; null skips the
        // step.
        ThreadTestUtils::Latch* m_latch = nullptr;
        ThreadTestUtils::Latch* m_entered = nullptr;
        SQLRETURN m_result = SQL_SUCCESS;
        std::atomic<int> m_calls{ 0 };
        // The thread of the latest arrival, which shows whether a call ran on the caller's thread
        // or on another.
        pthread_t m_thread = pthread_t();
    };

    class FakeConnection;

    // A statement double tied to one connection, which must outlive it because only a reference is
    // held.
    class FakeStatement : public FakeHandle
    {
    public:
        explicit FakeStatement(FakeConnection& in_connection) : m_connection(in_connection)
        {
        }

        ~FakeStatement() override
        {
            // Drops a remaining task under the container's lock. This happens in the destructor
            // body, while the members of this class and its bases still exist.
            Vireo::Support::CriticalSectionLock lock(GetCondition());
            if (nullptr != GetTask())
            {
                SetTask(nullptr);
            }
        }

        FakeConnection* GetParentConnection()
        {
            return &m_connection;
        }

        SQLRETURN SQLPrepareW(SQLWCHAR* in_text, SQLINTEGER in_length)
        {
            m_text = Receive(in_text, in_length);
            return Arrive();
        }

        // Never waits: it only counts, so that a test sees it pass a blocked
        // call.
        SQLRETURN SQLCancel()
        {
            ++m_cancels;
            // Opened after the count, so a test that waits on it finds m_cancels already raised.
            if (nullptr != m_cancelled)
            {
                m_cancelled->Open();
            }
            return SQL_SUCCESS;
        }

        // Bypasses Arrive: the latch does not hold it, m_calls stays as it was and m_result has no
        // influence.
        SQLRETURN SQLCloseCursor()
        {
            ++m_closes;
            return SQL_SUCCESS;
        }

        // Never held at the latch: a test binds beside a blocked call.
        SQLRETURN SQLBindCol(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN in_bufferLength,
                             SQLLEN*)
        {
            m_bufferLength = in_bufferLength;
            return SQL_SUCCESS;
        }

        SQLRETURN SQLFetch()
        {
            return Arrive();
        }

        SQLRETURN SQLFetchScroll(SQLSMALLINT in_orientation, SQLLEN in_offset)
        {
            m_orientation = in_orientation;
            m_offset = in_offset;
            return Arrive();
        }

        // Shares its two fields with SQLFetchScroll, so they show the later of the two calls. The
        // row count and status pointers are not written.
        SQLRETURN SQLExtendedFetch(SQLUSMALLINT in_orientation, SQLLEN in_offset, SQLULEN*,
                                   SQLUSMALLINT*)
        {
            m_orientation = in_orientation;
            m_offset = in_offset;
            return Arrive();
        }

        // Counted apart from the fetches, which share m_calls with it; no data reaches the
        // caller's buffer.
        SQLRETURN SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN in_bufferLength,
                             SQLLEN*)
        {
            m_bufferLength = in_bufferLength;
            ++m_getDataCalls;
            return Arrive();
        }

        SQLRETURN SQLSetPos(SQLSETPOSIROW in_row, SQLUSMALLINT, SQLUSMALLINT)
        {
            m_row = in_row;
            return Arrive();
        }

        FakeConnection& m_connection;
        Received m_text;
        ThreadTestUtils::Latch* m_cancelled = nullptr;
        std::atomic<int> m_cancels{ 0 };
        std::atomic<int> m_closes{ 0 };
        std::atomic<int> m_getDataCalls{ 0 };
        // Set by both SQLBindCol and SQLGetData; the last call wins.
        SQLLEN m_bufferLength = 0;
        SQLSMALLINT m_orientation = 0;
        SQLLEN m_offset = 0;
        SQLSETPOSIROW m_row = 0;
    };

    class FakeConnection : public FakeHandle
    {
    public:
        // Keeps the texts in the order server, user, authentication. Each call replaces the whole
        // vector, so m_texts never mixes two calls.
        SQLRETURN SQLConnectW(SQLWCHAR* in_server, SQLSMALLINT in_serverLength, SQLWCHAR* in_user,
                              SQLSMALLINT in_userLength, SQLWCHAR* in_authentication,
                              SQLSMALLINT in_authenticationLength)
        {
            m_texts = { Receive(in_server, in_serverLength), Receive(in_user, in_userLength),
                        Receive(in_authentication, in_authenticationLength) };
            return Arrive();
        }

        SQLRETURN SQLDriverConnectW(SQLHWND, SQLWCHAR* in_text, SQLSMALLINT in_length,
                                    SQLWCHAR* out_text, SQLSMALLINT in_capacity,
                                    SQLSMALLINT* out_length, SQLUSMALLINT)
        {
            m_texts = { Receive(in_text, in_length) };
            m_capacity = in_capacity;
            // Answer runs first, as the argument of Answered, so the output text and length are
            // already in place while the call is held at the latch.
            return Answered(Answer(out_text, in_capacity, out_length));
        }

        SQLRETURN SQLBrowseConnectW(SQLWCHAR* in_text, SQLSMALLINT in_length, SQLWCHAR* out_text,
                                    SQLSMALLINT in_capacity, SQLSMALLINT* out_length)
        {
            m_texts = { Receive(in_text, in_length) };
            m_capacity = in_capacity;
            return Answered(Answer(out_text, in_capacity, out_length));
        }

        SQLRETURN SQLDisconnect()
        {
            return Arrive();
        }

        // Only stores the diagnostics pointer; nothing is posted through it.
        SQLRETURN SQLEndTran(SQLSMALLINT in_handleType, SQLSMALLINT in_completionType,
                             Vireo::ODBC::DiagManager* in_environmentDiagnostics)
        {
            m_endTranHandleType = in_handleType;
            m_completionType = in_completionType;
            m_endTranDiagnostics = in_environmentDiagnostics;
            return Arrive();
        }

        SQLRETURN SQLNativeSqlW(SQLWCHAR* in_text, SQLINTEGER in_length, SQLWCHAR* out_text,
                                SQLINTEGER in_capacity, SQLINTEGER* out_length)
        {
            m_texts = { Receive(in_text, in_length) };
            m_capacity = in_capacity;
            return Answered(Answer(out_text, in_capacity, out_length));
        }

        // The arrival counts on this connection: its latch, m_calls and m_result apply, not those
        // of the statement.
        SQLRETURN SQLExecDirectW(FakeStatement* in_statement, SQLWCHAR* in_text,
                                 SQLINTEGER in_length)
        {
            m_executed = in_statement;
            m_texts = { Receive(in_text, in_length) };
            return Arrive();
        }

        SQLRETURN SQLExecute(FakeStatement* in_statement)
        {
            m_executed = in_statement;
            return Arrive();
        }

        SQLRETURN SQLCancelHandle()
        {
            ++m_cancels;
            return SQL_SUCCESS;
        }

        // The answer of the text methods, written as the connection writes
        // its wide results: its 01004 on a cut, its full length stored.
        vireo_wstring m_answer;
        std::vector<Received> m_texts;
        // In the caller's own measure, widened from SQLSMALLINT where the method takes one.
        SQLINTEGER m_capacity = 0;
        SQLSMALLINT m_endTranHandleType = 0;
        SQLSMALLINT m_completionType = 0;
        // Starts as a non-null address, so a null found here was passed by a call.
        Vireo::ODBC::DiagManager* m_endTranDiagnostics = &m_diagManager;
        FakeStatement* m_executed = nullptr;
        std::atomic<int> m_cancels{ 0 };

    private:
        // Whether the answer was cut. SQLINTEGER is long on i386: the length
        // goes through the helper's own 32-bit type.
        template <typename LengthT>
        bool Answer(SQLWCHAR* out_text, LengthT in_capacity, LengthT* out_length)
        {
            // SQLSMALLINT selects vireo_int16 and SQLINTEGER selects vireo_int32, even where
            // SQLINTEGER is a long of the same size but a distinct type.
            typedef typename std::conditional<(sizeof(LengthT) == 2), vireo_int16,
                                              vireo_int32>::type HelperLengthT;
            bool isTruncated = false;
            HelperLengthT length = 0;
            // The helper writes to a local of its own type, copied back below; a null out_length
            // is handed on as null.
            HelperLengthT* const lengthPlace = (nullptr == out_length) ? nullptr : &length;
            Vireo::ODBC::VireoWStringHelper::ExtractWStringForODBCReturnValue(
                m_answer, true, reinterpret_cast<wchar_t*>(out_text),
                static_cast<HelperLengthT>(in_capacity), lengthPlace, &m_diagManager,
                &isTruncated);
            if (nullptr != out_length)
            {
                *out_length = length;
            }
            return isTruncated;
        }

        // As the connection reports its own cut.
        SQLRETURN Answered(bool in_isTruncated)
        {
            // A cut only turns SQL_SUCCESS into SQL_SUCCESS_WITH_INFO. With m_result set to
            // SQL_ERROR, a cut answer still returns SQL_ERROR.
            const SQLRETURN result = Arrive();
            return (in_isTruncated && (SQL_SUCCESS == result)) ? SQL_SUCCESS_WITH_INFO : result;
        }
    };

    // The address the doubles report as their RUR objects.
    inline void* RURObjectOf(FakeHandle& in_handle)
    {
        // Only an identity to compare, since a counter and no RUR object lives there. It is
        // distinct for each double and differs from the handle's own address.
        return &in_handle.m_calls;
    }
}

namespace Vireo
{
namespace ODBC
{
    // With handle validation off a handle is its object's address.
    template <>
    struct HandleObjectTraits<ExportTestDoubles::FakeConnection>
    {
        static constexpr const char* INVALID_HANDLE_MESSAGE = "Invalid connection handle.";

        static void BeforeLookup(const char*)
        {
        }

        // The handle must have been made from a FakeConnection pointer, as the cast cannot check
        // it; null comes back as null.
        static ExportTestDoubles::FakeConnection* Lookup(void* in_handle)
        {
            return static_cast<ExportTestDoubles::FakeConnection*>(in_handle);
        }

        static DiagManager* GetDiagManager(ExportTestDoubles::FakeConnection& in_connection)
        {
            return &in_connection.m_diagManager;
        }

        static void StartFunction(EventHandlerHelper& io_helper,
                                  ExportTestDoubles::FakeConnection& in_connection)
        {
            io_helper.StartConnectionFunction(
                static_cast<RUR::IConnection*>(ExportTestDoubles::RURObjectOf(in_connection)));
        }
    };

    // Mirrors the connection's traits, but reports the start as a statement function.
    template <>
    struct HandleObjectTraits<ExportTestDoubles::FakeStatement>
    {
        static constexpr const char* INVALID_HANDLE_MESSAGE = "Invalid statement handle.";

        static void BeforeLookup(const char*)
        {
        }

        static ExportTestDoubles::FakeStatement* Lookup(void* in_handle)
        {
            return static_cast<ExportTestDoubles::FakeStatement*>(in_handle);
        }

        static DiagManager* GetDiagManager(ExportTestDoubles::FakeStatement& in_statement)
        {
            return &in_statement.m_diagManager;
        }

        static void StartFunction(EventHandlerHelper& io_helper,
                                  ExportTestDoubles::FakeStatement& in_statement)
        {
            io_helper.StartStatementFunction(
                static_cast<RUR::IStatement*>(ExportTestDoubles::RURObjectOf(in_statement)));
        }
    };
}
}

namespace ExportTestDoubles
{
    // Found by the tasks' unqualified call.
    inline Vireo::Support::EncodingType GetSqlCCharEncodingOf(FakeConnection&)
    {
        // Argument-dependent lookup finds this through FakeConnection's namespace, so it has to
        // stay in ExportTestDoubles.
        return Vireo::Support::ENC_UTF8;
    }
}

#endif
