#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETMSSWAPASSISTANT_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETMSSWAPASSISTANT_H

#include <map>
#include <string>

#include "RUR/TemporaryTable/ISwapAssistant.h"

namespace Vireo
{
namespace SQLEngine
{
    // The residency policy the engine's operators give their swap managers:
    // it releases the block whose appending or reading finished last, else
    // the swappable block with the lowest first row; a new block is allowed
    // while the memory manager has room for one and fewer than the maximum
    // are resident (0: no maximum).
    class ETMSSwapAssistant : public RUR::ISwapAssistant
    {
    public:
        // A maximum of 1 is refused with SEInvalidArgumentException: a merge
        // needs two resident blocks.
        explicit ETMSSwapAssistant(vireo_uint64 in_maxResidentBlocks);

        void AddBlock(RUR::RowBlock* in_block) override;

        bool CanAllocNewBlock(const RUR::RowBlockProperties& in_properties) const override;

        RUR::ISwapAssistant* Clone() const override;

        vireo_uint64 GetResidentBlockCount() const override;

        std::vector<RUR::RowBlock*> GetResidentBlocks() override;

        RUR::RowBlock* GetResidentBlock(vireo_uint64 in_row) override;

        void OnFinishAppending(RUR::RowBlock* in_block) override;

        void OnFinishRetrieving(RUR::RowBlock* in_block) override;

        RUR::RowBlock* ReleaseBlock() override;

        void Reset() override;

    private:
        struct Resident
        {
            RUR::RowBlock* m_block;
            bool m_swappable;
        };

        void OnFinish(RUR::RowBlock* in_block);

        // "{0 -> Swappable, 128 -> Not-Swappable}", for diagnostics.
        std::string DescribeResidentBlocks() const;

        vireo_uint64 m_maxResidentBlocks;
        // By first row number.
        std::map<vireo_uint64, Resident> m_blocks;
        bool m_hasLastFinished;
        vireo_uint64 m_lastFinished;
    };
}
}

#endif
