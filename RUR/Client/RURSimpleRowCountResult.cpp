/*
 * Stores a row count together with a flag that tells whether the count is known.
 */
#include "RUR/RURSimpleRowCountResult.h"

namespace Vireo
{
namespace RUR
{
    // The definition that goes with the constant declared in the class; taking its address or
    // binding a reference to it needs one.
    const vireo_uint32 RURSimpleRowCountResult::UNKNOWN_ROW_COUNT;

    RURSimpleRowCountResult::RURSimpleRowCountResult(vireo_uint32 in_rowCount) :
        m_rowCount(0),
        m_hasRowCount(false)
    {
        SetRowCount(in_rowCount);
    }

    RURSimpleRowCountResult::RURSimpleRowCountResult(vireo_uint64 in_rowCount,
                                                     bool in_hasRowCount) :
        m_rowCount(0),
        m_hasRowCount(false)
    {
        SetRowCount(in_rowCount, in_hasRowCount);
    }

    RURSimpleRowCountResult::~RURSimpleRowCountResult()
    {
    }

    bool RURSimpleRowCountResult::HasRowCount()
    {
        return m_hasRowCount;
    }

    bool RURSimpleRowCountResult::GetRowCount(vireo_uint64& out_rowCount)
    {
        // When the count is unknown the output keeps its old value, so callers must test the
        // returned flag before they read it.
        if (m_hasRowCount)
        {
            out_rowCount = m_rowCount;
        }
        return m_hasRowCount;
    }

    void RURSimpleRowCountResult::SetRowCount(vireo_uint32 in_rowCount)
    {
        // The 32-bit form has no room for a flag, so one reserved value stands for unknown. A
        // count of 0 is a known count unless it equals that constant. The 64-bit form reserves no
        // value.
        SetRowCount(static_cast<vireo_uint64>(in_rowCount), UNKNOWN_ROW_COUNT != in_rowCount);
    }

    void RURSimpleRowCountResult::SetRowCount(vireo_uint64 in_rowCount, bool in_hasRowCount)
    {
        m_rowCount = in_rowCount;
        m_hasRowCount = in_hasRowCount;
    }
}
}
