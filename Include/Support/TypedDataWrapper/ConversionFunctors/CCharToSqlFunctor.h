#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CCHARTOSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CCHARTOSQLFUNCTOR_H

#include <type_traits>

#include "Support/IConversionFlagsSource.h"
#include "Support/IntervalParserFacade.h"
#include "Support/ParameterTruncationListener.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/CIntervalTypesConversion.h"
#include "Support/TypedDataWrapper/CharToIntervalTypesConversion.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"

// Parameters bound as C CHAR or C WCHAR text into the binary types, read as
// hexadecimal digits, and into the interval types, read as interval values
// or INTERVAL literals.
namespace Vireo
{
namespace Support
{
    constexpr bool IsCCharType(ZUZType in_cType)
    {
        return (ZUZ_C_CHAR == in_cType) || (ZUZ_C_WCHAR == in_cType);
    }

    constexpr bool IsSqlBinaryType(ZUZType in_sqlType)
    {
        return (ZUZ_SQL_BINARY <= in_sqlType) && (in_sqlType <= ZUZ_SQL_LONGVARBINARY);
    }

    // Hexadecimal text into bytes. Two digits make a byte, so the room is
    // worked out from each value's own length: half its characters, capped
    // by the column (0 means no cap). A value with more pairs than that is
    // refused with "StrRightTruncErr": a parameter is never sent cut.
    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S, std::enable_if_t<IsCCharType(C) && IsSqlBinaryType(S)>>
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata, const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            m_maxTargetSize = in_sqlMetadata.GetColumnSize();
            m_sourceEncoding = in_cMetadata.GetEncoding();
            // Taken as unsigned, as every value's own length is.
            GetTargetSize(GetCToSqlUsableLength(in_cMetadata));
        }

        vireo_uint32 GetTargetSize(vireo_int32 in_sourceLength)
        {
            const vireo_uint64 pairs = static_cast<vireo_uint32>(in_sourceLength) /
                                       (2 * CToSqlCodeUnitWidth(m_sourceEncoding));
            m_targetLength = CapCToSqlLength(pairs, m_maxTargetSize);
            return m_targetLength;
        }

        void operator()(const void* in_source, vireo_int32 in_sourceLength, void* out_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            ParameterTruncationListener listener(in_listener);
            io_targetLength = static_cast<vireo_int32>(m_targetLength);
            if constexpr (ZUZ_C_WCHAR == C)
            {
                StringTypesConversion::ConvertCWCharToSqlBinary(
                    static_cast<const char*>(in_source), in_sourceLength,
                    static_cast<unsigned char*>(out_target), io_targetLength, m_sourceEncoding,
                    listener);
            }
            else
            {
                StringTypesConversion::ConvertHexaStringToBinary(
                    static_cast<const char*>(in_source), in_sourceLength,
                    static_cast<unsigned char*>(out_target), io_targetLength, false, listener);
            }
        }

        vireo_uint64 m_maxTargetSize = 0;
        vireo_uint32 m_targetLength = 0;
        // The narrow text is read a byte a character whatever its encoding;
        // the encoding sizes the room and narrows wide text.
        EncodingType m_sourceEncoding = ENC_UTF8;
    };

    // Interval text into an interval. The converter owns the literal parser,
    // which is made at the first literal and serves every later one.
    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S, std::enable_if_t<IsCCharType(C) && IsSqlIntervalType(S)>>
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata, const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            m_sourceEncoding = in_cMetadata.GetEncoding();
            m_targetPrecision = in_sqlMetadata.GetPrecision();
            m_targetLeadingPrecision = in_sqlMetadata.GetIntervalPrecision();
        }

        void operator()(const void* in_source, vireo_int32 in_sourceLength, void* out_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener)
        {
            if constexpr (ZUZ_C_WCHAR == C)
            {
                CharToIntervalTypesConversion::ConvertWCharToSqlInterval<S>(
                    static_cast<const char*>(in_source), in_sourceLength, m_sourceEncoding,
                    out_target, io_targetLength, m_targetPrecision, m_targetLeadingPrecision,
                    in_listener, &m_parser);
            }
            else
            {
                CharToIntervalTypesConversion::ConvertCharToSqlInterval<S>(
                    static_cast<const char*>(in_source), in_sourceLength, out_target,
                    io_targetLength, m_targetPrecision, m_targetLeadingPrecision, in_listener,
                    &m_parser);
            }
        }

        EncodingType m_sourceEncoding = ENC_UTF8; // read for C WCHAR only
        vireo_int16 m_targetPrecision = 0;
        vireo_int32 m_targetLeadingPrecision = 0;
        IntervalParserFacade m_parser;
    };
}
}

#endif
