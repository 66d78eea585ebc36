#ifndef VIREO_ODBC_STATEMENTTASK_H
#define VIREO_ODBC_STATEMENTTASK_H

#include "ODBC/ODBCTask.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // The base of the task classes of statement functions.
    template <class TaskT>
    class StatementTask : public ODBCTask<Statement, TaskT>
    {
    public:
        explicit StatementTask(Statement& in_handle) : ODBCTask<Statement, TaskT>(in_handle)
        {
        }
    };
}
}

#endif
