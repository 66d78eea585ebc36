#ifndef VIREO_ODBC_CANCELABLESTATEMENTSECTION_H
#define VIREO_ODBC_CANCELABLESTATEMENTSECTION_H

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // Marks a statement call that SQLCancel may cancel while it runs: the
    // cancel lock is taken only at the start and the end, so a cancel from
    // another thread proceeds at once. Entering clears a cancel left from
    // before (telling the RUR statement); an exception from that passes on.
    // The first section of an asynchronous call's work keeps a cancel that
    // came after the call was dispatched: the call then runs cancelled.
    class CancelableStatementSection
    {
    public:
        explicit CancelableStatementSection(Statement& in_statement);

        ~CancelableStatementSection();

    private:
        CancelableStatementSection(const CancelableStatementSection&) = delete;
        CancelableStatementSection& operator=(const CancelableStatementSection&) = delete;

        Statement* m_statement;
    };
}
}

#endif
