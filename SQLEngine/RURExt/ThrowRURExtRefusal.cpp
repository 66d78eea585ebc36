/*
 * Raises a general error whose message is chosen by a key and has one number as its parameter.
 */
#include "SQLEngine/RURExt/ThrowRURExtRefusal.h"

#include <string>
#include <utility>
#include <vector>

#include "RUR/RURException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    void ThrowRURExtRefusal(const wchar_t* in_key, vireo_int64 in_value)
    {
        // The number is written as plain decimal digits, with a minus sign if negative: -5 becomes
        // "-5". ASCII digits are valid UTF-8 as they are.
        const std::vector<vireo_wstring> params = { vireo_wstring::CreateFromUTF8(std::to_string(in_value)) };
        VIREO_THROW(RUR::RURException(DIAG_GENERAL_ERROR,
                                      LocalizableDiagnostic(RUR_ERROR, vireo_wstring(in_key), params), -1, -1));
    }
}
}
