#include "RUR/TemporaryTable/SwapDevice.h"

#include "RUR/TemporaryTable/SwapManager.h"

namespace Vireo
{
namespace RUR
{
    void SwapDevice::SerializeRowBlock(SwapManager& in_manager, RowBlock& in_block, unsigned char*& out_bytes,
                                       vireo_int64& out_length)
    {
        in_manager.SerializeRowBlock(in_block, out_bytes, out_length);
    }

    unsigned char* SwapDevice::GetRowBlockBuffer(SwapManager& in_manager, RowBlock& in_block, vireo_int64 in_length)
    {
        return in_manager.GetRowBlockBuffer(in_block, in_length);
    }
}
}
