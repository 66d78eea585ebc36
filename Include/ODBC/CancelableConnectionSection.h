#ifndef VIREO_ODBC_CANCELABLECONNECTIONSECTION_H
#define VIREO_ODBC_CANCELABLECONNECTIONSECTION_H

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // Marks a connection call that SQLCancelHandle may cancel while it runs.
    // The cancel lock is held only while the mark changes, so a cancel from
    // another thread reaches the RUR connection during the call.
    class CancelableConnectionSection
    {
    public:
        // With in_clearsPendingCancel a cancel issued before the call is
        // cleared in the RUR connection first; executions keep it.
        explicit CancelableConnectionSection(Connection& in_connection,
                                             bool in_clearsPendingCancel = true);

        ~CancelableConnectionSection();

    private:
        CancelableConnectionSection(const CancelableConnectionSection&) = delete;
        CancelableConnectionSection& operator=(const CancelableConnectionSection&) = delete;

        Connection& m_connection;
    };
}
}

#endif
