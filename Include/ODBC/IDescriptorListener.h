#ifndef VIREO_ODBC_IDESCRIPTORLISTENER_H
#define VIREO_ODBC_IDESCRIPTORLISTENER_H

namespace Vireo
{
namespace ODBC
{
    class Descriptor;

    // Told that an explicitly allocated descriptor it uses is being freed; a
    // statement then returns to its implicit descriptor.
    class IDescriptorListener
    {
    public:
        virtual ~IDescriptorListener() {}

        virtual void DropDescriptor(Descriptor* in_descriptor) = 0;
    };
}
}

#endif
