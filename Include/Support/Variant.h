#ifndef VIREO_SUPPORT_VARIANT_H
#define VIREO_SUPPORT_VARIANT_H

#include <string>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // A setting value; so far it holds text only.
    class Variant
    {
    public:
        Variant() {}

        explicit Variant(const vireo_wstring& in_value) : m_value(in_value) {}

        // The text in UTF-8.
        std::string GetStringValue() const;

        const vireo_wstring& GetWStringValue() const
        {
            return m_value;
        }

        // False for "", "false" and "no" in any case and for "0", "N", "n",
        // "f" and "F"; true for every other text.
        static bool StringToBool(const std::string& in_value);

    private:
        vireo_wstring m_value;
    };
}
}

#endif
