#ifndef VIREO_ODBC_APPDESCRIPTOR_H
#define VIREO_ODBC_APPDESCRIPTOR_H

#include "ODBC/Descriptor.h"

namespace Vireo
{
namespace ODBC
{
    // An application row or parameter descriptor: a statement's implicit one
    // or one the application allocated.
    class AppDescriptor : public Descriptor
    {
    public:
        AppDescriptor();

        ~AppDescriptor() override;
    };
}
}

#endif
