#ifndef VIREO_ODBC_STATEMENTSTATENEEDDATA_H
#define VIREO_ODBC_STATEMENTSTATENEEDDATA_H

#include "ODBC/NeedDataSource.h"
#include "ODBC/StatementState.h"

namespace Vireo
{
namespace ODBC
{
    // The base of the need-data states: an execution waits for the data of
    // its data-at-execution parameters.
    class StatementStateNeedData : public StatementState
    {
    public:
        StatementStateNeedData(Statement& in_statement, NeedDataSource in_source);

        bool IsNeedDataState() const override;

        NeedDataSource GetSource() const { return m_source; }

    protected:
        const NeedDataSource m_source;
    };
}
}

#endif
