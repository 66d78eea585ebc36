#ifndef VIREO_SQLENGINE_ETARITHMETICINTEGERTYPES_H
#define VIREO_SQLENGINE_ETARITHMETICINTEGERTYPES_H

#include "Support/VireoTypes.h"

// The integer types the holders store, signed and unsigned: the functors of
// the numeric and the day-count node instances read them as what they are.
#define VIREO_ET_INTEGER_VALUE_TYPES(X)                                                          \
    X(vireo_int8)                                                                                \
    X(vireo_uint8)                                                                               \
    X(vireo_int16)                                                                               \
    X(vireo_uint16)                                                                              \
    X(vireo_int32)                                                                               \
    X(vireo_uint32)                                                                              \
    X(vireo_int64)                                                                               \
    X(vireo_uint64)

#endif
