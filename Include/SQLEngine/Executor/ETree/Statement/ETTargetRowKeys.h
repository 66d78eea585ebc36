#ifndef VIREO_SQLENGINE_ETTARGETROWKEYS_H
#define VIREO_SQLENGINE_ETTARGETROWKEYS_H

#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETBooleanExpr;
    class ETRelationalExpr;

    // The qualifying rows of a searched DELETE or UPDATE whose condition or
    // values read its own target: collected in one pass over the unchanged
    // target, then reached again one by one for the change, so that no
    // change is seen by the condition or the values of another row. A row is
    // kept as its bookmark, or where the target has none as its position in
    // the scan, which the second scan counts to (the first pass changes
    // nothing, so both scans meet the same rows in the same order).
    class ETTargetRowKeys
    {
    public:
        ETTargetRowKeys();

        // Forgets the rows of an earlier pass; the open, reset target is then
        // moved over its rows, and in_collect runs on each whose condition is
        // TRUE (a null condition: every row), after its key is kept. The
        // condition is opened for the pass and closed on every path.
        template <typename Collector>
        void Collect(ETRelationalExpr& io_target, ETBooleanExpr* in_condition, Collector in_collect);

        // The number of rows collected.
        size_t GetCount() const
        {
            return m_count;
        }

        // Stands the target on each collected row in the order collected (by
        // bookmark, or by a new scan from the target's first row) and runs
        // in_change(true) there; in_change(false) for a row that is gone.
        template <typename Change>
        void Revisit(ETRelationalExpr& io_target, Change in_change);

    private:
        void Start(ETRelationalExpr& io_target);

        // Keeps the key of the row the target stands on, the in_position-th
        // (from 0) of the scan.
        void Keep(ETRelationalExpr& io_target, vireo_uint64 in_position);

        // Stands the target on the in_index-th collected row; false when it
        // is gone (a bookmark that leads nowhere) or the scan ends first.
        bool StandOn(ETRelationalExpr& io_target, size_t in_index);

        // Opens and closes in_condition around the pass; every row whose
        // condition is TRUE is kept.
        void CollectAll(ETRelationalExpr& io_target, ETBooleanExpr* in_condition, void (*in_collect)(void*),
                        void* in_state);

        // The target's bookmark size, 0 for keys by position.
        vireo_uint16 m_bookmarkSize;
        // The keys one after the other: bookmarks, or 64-bit positions.
        std::vector<unsigned char> m_keys;
        size_t m_count;
        // Where the scan of a revisit by position stands: its row's position,
        // counted from 0, and whether it has moved yet.
        vireo_uint64 m_scanPosition;
        bool m_scanStarted;
    };

    template <typename Collector>
    void ETTargetRowKeys::Collect(ETRelationalExpr& io_target, ETBooleanExpr* in_condition, Collector in_collect)
    {
        CollectAll(io_target, in_condition, [](void* in_state) { (*static_cast<Collector*>(in_state))(); },
                   &in_collect);
    }

    template <typename Change>
    void ETTargetRowKeys::Revisit(ETRelationalExpr& io_target, Change in_change)
    {
        m_scanStarted = false;
        for (size_t i = 0; i < m_count; ++i)
        {
            in_change(StandOn(io_target, i));
        }
    }
}
}

#endif
