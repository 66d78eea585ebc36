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

        // Before the descriptor is freed: drops it, as DropDescriptor does,
        // once no call of another thread runs on the listener, which may be
        // reading or filling the descriptor's bindings; a listener that no
        // longer uses it changes nothing.
        virtual void LeaveDescriptor(Descriptor* in_descriptor) = 0;
    };
}
}

#endif
