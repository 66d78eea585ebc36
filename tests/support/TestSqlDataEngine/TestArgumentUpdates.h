#ifndef VIREO_TESTS_TESTARGUMENTUPDATES_H
#define VIREO_TESTS_TESTARGUMENTUPDATES_H

#include <string>

#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // An argument-type update of a data store's function as the doubles
    // record it: "<flag>:<count>:<SQL types>", e.g. "true:2:4,12"; a null
    // type shows as "null".
    inline std::string DescribeArgumentUpdate(const Support::SqlTypeMetadata* const* in_argumentTypes,
                                              unsigned int in_count, bool in_isBuildTime)
    {
        std::string text = std::string(in_isBuildTime ? "true" : "false") + ":" + std::to_string(in_count) + ":";
        for (unsigned int i = 0; i < in_count; ++i)
        {
            const Support::SqlTypeMetadata* type = in_argumentTypes[i];
            text += ((0 == i) ? "" : ",") + ((nullptr == type) ? std::string("null") : std::to_string(type->GetSqlType()));
        }
        return text;
    }
}
}

#endif
