/*
 * Gathers message parameters of different types into one ordered list of LocalizableString. Text
 * and numbers are first turned into a vireo_wstring, then wrapped, and finally appended by the
 * overload that takes a LocalizableString. Each call returns the builder for chaining, and the
 * order of calls is the order of the parameters.
 */
#include "Support/LocalizableStringVecBuilder.h"

#include "Support/NumberConverter.h"

namespace Vireo
{
namespace Support
{
    // in_numParameters is a capacity hint, not a limit: the list starts empty and may grow beyond
    // it.
    LocalizableStringVecBuilder::LocalizableStringVecBuilder(vireo_uint32 in_numParameters)
    {
        if (0 != in_numParameters)
        {
            m_params.reserve(in_numParameters);
        }
    }

    // Taken by value and moved into the list, so a temporary from the other overloads need not be
    // copied.
    LocalizableStringVecBuilder& LocalizableStringVecBuilder::AddParameter(
        LocalizableString in_param)
    {
        m_params.push_back(std::move(in_param));
        return *this;
    }

    LocalizableStringVecBuilder& LocalizableStringVecBuilder::AddParameter(
        const vireo_wstring& in_param)
    {
        return AddParameter(LocalizableString(in_param));
    }

    LocalizableStringVecBuilder& LocalizableStringVecBuilder::AddParameter(
        const char* in_param, vireo_int32 in_length, EncodingType in_encoding)
    {
        return AddParameter(vireo_wstring(in_param, in_length, in_encoding));
    }

    LocalizableStringVecBuilder& LocalizableStringVecBuilder::AddParameter(
        const wchar_t* in_param, vireo_int32 in_length)
    {
        // VIREO_NTS marks a terminated string, which is measured here; null is passed on
        // unmeasured.
        if ((nullptr != in_param) && (VIREO_NTS == in_length))
        {
            in_length = vireo_wstring::WideCharStringLength(in_param);
        }
        return AddParameter(vireo_wstring(in_param, in_length));
    }

    LocalizableStringVecBuilder& LocalizableStringVecBuilder::AddParameter(
        const std::string& in_param)
    {
        return AddParameter(vireo_wstring(in_param));
    }

    LocalizableStringVecBuilder& LocalizableStringVecBuilder::AddParameter(
        const std::wstring& in_param)
    {
        return AddParameter(vireo_wstring(in_param));
    }

    LocalizableStringVecBuilder& LocalizableStringVecBuilder::AddParameter(double in_param)
    {
        return AddParameter(NumberConverter::ConvertDouble64ToWString(in_param));
    }

    // Decimal digits without grouping: -1200 becomes "-1200".
    LocalizableStringVecBuilder& LocalizableStringVecBuilder::DoAddParameter(long long in_param)
    {
        return AddParameter(vireo_wstring(std::to_string(in_param)));
    }

    LocalizableStringVecBuilder& LocalizableStringVecBuilder::DoAddParameter(
        unsigned long long in_param)
    {
        return AddParameter(vireo_wstring(std::to_string(in_param)));
    }
}
}
