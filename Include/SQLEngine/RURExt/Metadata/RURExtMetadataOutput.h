#ifndef VIREO_SQLENGINE_RUREXTMETADATAOUTPUT_H
#define VIREO_SQLENGINE_RUREXTMETADATAOUTPUT_H

#include "RUR/RURDirection.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    // What every engine catalog source writes and raises. A number goes into
    // the holder in the width of its catalog column; each answers false, as a
    // number never has more to deliver.
    bool OutputMetadataInt16(vireo_int16 in_value, Support::SqlData* io_data);
    bool OutputMetadataInt32(vireo_int32 in_value, Support::SqlData* io_data);
    // For a column whose width differs between catalogs: 16-bit into a
    // SMALLINT holder, 32-bit into any other.
    bool OutputMetadataInHolderWidth(vireo_int32 in_value, Support::SqlData* io_data);
    bool OutputMetadataByte(vireo_uint8 in_value, Support::SqlData* io_data);
    bool OutputMetadataNull(Support::SqlData* io_data);

    // BadColumnException "InvalidColumnNum" with the tag.
    [[noreturn]] void ThrowMetadataColumnNotAnswered(RUR::RUROutputMetadataColumnTag in_tag);

    // Unless in_direction is RUR_DIR_NEXT: RURException
    // "ResultSetTraverseDirNotSupported" with the direction.
    void CheckMetadataDirection(RUR::RURDirection in_direction);

    // The restriction of the tag; the null string when there is none.
    Support::vireo_wstring FindMetadataRestriction(const RUR::RURRestrictionMap& in_restrictions,
                                                   RUR::RUROutputMetadataColumnTag in_tag);
}
}

#endif
