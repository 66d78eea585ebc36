#ifndef VIREO_SUPPORT_DATASOURCE_H
#define VIREO_SUPPORT_DATASOURCE_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;

    // One value handed out in pieces, as long character and binary values
    // are read.
    class DataSource
    {
    public:
        virtual ~DataSource() {}

        // Fills the request's holder with at most its maximum size of bytes
        // (-1: all) of the value from its offset, and returns the bytes from
        // that offset to the end of the value, those just given included, or
        // SQL_NO_TOTAL (-4) when the total is not known. A NULL value sets
        // the holder's NULL flag and a DEFAULT one the request's default
        // flag; both return 0.
        virtual vireo_int64 RetrieveData(DataRequest& io_dataRequest) = 0;
    };
}
}

#endif
