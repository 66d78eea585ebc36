#ifndef VIREO_SQLENGINE_ETTEMPORARYTABLEINFO_H
#define VIREO_SQLENGINE_ETTEMPORARYTABLEINFO_H

#include "RUR/TemporaryTable/TemporaryTableInfo.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IConnection;
    class IMemoryContext;
    class IResult;
}

namespace SQLEngine
{
    // The row layout of an executor temporary table over the columns of a
    // source result. The columns stay the caller's and must outlive the
    // table.
    class ETTemporaryTableInfo : public RUR::TemporaryTableInfo
    {
    public:
        // No column fails the assertion.
        ETTemporaryTableInfo(RUR::IConnection& in_connection, const RUR::IMemoryContext& in_context,
                             bool in_compress, RUR::IColumns& in_columns, RUR::IResult& in_source);

        ~ETTemporaryTableInfo() override;
    };
}
}

#endif
