#include "Support/Variant.h"

#include <strings.h>

namespace Vireo
{
namespace Support
{
    std::string Variant::GetStringValue() const
    {
        return m_value.GetAsUTF8();
    }

    bool Variant::StringToBool(const std::string& in_value)
    {
        if (in_value.empty() || (0 == strcasecmp(in_value.c_str(), "false")) ||
            (0 == strcasecmp(in_value.c_str(), "no")))
        {
            return false;
        }
        if (1 == in_value.size())
        {
            switch (in_value[0])
            {
                case '0':
                case 'N':
                case 'n':
                case 'f':
                case 'F':
                    return false;
                default:
                    break;
            }
        }
        return true;
    }
}
}
