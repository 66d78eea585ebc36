/*
 * Serves a list of table type names as a metadata result with one row per name and a single
 * readable column. Move walks an index over the list, and GetMetadata writes out the name at that
 * index. The source has to be moved once before it stands on a row, and after CloseCursor the same
 * list can be walked again.
 */
#include "RUR/RURTableTypeOnlyMetadataSource.h"

#include "RUR/BadColumnException.h"
#include "RUR/RURTypeUtilities.h"
#include "ResultErrors.h"
#include "Support/NumberConverter.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        std::vector<Support::vireo_wstring> DefaultTableTypes()
        {
            std::vector<Support::vireo_wstring> types;
            types.push_back(Support::vireo_wstring(L"TABLE"));
            types.push_back(Support::vireo_wstring(L"SYSTEM TABLE"));
            types.push_back(Support::vireo_wstring(L"VIEW"));
            return types;
        }
    }

    RURTableTypeOnlyMetadataSource::RURTableTypeOnlyMetadataSource(
        const RURRestrictionMap& in_restrictions) :
        RURMetadataSource(in_restrictions),
        m_hasStarted(false),
        m_tableTypes(DefaultTableTypes()),
        m_current(0)
    {
    }

    // The list is used as given: duplicates give duplicate rows, and with an empty list the first
    // Move returns false.
    RURTableTypeOnlyMetadataSource::RURTableTypeOnlyMetadataSource(
        const RURRestrictionMap& in_restrictions,
        const std::vector<Support::vireo_wstring>& in_tableTypes) :
        RURMetadataSource(in_restrictions),
        m_hasStarted(false),
        m_tableTypes(in_tableTypes),
        m_current(0)
    {
    }

    RURTableTypeOnlyMetadataSource::~RURTableTypeOnlyMetadataSource()
    {
    }

    void RURTableTypeOnlyMetadataSource::CloseCursor()
    {
        // The index may stay as it is, since the next Move sets it to 0 when it finds the flag
        // cleared.
        m_hasStarted = false;
    }

    bool RURTableTypeOnlyMetadataSource::GetMetadata(RUROutputMetadataColumnTag in_tag,
                                                     Support::SqlData* io_data,
                                                     vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if (RUR_TABLE_TYPE_COLUMN_TAG != in_tag)
        {
            std::vector<Support::vireo_wstring> params;
            params.push_back(Support::NumberConverter::ConvertInt32ToWString(in_tag));
            VIREO_THROW(BadColumnException(
                Support::LocalizableDiagnostic(Support::RUR_ERROR, L"InvalidColumnNum", params), -1,
                -1));
        }
        // Before the first Move and after the last row there is no current name, and a null
        // pointer is passed on in place of an element out of range.
        const Support::vireo_wstring* current =
            (m_hasStarted && (m_current < m_tableTypes.size())) ? &m_tableTypes[m_current]
                                                                : nullptr;
        return RURTypeUtilities::OutputWVarCharStringData(current, io_data, in_offset, in_maxSize);
    }

    bool RURTableTypeOnlyMetadataSource::Move(RURDirection in_direction, vireo_int32 /* in_offset */)
    {
        if (RUR_DIR_NEXT != in_direction)
        {
            ResultErrors::ThrowRefusal(L"ResultSetTraverseDirNotSupported",
                                       static_cast<vireo_int32>(in_direction));
        }
        if (!m_hasStarted)
        {
            m_hasStarted = true;
            m_current = 0;
        }
        else if (m_current < m_tableTypes.size())
        {
            // The index stops at the size of the list. With the three default types, Move returns
            // true for 0, 1 and 2, then false at 3, and further calls stay at 3.
            ++m_current;
        }
        return m_current < m_tableTypes.size();
    }
}
}
