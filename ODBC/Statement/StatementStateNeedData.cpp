#include "ODBC/StatementStateNeedData.h"

namespace Vireo
{
namespace ODBC
{
    StatementStateNeedData::StatementStateNeedData(Statement& in_statement,
                                                   NeedDataSource in_source) :
        StatementState(in_statement, false),
        m_source(in_source)
    {
    }

    bool StatementStateNeedData::IsNeedDataState() const
    {
        return true;
    }
}
}
