/*
 * Names four collating coercibility values, three cast from the numbers 0, 1 and 3 and one taken
 * from the enum's own default.
 */
#ifndef VIREO_SQLENGINE_AECOERCIBILITY_H
#define VIREO_SQLENGINE_AECOERCIBILITY_H

#include "RUR/RURCollatingCoercibility.h"

namespace Vireo
{
namespace SQLEngine
{
    // The meanings the engine gives to a column's collating coercibility.
    const RUR::RURCollatingCoercibility AE_COERCIBLE = static_cast<RUR::RURCollatingCoercibility>(0);
    const RUR::RURCollatingCoercibility AE_COERCIBILITY_EXPLICIT = static_cast<RUR::RURCollatingCoercibility>(1);
    const RUR::RURCollatingCoercibility AE_COERCIBILITY_IMPLICIT = RUR::RUR_COERCIBILITY_DEFAULT;
    // Also the result of AEMetadataUtils::CoerceCollationMetadata when collations conflict outside
    // a comparison.
    const RUR::RURCollatingCoercibility AE_NO_COLLATION = static_cast<RUR::RURCollatingCoercibility>(3);
}
}

#endif
