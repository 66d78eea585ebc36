#ifndef VIREO_ODBC_INVALIDTYPEEXCEPTION_H
#define VIREO_ODBC_INVALIDTYPEEXCEPTION_H

#include <vector>

#include "ODBC/ODBCInternalException.h"

namespace Vireo
{
namespace ODBC
{
    // A type code that a descriptor record does not accept; the descriptor
    // operations report it as HY021 with the same key.
    class InvalidTypeException : public ODBCInternalException
    {
    public:
        explicit InvalidTypeException(const Support::vireo_wstring& in_messageKey);

        InvalidTypeException(const Support::vireo_wstring& in_messageKey,
                             const std::vector<Support::vireo_wstring>& in_parameters);

        ~InvalidTypeException() override;
    };
}
}

#endif
