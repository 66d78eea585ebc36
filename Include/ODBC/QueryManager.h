#ifndef VIREO_ODBC_QUERYMANAGER_H
#define VIREO_ODBC_QUERYMANAGER_H

#include <optional>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/ForwardOnlyCursor.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IResult;
}

namespace ODBC
{
    class QueryExecutor;
    class Statement;

    // A statement's current query: the forward-only cursor over the current
    // result, the next result, the parameter count and cancellation. The
    // statement owns at most one. Takes no lock of its own: it runs under the
    // statement's.
    class QueryManager
    {
    public:
        virtual ~QueryManager();

        // The executor to execute with; "NoQueryExecutor" on a catalog query.
        virtual QueryExecutor& GetQueryExecutor() = 0;

        // The application closed the cursor or the results.
        virtual void NotifyDoneWithResults();

        // Null when there is none.
        virtual RUR::IResult* GetCurrentResult() = 0;

        // Closes an open cursor and moves on; false when no result follows.
        virtual bool MoveToNextResult();

        virtual vireo_uint16 GetNumParams();

        // The result columns known after preparation; null when the
        // statement produces no result set.
        virtual RUR::IColumns* GetPrepareMetadata() = 0;

        // Opens the cursor over the current result: "NoMoreDataToFetch"
        // without one, "InvalidCursorType" unless the cursor type is
        // forward-only.
        void InitializeCursor();

        // Opens the cursor when none is, pushes a changed rowset size to the
        // RUR statement once, and fetches into the current ARD's buffers.
        SQLRETURN FetchRowset(SQLSMALLINT in_orientation, SQLLEN in_offset, SQLULEN in_rowsetSize,
                              SQLUSMALLINT* out_rowStatus, SQLULEN* out_rowsFetched);

        // Resets the statement's IRD, also when no cursor is open.
        void CloseCursor();

        bool HasCursor() const { return m_cursor.has_value(); }

        // The cursor must be open.
        Cursor& GetCursor();

        vireo_uint64 GetCursorRow();

        bool IsCursorOnValidRow() const;

        // True when SQLCancel meets a running function, false when it ends a
        // data-at-execution sequence.
        void CancelOperation(bool in_isFunctionRunning);

    protected:
        explicit QueryManager(Statement& in_statement);

        virtual void DoCancelOperation(bool in_isFunctionRunning) = 0;

        Statement& m_statement;

    private:
        QueryManager(const QueryManager&) = delete;
        QueryManager& operator=(const QueryManager&) = delete;

        std::optional<ForwardOnlyCursor> m_cursor;

        // RUR_STMT_ROWSET_SIZE as last read or set.
        SQLULEN m_lastRowsetSize;
    };
}
}

#endif
