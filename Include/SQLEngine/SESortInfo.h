#ifndef VIREO_SQLENGINE_SESORTINFO_H
#define VIREO_SQLENGINE_SESORTINFO_H

#include <utility>
#include <vector>

#include "SQLEngine/AETree/SESortSpec.h"

namespace Vireo
{
namespace SQLEngine
{
    // The order in which a data-source table delivers its rows after a sort
    // was passed down to it: the value the sort handler reported, then the
    // sort keys. A value, copied freely.
    struct SESortInfo
    {
        // No sort was passed down: all 32 bits set.
        static constexpr vireo_int32 NO_SORT = -1;

        SESortInfo() : m_sortValue(NO_SORT)
        {
        }

        SESortInfo(vireo_int32 in_sortValue, std::vector<SESortSpec> in_sortSpecs) :
            m_sortValue(in_sortValue), m_sortSpecs(std::move(in_sortSpecs))
        {
        }

        vireo_int32 m_sortValue;
        std::vector<SESortSpec> m_sortSpecs;
    };
}
}

#endif
