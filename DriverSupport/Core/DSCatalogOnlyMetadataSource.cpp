/*
 * Serves catalog names held in memory as a forward-only metadata result, one name per row. Move
 * steps a row index through the list, GetMetadata reads the name at that index, and CloseCursor
 * rewinds by clearing the started flag. The index and the flag together decide whether a row is
 * current, so Move has to be called before the first read.
 */
#include "DriverSupport/DSCatalogOnlyMetadataSource.h"

#include "RUR/RURTypeUtilities.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    DSCatalogOnlyMetadataSource::DSCatalogOnlyMetadataSource(
        RURRestrictionMap& in_literalColumnNames,
        const std::vector<vireo_wstring>& in_catalogNames) :
        RURMetadataSource(in_literalColumnNames),
        m_catalogNames(in_catalogNames),
        m_currentRow(0),
        m_isStarted(false)
    {
    }

    DSCatalogOnlyMetadataSource::DSCatalogOnlyMetadataSource(
        RURRestrictionMap& in_literalColumnNames,
        const vireo_wstring& in_catalogName) :
        RURMetadataSource(in_literalColumnNames),
        m_catalogNames(1, in_catalogName),
        m_currentRow(0),
        m_isStarted(false)
    {
    }

    DSCatalogOnlyMetadataSource::~DSCatalogOnlyMetadataSource()
    {
    }

    void DSCatalogOnlyMetadataSource::CloseCursor()
    {
        // The index is left alone here, because the next Move sees the cleared flag and starts
        // again at row 0.
        m_isStarted = false;
    }

    bool DSCatalogOnlyMetadataSource::GetMetadata(RUROutputMetadataColumnTag in_tag,
                                                  SqlData* io_data, vireo_int32 in_offset,
                                                  vireo_int32 in_maxSize)
    {
        if (RUR_CATALOG_COLUMN_TAG != in_tag)
        {
            return false;
        }
        // Before the first Move or past the end no name is current; reading
        // one there must not index outside the list.
        const bool isOnRow =
            m_isStarted && (static_cast<size_t>(m_currentRow) < m_catalogNames.size());
        return RURTypeUtilities::OutputWVarCharStringData(
            isOnRow ? &m_catalogNames[m_currentRow] : nullptr, io_data, in_offset, in_maxSize);
    }

    // Direction and offset are ignored: a call goes at most one row forward. With two names, three
    // calls return true, true and false; an empty list returns false at the first call.
    bool DSCatalogOnlyMetadataSource::Move(RURDirection /* in_direction */,
                                           vireo_int32 /* in_offset */)
    {
        const size_t count = m_catalogNames.size();
        if (!m_isStarted)
        {
            m_isStarted = true;
            m_currentRow = 0;
        }
        else if (static_cast<size_t>(m_currentRow) < count)
        {
            // Stays one past the end however often it is asked again.
            ++m_currentRow;
        }
        return static_cast<size_t>(m_currentRow) < count;
    }
}
}
