#ifndef VIREO_SQLENGINE_IJOINALGORITHMADAPTER_H
#define VIREO_SQLENGINE_IJOINALGORITHMADAPTER_H

#include <utility>

#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/ETree/MemManager/IMemoryConsumer.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETRowWarningsRelation;
    class IJoinUnit;

    // (left unit, right unit) of one pair.
    typedef std::pair<IJoinUnit*, IJoinUnit*> JoinUnitPair;

    // A join algorithm as the conditioned join drives it: it hands out pairs
    // of units, which it owns, moves them and keeps the flags that tell the
    // outer rows. It does all memory accounting of the join. No state.
    class IJoinAlgorithmAdapter : public IMemoryConsumer
    {
    public:
        ~IJoinAlgorithmAdapter() override;

        void RegisterManagerAgent(IMemManagerAgent* in_agent) override = 0;
        vireo_uint64 Assign(vireo_uint64 in_bytes) override = 0;
        vireo_uint64 GetRequiredMemory() const override = 0;

        // Loads the next pair and fills io_units as (left unit, right unit);
        // false when the join is exhausted.
        virtual bool LoadNextJoinUnit(JoinUnitPair& io_units) = 0;

        // True when the master unit is the left input.
        virtual bool IsMasterJoinUnitOnLeft() const = 0;

        // The current slave row matches the current master row: marks both.
        virtual void Match() = 0;

        // The current row is an outer row: an unmatched master row, or a row
        // of the slave's outer phase.
        virtual bool IsOuterRow() const = 0;

        // To the next master row, or to the current one's outer emission.
        virtual bool MoveMaster() = 0;

        // To the next slave candidate, or to the next unmatched slave row in
        // the outer phase.
        virtual bool MoveSlave() = 0;

        // Stands the slave before the candidates of the current master row.
        virtual bool SeekSlave() = 0;

        // Closes the inputs and frees what the algorithm holds.
        virtual void CloseRelations() = 0;

        virtual void Open(RUR::RURCursorType in_cursorType) = 0;

        // Back to before the first pair.
        virtual void Reset() = 0;

        // The left (true) or right input as the algorithm reads it, with its
        // rows' warnings tags, whose column its units deliver too; null when
        // nothing below that input may warn. The base has none.
        virtual ETRowWarningsRelation* GetTaggedInput(bool in_isLeft);

    protected:
        IJoinAlgorithmAdapter();

    private:
        IJoinAlgorithmAdapter(const IJoinAlgorithmAdapter&) = delete;
        IJoinAlgorithmAdapter& operator=(const IJoinAlgorithmAdapter&) = delete;
    };
}
}

#endif
