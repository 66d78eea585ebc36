#include "Support/WholeNumberSetting.h"

#include <vector>

#include "Support/DiagState.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConversionException.h"
#include "Support/NumberConverter.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    bool WholeNumberSetting::Read(const std::string& in_text, vireo_int64 in_minimum, vireo_int64 in_maximum,
                                  vireo_int64& out_value)
    {
        try
        {
            const vireo_int64 value = NumberConverter::ConvertStringToInt64(in_text, true);
            if ((value < in_minimum) || (in_maximum < value))
            {
                return false;
            }
            out_value = value;
            return true;
        }
        catch (const NumberConversionException&)
        {
            // The caller names the key and the range, which the converter
            // does not know.
            return false;
        }
    }

    ErrorException WholeNumberSetting::MakeNotInRange(const std::string& in_key, const std::string& in_text,
                                                      vireo_int64 in_minimum, vireo_int64 in_maximum)
    {
        return ErrorException(DIAG_CLIENT_CANT_CONNECT, SUPPORT_ERROR, vireo_wstring(L"SettingNotInRange"),
                              std::vector<vireo_wstring>{ vireo_wstring::CreateFromUTF8(in_key),
                                                          vireo_wstring::CreateFromUTF8(in_text),
                                                          NumberConverter::ConvertInt64ToWString(in_minimum),
                                                          NumberConverter::ConvertInt64ToWString(in_maximum) });
    }

    ErrorException WholeNumberSetting::MakeSizeNotInRange(const std::string& in_key, const std::string& in_text,
                                                          vireo_uint64 in_maximum)
    {
        return ErrorException(DIAG_CLIENT_CANT_CONNECT, SUPPORT_ERROR, vireo_wstring(L"SettingSizeNotInRange"),
                              std::vector<vireo_wstring>{ vireo_wstring::CreateFromUTF8(in_key),
                                                          vireo_wstring::CreateFromUTF8(in_text),
                                                          NumberConverter::ConvertUInt64ToWString(in_maximum) });
    }
}
}
