#ifndef VIREO_DRIVERSUPPORT_DSCATALOGONLYMETADATASOURCE_H
#define VIREO_DRIVERSUPPORT_DSCATALOGONLYMETADATASOURCE_H

#include <vector>

#include "RUR/RURMetadataSource.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverSupport
{
    // The rows of the catalog list (SQLTables with only the catalog
    // wildcard), from catalog names the driver already holds: one name per
    // row under the catalog-name tag. The RUR result around it filters the
    // rows and fills every other column.
    //
    // Not started -> started (first Move) -> past the end; CloseCursor
    // starts again with the first name.
    class DSCatalogOnlyMetadataSource : public RUR::RURMetadataSource
    {
    public:
        // Copies the names.
        DSCatalogOnlyMetadataSource(RUR::RURRestrictionMap& in_literalColumnNames,
                                    const std::vector<Support::vireo_wstring>& in_catalogNames);

        // One name.
        DSCatalogOnlyMetadataSource(RUR::RURRestrictionMap& in_literalColumnNames,
                                    const Support::vireo_wstring& in_catalogName);

        ~DSCatalogOnlyMetadataSource() override;

        void CloseCursor() override;

        // The current name for the catalog-name tag (NULL while no name is
        // current); false without writing for every other tag.
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                         vireo_int32 in_offset, vireo_int32 in_maxSize) override;

        // Forward only: the direction and the offset are not used.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        std::vector<Support::vireo_wstring> m_catalogNames;

        vireo_int32 m_currentRow;

        bool m_isStarted;
    };
}
}

#endif
