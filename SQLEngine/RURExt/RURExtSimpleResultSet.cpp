#include "SQLEngine/RURExt/RURExtSimpleResultSet.h"

#include "RUR/RURCursorType.h"
#include "RUR/RURDirection.h"
#include "SQLEngine/RURExt/RURExtBookmarkSource.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/RURExt/ThrowRURExtRefusal.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const SIMPLE_RESULT_SET_FILE = "RURExt/RURExtSimpleResultSet";
    }

    RURExtSimpleResultSet::RURExtSimpleResultSet(bool in_caseSensitiveIndexes) :
        m_indexes(in_caseSensitiveIndexes), m_currentRow(-1), m_bookmarkSource(nullptr)
    {
    }

    RURExtSimpleResultSet::~RURExtSimpleResultSet()
    {
    }

    void RURExtSimpleResultSet::CloseCursor()
    {
        m_currentRow = -1;
        m_bookmarkSource = nullptr;
        DoCloseCursor();
    }

    void RURExtSimpleResultSet::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        if (in_column >= m_dataNeeded.size())
        {
            m_dataNeeded.resize(static_cast<size_t>(in_column) + 1, 0);
        }
        m_dataNeeded[in_column] = in_dataNeeded ? 1 : 0;
    }

    bool RURExtSimpleResultSet::GetDataNeeded(vireo_uint16 in_column)
    {
        return (in_column < m_dataNeeded.size()) && (0 != m_dataNeeded[in_column]);
    }

    void RURExtSimpleResultSet::MarkCell(vireo_uint16)
    {
    }

    void RURExtSimpleResultSet::SetCursorType(RUR::RURCursorType in_cursorType)
    {
        if (RUR::RUR_FORWARD_ONLY != in_cursorType)
        {
            ThrowRURExtRefusal(L"CursorTypeNotSupported", static_cast<vireo_int64>(in_cursorType));
        }
    }

    bool RURExtSimpleResultSet::Move(RUR::RURDirection in_direction, vireo_int32)
    {
        if (RUR::RUR_DIR_NEXT != in_direction)
        {
            ThrowRURExtRefusal(L"ResultSetTraverseDirNotSupported", static_cast<vireo_int64>(in_direction));
        }
        ++m_currentRow;
        if (nullptr == m_bookmarkSource)
        {
            return MoveToNextRow();
        }
        while (m_bookmarkSource->MoveNext())
        {
            if (GotoBookmark(m_bookmarkSource->GetBookmark()))
            {
                return true;
            }
        }
        return false;
    }

    const IIndexMetadataList* RURExtSimpleResultSet::GetIndexes() const
    {
        return &m_indexes;
    }

    AutoPtr<RURExtIndex> RURExtSimpleResultSet::OpenIndex(const IUseableIndexMetadata*, bool, bool)
    {
        SE_THROW_INVALID_OPR("OpenIndex", SIMPLE_RESULT_SET_FILE);
    }

    void RURExtSimpleResultSet::Reset()
    {
        if (nullptr != m_bookmarkSource)
        {
            m_bookmarkSource->Reset();
        }
        else
        {
            DoReset();
        }
        m_currentRow = -1;
    }

    void RURExtSimpleResultSet::SetBookmarkSource(RURExtBookmarkSource* in_source)
    {
        if ((nullptr != in_source) && (0 == GetBookmarkSize()))
        {
            SE_THROW_INVALID_OPR("SetBookmarkSource", SIMPLE_RESULT_SET_FILE);
        }
        m_bookmarkSource = in_source;
    }
}
}
