#ifndef VIREO_SQLENGINE_IPROJECTIONHANDLER_H
#define VIREO_SQLENGINE_IPROJECTIONHANDLER_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEProject;
    class AETable;

    // Takes a projection over one data-source table (or over the one-row
    // table of a query without FROM). The optimizer owns a handler for one
    // offer.
    class IProjectionHandler
    {
    public:
        virtual ~IProjectionHandler();

        // The table node that replaces the whole projection, or null when
        // the projection stays, possibly rewritten in place.
        virtual Support::AutoPtr<AETable> Passdown(AEProject* in_node) = 0;

    protected:
        IProjectionHandler();

    private:
        IProjectionHandler(const IProjectionHandler&) = delete;
        IProjectionHandler& operator=(const IProjectionHandler&) = delete;
    };
}
}

#endif
