#include "DriverSupport/DSNumericSetting.h"

#include <string>
#include <vector>

#include "DriverSupport/DSConstants.h"
#include "Support/ErrorException.h"
#include "Support/NumberConversionException.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    vireo_int64 DSNumericSetting::Parse(const vireo_wstring& in_key, const vireo_wstring& in_text,
                                        vireo_int64 in_minimum, vireo_int64 in_maximum)
    {
        try
        {
            const vireo_int64 value = NumberConverter::ConvertWStringToInt64(in_text, true);
            if ((in_minimum <= value) && (value <= in_maximum))
            {
                return value;
            }
        }
        catch (const NumberConversionException&)
        {
            // The converter names the text alone; the refusal below names the
            // key as well, and the range to choose from.
        }
        VIREO_THROW(ErrorException(DIAG_CLIENT_CANT_CONNECT, DS_ERROR_COMPONENT_ID,
                                   vireo_wstring(L"DSSettingNotInRange"),
                                   std::vector<vireo_wstring>{ in_key, in_text,
                                                               NumberConverter::ConvertInt64ToWString(in_minimum),
                                                               NumberConverter::ConvertInt64ToWString(in_maximum) }));
    }
}
}
