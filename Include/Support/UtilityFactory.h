#ifndef VIREO_SUPPORT_UTILITYFACTORY_H
#define VIREO_SUPPORT_UTILITYFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace Support
{
    class SqlCDataTypeUtilities;
    class SqlCTypeMetadataFactory;
    class SqlConverterFactory;
    class SqlDataFactory;
    class SqlDataTypeUtilities;
    class SqlTypeMetadataFactory;

    // Makes the type machinery: the converter factory, the SQL data factory,
    // the type utilities and the type-metadata factories. A driver may hand
    // out a subclass that makes objects of its own. Each call returns a new
    // object owned by the caller; the factory keeps nothing it made.
    class UtilityFactory
    {
    public:
        UtilityFactory();

        virtual ~UtilityFactory();

        virtual AutoPtr<SqlConverterFactory> CreateSqlConverterFactory();

        virtual AutoPtr<SqlDataFactory> CreateSqlDataFactory();

        virtual AutoPtr<SqlDataTypeUtilities> CreateSqlDataTypeUtilities();

        // The two-encoding form (through its slot, so an override applies)
        // with the process-wide data-source character encoding and then the
        // wide one, as they stand now.
        virtual AutoPtr<SqlTypeMetadataFactory> CreateSqlTypeMetadataFactory();

        virtual AutoPtr<SqlTypeMetadataFactory> CreateSqlTypeMetadataFactory(
            EncodingType in_sqlCharEncoding, EncodingType in_sqlWCharEncoding);

        virtual AutoPtr<SqlCDataTypeUtilities> CreateSqlCDataTypeUtilities();

        virtual AutoPtr<SqlCTypeMetadataFactory> CreateSqlCTypeMetadataFactory();

        // Not owned; replaces any earlier connection.
        void AssociateConnection(RUR::IConnection& in_connection);

        // Null until a connection is associated.
        RUR::IConnection* GetAssociatedConnection() const;

    private:
        UtilityFactory(const UtilityFactory&) = delete;
        UtilityFactory& operator=(const UtilityFactory&) = delete;

        RUR::IConnection* m_connection;
    };
}
}

#endif
