#ifndef VIREO_SUPPORT_LOCALIZABLESTRINGVECBUILDER_H
#define VIREO_SUPPORT_LOCALIZABLESTRINGVECBUILDER_H

#include <string>
#include <type_traits>
#include <vector>

#include "Support/EncodingInfo.h"
#include "Support/LocalizableString.h"

namespace Vireo
{
namespace Support
{
    // Collects message parameters in order; every AddParameter returns the
    // builder so that calls chain.
    class LocalizableStringVecBuilder
    {
    public:
        explicit LocalizableStringVecBuilder(vireo_uint32 in_numParameters);

        LocalizableStringVecBuilder& AddParameter(LocalizableString in_param);

        LocalizableStringVecBuilder& AddParameter(const vireo_wstring& in_param);

        // Length in bytes, or VIREO_NTS; a null text adds the null string.
        LocalizableStringVecBuilder& AddParameter(const char* in_param, vireo_int32 in_length,
                                                  EncodingType in_encoding);

        // UTF-32 text; length in wchar_t units, or VIREO_NTS.
        LocalizableStringVecBuilder& AddParameter(const wchar_t* in_param, vireo_int32 in_length);

        // Decoded in the application character encoding.
        LocalizableStringVecBuilder& AddParameter(const std::string& in_param);

        LocalizableStringVecBuilder& AddParameter(const std::wstring& in_param);

        // Integers of every width, as decimal text.
        template <typename T>
        typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, bool>::value,
                                LocalizableStringVecBuilder&>::type
        AddParameter(T in_param)
        {
            if constexpr (std::is_signed<T>::value)
            {
                return DoAddParameter(static_cast<long long>(in_param));
            }
            else
            {
                return DoAddParameter(static_cast<unsigned long long>(in_param));
            }
        }

        // The text of the driver's one double-to-text conversion.
        LocalizableStringVecBuilder& AddParameter(double in_param);

        LocalizableStringVecBuilder& DoAddParameter(long long in_param);

        LocalizableStringVecBuilder& DoAddParameter(unsigned long long in_param);

        const std::vector<LocalizableString>& GetParameters() const
        {
            return m_params;
        }

        std::vector<LocalizableString>& GetParameters()
        {
            return m_params;
        }

    private:
        std::vector<LocalizableString> m_params;
    };
}
}

#endif
