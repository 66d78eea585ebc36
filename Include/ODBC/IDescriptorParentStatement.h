#ifndef VIREO_ODBC_IDESCRIPTORPARENTSTATEMENT_H
#define VIREO_ODBC_IDESCRIPTORPARENTSTATEMENT_H

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class CriticalSection;
}

namespace ODBC
{
    class Connection;

    // What a statement's own descriptors (the implicit application
    // descriptors and the implementation row descriptor) ask of the
    // statement that owns them.
    class IDescriptorParentStatement
    {
    public:
        virtual ~IDescriptorParentStatement() {}

        // The statement lock, which its descriptors share.
        virtual Support::CriticalSection& GetCriticalSection() const = 0;

        virtual Connection* GetParentConnection() const = 0;

        // The ODBC version the statement reports to the application: 2, 3 or
        // 380.
        virtual vireo_uint32 GetApplicationODBCVersion() const = 0;

        // SQL_ATTR_USE_BOOKMARKS is not SQL_UB_OFF.
        virtual bool IsUsingBookmarks() const = 0;

        // The application character encoding its connection caches, in which
        // SQL_C_CHAR data reaches the application.
        virtual Support::EncodingType GetApplicationCharEncoding() const = 0;
    };
}
}

#endif
