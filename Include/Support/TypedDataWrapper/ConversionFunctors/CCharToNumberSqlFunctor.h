#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CCHARTONUMBERSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CCHARTONUMBERSQLFUNCTOR_H

#include <cstring>
#include <type_traits>

#include "Support/IConversionFlagsSource.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/TypedDataWrapper/UnicodeStringTypesConversion.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"

// Parameters bound as C CHAR or C WCHAR text into BIT, the exact, integer
// and approximate numbers and GUID. Parameters are strict: fraction digits
// that an integer, NUMERIC or DECIMAL column would lose are
// "StrRightTruncErr", whole digits it has no room for
// "NumericValOutOfRange".
namespace Vireo
{
namespace Support
{
    // Text as a GUID value: the 8-4-4-4-12 form, bare, in braces or between
    // "{guid '" and "'}". Every bad text is "NumericValOutOfRange" (2); the
    // length is set only for a value.
    inline void ConvertCharToSqlGuid(const char* in_text,
                                     vireo_uint32 in_length,
                                     ZUZGuid* out_target,
                                     vireo_int32& io_targetLength,
                                     IConversionListener& in_listener)
    {
        ZUZGuid guid;
        if (!StringTypesConversion::ReadGuid(in_text, in_length, guid))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        *out_target = guid;
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZGuid));
    }

    // The body every text functor shares: the encoding of wide application
    // text, and the narrowing that comes before the reading. F reads the
    // narrow text with its ConvertText; wide text that cannot be narrowed
    // posts "InvalidCharValForCast" and nothing else happens.
    template <ZUZType C, typename F>
    class CCharToSqlSource
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& /* in_sqlMetadata */,
                        IConversionFlagsSource* /* in_flags */)
        {
            if constexpr (ZUZ_C_WCHAR == C)
            {
                m_encoding = in_cMetadata.GetEncoding();
            }
        }

        void Convert(const void* in_source,
                     vireo_int32 in_sourceLength,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            const F& self = static_cast<const F&>(*this);
            const vireo_int32 length = (in_sourceLength < 0) ? 0 : in_sourceLength;
            if constexpr (ZUZ_C_WCHAR == C)
            {
                UnicodeStringTypesConversion::ReadNarrowed(
                    static_cast<const char*>(in_source), length, m_encoding, in_listener,
                    [&](const char* in_text, vireo_uint32 in_length) {
                        self.ConvertText(in_text, in_length, out_target, io_targetLength,
                                         in_listener);
                    });
            }
            else
            {
                self.ConvertText(static_cast<const char*>(in_source),
                                 static_cast<vireo_uint32>(length), out_target, io_targetLength,
                                 in_listener);
            }
        }

        EncodingType m_encoding = ENC_UTF8;
    };

    template <ZUZType C, ZUZType S, CToSqlNumberTarget F = GetCToSqlNumberTarget(S)>
    class CCharToNumberSqlFunctor;

    template <ZUZType C, ZUZType S>
    class CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_BIT>
        : public CCharToSqlSource<C, CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_BIT>>
    {
    public:
        void ConvertText(const char* in_text, vireo_uint32 in_length, void* out_target,
                         vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            io_targetLength = 1;
            // The parameter rules: a value between 0 and 2 other than 1 is
            // refused, never sent as the bit of its integral part.
            StringTypesConversion::ConvertCharToBit(in_text, static_cast<vireo_int32>(in_length), true,
                                                    *static_cast<vireo_uint8*>(out_target), in_listener);
        }
    };

    template <ZUZType C, ZUZType S>
    class CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_INTEGER>
        : public CCharToSqlSource<C, CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_INTEGER>>
    {
    public:
        typedef typename CToSqlValueRecord<S>::Type TargetType;

        void ConvertText(const char* in_text, vireo_uint32 in_length, void* out_target,
                         vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(TargetType));
            // The reader may leave the value as it was.
            TargetType value;
            std::memcpy(&value, out_target, sizeof(value));
            StringTypesConversion::StringToInteger<TargetType>(in_text, in_length, true, value,
                                                               in_listener);
            StoreCToSqlValue(out_target, value);
        }
    };

    template <ZUZType C, ZUZType S>
    class CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_APPROX>
        : public CCharToSqlSource<C, CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_APPROX>>
    {
    public:
        void ConvertText(const char* in_text, vireo_uint32 in_length, void* out_target,
                         vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            constexpr bool isDouble = (ZUZ_SQL_REAL != S);
            io_targetLength = isDouble ? 8 : 4;
            StringTypesConversion::ConvertCharToApproxNum(in_text,
                                                          static_cast<vireo_int32>(in_length),
                                                          out_target, io_targetLength,
                                                          in_listener, isDouble);
        }
    };

    // NUMERIC and DECIMAL: the text brought to the column's precision and
    // scale without rounding.
    template <ZUZType C, ZUZType S, CToSqlNumberTarget F>
    class CCharToExactSqlFunctor : public CCharToSqlSource<C, CCharToExactSqlFunctor<C, S, F>>
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* in_flags)
        {
            CCharToSqlSource<C, CCharToExactSqlFunctor<C, S, F>>::Initialize(
                in_cMetadata, in_sqlMetadata, in_flags);
            m_precision = static_cast<vireo_uint16>(in_sqlMetadata.GetPrecision());
            m_scale = in_sqlMetadata.GetScale();
        }

        void ConvertText(const char* in_text, vireo_uint32 in_length, void* out_target,
                         vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(ZUZExactNumericType));
            ZUZExactNumericType& target = *static_cast<ZUZExactNumericType*>(out_target);
            if (StringTypesConversion::DoConvertCharToSqlExactNumeric(in_text, in_length, target,
                                                                      in_listener))
            {
                FitCToSqlExactValue(target, m_precision, m_scale, in_listener);
            }
        }

        vireo_uint16 m_precision = 0;
        vireo_int16 m_scale = 0;
    };

    template <ZUZType C, ZUZType S>
    class CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_NUMERIC>
        : public CCharToExactSqlFunctor<C, S, CTOSQL_TARGET_NUMERIC>
    {
    };

    template <ZUZType C, ZUZType S>
    class CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_DECIMAL>
        : public CCharToExactSqlFunctor<C, S, CTOSQL_TARGET_DECIMAL>
    {
    };

    template <ZUZType C, ZUZType S>
    class CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_GUID>
        : public CCharToSqlSource<C, CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_GUID>>
    {
    public:
        void ConvertText(const char* in_text, vireo_uint32 in_length, void* out_target,
                         vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            ConvertCharToSqlGuid(in_text, in_length, static_cast<ZUZGuid*>(out_target),
                                 io_targetLength, in_listener);
        }
    };
}
}

#endif
