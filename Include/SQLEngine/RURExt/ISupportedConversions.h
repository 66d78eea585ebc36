#ifndef VIREO_SQLENGINE_ISUPPORTEDCONVERSIONS_H
#define VIREO_SQLENGINE_ISUPPORTEDCONVERSIONS_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // Which SQL-to-SQL conversions the data engine makes.
    class ISupportedConversions
    {
    public:
        virtual ~ISupportedConversions();

        // Whether values of in_sourceType convert to in_targetType (SQL type codes).
        virtual bool IsSupportedConversion(vireo_int16 in_sourceType, vireo_int16 in_targetType) const = 0;
    };
}
}

#endif
