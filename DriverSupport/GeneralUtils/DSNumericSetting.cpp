#include "DriverSupport/DSNumericSetting.h"

#include <cstdint>
#include <string>
#include <vector>

#include "DriverSupport/DSConstants.h"
#include "Support/ErrorException.h"
#include "Support/FileHandler.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"
#include "Support/WholeNumberSetting.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    vireo_int64 DSNumericSetting::Parse(const vireo_wstring& in_key, const vireo_wstring& in_text,
                                        vireo_int64 in_minimum, vireo_int64 in_maximum)
    {
        vireo_int64 value = 0;
        if (WholeNumberSetting::Read(in_text.GetAsUTF8(), in_minimum, in_maximum, value))
        {
            return value;
        }
        VIREO_THROW(ErrorException(DIAG_CLIENT_CANT_CONNECT, DS_ERROR_COMPONENT_ID,
                                   vireo_wstring(L"DSSettingNotInRange"),
                                   std::vector<vireo_wstring>{ in_key, in_text,
                                                               NumberConverter::ConvertInt64ToWString(in_minimum),
                                                               NumberConverter::ConvertInt64ToWString(in_maximum) }));
    }

    vireo_uint32 DSNumericSetting::ParseLogFileSize(const vireo_wstring& in_key, const vireo_wstring& in_text)
    {
        unsigned int size = 0;
        if (FileHandler::ReadMaxFileSize(in_text.GetAsUTF8(), size))
        {
            return size;
        }
        VIREO_THROW(ErrorException(
            DIAG_CLIENT_CANT_CONNECT, DS_ERROR_COMPONENT_ID, vireo_wstring(L"DSSettingSizeNotInRange"),
            std::vector<vireo_wstring>{ in_key, in_text, NumberConverter::ConvertUInt64ToWString(UINT32_MAX) }));
    }
}
}
