/*
 * Creates the SQL converter, data, type and metadata helpers, each call returning a new object in
 * an AutoPtr, and remembers one connection. The two parts are independent: no Create method reads
 * the connection, so they work before one is associated.
 */
#include "Support/UtilityFactory.h"

#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    UtilityFactory::UtilityFactory() : m_connection(nullptr)
    {
    }

    // The associated connection is not deleted here; its lifetime is managed elsewhere.
    UtilityFactory::~UtilityFactory()
    {
    }

    AutoPtr<SqlConverterFactory> UtilityFactory::CreateSqlConverterFactory()
    {
        return AutoPtr<SqlConverterFactory>(new SqlConverterFactory());
    }

    AutoPtr<SqlDataFactory> UtilityFactory::CreateSqlDataFactory()
    {
        return AutoPtr<SqlDataFactory>(new SqlDataFactory());
    }

    AutoPtr<SqlDataTypeUtilities> UtilityFactory::CreateSqlDataTypeUtilities()
    {
        return AutoPtr<SqlDataTypeUtilities>(new SqlDataTypeUtilities());
    }

    AutoPtr<SqlTypeMetadataFactory> UtilityFactory::CreateSqlTypeMetadataFactory()
    {
        // The database encodings are read at each call, so a factory gets those in force when it
        // is made.
        return CreateSqlTypeMetadataFactory(vireo_wstring::GetDatabaseCharEncoding(),
                                            vireo_wstring::GetDatabaseWCharEncoding());
    }

    AutoPtr<SqlTypeMetadataFactory> UtilityFactory::CreateSqlTypeMetadataFactory(
        EncodingType in_sqlCharEncoding, EncodingType in_sqlWCharEncoding)
    {
        return AutoPtr<SqlTypeMetadataFactory>(
            new SqlTypeMetadataFactory(in_sqlCharEncoding, in_sqlWCharEncoding));
    }

    AutoPtr<SqlCDataTypeUtilities> UtilityFactory::CreateSqlCDataTypeUtilities()
    {
        return AutoPtr<SqlCDataTypeUtilities>(new SqlCDataTypeUtilities());
    }

    AutoPtr<SqlCTypeMetadataFactory> UtilityFactory::CreateSqlCTypeMetadataFactory()
    {
        return AutoPtr<SqlCTypeMetadataFactory>(new SqlCTypeMetadataFactory());
    }

    void UtilityFactory::AssociateConnection(RUR::IConnection& in_connection)
    {
        // Only the address is kept, so the connection must outlive every use of the pointer handed
        // out. A second call replaces the first.
        m_connection = &in_connection;
    }

    RUR::IConnection* UtilityFactory::GetAssociatedConnection() const
    {
        // Null until AssociateConnection has been called.
        return m_connection;
    }
}
}
