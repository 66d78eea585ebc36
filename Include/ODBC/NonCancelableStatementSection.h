#ifndef VIREO_ODBC_NONCANCELABLESTATEMENTSECTION_H
#define VIREO_ODBC_NONCANCELABLESTATEMENTSECTION_H

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // Marks a statement call that SQLCancel must wait for: the cancel lock is
    // held from the start to the end. Entering clears a cancel left from
    // before (telling the RUR statement); an exception from that is logged
    // and passes on with the lock released.
    class NonCancelableStatementSection
    {
    public:
        explicit NonCancelableStatementSection(Statement& in_statement);

        ~NonCancelableStatementSection();

    private:
        NonCancelableStatementSection(const NonCancelableStatementSection&) = delete;
        NonCancelableStatementSection& operator=(const NonCancelableStatementSection&) = delete;

        Statement* m_statement;
    };
}
}

#endif
