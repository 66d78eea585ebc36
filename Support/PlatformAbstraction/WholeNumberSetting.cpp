#include "Support/WholeNumberSetting.h"

#include <vector>

#include "Support/DiagState.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConversionException.h"
#include "Support/NumberConverter.h"
#include "Support/VireoSettingReader.h"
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

    ErrorException WholeNumberSetting::MakeRefusal(const wchar_t* in_messageKey, std::vector<vireo_wstring> in_params)
    {
        // The values of driver-wide settings come from the ini file the
        // reader loaded, unless the program set them.
        const vireo_wstring file = VireoSettingReader::GetLoadedIniFile();
        vireo_wstring key(in_messageKey);
        if (file.IsEmpty())
        {
            key += vireo_wstring(L"FromProgram");
        }
        else
        {
            in_params.push_back(file);
        }
        return ErrorException(DIAG_CLIENT_CANT_CONNECT, SUPPORT_ERROR, key, in_params);
    }

    ErrorException WholeNumberSetting::MakeNotInRange(const std::string& in_key, const std::string& in_text,
                                                      vireo_int64 in_minimum, vireo_int64 in_maximum)
    {
        return MakeRefusal(L"SettingNotInRange", { vireo_wstring::CreateFromUTF8(in_key),
                                                   vireo_wstring::CreateFromUTF8(in_text),
                                                   NumberConverter::ConvertInt64ToWString(in_minimum),
                                                   NumberConverter::ConvertInt64ToWString(in_maximum) });
    }

    ErrorException WholeNumberSetting::MakeSizeNotInRange(const std::string& in_key, const std::string& in_text,
                                                          vireo_uint64 in_maximum)
    {
        return MakeRefusal(L"SettingSizeNotInRange", { vireo_wstring::CreateFromUTF8(in_key),
                                                       vireo_wstring::CreateFromUTF8(in_text),
                                                       NumberConverter::ConvertUInt64ToWString(in_maximum) });
    }

    ErrorException WholeNumberSetting::MakeNotALogLevel(const std::string& in_key, const std::string& in_text)
    {
        return MakeRefusal(L"SettingNotALogLevel",
                           { vireo_wstring::CreateFromUTF8(in_key), vireo_wstring::CreateFromUTF8(in_text) });
    }
}
}
