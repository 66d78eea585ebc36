#ifndef VIREO_SQLENGINE_RUREXTMETADATAOUTPUT_H
#define VIREO_SQLENGINE_RUREXTMETADATAOUTPUT_H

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
    struct RURExtMetadataIdentifier;

    // Value writers beside those of RURExtMetadataSourceErrors.h, for the
    // key, statistics, procedure and type-information sources. Each answers
    // false: a number never has more to deliver.

    // For a column whose width differs between catalogs: 16-bit into a
    // SMALLINT holder, 32-bit into any other.
    bool OutputMetadataInHolderWidth(vireo_int32 in_value, Support::SqlData* io_data);

    // One byte (BEST_MATCH).
    bool OutputMetadataByte(vireo_uint8 in_value, Support::SqlData* io_data);

    // The restriction of the tag; the null string when there is none.
    Support::vireo_wstring FindMetadataRestriction(const RUR::RURRestrictionMap& in_restrictions,
                                                   RUR::RUROutputMetadataColumnTag in_tag);

    // The assertion failure for a procedure the helper named but
    // OpenProcedure did not find; each name quoted and escaped (backslashes
    // doubled, then a backslash before each double quote) in UTF-8, NULL
    // unquoted for a null name.
    [[noreturn]] void FailMissingProcedure(const RURExtMetadataIdentifier& in_procedure);
}
}

#endif
