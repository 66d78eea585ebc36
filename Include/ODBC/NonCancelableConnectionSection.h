#ifndef VIREO_ODBC_NONCANCELABLECONNECTIONSECTION_H
#define VIREO_ODBC_NONCANCELABLECONNECTIONSECTION_H

namespace Vireo
{
namespace ODBC
{
    class Connection;

    // Holds the cancel lock for a whole connection call that must not be
    // cancelled, so that SQLCancelHandle on another thread waits for it. A
    // cancel issued before the call is cleared first.
    class NonCancelableConnectionSection
    {
    public:
        // A failure to clear the pending cancel is logged and propagates,
        // with the lock released.
        explicit NonCancelableConnectionSection(Connection& in_connection);

        ~NonCancelableConnectionSection();

    private:
        NonCancelableConnectionSection(const NonCancelableConnectionSection&) = delete;
        NonCancelableConnectionSection& operator=(const NonCancelableConnectionSection&) = delete;

        Connection& m_connection;
    };
}
}

#endif
