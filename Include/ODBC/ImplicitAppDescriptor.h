#ifndef VIREO_ODBC_IMPLICITAPPDESCRIPTOR_H
#define VIREO_ODBC_IMPLICITAPPDESCRIPTOR_H

#include "ODBC/AppDescriptor.h"

namespace Vireo
{
namespace ODBC
{
    class IDescriptorParentStatement;

    // The ARD or APD a statement is created with: it lives as long as the
    // statement and locks with the statement's critical section.
    class ImplicitAppDescriptor : public AppDescriptor
    {
    public:
        ImplicitAppDescriptor(Support::IMessageSource* in_messageSource, Support::ILogger* in_log,
                              bool in_hasBookmarkRecord, IDescriptorParentStatement& in_statement);

        ~ImplicitAppDescriptor() override;
    };
}
}

#endif
