#ifndef VIREO_SUPPORT_INTERVALTOINTERVALTYPESCONVERSION_H
#define VIREO_SUPPORT_INTERVALTOINTERVALTYPESCONVERSION_H

#include <sqltypes.h>

#include <cstddef>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IConversionListener;

    // A SQL interval value re-expressed in the fields of an ODBC interval
    // type of its own family, by one rule for every pair: the value as a
    // total of months (year-month) or of whole seconds (day-time), in 64-bit
    // unsigned arithmetic, cut toward zero to the target's finest field and
    // split from its leading field down. Values outside their classes'
    // ranges flow through the same rule.
    class IntervalToIntervalTypesConversion
    {
    public:
        // The fields of a total in the ODBC type in_type: year and month at
        // out_fields[0] and [1] for the year-month types (the total in
        // months), day, hour, minute and second at [0] to [3] for the
        // day-time types (in whole seconds). The fields the type lacks are 0;
        // each field holds the low 32 bits of its value. out_leading is the
        // whole leading field. Returns whether a non-zero part below the
        // finest field was dropped.
        static bool SetFields(vireo_uint64 in_total, SQLINTERVAL in_type,
                              vireo_uint32 (&out_fields)[4], vireo_uint64& out_leading);

        // The source's seconds fraction, in units of 10^-in_sourcePrecision,
        // into io_target.fraction in units of 10^-in_targetPrecision: more
        // digits multiply it, fewer divide it, and a non-zero remainder posts
        // "FractionalTrunc" (specifier 0 when the value is negative, else 1).
        // Nothing else of the target is written. A precision outside 0 to 9
        // fails an assertion.
        template <typename T, typename V>
        static void CheckAndSetFraction(const V& in_source, vireo_int16 in_sourcePrecision,
                                        T& io_target, vireo_int16 in_targetPrecision,
                                        IConversionListener& in_listener)
        {
            io_target.fraction = RescaleFraction(in_source.m_fraction, in_source.m_isNegative,
                                                 in_sourcePrecision, in_targetPrecision,
                                                 in_listener);
        }

        static vireo_uint32 RescaleFraction(vireo_uint32 in_fraction, bool in_isNegative,
                                            vireo_int16 in_sourcePrecision,
                                            vireo_int16 in_targetPrecision,
                                            IConversionListener& in_listener);

        // Ends every conversion: sets io_targetLength to 28 and, for a target
        // that is not null, writes all 28 bytes of the ODBC interval
        // structure (in_type, the sign, zero padding, in_fields at the value
        // union and zeros after them). Then posts "FractionalTrunc" when
        // in_isTruncated, and last "IntervalFieldOverflow" (specifier 1 when
        // negative, else 0) when in_leading has more digits than
        // in_leadingPrecision (0 counts one digit) or does not fit 32 bits.
        static void Deliver(SQLINTERVAL in_type, bool in_isNegative, const void* in_fields,
                            std::size_t in_fieldsSize, bool in_isTruncated,
                            vireo_uint64 in_leading, vireo_int32 in_leadingPrecision,
                            void* in_target, SQLLEN& io_targetLength,
                            IConversionListener& in_listener);
    };
}
}

#endif
