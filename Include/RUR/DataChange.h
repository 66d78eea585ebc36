#ifndef VIREO_RUR_DATACHANGE_H
#define VIREO_RUR_DATACHANGE_H

namespace Vireo
{
namespace RUR
{
    // What an execution did to data or the catalog, as far as the data store
    // knows. Ordered: of two, the later says more.
    enum DataChange
    {
        // Nothing: it only read, or was refused whole, before it ran or by
        // the data source.
        DATA_UNCHANGED = 0,
        // It may have: it reached the data source, but how it ended was not
        // learnt (cancelled, timed out, the connection lost).
        DATA_CHANGE_UNKNOWN = 1,
        // It ran.
        DATA_CHANGED = 2
    };
}
}

#endif
