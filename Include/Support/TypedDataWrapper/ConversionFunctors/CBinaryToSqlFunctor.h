#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CBINARYTOSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CBINARYTOSQLFUNCTOR_H

#include <cstring>
#include <type_traits>

#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToSqlCharFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"

// Raw application bytes (C BINARY) into any SQL type. Nothing is decoded:
// into a fixed-size type the bytes are the value record's image in host byte
// order and must have exactly its length, and become a value only when the
// record's own checks pass; into text and bytes they are copied as they
// come, refused when they exceed the column.
namespace Vireo
{
namespace Support
{
    constexpr bool IsCBinaryVariableTarget(ZUZType in_sqlType)
    {
        return ((ZUZ_SQL_CHAR <= in_sqlType) && (in_sqlType <= ZUZ_SQL_WLONGVARCHAR)) ||
               ((ZUZ_SQL_BINARY <= in_sqlType) && (in_sqlType <= ZUZ_SQL_LONGVARBINARY));
    }

    constexpr bool IsCBinaryFixedTarget(ZUZType in_sqlType)
    {
        return (ZUZ_SQL_CHAR <= in_sqlType) && (in_sqlType <= ZUZ_SQL_GUID) &&
               !IsCBinaryVariableTarget(in_sqlType);
    }

    // The time image is packed (hour, minute, second, then a 32-bit fraction
    // at byte 6), unlike the time record, which pads before the fraction; the
    // conversions into C BINARY write the same packed image.
    constexpr vireo_uint32 CBINARY_TIME_IMAGE_LENGTH = 10;

    template <ZUZType S>
    constexpr vireo_uint32 CBinaryImageLength =
        (ZUZ_SQL_TYPE_TIME == S) ? CBINARY_TIME_IMAGE_LENGTH : CToSqlFixedTargetSize<S>;

    // Images whose record has invariants of its own: they become a value
    // only after the record's checks pass. The integers and the floating
    // types take any bytes.
    constexpr bool IsCheckedCBinaryImage(ZUZType in_sqlType)
    {
        return (ZUZ_SQL_BIT == in_sqlType) || (ZUZ_SQL_NUMERIC == in_sqlType) ||
               (ZUZ_SQL_DECIMAL == in_sqlType) ||
               ((ZUZ_SQL_TYPE_DATE <= in_sqlType) && (in_sqlType <= ZUZ_SQL_GUID));
    }

    // The checks of the images, by record: each reads an image of exactly
    // the record's image length and, when it is a value, fills out_record
    // and returns null; otherwise it returns the shared refusal and leaves
    // out_record alone. Flag bytes are read as bytes, never as bools.
    namespace CBinaryImage
    {
        const ConversionResult* ReadBit(const unsigned char* in_image, vireo_uint8& out_record);
        const ConversionResult* Read(const unsigned char* in_image, ZUZExactNumericType& out_record);
        const ConversionResult* Read(const unsigned char* in_image, ZUZDate& out_record);
        const ConversionResult* Read(const unsigned char* in_image, ZUZTime& out_record);
        const ConversionResult* Read(const unsigned char* in_image, ZUZTimestamp& out_record);
        const ConversionResult* Read(const unsigned char* in_image, ZUZGuid& out_record);

        // The nine interval records, instantiated beside the checks.
        template <typename R>
        const ConversionResult* Read(const unsigned char* in_image, R& out_record);
    }

    template <ZUZType S>
    class CToSqlFunctor<ZUZ_C_BINARY, S, std::enable_if_t<IsCBinaryFixedTarget(S)>>
    {
    public:
        // The converted length is always the record's size, stored or not;
        // a refused image leaves the target as it was.
        void operator()(const void* in_source, vireo_int32 in_sourceLength, void* in_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener)
        {
            io_targetLength = static_cast<vireo_int32>(CToSqlFixedTargetSize<S>);
            if (static_cast<vireo_int32>(CBinaryImageLength<S>) != in_sourceLength)
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return;
            }
            const unsigned char* image = static_cast<const unsigned char*>(in_source);
            if constexpr (IsCheckedCBinaryImage(S))
            {
                typename CToSqlValueRecord<S>::Type record;
                const ConversionResult* refusal = nullptr;
                if constexpr (ZUZ_SQL_BIT == S)
                {
                    refusal = CBinaryImage::ReadBit(image, record);
                }
                else
                {
                    refusal = CBinaryImage::Read(image, record);
                }
                if (nullptr != refusal)
                {
                    in_listener.Post(*refusal);
                    return;
                }
                memcpy(in_target, static_cast<const void*>(&record), sizeof(record));
            }
            else
            {
                memcpy(in_target, image, CBinaryImageLength<S>);
            }
        }
    };

    template <ZUZType S>
    class CToSqlFunctor<ZUZ_C_BINARY, S, std::enable_if_t<IsCBinaryVariableTarget(S)>>
        : public CToSqlIdentEncodingFunctor<1>
    {
    public:
        // The column's limit in bytes: its characters times the code-unit
        // width of a character target, its bytes for a binary one.
        void Initialize(const SqlCTypeMetadata& in_cMetadata, const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            const vireo_uint64 unitWidth = (S <= ZUZ_SQL_WLONGVARCHAR)
                                               ? CToSqlCodeUnitWidth(in_sqlMetadata.GetEncoding())
                                               : 1;
            m_maxTargetSize = CToSqlColumnByteSize(in_sqlMetadata.GetLength(), unitWidth);
            SetFirstTargetLength(GetCToSqlUsableLength(in_cMetadata));
        }

        // The builder's first room. The buffer's length keeps its sign, so a
        // negative one loses to any column limit and is never refused here:
        // each value sizes itself anyway.
        void SetFirstTargetLength(vireo_int32 in_bufferLength)
        {
            m_targetLength = CapCToSqlLength(
                static_cast<vireo_uint64>(static_cast<vireo_int64>(in_bufferLength)), m_maxTargetSize);
        }
    };
}
}

#endif
