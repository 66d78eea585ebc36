/*
 * Keeps a file's contents in memory as a list of equal-sized blocks that come from MemoryManager
 * and count against its limit. Dividing the position by the block size gives the list index, and
 * the remainder gives the offset inside that block. A block is created by the first write that
 * reaches it, so entries can be null where the file was sought past or extended. Read, Write and
 * Seek share one position, and the length is kept at or above it. The error mode decides whether
 * these three and Extend report a refused call by throwing or by returning -1.
 */
#include "RUR/MemoryFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "RUR/MemoryManager.h"
#include "RUR/RURException.h"
#include "RUR/RURExceptionUtilities.h"
#include "Support/InvalidArgumentException.h"
#include "Support/ProductException.h"
#include "Support/SupportError.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        using Support::vireo_wstring;

        const vireo_wstring g_fakeFileName(L"MemoryFile");

        vireo_wstring MemoryFileNumber(long long in_value)
        {
            return vireo_wstring(std::to_string(in_value));
        }

        // Callers pass their own __LINE__, which goes into the message parameters and tells which
        // check refused the argument.
        [[noreturn]] void ThrowMemoryFileArgument(int in_line)
        {
            VIREO_THROW(Support::InvalidArgumentException(
                Support::SupportError(Support::VE_ERR_INVALID_ARG),
                std::vector<vireo_wstring>{ vireo_wstring("MemoryFile"),
                                            MemoryFileNumber(in_line) }));
        }

        // The first block of a read is not there (HY000).
        [[noreturn]] void ThrowMemoryFileReadError()
        {
            VIREO_THROW(RURException(Support::DIAG_GENERAL_ERROR, vireo_wstring(L"SwapReadError"), -1, -1));
        }

        // Keeps the length at least the position on every way out of an
        // operation that moves the position.
        class FileLengthUpdater
        {
        public:
            FileLengthUpdater(const vireo_int64& in_position, vireo_int64& io_length) :
                m_position(in_position),
                m_length(io_length)
            {
                // Holds on entry because Write and Seek end in the destructor below, and Read,
                // which has no updater, stops at the length.
                VIREO_ASSERT_MSG(m_position <= m_length, "Position <= Length");
            }

            // Runs on a return and on a throw alike, so bytes copied before a refused block still
            // count. With position 300 and length 250 the length becomes 300; a position of 100
            // leaves it at 250.
            ~FileLengthUpdater()
            {
                m_length = std::max(m_length, m_position);
            }

        private:
            // A reference, so that the destructor sees the position as the operation left it and
            // not as it was at the start.
            const vireo_int64& m_position;
            vireo_int64& m_length;
        };
    }

    MemoryFile::MemoryFile(vireo_uint32 in_blockSize) :
        m_filePosition(0),
        m_fileLength(0),
        m_blockSize(in_blockSize),
        m_errorMode(ERRORMODE_NO_EXCEPTIONS)
    {
        // Read and Write divide by the block size, so 0 would be a division by zero.
        VIREO_ASSERT(0 < in_blockSize);
    }

    MemoryFile::~MemoryFile()
    {
        // Returning here keeps an empty file from creating the manager through GetInstance just to
        // release nothing.
        if (m_blocks.empty())
        {
            return;
        }
        MemoryManager* const manager = MemoryManager::GetInstance();
        for (MemoryFileBlock* block : m_blocks)
        {
            manager->ReleaseBlock(block);
        }
    }

    bool MemoryFile::IsOpen()
    {
        return true;
    }

    void MemoryFile::Flush()
    {
    }

    // Keeps blocks, position and length. The memory goes back through Clear, which ReOpen calls
    // for the modes that start a new file, or through the destructor.
    void MemoryFile::Close()
    {
    }

    Support::IFile::ErrorMode MemoryFile::GetErrorMode() const
    {
        return m_errorMode;
    }

    void MemoryFile::SetErrorMode(ErrorMode in_mode)
    {
        // An unknown mode throws even while exceptions are switched off, and the current mode
        // stays as it was.
        if ((ERRORMODE_NO_EXCEPTIONS != in_mode) && (ERRORMODE_EXCEPTIONS != in_mode))
        {
            ThrowMemoryFileArgument(__LINE__);
        }
        m_errorMode = in_mode;
    }

    const vireo_wstring& MemoryFile::GetName() const
    {
        return g_fakeFileName;
    }

    vireo_int64 MemoryFile::GetPosition()
    {
        return m_filePosition;
    }

    // in_index must already lie within the list, which is why Write resizes first. A refused
    // allocation leaves the entry null, so a later write to the same block tries again.
    MemoryFileBlock* MemoryFile::GetOrAllocateBlock(size_t in_index)
    {
        if (nullptr == m_blocks[in_index])
        {
            m_blocks[in_index] = MemoryManager::GetInstance()->AllocateMemoryFileBlock(m_blockSize);
            if (nullptr == m_blocks[in_index])
            {
                VIREO_TRACE(1, "Failed to allocate %zu bytes", static_cast<size_t>(m_blockSize));
            }
        }
        return m_blocks[in_index];
    }

    vireo_int64 MemoryFile::Read(Support::Span<unsigned char> in_readBuffer)
    {
        // Tested before the size, so an empty span with a null pointer is an argument error and
        // not a read of 0 bytes.
        if (nullptr == in_readBuffer.data())
        {
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                ThrowMemoryFileArgument(__LINE__);
            }
            return -1;
        }
        if (in_readBuffer.empty() || (m_filePosition >= m_fileLength))
        {
            return 0;
        }
        const vireo_int64 blockSize = m_blockSize;
        // Stops the read at the end of the file. With blocks of 100, position 250, length 320 and
        // a buffer of 200, remaining is 70: 50 bytes come from offset 50 of block 2, then 20 from
        // the start of block 3.
        vireo_uint64 remaining = std::min<vireo_uint64>(
            in_readBuffer.size(), static_cast<vireo_uint64>(m_fileLength - m_filePosition));
        unsigned char* target = in_readBuffer.data();
        vireo_int64 bytesRead = 0;
        while (0 < remaining)
        {
            const vireo_uint64 index = static_cast<vireo_uint64>(m_filePosition / blockSize);
            const vireo_uint32 offset = static_cast<vireo_uint32>(m_filePosition % blockSize);
            // Seek and Extend raise the length without creating blocks, so a position below the
            // length can still have no block behind it.
            if ((index >= m_blocks.size()) || (nullptr == m_blocks[index]))
            {
                VIREO_TRACE(1, "Trying to read non-existent data (should never happen in normal use)");
                // Only a missing first block is an error; later ones end a
                // short read.
                if (0 != bytesRead)
                {
                    break;
                }
                if (ERRORMODE_EXCEPTIONS == m_errorMode)
                {
                    ThrowMemoryFileReadError();
                }
                return -1;
            }
            const vireo_uint64 count = std::min<vireo_uint64>(remaining, m_blockSize - offset);
            std::memcpy(target, m_blocks[index]->GetData() + offset, static_cast<size_t>(count));
            target += count;
            remaining -= count;
            m_filePosition += static_cast<vireo_int64>(count);
            bytesRead += static_cast<vireo_int64>(count);
        }
        return bytesRead;
    }

    vireo_int64 MemoryFile::Write(Support::Span<const unsigned char> in_writeBuffer)
    {
        if (nullptr == in_writeBuffer.data())
        {
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                ThrowMemoryFileArgument(__LINE__);
            }
            return -1;
        }
        if (in_writeBuffer.empty())
        {
            return 0;
        }
        const vireo_uint64 size = in_writeBuffer.size();
        // Subtracting from INT64_MAX avoids the overflow that adding could cause: at position
        // INT64_MAX - 10 a write of 10 bytes passes and one of 11 is refused.
        if ((m_filePosition < 0) ||
            (size > static_cast<vireo_uint64>(INT64_MAX - m_filePosition)))
        {
            VIREO_TRACE(1, "Too much data, would cause overflow of file position.");
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                ThrowMemoryFileArgument(__LINE__);
            }
            return -1;
        }
        FileLengthUpdater lengthUpdater(m_filePosition, m_fileLength);
        const vireo_int64 blockSize = m_blockSize;
        const vireo_uint64 end = static_cast<vireo_uint64>(m_filePosition) + size;
        // Includes an entry for the block that holds the end position: with blocks of 100, a write
        // ending at 350 needs 4 entries, and one ending at 400 gets 5, the last unused for now.
        const vireo_uint64 entries = end / m_blockSize + 1;
        if (m_blocks.size() < entries)
        {
            // A list that long cannot be held, least of all on a 32-bit build.
            if (entries > m_blocks.max_size())
            {
                VIREO_THROW_BAD_ALLOC();
            }
            // New entries are null, so a write far past the end costs list entries for the gap but
            // no blocks.
            m_blocks.resize(static_cast<size_t>(entries), nullptr);
        }
        const unsigned char* source = in_writeBuffer.data();
        vireo_uint64 remaining = size;
        vireo_int64 written = 0;
        while (0 < remaining)
        {
            const size_t index = static_cast<size_t>(m_filePosition / blockSize);
            const vireo_uint32 offset = static_cast<vireo_uint32>(m_filePosition % blockSize);
            MemoryFileBlock* const block = GetOrAllocateBlock(index);
            if (nullptr == block)
            {
                if (ERRORMODE_EXCEPTIONS == m_errorMode)
                {
                    // A block the memory manager refuses is a failed
                    // allocation (HY001).
                    RURExceptionUtilities::RURThrowMemAllocException();
                }
                // The blocks before keep what was written to them.
                return (0 == written) ? -1 : written;
            }
            const vireo_uint64 count = std::min<vireo_uint64>(remaining, m_blockSize - offset);
            std::memcpy(block->GetData() + offset, source, static_cast<size_t>(count));
            source += count;
            remaining -= count;
            m_filePosition += static_cast<vireo_int64>(count);
            written += static_cast<vireo_int64>(count);
        }
        return written;
    }

    // Only computes the target; Seek moves the position. out_position counts only when the result
    // is true, as DIRECTION_FROM_START stores the offset before judging it.
    bool MemoryFile::ComputeSeek(vireo_int64 in_offset, SeekDirection in_direction,
                                 vireo_int64& out_position) const
    {
        switch (in_direction)
        {
            case DIRECTION_FORWARD:
                // A negative offset moves back: from position 10, -3 gives 7 and -11 is refused.
                // The upper bound is tested by subtraction, so an overflowing sum is never
                // computed.
                if ((0 < in_offset) ? (m_filePosition > INT64_MAX - in_offset)
                                    : (m_filePosition + in_offset < 0))
                {
                    return false;
                }
                out_position = m_filePosition + in_offset;
                return true;
            case DIRECTION_FROM_START:
                out_position = in_offset;
                return 0 <= in_offset;
            case DIRECTION_BACKWARD:
            case DIRECTION_FROM_END:
            {
                // Both directions subtract the offset, one from the position and one from the
                // length. With length 500, an offset of 20 from the end gives 480 and -20 gives
                // 520.
                const vireo_int64 from =
                    (DIRECTION_BACKWARD == in_direction) ? m_filePosition : m_fileLength;
                // Both ways out of range: below 0, or past the largest
                // position when the offset is negative.
                if ((INT64_MIN == in_offset) || ((0 <= in_offset) && (from < in_offset)) ||
                    ((in_offset < 0) && (from > INT64_MAX + in_offset)))
                {
                    return false;
                }
                out_position = from - in_offset;
                return true;
            }
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                 static_cast<long long>(in_direction));
        }
        return false;
    }

    vireo_int64 MemoryFile::Seek(vireo_int64 in_offset, SeekDirection in_direction)
    {
        // A target past the end makes the file longer on return; a refused seek leaves position
        // and length alone.
        FileLengthUpdater lengthUpdater(m_filePosition, m_fileLength);
        vireo_int64 position = 0;
        if (!ComputeSeek(in_offset, in_direction, position))
        {
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                const bool forward =
                    (DIRECTION_FORWARD == in_direction) || (DIRECTION_FROM_START == in_direction);
                VIREO_THROW(Support::ProductException(
                    vireo_wstring(L"MemFileSeekError"),
                    std::vector<vireo_wstring>{
                        MemoryFileNumber(in_offset),
                        vireo_wstring(forward ? "DIRECTION_FORWARD" : "DIRECTION_BACKWARD"),
                        MemoryFileNumber(m_filePosition) }));
            }
            return -1;
        }
        m_filePosition = position;
        return m_filePosition;
    }

    vireo_int64 MemoryFile::Extend(vireo_int64 in_length)
    {
        if (in_length < 0)
        {
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                VIREO_THROW(Support::ProductException(
                    vireo_wstring(L"BinaryFileNegSize"),
                    std::vector<vireo_wstring>{ vireo_wstring("Vireo::Support"),
                                                vireo_wstring("BinaryFile"), vireo_wstring("Extend"),
                                                g_fakeFileName, MemoryFileNumber(in_length) }));
            }
            return -1;
        }
        // The length can only grow; passing the present length is accepted and changes nothing.
        if (in_length < m_fileLength)
        {
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                VIREO_THROW(Support::ProductException(
                    vireo_wstring(L"BinaryFileExtendTooSmall"),
                    std::vector<vireo_wstring>{ vireo_wstring("Vireo::RUR::MemoryFile"),
                                                MemoryFileNumber(in_length), g_fakeFileName,
                                                MemoryFileNumber(m_fileLength) }));
            }
            return -1;
        }
        // Neither the position moves nor is a block created; the blocks still come from Write.
        m_fileLength = in_length;
        return m_fileLength;
    }

    void MemoryFile::Clear()
    {
        if (!m_blocks.empty())
        {
            MemoryManager* const manager = MemoryManager::GetInstance();
            while (!m_blocks.empty())
            {
                manager->ReleaseBlock(m_blocks.back());
                m_blocks.pop_back();
            }
        }
        // Both are reset together, since a position left above a length of 0 would break the rule
        // that FileLengthUpdater asserts.
        m_filePosition = 0;
        m_fileLength = 0;
    }

    bool MemoryFile::ReOpen(Support::FileOpenMode in_mode)
    {
        if ((Support::OPENMODE_WRITE_NEW == in_mode) ||
            (Support::OPENMODE_READWRITE_NEW == in_mode))
        {
            Clear();
        }
        return true;
    }
}
}
