#ifndef VIREO_SQLENGINE_ISUPPORTEDSQLTYPEFORHASHAGGREGATION_H
#define VIREO_SQLENGINE_ISUPPORTEDSQLTYPEFORHASHAGGREGATION_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // Which SQL types the engine may group by hashing.
    class ISupportedSqlTypeForHashAggregation
    {
    public:
        virtual ~ISupportedSqlTypeForHashAggregation();

        // in_sqlType is an SQL type code.
        virtual bool IsSupportedForHashAggregation(vireo_int16 in_sqlType) const = 0;
    };
}
}

#endif
