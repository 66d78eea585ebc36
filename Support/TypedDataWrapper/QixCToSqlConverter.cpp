/*
 * Reports an invalid C source length by throwing an ErrorException with
 * DIAG_INVALID_STR_OR_BUFFER_LENGTH, so a caller's conversion stops there.
 */
#include "Support/TypedDataWrapper/Conversions/QixCToSqlConverter.h"

#include "Support/ErrorException.h"
#include "Support/vireo_wstring.h"
#include "vireotrace.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    void ThrowInvalidCToSqlSourceLength()
    {
        VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                                   vireo_wstring(L"InvalidStrOrBuffLen")));
    }
}
}
}
