#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CCHARTONUMBERSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CCHARTONUMBERSQLFUNCTOR_H

#include <cstring>
#include <type_traits>

#include "Support/ErrorException.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/TypedDataWrapper/UnicodeStringTypesConversion.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"

// Parameters bound as C CHAR or C WCHAR text into BIT, the exact, integer
// and approximate numbers and GUID. Parameters are strict: fraction digits
// that an integer loses are an error, and so are digits a NUMERIC or
// DECIMAL column cannot keep.
namespace Vireo
{
namespace Support
{
    // Reads the trimmed text of an exact number into io_target. Empty text
    // and malformed text post "InvalidCharValForCast"; the special words and
    // a number beyond the exact type's digits post "NumericValOutOfRange".
    // False when io_target holds no parsed value.
    inline bool DoConvertCharToSqlExactNumeric(const char* in_text,
                                               vireo_uint32 in_length,
                                               ZUZExactNumericType& io_target,
                                               IConversionListener& in_listener)
    {
        if (!StringTypesConversion::TrimBlanks(in_text, in_length))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return false;
        }
        switch (StringTypesConversion::GetSpecialNumberWord(in_text, in_length))
        {
            case StringTypesConversion::POSITIVE_INFINITY_WORD:
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
                return false;
            case StringTypesConversion::NEGATIVE_INFINITY_WORD:
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
                return false;
            case StringTypesConversion::NOT_A_NUMBER_WORD:
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return false;
            default:
                break;
        }
        try
        {
            io_target.Set(in_text, in_length, true);
        }
        catch (const ErrorException& e)
        {
            // Only the kind of error tells malformed text from a number with
            // more digits than any exact value carries.
            const bool isRange = e.GetMessageKeyOrText().IsEqual(
                SupportError(VE_ERR_ZUZ_NUMERIC_RANGE).GetMsgKey(), true);
            in_listener.Post(isRange
                                 ? *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID)
                                 : *ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return false;
        }
        return true;
    }

    // Text as a GUID value: the 8-4-4-4-12 form, bare, in braces or between
    // "{guid '" and "'}". Every bad text is "NumericValOutOfRange" (2); the
    // length is set only for a value.
    inline void ConvertCharToSqlGuid(const char* in_text,
                                     vireo_uint32 in_length,
                                     ZUZGuid* out_target,
                                     vireo_int32& io_targetLength,
                                     IConversionListener& in_listener)
    {
        static const char ESCAPE_START[] = "{guid '";
        static const char ESCAPE_END[] = "'}";
        static constexpr vireo_uint32 START_LENGTH = sizeof(ESCAPE_START) - 1;
        static constexpr vireo_uint32 END_LENGTH = sizeof(ESCAPE_END) - 1;
        // A braced GUID is 38 characters; only longer text is an escape.
        static constexpr vireo_uint32 ESCAPE_MIN_LENGTH = 45;

        bool isGuid = StringTypesConversion::TrimBlanks(in_text, in_length);
        if (isGuid && ('{' == *in_text) && (ESCAPE_MIN_LENGTH <= in_length))
        {
            isGuid = (0 == std::memcmp(in_text, ESCAPE_START, START_LENGTH)) &&
                     (0 == std::memcmp(in_text + in_length - END_LENGTH, ESCAPE_END, END_LENGTH));
            in_text += START_LENGTH;
            in_length -= START_LENGTH + END_LENGTH;
        }
        ZUZGuid guid;
        if (isGuid)
        {
            guid.Set(in_text, in_length, false);
            isGuid = guid.IsValid;
        }
        if (!isGuid)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        *out_target = guid;
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZGuid));
    }

    // The encoding of wide application text; narrow text needs none.
    template <ZUZType C>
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

        // Hands the text, narrowed to one byte per unit for wide sources, to
        // in_read(text, length); wide text that cannot be narrowed posts
        // "InvalidCharValForCast" and nothing else happens.
        template <typename Reader>
        void Read(const void* in_source,
                  vireo_int32 in_sourceLength,
                  IConversionListener& in_listener,
                  Reader in_read) const
        {
            const vireo_int32 length = (in_sourceLength < 0) ? 0 : in_sourceLength;
            if constexpr (ZUZ_C_WCHAR == C)
            {
                UnicodeStringTypesConversion::ReadNarrowed(static_cast<const char*>(in_source),
                                                           length, m_encoding, in_listener,
                                                           in_read);
            }
            else
            {
                in_read(static_cast<const char*>(in_source), static_cast<vireo_uint32>(length));
            }
        }

        EncodingType m_encoding = ENC_UTF8;
    };

    template <ZUZType C, ZUZType S, CToSqlNumberTarget F = GetCToSqlNumberTarget(S)>
    class CCharToNumberSqlFunctor;

    template <ZUZType C, ZUZType S>
    class CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_BIT> : public CCharToSqlSource<C>
    {
    public:
        void Convert(const void* in_source,
                     vireo_int32 in_sourceLength,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            this->Read(in_source, in_sourceLength, in_listener,
                       [&](const char* in_text, vireo_uint32 in_length) {
                           io_targetLength = 1;
                           StringTypesConversion::ConvertCharToBit(
                               in_text, static_cast<vireo_int32>(in_length),
                               *static_cast<vireo_uint8*>(out_target), in_listener);
                       });
        }
    };

    template <ZUZType C, ZUZType S>
    class CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_INTEGER> : public CCharToSqlSource<C>
    {
    public:
        typedef typename CToSqlValueRecord<S>::Type TargetType;

        void Convert(const void* in_source,
                     vireo_int32 in_sourceLength,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            this->Read(in_source, in_sourceLength, in_listener,
                       [&](const char* in_text, vireo_uint32 in_length) {
                           io_targetLength = static_cast<vireo_int32>(sizeof(TargetType));
                           // The reader may leave the value as it was.
                           TargetType value;
                           std::memcpy(&value, out_target, sizeof(value));
                           StringTypesConversion::StringToInteger<TargetType>(
                               in_text, in_length, true, value, in_listener);
                           StoreCToSqlValue(out_target, value);
                       });
        }
    };

    template <ZUZType C, ZUZType S>
    class CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_APPROX> : public CCharToSqlSource<C>
    {
    public:
        void Convert(const void* in_source,
                     vireo_int32 in_sourceLength,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            constexpr bool isDouble = (ZUZ_SQL_REAL != S);
            this->Read(in_source, in_sourceLength, in_listener,
                       [&](const char* in_text, vireo_uint32 in_length) {
                           io_targetLength = isDouble ? 8 : 4;
                           StringTypesConversion::ConvertCharToApproxNum(
                               in_text, static_cast<vireo_int32>(in_length), out_target,
                               io_targetLength, in_listener, isDouble);
                       });
        }
    };

    // NUMERIC and DECIMAL: the text moved to the column's scale by
    // truncation; lost digits are an error. NUMERIC also holds the value to
    // the column's precision.
    template <ZUZType C, ZUZType S, CToSqlNumberTarget F>
    class CCharToExactSqlFunctor : public CCharToSqlSource<C>
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* in_flags)
        {
            CCharToSqlSource<C>::Initialize(in_cMetadata, in_sqlMetadata, in_flags);
            m_precision = static_cast<vireo_uint16>(in_sqlMetadata.GetPrecision());
            m_scale = in_sqlMetadata.GetScale();
        }

        void Convert(const void* in_source,
                     vireo_int32 in_sourceLength,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            this->Read(in_source, in_sourceLength, in_listener,
                       [&](const char* in_text, vireo_uint32 in_length) {
                           io_targetLength = static_cast<vireo_int32>(sizeof(ZUZExactNumericType));
                           ZUZExactNumericType& target =
                               *static_cast<ZUZExactNumericType*>(out_target);
                           if (DoConvertCharToSqlExactNumeric(in_text, in_length, target,
                                                              in_listener))
                           {
                               FitToColumn(target, in_listener);
                           }
                       });
        }

        vireo_uint16 m_precision = 0;
        vireo_int16 m_scale = 0;

    private:
        void FitToColumn(ZUZExactNumericType& io_value, IConversionListener& in_listener) const
        {
            const bool isNegative = !io_value.IsPositive();
            bool isDropped = false;
            bool isOverflow = false;
            try
            {
                if (io_value.GetScale() != m_scale)
                {
                    isDropped = io_value.SetScale(m_scale, isOverflow);
                }
            }
            catch (const SupportException&)
            {
                isOverflow = true;
            }
            bool isOutOfRange = isDropped || isOverflow;
            if constexpr (CTOSQL_TARGET_NUMERIC == F)
            {
                isOutOfRange = isOutOfRange || (m_scale > static_cast<vireo_int32>(m_precision)) ||
                               (io_value.GetPrecision() > static_cast<vireo_int32>(m_precision));
            }
            if (isOutOfRange)
            {
                PostOutOfRangeBySign(isNegative, in_listener);
            }
        }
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
    class CCharToNumberSqlFunctor<C, S, CTOSQL_TARGET_GUID> : public CCharToSqlSource<C>
    {
    public:
        void Convert(const void* in_source,
                     vireo_int32 in_sourceLength,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            this->Read(in_source, in_sourceLength, in_listener,
                       [&](const char* in_text, vireo_uint32 in_length) {
                           ConvertCharToSqlGuid(in_text, in_length,
                                                static_cast<ZUZGuid*>(out_target),
                                                io_targetLength, in_listener);
                       });
        }
    };
}
}

#endif
