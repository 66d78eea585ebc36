/*
 * Gives a refused C type a class of its own, so that a handler can catch it apart from a refused
 * SQL type, or catch both through InvalidTypeException.
 */
#ifndef VIREO_ODBC_INVALIDCTYPEEXCEPTION_H
#define VIREO_ODBC_INVALIDCTYPEEXCEPTION_H

#include <vector>

#include "ODBC/InvalidTypeException.h"

namespace Vireo
{
namespace ODBC
{
    // An unsupported C data type.
    class InvalidCTypeException : public InvalidTypeException
    {
    public:
        explicit InvalidCTypeException(const Support::vireo_wstring& in_messageKey);

        InvalidCTypeException(const Support::vireo_wstring& in_messageKey,
                              const std::vector<Support::vireo_wstring>& in_parameters);

        ~InvalidCTypeException() override;
    };
}
}

#endif
