/*
 * Hands a message key, with or without parameters, straight to InvalidTypeException, so that
 * handlers get a distinct type to catch for this kind of error.
 */
#include "ODBC/InvalidCTypeException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    InvalidCTypeException::InvalidCTypeException(const vireo_wstring& in_messageKey) :
        InvalidTypeException(in_messageKey)
    {
    }

    InvalidCTypeException::InvalidCTypeException(const vireo_wstring& in_messageKey,
                                                 const std::vector<vireo_wstring>& in_parameters) :
        InvalidTypeException(in_messageKey, in_parameters)
    {
    }

    InvalidCTypeException::~InvalidCTypeException()
    {
    }
}
}
