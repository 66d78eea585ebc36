#ifndef VIREO_RUR_RURCUSTOMMETADATACOLUMN_H
#define VIREO_RUR_RURCUSTOMMETADATACOLUMN_H

#include "RUR/RURColumn.h"

namespace Vireo
{
namespace RUR
{
    // A driver-defined extra column of a catalog result; the identifier
    // means something only to the metadata source that made it.
    class RURCustomMetadataColumn : public RURColumn
    {
    public:
        RURCustomMetadataColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                                Support::AutoPtr<RURColumnMetadata> in_columnMetadata,
                                vireo_uint16 in_customColumnID);

        ~RURCustomMetadataColumn() override;

        vireo_uint16 m_customColumnID;
    };
}
}

#endif
