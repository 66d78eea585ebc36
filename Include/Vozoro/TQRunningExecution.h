#ifndef VIREO_VOZORO_TQRUNNINGEXECUTION_H
#define VIREO_VOZORO_TQRUNNINGEXECUTION_H

#include "Vozoro/TQStatement.h"

namespace Vireo
{
namespace Vozoro
{
    struct TQExecutionContext;

    // The statement's hold on an execution that its current call runs while
    // no query manager holds it, for the scope of this object: a cancel of
    // the statement reaches the execution meanwhile, and one that came before
    // marks it cancelled at once.
    class TQRunningExecution
    {
    public:
        TQRunningExecution(TQStatement& io_statement, TQExecutionContext& io_context) : m_statement(io_statement)
        {
            m_statement.SetRunningExecution(&io_context);
        }

        // For the catalog sources, which hold their statement as the data
        // engine's base hands it over: a Vozoro data engine's statement is
        // always a TQStatement.
        TQRunningExecution(RUR::IStatement& io_statement, TQExecutionContext& io_context) :
            TQRunningExecution(static_cast<TQStatement&>(io_statement), io_context)
        {
        }

        ~TQRunningExecution() { m_statement.SetRunningExecution(nullptr); }

    private:
        TQRunningExecution(const TQRunningExecution&) = delete;
        TQRunningExecution& operator=(const TQRunningExecution&) = delete;

        TQStatement& m_statement;
    };
}
}

#endif
