/*
 * Swaps row blocks out to a file and brings back the block that holds a given row. Flushing
 * serializes a block at the write position and records a marker; reading looks up the marker by
 * row and loads that many bytes from its offset. Both paths share FindBlock, and the markers and
 * the write position have to change together, since the file is read by the markers alone. File
 * errors are rethrown as a RURException naming the operation.
 */
#include "RUR/TemporaryTable/DiskSwapDevice.h"

#include "RUR/RURException.h"
#include "RUR/TemporaryTable/FileFactory.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/TemporaryTableErrors.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnosticBuilder.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    DiskSwapDevice::DiskSwapDevice(SwapManager& in_manager) :
        m_manager(in_manager),
        m_swapFile(FileFactory::Create(nullptr)),
        m_nextWritePos(0)
    {
        VIREO_ASSERT(!m_swapFile.IsNull() && m_swapFile->IsOpen());
        // The handlers below rely on failures arriving as exceptions; no call here checks a return
        // value.
        m_swapFile->SetErrorMode(Support::IFile::ERRORMODE_EXCEPTIONS);
    }

    DiskSwapDevice::~DiskSwapDevice()
    {
    }

    // Finds the last marker starting at or before the row, then checks that its block reaches that
    // far. With blocks at row 0 (100 rows) and row 100 (50 rows), row 120 steps back to the second
    // and 20 is below 50; row 150 gives 50 and is not found. On failure out_marker holds only the
    // search key.
    bool DiskSwapDevice::FindBlock(FileMarker& out_marker, vireo_uint64 in_row) const
    {
        out_marker.m_startRow = in_row;
        auto after = m_markers.upper_bound(out_marker);
        if (m_markers.begin() == after)
        {
            return false;
        }
        const FileMarker& found = *--after;
        if (in_row - found.m_startRow >= found.m_numRows)
        {
            return false;
        }
        out_marker = found;
        return true;
    }

    // A block whose start row is already covered by a marker is skipped, so later changes to its
    // contents do not reach the file.
    void DiskSwapDevice::FlushBlock(RowBlock& in_block)
    {
        FileMarker marker;
        if (!FindBlock(marker, in_block.m_startRowNum))
        {
            DoFlushBlock(in_block);
        }
    }

    void DiskSwapDevice::DoFlushBlock(RowBlock& in_block)
    {
        try
        {
            m_swapFile->Seek(m_nextWritePos, Support::IFile::DIRECTION_FROM_START);
        }
        catch (...)
        {
            ThrowSwapFileError("Vireo::RUR::DiskSwapDevice::DoFlushBlock");
        }
        // The length stays 0 until the block has been serialized.
        FileMarker marker = { m_nextWritePos, 0, in_block.m_startRowNum, in_block.m_numRows };
        unsigned char* bytes = nullptr;
        vireo_int64 len = 0;
        SerializeRowBlock(m_manager, in_block, bytes, len);
        VIREO_ASSERT(0 <= len);
        try
        {
            m_swapFile->Write(bytes, static_cast<vireo_uint32>(len));
        }
        catch (...)
        {
            ThrowSwapFileError("Vireo::RUR::DiskSwapDevice::DoFlushBlock");
        }
        // Advanced only after the write succeeded: after a failure the next block starts at the
        // same offset and no marker refers to the partial bytes.
        m_nextWritePos += len;
        marker.m_length = static_cast<vireo_uint32>(len);
        m_markers.insert(marker);
    }

    void DiskSwapDevice::ReadBlock(vireo_uint64 in_row, RowBlock& io_block, vireo_uint64& out_startRow,
                                   vireo_uint32& out_numRows)
    {
        FileMarker marker;
        if (!FindBlock(marker, in_row))
        {
            TT_THROW_INVALID_OPERATION("DiskSwapDevice::ReadBlock");
        }
        try
        {
            m_swapFile->Seek(marker.m_offset, Support::IFile::DIRECTION_FROM_START);
            unsigned char* buffer = GetRowBlockBuffer(m_manager, io_block, marker.m_length);
            m_swapFile->ReadFully(buffer, marker.m_length);
            // Inside the try block, so an exception from validation is reported as a swap file
            // error too.
            io_block.Validate();
        }
        catch (...)
        {
            ThrowSwapFileError("Vireo::RUR::DiskSwapDevice::ReadBlock");
        }
        out_startRow = marker.m_startRow;
        out_numRows = marker.m_numRows;
    }

    // The markers must go along with the contents, or FlushBlock would skip rows whose images no
    // longer exist.
    void DiskSwapDevice::Reset()
    {
        m_swapFile->Clear();
        VIREO_ASSERT(0 <= m_nextWritePos);
        m_nextWritePos = 0;
        m_markers.clear();
    }

    // Called from catch handlers only, because the third parameter is built from the exception
    // being handled.
    void DiskSwapDevice::ThrowSwapFileError(const char* in_operation) const
    {
        VIREO_THROW(RURException(
            Support::DIAG_GENERAL_ERROR,
            Support::LocalizableDiagnosticBuilder(Support::RUR_ERROR, Support::vireo_wstring(L"SwapFileErr"), 3)
                .AddParameter(m_swapFile->GetName())
                .AddParameter(Support::vireo_wstring(in_operation))
                .AddParameter(Support::ErrorException::GetCurrentExceptionLocalizableDiagnostic(-1))
                .Build(false),
            -1, -1));
    }
}
}
