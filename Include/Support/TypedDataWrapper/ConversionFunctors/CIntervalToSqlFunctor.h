#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CINTERVALTOSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CINTERVALTOSQLFUNCTOR_H

#include <sqltypes.h>

#include <cstring>
#include <type_traits>

#include "Support/ComputeCIntervalToSqlCharSize.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/CIntervalTypesConversion.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/TypedDataWrapper/QixCToSqlDefaultBuilder.h"
#include "Support/ZUZExactNumericType.h"

// Parameters bound as ODBC interval structures: into the SQL intervals of
// their group, the single-field ones also into the exact and integer
// numbers, and every one into text. The structure's length is not read: an
// interval parameter is always a whole SQL_INTERVAL_STRUCT.
namespace Vireo
{
namespace Support
{
    // The structure of an application buffer, which carries no alignment
    // promise.
    inline SQL_INTERVAL_STRUCT ReadCIntervalStruct(const void* in_source)
    {
        SQL_INTERVAL_STRUCT value;
        std::memcpy(&value, in_source, sizeof(value));
        return value;
    }

    constexpr bool IsCIntervalToIntegerPair(ZUZType in_cType, ZUZType in_sqlType)
    {
        return IsSingleFieldCInterval(in_cType) && (ZUZ_SQL_STINYINT <= in_sqlType) &&
               (in_sqlType <= ZUZ_SQL_UBIGINT);
    }

    constexpr bool IsCIntervalToExactPair(ZUZType in_cType, ZUZType in_sqlType)
    {
        return IsSingleFieldCInterval(in_cType) &&
               ((ZUZ_SQL_NUMERIC == in_sqlType) || (ZUZ_SQL_DECIMAL == in_sqlType));
    }

    constexpr bool IsCIntervalToTextPair(ZUZType in_cType, ZUZType in_sqlType)
    {
        return IsCIntervalType(in_cType) && (ZUZ_SQL_CHAR <= in_sqlType) &&
               (in_sqlType <= ZUZ_SQL_WLONGVARCHAR);
    }

    // Interval into interval of the same group.
    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S, std::enable_if_t<IsCIntervalToSqlIntervalPair(C, S)>>
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata, const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            m_sourcePrecision = in_cMetadata.GetPrecision();
            m_sourceLeadingPrecision = in_cMetadata.GetIntervalPrecision();
            m_targetPrecision = in_sqlMetadata.GetPrecision();
            m_targetLeadingPrecision = in_sqlMetadata.GetIntervalPrecision();
        }

        void operator()(const void* in_source, vireo_int32 /* in_sourceLength */, void* out_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            typename CToSqlValueRecord<S>::Type value;
            CIntervalTypesConversion::ConvertCIntervalToSqlInterval<C, S>(
                ReadCIntervalStruct(in_source), m_sourcePrecision, m_sourceLeadingPrecision, value,
                m_targetPrecision, m_targetLeadingPrecision, io_targetLength, in_listener);
            std::memcpy(out_target, &value, sizeof(value));
        }

        vireo_int16 m_sourcePrecision = 0;
        vireo_int32 m_sourceLeadingPrecision = 0;
        vireo_int16 m_targetPrecision = 0;
        vireo_int32 m_targetLeadingPrecision = 0;
    };

    // A single-field interval's leading field, signed, into an integer.
    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S, std::enable_if_t<IsCIntervalToIntegerPair(C, S)>>
    {
    public:
        void operator()(const void* in_source, vireo_int32 /* in_sourceLength */, void* out_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            CIntervalTypesConversion::ConvertCIntervalToSqlInteger<
                C, typename CToSqlValueRecord<S>::Type>(ReadCIntervalStruct(in_source), out_target,
                                                        io_targetLength, in_listener);
        }
    };

    // A single-field interval into NUMERIC or DECIMAL; SECOND keeps its
    // fraction, the others are whole numbers of scale 0.
    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S, std::enable_if_t<IsCIntervalToExactPair(C, S)>>
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata, const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            m_sourcePrecision = in_cMetadata.GetPrecision();
            m_targetPrecision = in_sqlMetadata.GetPrecision();
            m_targetScale = in_sqlMetadata.GetScale();
            m_maxIntegralDigits =
                (m_targetScale < m_targetPrecision)
                    ? static_cast<vireo_uint32>(m_targetPrecision - m_targetScale)
                    : 0;
        }

        void operator()(const void* in_source, vireo_int32 /* in_sourceLength */, void* out_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            ZUZExactNumericType& target = *static_cast<ZUZExactNumericType*>(out_target);
            if constexpr (ZUZ_C_INTERVAL_SECOND == C)
            {
                CIntervalTypesConversion::ConvertCIntervalSecondToSqlExactNumeric(
                    ReadCIntervalStruct(in_source), m_sourcePrecision, target, m_targetPrecision,
                    m_targetScale, io_targetLength, in_listener);
            }
            else
            {
                CIntervalTypesConversion::ConvertCIntervalToSqlExactNumeric<C>(
                    ReadCIntervalStruct(in_source), target, m_maxIntegralDigits, io_targetLength,
                    in_listener);
            }
        }

        vireo_int16 m_sourcePrecision = 0;
        vireo_int16 m_targetPrecision = 0;
        vireo_int16 m_targetScale = 0;
        vireo_uint32 m_maxIntegralDigits = 0;
    };

    // Any interval as text. The room is the interval's longest text for the
    // two precisions, capped by the column (a column of 0 declares no cap),
    // in bytes of the column's encoding for the wide columns.
    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S, std::enable_if_t<IsCIntervalToTextPair(C, S)>>
    {
    public:
        static constexpr bool IS_WIDE = (ZUZ_SQL_WCHAR <= S);

        void Initialize(const SqlCTypeMetadata& in_cMetadata, const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* in_flags)
        {
            m_sourceLeadingPrecision = in_cMetadata.GetIntervalPrecision();
            m_sourcePrecision = in_cMetadata.GetPrecision();
            m_targetEncoding = in_sqlMetadata.GetEncoding();
            // An application's descriptor may hold any precision; the text
            // takes both in 0 to 9, and so does its room, never sized from a
            // raw value (-1 would wrap, 2^31 - 1 would ask for gigabytes).
            const vireo_int64 longest = ComputeCIntervalToSqlCharSize<C>(
                ClampIntervalPrecision(m_sourceLeadingPrecision),
                static_cast<vireo_int16>(ClampIntervalPrecision(m_sourcePrecision)));
            m_targetLength = GetCToSqlTextRoom(in_sqlMetadata.GetColumnSize(), longest,
                                               IS_WIDE ? CToSqlCodeUnitWidth(m_targetEncoding) : 1);
            // The factory's flags source speaks for the connection; the
            // metadata's own is the fallback.
            m_padLeadingField = ReadConversionFlag(
                in_sqlMetadata, in_flags, &IConversionFlagsSource::IsPaddingIntervalLeadingField);
        }

        vireo_uint32 GetTargetSize(vireo_int32 /* in_sourceLength */) const
        {
            return m_targetLength;
        }

        void operator()(const void* in_source, vireo_int32 /* in_sourceLength */, void* out_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            if constexpr (IS_WIDE)
            {
                CIntervalTypesConversion::ConvertCIntervalToSqlWChar<C>(
                    ReadCIntervalStruct(in_source), m_sourceLeadingPrecision, m_sourcePrecision,
                    out_target, m_targetEncoding, io_targetLength, in_listener, m_padLeadingField);
            }
            else
            {
                CIntervalTypesConversion::ConvertCIntervalToSqlChar<C>(
                    ReadCIntervalStruct(in_source), m_sourceLeadingPrecision, m_sourcePrecision,
                    static_cast<char*>(out_target), io_targetLength, in_listener,
                    m_padLeadingField);
            }
        }

        vireo_int32 m_sourceLeadingPrecision = 0;
        vireo_int16 m_sourcePrecision = 0;
        EncodingType m_targetEncoding = ENC_UTF8; // read by the wide columns only
        vireo_uint32 m_targetLength = 0;
        bool m_padLeadingField = false;
    };
}
}

#endif
