#ifndef VIREO_RUR_IBULKPROCESSOR_H
#define VIREO_RUR_IBULKPROCESSOR_H

namespace Vireo
{
namespace RUR
{
    // The receiver of one column's segments during a bulk fetch; the ODBC
    // layer supplies it, the results only hand it on.
    class IBulkProcessor
    {
    public:
        virtual ~IBulkProcessor();
    };
}
}

#endif
