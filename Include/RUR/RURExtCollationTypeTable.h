#ifndef VIREO_RUR_RUREXTCOLLATIONTYPETABLE_H
#define VIREO_RUR_RUREXTCOLLATIONTYPETABLE_H

#include <string>

#include "RUR/RURCollationType.h"

namespace Vireo
{
namespace RUR
{
    // The ICU keyword value of each collation type, indexed by the type.
    class RURExtCollationTypeTable
    {
    public:
        struct Entry
        {
            RURCollationType m_type;
            std::string m_name;
        };

        static const int TYPE_COUNT = 17;

        static const Entry s_lookupTable[TYPE_COUNT];

        // The type must lie in 0 to 16.
        static const std::string& GetValue(RURCollationType in_type);
    };
}
}

#endif
