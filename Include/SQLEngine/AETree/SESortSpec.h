#ifndef VIREO_SQLENGINE_SESORTSPEC_H
#define VIREO_SQLENGINE_SESORTSPEC_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // One sort key: the 0-based number of the sorted column among the
    // sorted operand's columns and its direction. In a list the first key is
    // the major one.
    struct SESortSpec
    {
        vireo_uint16 m_colNumber;
        bool m_isAscending;
    };
}
}

#endif
