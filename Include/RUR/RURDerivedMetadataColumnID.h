#ifndef VIREO_RUR_RURDERIVEDMETADATACOLUMNID_H
#define VIREO_RUR_RURDERIVEDMETADATACOLUMNID_H

namespace Vireo
{
namespace RUR
{
    // Where a catalog column's value comes from.
    enum RURDerivedMetadataColumnID
    {
        // Asked of the metadata source under the column's tag.
        MDD_NONE = 200,
        // Always NULL; the source is never asked.
        MDD_NULL = 201
    };
}
}

#endif
