#ifndef VIREO_ODBC_ODBCINTERNALEXCEPTION_H
#define VIREO_ODBC_ODBCINTERNALEXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"

namespace Vireo
{
namespace ODBC
{
    // An internal error of the ODBC layer with a key of its own message
    // component: the application sees HY000 with the key's text. No row or
    // column.
    class ODBCInternalException : public Support::ErrorException
    {
    public:
        explicit ODBCInternalException(const Support::vireo_wstring& in_messageKey);

        ODBCInternalException(const Support::vireo_wstring& in_messageKey,
                              const std::vector<Support::vireo_wstring>& in_parameters);

        explicit ODBCInternalException(Support::LocalizableDiagnostic in_diagnostic);

        ~ODBCInternalException() override;
    };
}
}

#endif
