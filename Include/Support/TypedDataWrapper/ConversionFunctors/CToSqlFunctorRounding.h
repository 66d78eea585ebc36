#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CTOSQLFUNCTORROUNDING_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CTOSQLFUNCTORROUNDING_H

#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "Support/ConversionResult.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/IConversionListener.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // C FLOAT or C DOUBLE (C) into NUMERIC or DECIMAL (S). The parameter
    // path takes the number the application wrote, the shortest decimal that
    // reads back as the same binary value (0.1, not 0.10000000000000001), and
    // brings it to the column without rounding (FitCToSqlExactValue). The
    // rounding form takes the exact decimal value of the binary number (9
    // significant digits for a float, 17 for a double) rounded to the
    // column's scale; a value wider than the column's precision is
    // "NumericValOutOfRange".
    template <ZUZType C, ZUZType S>
    class CToSqlFunctorRounding
    {
    public:
        typedef typename std::conditional<ZUZ_C_FLOAT == C, float, double>::type SourceType;

        CToSqlFunctorRounding() = default;

        CToSqlFunctorRounding(const SqlCTypeMetadata& /* in_cMetadata */,
                              const SqlTypeMetadata& in_sqlMetadata,
                              bool in_isRounding)
            : m_scale(in_sqlMetadata.GetScale()),
              m_precision(in_sqlMetadata.GetPrecision()),
              m_isRounding(in_isRounding)
        {
        }

        // The parameter path builds the truncating form.
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            *this = CToSqlFunctorRounding(in_cMetadata, in_sqlMetadata, false);
        }

        vireo_uint32 GetMaxSqlLength() const
        {
            return static_cast<vireo_uint32>(sizeof(ZUZExactNumericType));
        }

        void operator()(const void* in_source,
                        vireo_int32 /* in_sourceLength */,
                        void* out_target,
                        vireo_int32& io_targetLength,
                        IConversionListener& in_listener) const
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(ZUZExactNumericType));
            SourceType value;
            std::memcpy(&value, in_source, sizeof(value));
            // An exact number has no NaN or infinity: refuse them before
            // they reach it.
            if (std::isnan(value))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return;
            }
            if (std::isinf(value))
            {
                PostOutOfRangeBySign(value < 0, in_listener);
                return;
            }
            ZUZExactNumericType& target = *static_cast<ZUZExactNumericType*>(out_target);
            if (!m_isRounding)
            {
                // At most 24 characters: a sign, 17 digits, a point and the
                // exponent.
                char text[32];
                const std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
                target = ZUZExactNumericType(text, static_cast<vireo_uint32>(written.ptr - text), false);
                FitCToSqlExactValue(target, m_precision, m_scale, in_listener);
                return;
            }
            target = value;
            const bool isNegative = !target.IsPositive();
            if (target.GetScale() != m_scale)
            {
                try
                {
                    target.Round(m_scale);
                }
                catch (const SupportException&)
                {
                    PostOutOfRangeBySign(isNegative, in_listener);
                    return;
                }
            }
            if (m_precision < target.GetPrecision())
            {
                PostOutOfRangeBySign(isNegative, in_listener);
            }
        }

        vireo_int16 m_scale = 0;
        vireo_int16 m_precision = 0;
        bool m_isRounding = false;
    };
}
}

#endif
