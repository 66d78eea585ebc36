#ifndef VIREO_SUPPORT_SQLTYPEMETADATAFACTORY_H
#define VIREO_SUPPORT_SQLTYPEMETADATAFACTORY_H

#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace Support
{
    class IConversionFlagsSource;
    class SqlDataTypeUtilities;

    // Turns ODBC SQL type codes into type descriptions with the standard ODBC
    // defaults, re-applies defaults when a type changes and changes the sign
    // of integer types. A driver adds custom types by overriding the virtual
    // hooks. Changed only while its connection is being built; read by every
    // statement of the connection afterwards.
    class SqlTypeMetadataFactory
    {
    public:
        // The data-source encodings of the wide string; the process-wide
        // type utilities.
        SqlTypeMetadataFactory();

        SqlTypeMetadataFactory(EncodingType in_sqlCharEncoding, EncodingType in_sqlWCharEncoding);

        // Null utilities mean the process-wide instance; not owned.
        explicit SqlTypeMetadataFactory(SqlDataTypeUtilities* in_typeUtilities);

        SqlTypeMetadataFactory(SqlDataTypeUtilities* in_typeUtilities,
                               EncodingType in_sqlCharEncoding, EncodingType in_sqlWCharEncoding);

        virtual ~SqlTypeMetadataFactory();

        // A new description owned by the caller; the custom hook is asked
        // first. An unsupported code throws "SQLTypeNotSupported".
        SqlTypeMetadata* CreateNewSqlTypeMetadata(vireo_int16 in_sqlType, bool in_isUnsigned,
                                                  ZUZBufferOwnership in_bufferOwnership);

        // Re-applies the defaults of a new type, keeping what the type's
        // group keeps of the length, precision and scale. An unsupported code,
        // and code 0 after the reset to the unknown row, throw
        // "SQLTypeNotSupported".
        void SetTypeDefaults(vireo_int16 in_sqlType, SqlTypeMetadata& io_metadata);

        // Nothing when the flag is already the metadata's.
        void SetTypeSign(SqlTypeMetadata& io_metadata, bool in_isUnsigned);

        // The standard behaviour behind the three operations above.
        void SetupStandardMetadata(SqlTypeMetadata& io_metadata, vireo_int16 in_sqlType,
                                   bool in_isUnsigned, ZUZBufferOwnership in_bufferOwnership);

        void SetStandardTypeDefaults(vireo_int16 in_sqlType, SqlTypeMetadata& io_metadata);

        void SetStandardTypeSign(SqlTypeMetadata& io_metadata, bool in_isUnsigned);

        // The shared part of the SQL_NUMERIC and SQL_DECIMAL rows, the
        // SQL_FLOAT and SQL_DOUBLE rows, and the interval rows without and
        // with a seconds field.
        void SetupDecimalNumericMetadata(SqlTypeMetadata& io_metadata);
        void SetupDoubleFloatMetadata(SqlTypeMetadata& io_metadata);
        void SetupNoSecondIntervalMetadata(SqlTypeMetadata& io_metadata);
        void SetupSecondIntervalMetadata(SqlTypeMetadata& io_metadata);

        EncodingType GetSqlCharEncoding() const { return m_sqlCharEncoding; }
        void SetSqlCharEncoding(EncodingType in_encoding) { m_sqlCharEncoding = in_encoding; }

        EncodingType GetSqlWCharEncoding() const { return m_sqlWCharEncoding; }
        void SetSqlWCharEncoding(EncodingType in_encoding) { m_sqlWCharEncoding = in_encoding; }

        // Not owned; the data-store connection passes itself.
        void AssociateConversionFlagsSource(IConversionFlagsSource& in_source)
        {
            m_conversionFlagsSource = &in_source;
        }

        IConversionFlagsSource* GetConversionFlagsSource() const { return m_conversionFlagsSource; }

        // Null while the process-wide utilities serve; not owned.
        SqlDataTypeUtilities* GetSqlDataTypeUtilities() const { return m_typeUtilities; }
        void SetSqlDataTypeUtilities(SqlDataTypeUtilities* in_utilities)
        {
            m_typeUtilities = in_utilities;
        }

    protected:
        // Hooks for custom types; the base adds none.
        virtual SqlTypeMetadata* CreateNewCustomSqlTypeMetadata(
            vireo_int16 in_sqlType, bool in_isUnsigned, ZUZBufferOwnership in_bufferOwnership);

        // True when the hook applied the defaults itself.
        virtual bool SetCustomTypeDefaults(vireo_int16 in_sqlType, SqlTypeMetadata& io_metadata);

        // True when the hook applied the sign itself.
        virtual bool SetCustomTypeSign(SqlTypeMetadata& io_metadata, bool in_isUnsigned);

    public:
        // The sign that re-applied defaults give a type: unsigned for
        // SQL_TINYINT only.
        virtual bool GetStandardSignednessDefaults(vireo_int16 in_sqlType) const;

        // The type a value of this description becomes, as a message about
        // that value (a refused parameter value) names it: the ODBC name of
        // the SQL type (SQL_BIT) here, the data source's own type in a
        // driver that knows it. Off the per-value path.
        virtual vireo_wstring GetValueTypeName(const SqlTypeMetadata& in_metadata) const;

    private:

        SqlTypeMetadataFactory(const SqlTypeMetadataFactory&) = delete;
        SqlTypeMetadataFactory& operator=(const SqlTypeMetadataFactory&) = delete;

        SqlDataTypeUtilities& GetTypeUtilities() const;


        SqlDataTypeUtilities* m_typeUtilities;
        EncodingType m_sqlCharEncoding;
        EncodingType m_sqlWCharEncoding;
        IConversionFlagsSource* m_conversionFlagsSource;
    };
}
}

#endif
