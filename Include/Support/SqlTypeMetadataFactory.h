#ifndef VIREO_SUPPORT_SQLTYPEMETADATAFACTORY_H
#define VIREO_SUPPORT_SQLTYPEMETADATAFACTORY_H

#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace Support
{
    class SqlDataTypeUtilities;

    // Turns ODBC SQL type codes into type descriptions with the standard ODBC
    // defaults. A driver adds custom types by overriding the virtual hooks.
    class SqlTypeMetadataFactory
    {
    public:
        // The data-source encodings of the wide string; the process-wide
        // type utilities.
        SqlTypeMetadataFactory();

        SqlTypeMetadataFactory(EncodingType in_sqlCharEncoding, EncodingType in_sqlWCharEncoding);

        explicit SqlTypeMetadataFactory(SqlDataTypeUtilities* in_typeUtilities);

        SqlTypeMetadataFactory(SqlDataTypeUtilities* in_typeUtilities,
                               EncodingType in_sqlCharEncoding, EncodingType in_sqlWCharEncoding);

        virtual ~SqlTypeMetadataFactory();

        // A new description owned by the caller; the custom hook is asked
        // first.
        SqlTypeMetadata* CreateNewSqlTypeMetadata(vireo_int16 in_sqlType, bool in_isUnsigned,
                                                  ZUZBufferOwnership in_bufferOwnership);

        void SetTypeSign(SqlTypeMetadata& io_metadata, bool in_isUnsigned);

        void SetupStandardMetadata(SqlTypeMetadata& io_metadata, vireo_int16 in_sqlType,
                                   bool in_isUnsigned, ZUZBufferOwnership in_bufferOwnership);

        void SetStandardTypeSign(SqlTypeMetadata& io_metadata, bool in_isUnsigned);

        EncodingType GetSqlCharEncoding() const { return m_sqlCharEncoding; }
        void SetSqlCharEncoding(EncodingType in_encoding) { m_sqlCharEncoding = in_encoding; }

        EncodingType GetSqlWCharEncoding() const { return m_sqlWCharEncoding; }
        void SetSqlWCharEncoding(EncodingType in_encoding) { m_sqlWCharEncoding = in_encoding; }

    protected:
        // Hooks for custom types; the base adds none.
        virtual SqlTypeMetadata* CreateNewCustomSqlTypeMetadata(
            vireo_int16 in_sqlType, bool in_isUnsigned, ZUZBufferOwnership in_bufferOwnership);

        virtual bool SetCustomTypeSign(SqlTypeMetadata& io_metadata, bool in_isUnsigned);

    private:
        SqlDataTypeUtilities& GetTypeUtilities() const;

        SqlDataTypeUtilities* m_typeUtilities;
        EncodingType m_sqlCharEncoding;
        EncodingType m_sqlWCharEncoding;
    };
}
}

#endif
