/*
 * Declares a swap device that stores row blocks in a file and finds them again by row number. The
 * set of markers links the two directions: flushing adds to it, reading searches it and a reset
 * empties it.
 */
#ifndef VIREO_RUR_TEMPORARYTABLE_DISKSWAPDEVICE_H
#define VIREO_RUR_TEMPORARYTABLE_DISKSWAPDEVICE_H

#include <set>

#include "RUR/TemporaryTable/SwapDevice.h"
#include "Support/AutoPtr.h"
#include "Support/IFile.h"

namespace Vireo
{
namespace RUR
{
    // Appends block images back to back to one swap file from offset 0 and
    // keeps where each went in memory only; an image is written at most once
    // between resets.
    class DiskSwapDevice : public SwapDevice
    {
    public:
        explicit DiskSwapDevice(SwapManager& in_manager);

        ~DiskSwapDevice() override;

        void FlushBlock(RowBlock& in_block) override;

        void ReadBlock(vireo_uint64 in_row, RowBlock& io_block, vireo_uint64& out_startRow,
                       vireo_uint32& out_numRows) override;

        void Reset() override;

        // Describes one stored image: its bytes in the file and the range of rows it covers, from
        // m_startRow up to but not including m_startRow + m_numRows.
        struct FileMarker
        {
            vireo_int64 m_offset;
            vireo_uint32 m_length;
            vireo_uint64 m_startRow;
            vireo_uint32 m_numRows;
        };

        // Orders by start row alone, so a search key needs no other field, and a second marker
        // with the same start row would not be inserted.
        struct FileMarkerLessThan
        {
            bool operator()(const FileMarker& in_left, const FileMarker& in_right) const
            {
                return in_left.m_startRow < in_right.m_startRow;
            }
        };

        vireo_int64 GetNextWritePos() const { return m_nextWritePos; }

    private:
        void DoFlushBlock(RowBlock& in_block);

        bool FindBlock(FileMarker& out_marker, vireo_uint64 in_row) const;

        // Must run while an exception is being handled, as it reports that exception as the cause.
        [[noreturn]] void ThrowSwapFileError(const char* in_operation) const;

        SwapManager& m_manager;
        Support::AutoPtr<Support::IFile> m_swapFile;
        vireo_int64 m_nextWritePos;
        std::set<FileMarker, FileMarkerLessThan> m_markers;
    };
}
}

#endif
