#ifndef VIREO_RUR_RURDRIVERSINGLETON_H
#define VIREO_RUR_RURDRIVERSINGLETON_H

namespace Vireo
{
namespace RUR
{
    class IDriver;

    // The process's installed driver.
    class RURDriverSingleton
    {
    public:
        // Null before a driver is installed and after it was removed.
        static IDriver* GetRURDriver();

        // Installs in_driver (null removes the installed one without deleting
        // it); the installed driver's log is a global logger sink.
        static void SetInstance(IDriver* in_driver, unsigned int in_instanceId);
    };
}
}

#endif
