#ifndef VIREO_SUPPORT_SQLTYPEMETADATA_H
#define VIREO_SUPPORT_SQLTYPEMETADATA_H

#include "Support/TypeMetadata.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class IConversionFlagsSource;
    class SqlTypeMetadataFactory;

    // The SQL-side type description: the ODBC SQL type, the derived ODBC
    // sizes, precision and scale, names and literals. Made by its factory and
    // owned by the caller; it must not outlive the factory.
    class SqlTypeMetadata : public TypeMetadata
    {
    public:
        explicit SqlTypeMetadata(SqlTypeMetadataFactory& in_factory);

        ~SqlTypeMetadata() override;

        void CheckValidity() const override;

        virtual vireo_uint64 GetColumnSize() const;

        virtual vireo_uint64 GetDisplaySize() const;

        virtual vireo_uint32 GetAlignment() const;

        // Only the scale of an exact numeric is checked, and by CheckValidity.
        virtual void SetScale(vireo_int16 in_scale);

        // Checks the precision by type family; a refused value changes
        // nothing. An exact numeric's precision is known from then on.
        virtual void SetPrecision(vireo_int16 in_precision);

        // The precision stays as it is but counts as not known, as after the
        // type's defaults: an SQL_DECIMAL without a user data type then
        // reports the sizes of the widest decimal the driver delivers, since
        // nothing else bounds its digits.
        void SetPrecisionUnknown();

        // A new copy owned by the caller, bound to the same factory.
        virtual SqlTypeMetadata* Clone() const;

        vireo_uint64 GetOctetLength() const;

        // Stores the octet length; for character and binary types it is used
        // from now on in place of the one derived from the length.
        void SetOctetLength(vireo_uint64 in_octetLength);

        // Whether a character or binary type's octet length is the stored
        // one rather than derived from the length.
        bool IsOctetLengthStored() const
        {
            return IsAnyCharacterType() ? m_charOctetLengthStored
                                        : (IsBinaryType() && m_binaryOctetLengthStored);
        }

        // Goes through the factory, so that integer types also change their
        // internal type, sizes and local type name.
        void SetIsUnsigned(bool in_isUnsigned);

        bool IsUnsigned() const { return m_isUnsigned; }

        vireo_int16 GetSqlType() const { return m_sqlType; }
        void SetSqlType(vireo_int16 in_sqlType) { m_sqlType = in_sqlType; }

        vireo_uint16 GetUserDataType() const { return m_userDataType; }
        void SetUserDataType(vireo_uint16 in_type) { m_userDataType = in_type; }

        vireo_int16 GetVerboseType() const { return m_verboseType; }
        void SetVerboseType(vireo_int16 in_type) { m_verboseType = in_type; }

        vireo_int16 GetIntervalCode() const { return m_intervalCode; }
        void SetIntervalCode(vireo_int16 in_code) { m_intervalCode = in_code; }

        vireo_int16 GetDataSourceType() const { return m_dataSourceType; }
        void SetDataSourceType(vireo_int16 in_type) { m_dataSourceType = in_type; }

        vireo_int16 GetDataTypeVersion() const { return m_dataTypeVersion; }
        void SetDataTypeVersion(vireo_int16 in_version) { m_dataTypeVersion = in_version; }

        void SetColumnSize(vireo_uint64 in_size) { m_columnSize = in_size; }
        void SetDisplaySize(vireo_uint64 in_size) { m_displaySize = in_size; }

        vireo_int16 GetScale() const { return m_scale; }
        vireo_int16 GetPrecision() const { return m_precision; }

        ZUZBufferOwnership GetBufferOwnership() const { return m_bufferOwnership; }
        void SetBufferOwnership(ZUZBufferOwnership in_ownership)
        {
            m_bufferOwnership = in_ownership;
        }

        bool IsFixedPrecScale() const { return m_isFixedPrecScale; }
        void SetIsFixedPrecScale(bool in_flag) { m_isFixedPrecScale = in_flag; }

        bool IsWideType() const { return m_isWideType; }
        void SetIsWideType(bool in_flag) { m_isWideType = in_flag; }

        // When false the lengths and sizes are reported as unknown.
        bool HasKnownLength() const { return m_hasKnownLength; }
        void SetHasKnownLength(bool in_flag) { m_hasKnownLength = in_flag; }

        const vireo_wstring& GetLiteralPrefix() const { return m_literalPrefix; }
        void SetLiteralPrefix(const vireo_wstring& in_text) { m_literalPrefix = in_text; }

        const vireo_wstring& GetLiteralSuffix() const { return m_literalSuffix; }
        void SetLiteralSuffix(const vireo_wstring& in_text) { m_literalSuffix = in_text; }

        const vireo_wstring& GetLocalTypeName() const { return m_localTypeName; }
        void SetLocalTypeName(const vireo_wstring& in_text) { m_localTypeName = in_text; }

        const vireo_wstring& GetTypeName() const { return m_typeName; }
        void SetTypeName(const vireo_wstring& in_text) { m_typeName = in_text; }

        SqlTypeMetadataFactory& GetFactory() const { return m_factory; }

        // The factory's conversion-flags source; null when none was
        // associated.
        IConversionFlagsSource* GetConversionFlagsSource() const;

        // An SQL_DECIMAL that reports the widest sizes: its precision was
        // never set, so that it holds any value.
        bool IsWidestDecimal() const;

    private:
        SqlTypeMetadata(const SqlTypeMetadata&) = default;
        SqlTypeMetadata& operator=(const SqlTypeMetadata&) = delete;

        // The unsigned flag itself; the factory's sign rule sets it.
        friend class SqlTypeMetadataFactory;
        void StoreIsUnsigned(bool in_isUnsigned) { m_isUnsigned = in_isUnsigned; }

        SqlTypeMetadataFactory& m_factory;
        vireo_uint64 m_columnSize;
        vireo_uint64 m_displaySize;
        vireo_uint64 m_octetLength;
        vireo_int16 m_dataSourceType;
        vireo_int16 m_sqlType;
        vireo_uint16 m_userDataType;
        vireo_int16 m_verboseType;
        vireo_int16 m_dataTypeVersion;
        vireo_int16 m_intervalCode;
        vireo_int16 m_scale;
        vireo_int16 m_precision;
        vireo_wstring m_literalPrefix;
        vireo_wstring m_literalSuffix;
        vireo_wstring m_localTypeName;
        vireo_wstring m_typeName;
        ZUZBufferOwnership m_bufferOwnership;
        bool m_charOctetLengthStored;
        bool m_binaryOctetLengthStored;
        bool m_isFixedPrecScale;
        bool m_isUnsigned;
        bool m_isWideType;
        bool m_hasKnownLength;
        bool m_isPrecisionKnown;
    };
} // namespace Support
} // namespace Vireo

#endif
