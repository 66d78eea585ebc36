#ifndef VIREO_RUR_RURDRIVERFACTORY_H
#define VIREO_RUR_RURDRIVERFACTORY_H

namespace Vireo
{
namespace RUR
{
    class IDriver;

    // Supplied by the concrete driver and resolved when the library is
    // linked: makes the process's driver, owned by the caller, and gives its
    // instance ID. Called by the first shared start-up only.
    IDriver* RURDriverFactory(unsigned int& out_instanceID);
}
}

#endif
