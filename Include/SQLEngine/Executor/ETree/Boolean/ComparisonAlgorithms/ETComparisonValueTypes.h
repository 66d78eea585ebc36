#ifndef VIREO_SQLENGINE_ETCOMPARISONVALUETYPES_H
#define VIREO_SQLENGINE_ETCOMPARISONVALUETYPES_H

#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

// The one list of the typed comparison families: every node or predicate
// built over the typed functors instantiates itself from these two lists,
// so that a value type or an operator is added in one place.

// X(T) for each of the 24 comparison value types, in their fixed order. The
// 64-bit integers are long long, not vireo_int64 (which is long on x86_64):
// the functors copy those values out of the holders rather than alias them.
#define VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(X)                                              \
    X(unsigned char)                                                                             \
    X(signed char)                                                                               \
    X(unsigned short)                                                                            \
    X(short)                                                                                     \
    X(unsigned int)                                                                              \
    X(int)                                                                                       \
    X(unsigned long long)                                                                        \
    X(long long)                                                                                 \
    X(double)                                                                                    \
    X(float)                                                                                     \
    X(::Vireo::Support::ZUZExactNumericType)                                                     \
    X(::Vireo::Support::ZUZDate)                                                                 \
    X(::Vireo::Support::ZUZTime)                                                                 \
    X(::Vireo::Support::ZUZTimestamp)                                                            \
    X(::Vireo::Support::ZUZSingleFieldInterval)                                                  \
    X(::Vireo::Support::ZUZDayHourInterval)                                                      \
    X(::Vireo::Support::ZUZDayMinuteInterval)                                                    \
    X(::Vireo::Support::ZUZDaySecondInterval)                                                    \
    X(::Vireo::Support::ZUZHourMinuteInterval)                                                   \
    X(::Vireo::Support::ZUZHourSecondInterval)                                                   \
    X(::Vireo::Support::ZUZMinuteSecondInterval)                                                 \
    X(::Vireo::Support::ZUZSecondInterval)                                                       \
    X(::Vireo::Support::ZUZYearMonthInterval)                                                    \
    X(::Vireo::Support::ZUZGuid)

// X(Functor, T) for the six typed functors over T: =, <>, <, <=, >, >=.
#define VIREO_ET_FOR_EACH_TYPED_FUNCTOR(X, T)                                                    \
    X(ETEQFunctorT, T)                                                                           \
    X(ETNEFunctorT, T)                                                                           \
    X(ETLTFunctorT, T)                                                                           \
    X(ETLEFunctorT, T)                                                                           \
    X(ETGTFunctorT, T)                                                                           \
    X(ETGEFunctorT, T)

#endif
