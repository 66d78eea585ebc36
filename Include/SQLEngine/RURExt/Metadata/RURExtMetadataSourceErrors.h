#ifndef VIREO_SQLENGINE_RUREXTMETADATASOURCEERRORS_H
#define VIREO_SQLENGINE_RUREXTMETADATASOURCEERRORS_H

#include "RUR/RURDirection.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    // The refusals and value writers every engine catalog source shares.

    // RURException "ResultSetTraverseDirNotSupported" unless the direction
    // is RUR_DIR_NEXT.
    void CheckRURExtMetadataDirection(RUR::RURDirection in_direction);

    // BadColumnException "InvalidColumnNum" with the tag.
    [[noreturn]] void ThrowRURExtBadMetadataColumn(RUR::RUROutputMetadataColumnTag in_tag);

    // The value written in the column's width, not null; false (nothing
    // remains).
    bool OutputRURExtInt16(vireo_int16 in_value, Support::SqlData* io_data);
    bool OutputRURExtInt32(vireo_int32 in_value, Support::SqlData* io_data);

    // SQL NULL; false.
    bool OutputRURExtNull(Support::SqlData* io_data);
}
}

#endif
