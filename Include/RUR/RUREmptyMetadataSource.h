/*
 * Serves as a metadata source with nothing to list: Move answers false from the first call, so a
 * loop driven by it ends before any column is read.
 */
#ifndef VIREO_RUR_RUREMPTYMETADATASOURCE_H
#define VIREO_RUR_RUREMPTYMETADATASOURCE_H

#include "RUR/RURMetadataSource.h"

namespace Vireo
{
namespace RUR
{
    // A catalog table without rows.
    class RUREmptyMetadataSource : public RURMetadataSource
    {
    public:
        // Explicit, so a restriction map is not implicitly converted to a source.
        explicit RUREmptyMetadataSource(const RURRestrictionMap& in_restrictions);

        ~RUREmptyMetadataSource() override;

        void CloseCursor() override;

        // NULL.
        bool GetMetadata(RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                         vireo_int32 in_offset, vireo_int32 in_maxSize) override;

        // False.
        bool Move(RURDirection in_direction, vireo_int32 in_offset) override;
    };
}
}

#endif
