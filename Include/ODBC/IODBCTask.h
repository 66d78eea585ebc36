#ifndef VIREO_ODBC_IODBCTASK_H
#define VIREO_ODBC_IODBCTASK_H

#include "Support/ITask.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // A task of the thread pool that runs one ODBC function on one handle.
    class IODBCTask : public Support::ITask
    {
    public:
        // The SQL_API number of the function; a repeated call of the same
        // function collects the task, any other is refused while it is pending.
        virtual vireo_int16 GetODBCFunctionID() const = 0;

        // Whether the pool thread has stored the task's result; until then
        // the task must not be destroyed.
        virtual bool IsFinished() const = 0;
    };
}
}

#endif
