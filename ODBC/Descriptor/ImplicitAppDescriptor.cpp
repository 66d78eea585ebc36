/*
 * Builds an application descriptor for a statement, which lends it its critical section and parent
 * connection.
 */
#include "ODBC/ImplicitAppDescriptor.h"

#include "ODBC/IDescriptorParentStatement.h"

namespace Vireo
{
namespace ODBC
{
    ImplicitAppDescriptor::ImplicitAppDescriptor(Support::IMessageSource* in_messageSource,
                                                 Support::ILogger* in_log, bool in_hasBookmarkRecord,
                                                 IDescriptorParentStatement& in_statement) :
        AppDescriptor(in_messageSource, in_log, in_hasBookmarkRecord, in_statement.GetCriticalSection(),
                      in_statement.GetParentConnection())
    {
        // ODBC tells descriptors the driver allocates by itself, as here, from SQL_DESC_ALLOC_USER
        // ones.
        m_header.SetAllocType(SQL_DESC_ALLOC_AUTO);
    }

    ImplicitAppDescriptor::~ImplicitAppDescriptor()
    {
    }
}
}
