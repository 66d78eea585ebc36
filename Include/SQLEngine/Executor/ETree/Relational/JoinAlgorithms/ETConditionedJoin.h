#ifndef VIREO_SQLENGINE_ETCONDITIONEDJOIN_H
#define VIREO_SQLENGINE_ETCONDITIONEDJOIN_H

#include <atomic>

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/IMemoryConsumer.h"
#include "SQLEngine/Executor/ETree/Relational/ETJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinAlgorithmAdapter.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class IJoinUnit;

    // A join with a condition, carried out by a pluggable algorithm. Each
    // DoMove asks the algorithm for pairs of units, walks the master unit,
    // lets the algorithm seek the slave for each master row, evaluates the
    // condition on every candidate pair and turns the algorithm's outer
    // flags into NULL-padded rows. Rows are never copied: RetrieveData reads
    // the unit that holds the current row, and the padding is only an
    // answer. The join owns the algorithm and the condition; the units are
    // the algorithm's. Forward-only, no bookmarks. The condition reads the
    // join's own columns (left 0 .. L-1, right from L), which route to the
    // units, never to the inputs.
    class ETConditionedJoin : public ETJoin, public IMemoryConsumer
    {
    public:
        // Where the row production stands.
        enum State : vireo_int32
        {
            // No current row; the next DoMove loads the next pair.
            LOAD_UNITS = 0,
            // The next DoMove advances the master; no current row.
            MOVE_MASTER = 1,
            // A matched pair is current.
            MATCH_SLAVE = 2,
            // An unmatched slave row is current; master columns are NULL.
            SLAVE_OUTER = 3,
            // An unmatched master row is current; slave columns are NULL.
            MASTER_OUTER = 4
        };

        // The condition may be null (every pair offered matches); a null
        // input raises SEInvalidArgumentException. The algorithm must be
        // built over the same two inputs; the join never opens, moves or
        // reads the inputs itself. The cancel flag is the statement's and
        // must outlive the join.
        ETConditionedJoin(Support::AutoPtr<ETBooleanExpr> in_joinCondition,
                          Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right,
                          Support::AutoPtr<IJoinAlgorithmAdapter> in_joinAlgorithm,
                          const std::atomic<bool>& in_isCanceled);

        // The algorithm, then the condition, then the inputs.
        ~ETConditionedJoin() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        // ET_NT_CONDITIONED_JOIN.
        ETNodeType GetNodeType() const override;

        // 3 with a condition, else 2.
        vireo_uint32 GetChildCount() const override;

        // 0 the left input, 1 the right, 2 the condition when one is held;
        // another index raises SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETConditionedJoin".
        Support::vireo_wstring GetLogString() const override;

        // When open: the algorithm's CloseRelations, then the condition.
        // Both unit pointers become null and the state LOAD_UNITS, since
        // CloseRelations may have destroyed the units.
        void Close() override;

        bool IsOpen() const override;

        // Only when open (assertion "m_isOpen"): the algorithm, the
        // condition, no units, LOAD_UNITS.
        void Reset() override;

        // Not when open (assertion "!m_isOpen"); forward-only only
        // (SEInvalidArgumentException). Opens the algorithm, then the
        // condition; when the condition fails the algorithm's relations are
        // closed again and the join stays closed.
        void Open(const Context& in_context) override;

        // False: the count is never known in advance.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        // The column from the unit that holds the current row; the absent
        // side of an outer row answers NULL and false. No units:
        // SEInvalidArgumentException; no current row:
        // SEInvalidOperationException ("RetrieveData").
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // False; it does not reach the units.
        bool MarkCell(vireo_uint16 in_column) override;

        // Next only (SEInvalidArgumentException otherwise). The cancel flag
        // is read before each new pair of units, never per row.
        bool DoMove(const ETMoveRequest& in_request) override;

        // The inputs the algorithm tags, and what is below them; a row posts
        // the tags its units keep for the sides it is made of (both, or the
        // preserved one of an outer row).
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

        // 0: no bookmarks.
        vireo_uint16 GetBookmarkSize() override;

        // SEInvalidOperationException naming the operation.
        void GetBookmark(unsigned char* out_bookmark) override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        // The three go to the algorithm unchanged.
        void RegisterManagerAgent(IMemManagerAgent* in_agent) override;
        vireo_uint64 Assign(vireo_uint64 in_bytes) override;
        vireo_uint64 GetRequiredMemory() const override;

        // Replaces the condition, deleting the previous one; the one already
        // held changes nothing.
        void SetJoinCondition(Support::AutoPtr<ETBooleanExpr> in_joinCondition);

        // The current pair's master and slave unit by the algorithm's
        // IsMasterJoinUnitOnLeft; null when no pair is loaded.
        IJoinUnit* GetMasterUnit() const;
        IJoinUnit* GetSlaveUnit() const;

        // Both unit pointers null.
        void Initialize();

        // The algorithm the join was built with, borrowed: which one the
        // materializer chose is part of a plan.
        const IJoinAlgorithmAdapter& GetJoinAlgorithm() const
        {
            return *m_joinAlgorithm;
        }

        // The state code, LOAD_UNITS to MASTER_OUTER.
        vireo_int32 GetState() const
        {
            return m_state;
        }

    private:
        bool IsCanceled() const
        {
            return m_isCanceled.load(std::memory_order_relaxed);
        }

        // Closes both units of the pair and forgets them.
        void DropUnits();

        // The tag the side's unit keeps for its current row, posted again.
        void PostUnitRowWarnings(bool in_isLeft);

        // The state steps of DoMove: each sets the next state and tells
        // whether a row stands (ROW), the join is exhausted (END) or the
        // walk goes on in the new state (CONTINUE).
        enum StepResult
        {
            ROW,
            END,
            CONTINUE
        };
        StepResult LoadUnits();
        StepResult MoveMaster();
        StepResult MatchSlave();
        StepResult MoveSlaveOuter();

        Support::AutoPtr<ETBooleanExpr> m_joinCondition;
        Support::AutoPtr<IJoinAlgorithmAdapter> m_joinAlgorithm;
        IJoinUnit* m_leftUnit;
        IJoinUnit* m_rightUnit;
        bool m_isOpen;
        vireo_int32 m_state;
        const std::atomic<bool>& m_isCanceled;
    };
}
}

#endif
