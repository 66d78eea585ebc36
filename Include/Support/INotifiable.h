#ifndef VIREO_SUPPORT_INOTIFIABLE_H
#define VIREO_SUPPORT_INOTIFIABLE_H

namespace Vireo
{
namespace Support
{
    // A callback with one notify operation.
    class INotifiable
    {
    public:
        virtual ~INotifiable() {}

        virtual void Notify() = 0;
    };
}
}

#endif
