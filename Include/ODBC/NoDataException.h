#ifndef VIREO_ODBC_NODATAEXCEPTION_H
#define VIREO_ODBC_NODATAEXCEPTION_H

#include <vector>

#include "ODBC/ODBCInternalException.h"

namespace Vireo
{
namespace ODBC
{
    // The handle operation ran out of data: its caller returns SQL_NO_DATA and
    // posts nothing.
    class NoDataException : public ODBCInternalException
    {
    public:
        explicit NoDataException(const Support::vireo_wstring& in_messageKey);

        NoDataException(const Support::vireo_wstring& in_messageKey,
                        const std::vector<Support::vireo_wstring>& in_parameters);

        ~NoDataException() override;
    };
}
}

#endif
