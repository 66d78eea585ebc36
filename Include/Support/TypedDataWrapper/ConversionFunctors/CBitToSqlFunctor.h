#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CBITTOSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CBITTOSQLFUNCTOR_H

#include <type_traits>

#include "Support/IConversionFlagsSource.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberFunctors.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"

// Parameters bound as C BIT into text, BIT, the numbers and the single-field
// intervals. A value other than 0 or 1 is not diagnosed: text and BIT take
// any non-zero byte as true ("1" and 1), numbers and intervals take the byte's
// value.
namespace Vireo
{
namespace Support
{
    template <ZUZType S, CToSqlNumberTarget F = GetCToSqlNumberTarget(S)>
    class CBitToSqlFunctor
    {
    public:
        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& /* in_listener */) const
        {
            const vireo_uint8 bit = *static_cast<const vireo_uint8*>(in_source);
            if constexpr (CTOSQL_TARGET_TEXT == F)
            {
                io_targetLength = 1;
                *static_cast<char*>(out_target) = (0 != bit) ? '1' : '0';
            }
            else if constexpr (CTOSQL_TARGET_WTEXT == F)
            {
                const vireo_int32 width = static_cast<vireo_int32>(CToSqlCodeUnitWidth(m_encoding));
                io_targetLength = width;
                if (nullptr != out_target)
                {
                    const char text = (0 != bit) ? '1' : '0';
                    Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                        &text, 1, out_target, width, m_encoding, false);
                }
            }
            else if constexpr (CTOSQL_TARGET_BIT == F)
            {
                // A BIT value is sent as true only when it holds 1, so the
                // application's true of 2 must arrive as 1.
                io_targetLength = 1;
                if (nullptr != out_target)
                {
                    *static_cast<vireo_uint8*>(out_target) = (0 != bit) ? 1 : 0;
                }
            }
            else if constexpr ((CTOSQL_TARGET_INTEGER == F) || (CTOSQL_TARGET_APPROX == F))
            {
                // Signed and unsigned targets of one width alike: the byte is
                // zero-extended, so 0xFF in a STINYINT keeps its bit pattern.
                typedef typename CToSqlValueRecord<S>::Type T;
                io_targetLength = static_cast<vireo_int32>(sizeof(T));
                StoreCToSqlValue(out_target, static_cast<T>(bit));
            }
            else if constexpr ((CTOSQL_TARGET_NUMERIC == F) || (CTOSQL_TARGET_DECIMAL == F))
            {
                io_targetLength = static_cast<vireo_int32>(sizeof(ZUZExactNumericType));
                *static_cast<ZUZExactNumericType*>(out_target) = ZUZExactNumericType(bit);
            }
            else if constexpr (CTOSQL_TARGET_SINGLE_INTERVAL == F)
            {
                io_targetLength = static_cast<vireo_int32>(sizeof(ZUZSingleFieldInterval));
                ZUZSingleFieldInterval& target = *static_cast<ZUZSingleFieldInterval*>(out_target);
                target.m_value = bit;
                // A reused target must not keep the sign of an earlier value.
                target.m_isNegative = false;
            }
            else
            {
                static_assert(CTOSQL_TARGET_SECOND_INTERVAL == F, "C BIT reaches no other target");
                io_targetLength = static_cast<vireo_int32>(sizeof(ZUZSecondInterval));
                ZUZSecondInterval& target = *static_cast<ZUZSecondInterval*>(out_target);
                target.m_second = bit;
                target.m_fraction = 0;
                target.m_isNegative = false;
            }
        }

        // The three wide text targets only: their encoding.
        void Initialize(const SqlCTypeMetadata& /* in_cMetadata */,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            if constexpr (CTOSQL_TARGET_WTEXT == F)
            {
                m_encoding = in_sqlMetadata.GetEncoding();
            }
        }

        EncodingType m_encoding = ENC_UTF8;
    };

    // The text targets size themselves: one character, in code units of the
    // column's encoding for wide text.
    template <ZUZType S, bool IS_TEXT = (CTOSQL_TARGET_TEXT == GetCToSqlNumberTarget(S)) ||
                                        (CTOSQL_TARGET_WTEXT == GetCToSqlNumberTarget(S))>
    class CBitToSqlEntry : public CBitToSqlFunctor<S>
    {
    };

    template <ZUZType S>
    class CBitToSqlEntry<S, true> : public CBitToSqlFunctor<S>
    {
    public:
        vireo_uint32 GetTargetSize(vireo_int32 /* in_sourceLength */) const
        {
            return CToSqlCodeUnitWidth(this->m_encoding);
        }
    };

    template <ZUZType S>
    class CToSqlFunctor<ZUZ_C_BIT, S, std::enable_if_t<IsNumberCToSqlTarget(S)>>
        : public CBitToSqlEntry<S>
    {
    public:
        void operator()(const void* in_source, vireo_int32 in_sourceLength, void* in_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            this->Convert(in_source, in_sourceLength, in_target, io_targetLength, in_listener);
        }
    };
}
}

#endif
