/*
 * Describes one column of a catalog result by adding a column tag and a derived-column ID to
 * RURColumn, and lets its collation or whole metadata be changed after construction.
 */
#include "RUR/RUROutputMetadataColumn.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    RUROutputMetadataColumn::RUROutputMetadataColumn(
        Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
        Support::AutoPtr<RURColumnMetadata> in_columnMetadata,
        RUROutputMetadataColumnTag in_columnTag, RURDerivedMetadataColumnID in_derivedColumnID) :
        RURColumn(in_metadata, in_columnMetadata),
        m_columnTag(in_columnTag),
        m_derivedColumnID(in_derivedColumnID)
    {
    }

    RUROutputMetadataColumn::~RUROutputMetadataColumn()
    {
    }

    void RUROutputMetadataColumn::OverrideCollation(Support::SharedPtr<ICollation> in_collation)
    {
        VIREO_ASSERT(!in_collation.IsNull());
        // Changes the current metadata object, so a later ReplaceMetadata with new column metadata
        // discards this collation.
        m_rurColumnMetadata->m_collation = in_collation;
    }

    void RUROutputMetadataColumn::ReplaceMetadata(
        Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
        Support::AutoPtr<RURColumnMetadata> in_columnMetadata)
    {
        VIREO_ASSERT(!m_metadata.IsNull() && !m_rurColumnMetadata.IsNull());
        // The two parts are replaced independently; a null argument keeps the present one, so
        // neither member becomes null here.
        if (!in_metadata.IsNull())
        {
            m_metadata = in_metadata;
        }
        if (!in_columnMetadata.IsNull())
        {
            m_rurColumnMetadata = in_columnMetadata;
        }
    }
}
}
