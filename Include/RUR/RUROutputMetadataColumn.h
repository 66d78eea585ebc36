#ifndef VIREO_RUR_RUROUTPUTMETADATACOLUMN_H
#define VIREO_RUR_RUROUTPUTMETADATACOLUMN_H

#include "RUR/RURColumn.h"
#include "RUR/RURDerivedMetadataColumnID.h"
#include "RUR/RUROutputMetadataColumnTag.h"

namespace Vireo
{
namespace RUR
{
    // A column of a catalog result, tagged with the catalog column it
    // carries.
    class RUROutputMetadataColumn : public RURColumn
    {
    public:
        RUROutputMetadataColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                                Support::AutoPtr<RURColumnMetadata> in_columnMetadata,
                                RUROutputMetadataColumnTag in_columnTag,
                                RURDerivedMetadataColumnID in_derivedColumnID);

        ~RUROutputMetadataColumn() override;

        // The collation must not be null; the previous one is released.
        void OverrideCollation(Support::SharedPtr<ICollation> in_collation);

        // Each non-null part replaces the column's own, which is destroyed.
        void ReplaceMetadata(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                             Support::AutoPtr<RURColumnMetadata> in_columnMetadata);

        RUROutputMetadataColumnTag m_columnTag;
        RURDerivedMetadataColumnID m_derivedColumnID;
    };
}
}

#endif
