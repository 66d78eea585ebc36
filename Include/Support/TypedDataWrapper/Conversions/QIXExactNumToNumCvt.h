#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXEXACTNUMTONUMCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXEXACTNUMTONUMCVT_H

#include <type_traits>

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The exact value's getter for the value type D (long and long long
    // take the getter of their width); it sets its flag when the value, cut
    // toward zero for the integers, does not fit D.
    template <typename T>
    using ExactValueGetter = T (ZUZExactNumericType::*)(bool&) const;

    template <typename D>
    struct ExactGetter : ExactGetter<FixedWidthInteger<D>>
    {
    };

#define VIREO_EXACT_GETTER(type, getter)                                                          \
    template <>                                                                                  \
    struct ExactGetter<type>                                                                     \
    {                                                                                            \
        static constexpr ExactValueGetter<type> GET = &ZUZExactNumericType::getter;              \
    }

    VIREO_EXACT_GETTER(vireo_int8, GetInt8);
    VIREO_EXACT_GETTER(vireo_int16, GetInt16);
    VIREO_EXACT_GETTER(vireo_int32, GetInt32);
    VIREO_EXACT_GETTER(vireo_int64, GetInt64);
    VIREO_EXACT_GETTER(vireo_uint8, GetUInt8);
    VIREO_EXACT_GETTER(vireo_uint16, GetUInt16);
    VIREO_EXACT_GETTER(vireo_uint32, GetUInt32);
    VIREO_EXACT_GETTER(vireo_uint64, GetUInt64);
    VIREO_EXACT_GETTER(float, GetSingle);
    VIREO_EXACT_GETTER(double, GetDouble);
#undef VIREO_EXACT_GETTER
}

    // A NUMERIC or DECIMAL value into the integer, float or double type D.
    // The getter's value is stored whatever it says; a value outside D is
    // then out of range by the source's sign (0 at or above zero, 1 below).
    // Into the integers a lost fraction is a fractional truncation (1 for a
    // source of zero or more, 0 for a negative one): -0.5 into UTINYINT is 0
    // with truncation 0. The converted length is D's size, stored first.
    template <typename D>
    class QIXExactNumToNumCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsExactNumericType());
            VIREO_ASSERT(in_target.GetMetadata()->IsIntegerType() ||
                         in_target.GetMetadata()->IsApproximateNumericType());
            if (TransferNullFlag(in_source, in_target))
            {
                return nullptr;
            }
            StoreFixedConvertedLength<D>(in_target);
            const ZUZExactNumericType* numeric =
                static_cast<const ZUZExactNumericType*>(in_source.GetBuffer());
            VIREO_ASSERT(numeric);
            bool isOutOfRange = false;
            WriteSqlValue(in_target,
                          static_cast<D>((numeric->*Impl::ExactGetter<D>::GET)(isOutOfRange)));
            const bool isNegative = !numeric->IsPositive();
            if (isOutOfRange)
            {
                return NewOutOfRangeBySign(isNegative);
            }
            if constexpr (std::is_integral<D>::value)
            {
                if (numeric->HasFraction())
                {
                    return NewTruncationBySign(isNegative);
                }
            }
            return nullptr;
        }
    };
}
}

#endif
