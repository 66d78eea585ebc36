#ifndef VIREO_SUPPORT_SQLCTYPEMETADATAFACTORY_H
#define VIREO_SUPPORT_SQLCTYPEMETADATAFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlCTypeMetadata.h"

namespace Vireo
{
namespace Support
{
    class SqlCDataTypeUtilities;

    // Describes application buffers: each ODBC C type with its standard
    // defaults. SQL_C_CHAR takes the factory's C char encoding, every other
    // type the driver-manager encoding. A driver adds custom C types (codes
    // from 16384) by overriding the hooks.
    class SqlCTypeMetadataFactory
    {
    public:
        // The application char encoding; the installed type utilities.
        SqlCTypeMetadataFactory();

        // Null utilities mean the installed instance; not owned.
        explicit SqlCTypeMetadataFactory(SqlCDataTypeUtilities* in_utilities);

        virtual ~SqlCTypeMetadataFactory();

        // A new description owned by the caller. An unknown C type throws
        // "InvalidArgumentParam".
        AutoPtr<SqlCTypeMetadata> CreateNewSqlCTypeMetadata(vireo_int16 in_cType);

        // Codes up to 16383 are never custom; from 16384 the utilities say.
        virtual bool ShouldCallCreateNewCustomSqlCTypeMetadata(vireo_int16 in_cType) const;

        // Clears the type flags and applies the defaults of the metadata's
        // C type (a custom hook first).
        void ResetTypeDefaults(SqlCTypeMetadata* io_typeMetadata);

        void SetupStandardTypeDefaults(SqlCTypeMetadata& io_typeMetadata);

        void SetCCharEncoding(EncodingType in_encoding) { m_cCharEncoding = in_encoding; }
        EncodingType GetCCharEncoding() const { return m_cCharEncoding; }

        void SetSqlCDataTypeUtilities(SqlCDataTypeUtilities* in_utilities)
        {
            m_utilities = in_utilities;
        }

        SqlCDataTypeUtilities* GetSqlCDataTypeUtilities() const { return m_utilities; }

    protected:
        // True when the hook applied the defaults itself.
        virtual bool ResetCustomTypeDefaults(SqlCTypeMetadata* io_typeMetadata);

        // The base has no custom types: throws "InvalidOperation".
        virtual AutoPtr<SqlCTypeMetadata> CreateNewCustomSqlCTypeMetadata(vireo_int16 in_cType);

        // The interval rows without and with a seconds field.
        void SetupIntervalMetadata(SqlCTypeMetadata& io_typeMetadata, ZUZType in_zuzType);
        void SetupIntervalSecondsMetadata(SqlCTypeMetadata& io_typeMetadata, ZUZType in_zuzType);

    private:
        SqlCTypeMetadataFactory(const SqlCTypeMetadataFactory&) = delete;
        SqlCTypeMetadataFactory& operator=(const SqlCTypeMetadataFactory&) = delete;

        EncodingType m_cCharEncoding;
        SqlCDataTypeUtilities* m_utilities;
    };
}
}

#endif
