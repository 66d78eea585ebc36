#ifndef VIREO_SUPPORT_IENCRYPTEDBLOCKINPUTOUTPUT_H
#define VIREO_SUPPORT_IENCRYPTEDBLOCKINPUTOUTPUT_H

namespace Vireo
{
namespace Support
{
    // Whole plain blocks in and out of a file that holds them encrypted.
    class IEncryptedBlockInputOutput
    {
    public:
        virtual ~IEncryptedBlockInputOutput()
        {
        }

        virtual long long GetBlockSize() = 0;

        // A whole block; in_cache lets it stay in memory until later.
        virtual void WriteBlock(long long in_blockIndex, const void* in_data, bool in_cache) = 0;

        // Part of a block that the file already holds.
        virtual void UpdateBlock(long long in_blockIndex, const void* in_data, long long in_offset,
                                 long long in_size) = 0;

        virtual void ReadBlock(long long in_blockIndex, void* out_data) = 0;

        // Writes a modified cached block, then flushes the file.
        virtual void Flush() = 0;

        // Drops the cached block unwritten and empties the file.
        virtual void Clear() = 0;
    };
}
}

#endif
