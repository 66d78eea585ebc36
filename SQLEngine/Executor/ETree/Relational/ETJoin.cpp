/*
 * Presents two inputs as one row: the left operand's columns come first, then the right operand's,
 * and a bookmark is laid out the same way. Column calls compare the index with the left column
 * count and pass it on, shifted down for the right side. Bookmark calls rely on sizes that
 * GetBookmarkSize caches, so it has to run before GetBookmark or GotoBookmark. Moving through the
 * rows is left to derived classes, which reach the cells through RetrieveInputData and
 * MarkInputCell.
 */
#include "SQLEngine/Executor/ETree/Relational/ETJoin.h"

#include <utility>

#include "RUR/IColumn.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const JOIN_FILE = "Executor/ETree/Relational/ETJoin";

    // The largest bookmark a 16-bit size can tell.
    const vireo_uint32 MAX_BOOKMARK_SIZE = 65535;
}

    // The left column count is read through GetLeftOperand() because in_left has already been
    // moved into the base class by then.
    ETJoin::ETJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right) :
        ETBinaryRelationalExpr(std::move(in_left), std::move(in_right)),
        m_bookmarkSizesCached(false),
        m_leftBookmarkSize(65535),
        m_rightBookmarkSize(65535),
        m_leftColumnCount(GetLeftOperand()->GetColumnCount())
    {
    }

    ETJoin::~ETJoin()
    {
    }

    void ETJoin::CheckCondition(const ETBooleanExpr* in_condition)
    {
        if (nullptr == in_condition)
        {
            SE_THROW_INVALID_ARG(JOIN_FILE);
        }
    }

    bool ETJoin::IsJoinExpr()
    {
        return true;
    }

    ETJoin* ETJoin::GetAsJoin()
    {
        return this;
    }

    // With three left columns, index 2 stays on the left and index 4 becomes right column 1. There
    // is no upper check here; the right operand gets whatever index results.
    RUR::IColumn* ETJoin::GetColumn(vireo_uint16 in_column)
    {
        if (in_column < m_leftColumnCount)
        {
            return GetLeftOperand()->GetColumn(in_column);
        }
        return GetRightOperand()->GetColumn(static_cast<vireo_uint16>(in_column - m_leftColumnCount));
    }

    RUR::IColumns* ETJoin::GetColumns()
    {
        // The join is its own column collection, so lookups through it come back to GetColumn
        // above.
        return this;
    }

    vireo_uint16 ETJoin::GetColumnCount()
    {
        return static_cast<vireo_uint16>(m_leftColumnCount + GetRightOperand()->GetColumnCount());
    }

    bool ETJoin::GetDataNeeded(vireo_uint16 in_column)
    {
        const vireo_uint16 leftCount = GetLeftOperand()->GetColumnCount();
        if (in_column < leftCount)
        {
            return GetLeftOperand()->GetDataNeeded(in_column);
        }
        if (in_column < GetColumnCount())
        {
            return GetRightOperand()->GetDataNeeded(static_cast<vireo_uint16>(in_column - leftCount));
        }
        // Reached when the index is at or past the combined count.
        SE_THROW_INVALID_ARG(JOIN_FILE);
    }

    vireo_uint16 ETJoin::GetBookmarkSize()
    {
        // Both operands are asked once; the flag also tells CheckBookmarksUsable that the offsets
        // are valid.
        if (!m_bookmarkSizesCached)
        {
            m_leftBookmarkSize = GetLeftOperand()->GetBookmarkSize();
            m_rightBookmarkSize = GetRightOperand()->GetBookmarkSize();
            m_bookmarkSizesCached = true;
        }
        // Added in 32 bits so that an overflow can be seen: 40000 + 30000 gives 70000 and is
        // refused, where 16 bits would wrap to 4464.
        const vireo_uint32 sum = static_cast<vireo_uint32>(m_leftBookmarkSize) + m_rightBookmarkSize;
        if ((BOOKMARK_NOT_SUPPORTED == m_leftBookmarkSize) || (BOOKMARK_NOT_SUPPORTED == m_rightBookmarkSize) ||
            (MAX_BOOKMARK_SIZE < sum))
        {
            return BOOKMARK_NOT_SUPPORTED;
        }
        return static_cast<vireo_uint16>(sum);
    }

    // The first assertion enforces the call order: without a prior GetBookmarkSize, the left size
    // used as an offset would still be its initial value.
    void ETJoin::CheckBookmarksUsable(const char* in_unsupportedText)
    {
        VIREO_ASSERT_MSG(m_bookmarkSizesCached, "%s", "m_bookmarkSizesCached");
        VIREO_ASSERT_MSG(BOOKMARK_NOT_SUPPORTED != GetBookmarkSize(), "%s", in_unsupportedText);
    }

    void ETJoin::GetBookmark(unsigned char* out_bookmark)
    {
        CheckBookmarksUsable("BOOKMARK_NOT_SUPPORTED != this->GetBookmarkSize()");
        GetLeftOperand()->GetBookmark(out_bookmark);
        // With a left size of 8, the right bookmark starts at byte 8. GotoBookmark splits at the
        // same place.
        GetRightOperand()->GetBookmark(out_bookmark + m_leftBookmarkSize);
    }

    bool ETJoin::GotoBookmark(const unsigned char* in_bookmark)
    {
        CheckBookmarksUsable("BOOKMARK_NOT_SUPPORTED != this->GetBookmarkSize()");
        if (!GetLeftOperand()->MoveToBookmark(in_bookmark))
        {
            // The right operand is not moved once the left has failed.
            return false;
        }
        return GetRightOperand()->MoveToBookmark(in_bookmark + m_leftBookmarkSize);
    }

    // The const overloads forward to the non-const ones, so the index split is written once.
    RUR::IColumn* ETJoin::GetColumn(vireo_uint16 in_column) const
    {
        return const_cast<ETJoin*>(this)->GetColumn(in_column);
    }

    vireo_uint16 ETJoin::GetColumnCount() const
    {
        return const_cast<ETJoin*>(this)->GetColumnCount();
    }

    void ETJoin::LogColumns(ILogger* in_log) const
    {
        const vireo_uint16 count = GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            GetColumn(i)->LogColumn(in_log);
        }
    }

    bool ETJoin::RetrieveInputData(vireo_uint16 in_column, DataRequest& io_request)
    {
        if (in_column < m_leftColumnCount)
        {
            return GetLeftOperand()->RetrieveData(in_column, io_request);
        }
        return GetRightOperand()->RetrieveData(static_cast<vireo_uint16>(in_column - m_leftColumnCount), io_request);
    }

    bool ETJoin::MarkInputCell(vireo_uint16 in_column)
    {
        if (in_column < m_leftColumnCount)
        {
            return GetLeftOperand()->MarkCell(in_column);
        }
        return GetRightOperand()->MarkCell(static_cast<vireo_uint16>(in_column - m_leftColumnCount));
    }
}
}
