#ifndef VIREO_RUR_IPARAMETERMETADATA_H
#define VIREO_RUR_IPARAMETERMETADATA_H

#include "RUR/RURNullable.h"
#include "RUR/RURParameterType.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class SqlTypeMetadata;
}

namespace RUR
{
    // The description of one statement parameter as a data store reads and,
    // while it describes the statement, writes it. A refused call throws a
    // CallbackException and changes nothing.
    class IParameterMetadata
    {
    public:
        virtual ~IParameterMetadata() {}

        virtual vireo_int32 GetIntervalPrecision() = 0;
        virtual vireo_uint64 GetLength() = 0;
        virtual Support::vireo_wstring GetName() = 0;
        virtual vireo_int32 GetNumPrecRadix() = 0;
        virtual vireo_uint64 GetOctetLength() = 0;
        virtual RURParameterType GetParameterType() = 0;
        virtual vireo_int16 GetPrecision() = 0;
        virtual vireo_int16 GetScale() = 0;
        virtual Support::EncodingType GetEncoding() = 0;
        virtual vireo_int16 GetSqlType() = 0;
        virtual vireo_int16 GetDataSourceType() = 0;
        virtual RURNullable IsNullable() = 0;
        virtual bool IsUnsigned() = 0;
        // From 1.
        virtual vireo_uint16 GetParameterNumber() = 0;
        virtual bool IsCaseSensitive() = 0;
        virtual bool IsUnnamed() = 0;
        // Borrowed.
        virtual Support::SqlTypeMetadata* GetMetadata() = 0;
        // Borrowed; null when the field is not set.
        virtual Support::AttributeData* GetCustomField(vireo_int16 in_field) = 0;
        // Whether the application changed the description since the data
        // store last saw it.
        virtual bool HasBindingChanged() = 0;

        virtual void SetCaseSensitive(bool in_isCaseSensitive) = 0;
        virtual void SetIntervalPrecision(vireo_int32 in_precision) = 0;
        virtual void SetLength(vireo_uint64 in_length) = 0;
        virtual void SetName(const Support::vireo_wstring& in_name) = 0;
        virtual void SetParameterType(RURParameterType in_type) = 0;
        virtual void SetPrecision(vireo_int16 in_precision) = 0;
        virtual void SetScale(vireo_int16 in_scale) = 0;
        virtual void SetEncoding(Support::EncodingType in_encoding) = 0;
        virtual void SetNullable(RURNullable in_nullable) = 0;
        virtual void SetSQLType(vireo_int16 in_sqlType) = 0;
        virtual void SetUnnamed(bool in_isUnnamed) = 0;
        // Takes ownership.
        virtual void SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata) = 0;
        virtual void SetUnsigned(bool in_isUnsigned) = 0;
    };
}
}

#endif
