#ifndef VIREO_RUR_TEMPORARYTABLE_SWAPDEVICE_H
#define VIREO_RUR_TEMPORARYTABLE_SWAPDEVICE_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class RowBlock;
    class SwapManager;

    // Keeps block images outside the memory budget and gives them back.
    class SwapDevice
    {
    public:
        virtual ~SwapDevice() = default;

        // Makes sure the device holds the block's image.
        virtual void FlushBlock(RowBlock& in_block) = 0;

        // Reads the image of the block that holds the row into io_block;
        // its first row and row count come back.
        virtual void ReadBlock(vireo_uint64 in_row, RowBlock& io_block, vireo_uint64& out_startRow,
                               vireo_uint32& out_numRows) = 0;

        // Forgets every image.
        virtual void Reset() = 0;

    protected:
        static void SerializeRowBlock(SwapManager& in_manager, RowBlock& in_block, unsigned char*& out_bytes,
                                      vireo_int64& out_length);

        static unsigned char* GetRowBlockBuffer(SwapManager& in_manager, RowBlock& in_block, vireo_int64 in_length);
    };
}
}

#endif
