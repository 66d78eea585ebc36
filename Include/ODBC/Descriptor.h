#ifndef VIREO_ODBC_DESCRIPTOR_H
#define VIREO_ODBC_DESCRIPTOR_H

#include "ODBC/ObjectWithHandle.h"

namespace Vireo
{
namespace ODBC
{
    // The base of the descriptor kinds behind descriptor handles.
    class Descriptor : public ObjectWithHandle
    {
    public:
        Descriptor();

        ~Descriptor() override;
    };
}
}

#endif
