#ifndef VIREO_SUPPORT_LOCALIZABLEDIAGNOSTICBUILDER_H
#define VIREO_SUPPORT_LOCALIZABLEDIAGNOSTICBUILDER_H

#include <string>
#include <type_traits>

#include "Support/LocalizableDiagnostic.h"
#include "Support/LocalizableStringVecBuilder.h"

namespace Vireo
{
namespace Support
{
    // Assembles one LocalizableDiagnostic at a throw site. Build(false) moves
    // the key and the parameters out and consumes the builder; a consumed
    // builder refuses further use with InvalidOperationException.
    class LocalizableDiagnosticBuilder
    {
    public:
        // A null key is refused.
        LocalizableDiagnosticBuilder(vireo_int32 in_componentId, vireo_wstring in_msgKey,
                                     vireo_uint32 in_numParameters);

        LocalizableDiagnosticBuilder& AddParameter(const LocalizableString& in_param);

        LocalizableDiagnosticBuilder& AddParameter(const LocalizableDiagnostic& in_param);

        LocalizableDiagnosticBuilder& AddParameter(const vireo_wstring& in_param);

        LocalizableDiagnosticBuilder& AddParameter(const char* in_param, vireo_int32 in_length,
                                                   EncodingType in_encoding);

        LocalizableDiagnosticBuilder& AddParameter(const wchar_t* in_param, vireo_int32 in_length);

        LocalizableDiagnosticBuilder& AddParameter(const std::string& in_param);

        LocalizableDiagnosticBuilder& AddParameter(const std::wstring& in_param);

        LocalizableDiagnosticBuilder& AddParameter(long long in_param);

        LocalizableDiagnosticBuilder& AddParameter(unsigned long long in_param);

        LocalizableDiagnosticBuilder& AddParameter(double in_param);

        // Narrower integers, widened.
        template <typename T>
        typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, bool>::value &&
                                    !std::is_same<T, long long>::value &&
                                    !std::is_same<T, unsigned long long>::value,
                                LocalizableDiagnosticBuilder&>::type
        AddParameter(T in_param)
        {
            if constexpr (std::is_signed<T>::value)
            {
                return AddParameter(static_cast<long long>(in_param));
            }
            else
            {
                return AddParameter(static_cast<unsigned long long>(in_param));
            }
        }

        // With in_keepUsable the key and parameters are copied and the
        // builder stays usable.
        LocalizableDiagnostic Build(bool in_keepUsable);

        // Destroys the parameters; key and component stay.
        void Clear();

        vireo_uint32 GetNumParameters() const;

        // std::out_of_range at or beyond the count.
        const LocalizableString& GetParameter(vireo_uint32 in_index) const;

        void ReserveParameters(vireo_uint32 in_numParameters);

    private:
        void CheckNotConsumed(const char* in_function, int in_line) const;

        vireo_wstring m_msgKey;
        vireo_int32 m_componentId;
        LocalizableStringVecBuilder m_params;
    };
}
}

#endif
