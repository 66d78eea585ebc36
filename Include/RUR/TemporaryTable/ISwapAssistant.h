#ifndef VIREO_RUR_TEMPORARYTABLE_ISWAPASSISTANT_H
#define VIREO_RUR_TEMPORARYTABLE_ISWAPASSISTANT_H

#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class RowBlock;
    class RowBlockProperties;

    // The residency policy of a swap manager: it tracks the resident blocks,
    // says whether one more may be allocated and chooses the one to swap
    // out. The swap manager owns and deletes it.
    class ISwapAssistant
    {
    public:
        virtual ~ISwapAssistant() = default;

        // The block has become resident (opened for appending or read back).
        virtual void AddBlock(RowBlock* in_block) = 0;

        virtual bool CanAllocNewBlock(const RowBlockProperties& in_properties) const = 0;

        // The same policy and settings, without blocks.
        virtual ISwapAssistant* Clone() const = 0;

        virtual vireo_uint64 GetResidentBlockCount() const = 0;

        virtual std::vector<RowBlock*> GetResidentBlocks() = 0;

        // The resident block that holds the row, or null; it is in use until
        // reading from it has finished.
        virtual RowBlock* GetResidentBlock(vireo_uint64 in_row) = 0;

        virtual void OnFinishAppending(RowBlock* in_block) = 0;

        virtual void OnFinishRetrieving(RowBlock* in_block) = 0;

        // A block that may leave memory, forgotten; null when none may.
        virtual RowBlock* ReleaseBlock() = 0;

        virtual void Reset() = 0;
    };
}
}

#endif
