#ifndef VIREO_SQLENGINE_ISORTHANDLER_H
#define VIREO_SQLENGINE_ISORTHANDLER_H

#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AESort;
    class RURExtResultSet;

    // Takes the leading keys of an ORDER BY over one data-source table. The
    // optimizer owns a handler for one offer.
    class ISortHandler
    {
    public:
        virtual ~ISortHandler();

        // How many of the sort's keys, from the first, the data store
        // applies. io_sortInfo comes preset to -1; the handler may record
        // its own description of the delivered order there.
        virtual vireo_uint16 Passdown(AESort* in_node, vireo_int32& io_sortInfo) = 0;

        // The sorted data-source table.
        virtual Support::SharedPtr<RURExtResultSet> TakeResult() = 0;

    protected:
        ISortHandler();

    private:
        ISortHandler(const ISortHandler&) = delete;
        ISortHandler& operator=(const ISortHandler&) = delete;
    };
}
}

#endif
