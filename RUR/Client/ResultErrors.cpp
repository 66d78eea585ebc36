#include "ResultErrors.h"

#include <vector>

#include "RUR/RURException.h"
#include "Support/NumberConverter.h"

namespace Vireo
{
namespace RUR
{
    namespace ResultErrors
    {
        void ThrowRefusal(const wchar_t* in_key)
        {
            VIREO_THROW(RURException(Support::vireo_wstring(in_key), -1, -1));
        }

        void ThrowRefusal(const wchar_t* in_key, vireo_int64 in_value)
        {
            std::vector<Support::vireo_wstring> params;
            params.push_back(Support::NumberConverter::ConvertInt64ToWString(in_value));
            VIREO_THROW(RURException(Support::vireo_wstring(in_key), params, -1, -1));
        }
    }
}
}
