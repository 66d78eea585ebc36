#ifndef VIREO_SUPPORT_INOTIFIABLE_H
#define VIREO_SUPPORT_INOTIFIABLE_H

namespace Vireo
{
namespace Support
{
    // A callback told that something it waits for has happened (a worker
    // thread's work has ended, a setting has changed).
    class INotifiable
    {
    public:
        virtual ~INotifiable()
        {
        }

        virtual void Notify() = 0;
    };
}
}

#endif
