#ifndef VIREO_SUPPORT_TYPEMETADATA_H
#define VIREO_SUPPORT_TYPEMETADATA_H

#include <map>

#include "Support/AttributeData.h"
#include "Support/AttributeType.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace Support
{
    // What the SQL-side and the C-side type descriptions share: the internal
    // type code, radix, length, interval leading precision, encoding and the
    // type-family flags.
    class TypeMetadata
    {
    public:
        virtual ~TypeMetadata();

        virtual void CheckValidity() const = 0;

        // Custom fields: the base supports none, so both throw
        // "InvalidOperation".
        virtual void SetField(vireo_int16 in_fieldId, AutoPtr<AttributeData> in_value);

        virtual AttributeData* GetField(vireo_int16 in_fieldId) const;

        // The custom fields and the kinds of their values; empty here.
        virtual const std::map<vireo_int16, AttributeType>& GetCustomFields() const;

        ZUZType GetZUZType() const
        {
            return m_zuzType;
        }

        void SetZUZType(ZUZType in_zuzType)
        {
            m_zuzType = in_zuzType;
        }

        vireo_int32 GetNumPrecRadix() const
        {
            return m_numPrecRadix;
        }

        void SetNumPrecRadix(vireo_int32 in_radix)
        {
            m_numPrecRadix = in_radix;
        }

        // Characters of character types, bytes of binary types.
        vireo_uint64 GetLength() const
        {
            return m_length;
        }

        void SetLength(vireo_uint64 in_length)
        {
            m_length = in_length;
        }

        vireo_int32 GetIntervalPrecision() const
        {
            return m_intervalPrecision;
        }

        void SetIntervalPrecision(vireo_int32 in_intervalPrecision)
        {
            m_intervalPrecision = in_intervalPrecision;
        }

        EncodingType GetEncoding() const
        {
            return m_encoding;
        }

        void SetEncoding(EncodingType in_encoding)
        {
            m_encoding = in_encoding;
        }

        bool IsApproximateNumericType() const { return m_isApproximateNumeric; }
        bool IsBinaryType() const { return m_isBinary; }
        bool IsCharacterType() const { return m_isCharacter; }
        bool IsDatetimeType() const { return m_isDatetime; }
        bool IsExactNumericType() const { return m_isExactNumeric; }
        bool IsIntegerType() const { return m_isInteger; }
        bool IsIntervalType() const { return m_isInterval; }
        bool IsLOBType() const { return m_isLOB; }
        bool IsTimeType() const { return m_isTime; }
        bool IsWideCharacterType() const { return m_isWideCharacter; }

        void SetIsApproximateNumericType(bool in_flag) { m_isApproximateNumeric = in_flag; }
        void SetIsBinaryType(bool in_flag) { m_isBinary = in_flag; }
        void SetIsCharacterType(bool in_flag) { m_isCharacter = in_flag; }
        void SetIsDatetimeType(bool in_flag) { m_isDatetime = in_flag; }
        void SetIsExactNumericType(bool in_flag) { m_isExactNumeric = in_flag; }
        void SetIsIntegerType(bool in_flag) { m_isInteger = in_flag; }
        void SetIsIntervalType(bool in_flag) { m_isInterval = in_flag; }
        void SetIsLOBType(bool in_flag) { m_isLOB = in_flag; }
        void SetIsTimeType(bool in_flag) { m_isTime = in_flag; }
        void SetIsWideCharacterType(bool in_flag) { m_isWideCharacter = in_flag; }

        bool IsAnyCharacterType() const
        {
            return m_isCharacter || m_isWideCharacter;
        }

        bool IsCharacterOrBinaryType() const
        {
            return m_isCharacter || m_isWideCharacter || m_isBinary;
        }

        void ClearTypeFlags();

    protected:
        TypeMetadata();

        TypeMetadata(const TypeMetadata&) = default;
        TypeMetadata& operator=(const TypeMetadata&) = default;

    private:
        ZUZType m_zuzType;
        vireo_int32 m_numPrecRadix;
        vireo_uint64 m_length;
        vireo_int32 m_intervalPrecision;
        EncodingType m_encoding;
        bool m_isApproximateNumeric;
        bool m_isBinary;
        bool m_isCharacter;
        bool m_isDatetime;
        bool m_isExactNumeric;
        bool m_isInteger;
        bool m_isInterval;
        bool m_isLOB;
        bool m_isTime;
        bool m_isWideCharacter;
    };
}
}

#endif
