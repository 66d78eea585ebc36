#ifndef VIREO_SQLENGINE_RUREXTRANGEENDPOINTTYPE_H
#define VIREO_SQLENGINE_RUREXTRANGEENDPOINTTYPE_H

namespace Vireo
{
namespace SQLEngine
{
    // One end of a range condition.
    enum RURExtRangeEndpointType
    {
        // The end value belongs to the range (>=, <=).
        RUREXT_RANGE_INCLUSIVE = 0,
        // The end value does not belong to the range (>, <).
        RUREXT_RANGE_EXCLUSIVE = 1,
        // No bound on this side; the end has no value.
        RUREXT_RANGE_INFINITE = 2
    };
}
}

#endif
