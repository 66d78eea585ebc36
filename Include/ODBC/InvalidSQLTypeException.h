/*
 * Gives a refused SQL type a class of its own; where a handler for InvalidTypeException is also
 * present, the one for this class must come first to be reached.
 */
#ifndef VIREO_ODBC_INVALIDSQLTYPEEXCEPTION_H
#define VIREO_ODBC_INVALIDSQLTYPEEXCEPTION_H

#include <vector>

#include "ODBC/InvalidTypeException.h"

namespace Vireo
{
namespace ODBC
{
    // An unsupported SQL data type.
    class InvalidSQLTypeException : public InvalidTypeException
    {
    public:
        explicit InvalidSQLTypeException(const Support::vireo_wstring& in_messageKey);

        InvalidSQLTypeException(const Support::vireo_wstring& in_messageKey,
                                const std::vector<Support::vireo_wstring>& in_parameters);

        ~InvalidSQLTypeException() override;
    };
}
}

#endif
