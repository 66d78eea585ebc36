/*
 * Implements temporary files whose disk use is charged against one budget for the whole process. A
 * file is created under a fresh name and unlinked at once, so it lives only as long as it is open.
 * Write() and Extend() reserve growth before they touch the disk and give back what was not used;
 * closing, clearing or destroying the file returns its whole charge. m_fileSize is both the file's
 * expected length and its share of s_usedSwapDiskSize, so the two change together under
 * BudgetLock(). m_currentPosition mirrors the stream position and tells how much of a transfer
 * lies past the end.
 */
#include "Support/SwapFile.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/InvalidArgumentException.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/ProductException.h"
#include "Support/SupportError.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const SWAP_LOG_NAMESPACE = "Vireo::Support";
        const char* const SWAP_LOG_CLASS = "SwapFile";
        // Bounds the search when name after name is already taken.
        const int MAX_NAME_ATTEMPTS = 100;
        // Read and write for the owner, nothing for group or others.
        const mode_t SWAP_PERMISSIONS = 0600;
        // Takes the place of a limit of 0 in ReserveSpace(), so the same subtraction and
        // comparison serve both cases.
        const vireo_uint64 NO_LIMIT = UINT64_MAX;

        // Shared by all swap files of the process. The atomic increment gives concurrent calls
        // different numbers without taking BudgetLock().
        std::atomic<unsigned int> g_tempFileIndex(0);

        // The budget: guarded by BudgetLock(), with every change of a file's
        // charge. The lock is never destroyed, so swap files closed while the
        // process exits still find it.
        vireo_uint64 s_usedSwapDiskSize = 0;
        // 0 means that there is no limit.
        vireo_uint64 s_maximumSwapDiskSize = 0;

        const CriticalSection& BudgetLock()
        {
            // Built on the first call; C++ makes the initialization of a local static thread-safe,
            // so two first callers get the same lock.
            static const CriticalSection* const s_criticalSection = new CriticalSection();
            return *s_criticalSection;
        }

        vireo_wstring SwapSizeText(long long in_value)
        {
            return vireo_wstring(std::to_string(in_value));
        }

        [[noreturn]] void ThrowSwapFileError(const wchar_t* in_key,
                                             const std::vector<vireo_wstring>& in_params)
        {
            VIREO_THROW(ProductException(vireo_wstring(in_key), in_params));
        }

        // Exclusive creation without following a link: a file or link that
        // someone placed at a name is never opened, the next name is tried.
        std::pair<vireo_wstring, FILE*> OpenSwapFile(const vireo_wstring& in_directory)
        {
            const EncodingType encoding = ICUUtils::GetDefaultAnsiEncoding();
            const std::string directory = in_directory.GetAsAnsiString(encoding);
            VIREO_ASSERT(!directory.empty());
            const int processId = static_cast<int>(getpid());
            for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt)
            {
                const unsigned int index = g_tempFileIndex.fetch_add(1);
                char path[4096];
                // For directory ".", process 812 and index 3 the name is "./swp812-3.tmp". The
                // process id keeps concurrent processes apart, the index the files within one.
                snprintf(path, sizeof(path), "%s/swp%d-%u.tmp", directory.c_str(), processId,
                         index);
                const int fd = open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC |
                                              O_LARGEFILE,
                                    SWAP_PERMISSIONS);
                // Saved at once, because the trace call below may overwrite errno before it is
                // examined.
                const int error = errno;
                if (::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))
                {
                    ::Vireo::vireo_trace(2, __func__, __FILE__, __LINE__, "\"%s\" -> %d, %d", path,
                                         fd, error);
                }
                if (-1 == fd)
                {
                    // Only a taken name is worth another try. Other errors, such as a missing
                    // directory or denied access, would meet the next name as well, so they are
                    // thrown.
                    if (EEXIST == error)
                    {
                        continue;
                    }
                    ThrowSwapFileError(L"CannotGenerateTempFileName",
                                       { in_directory, vireo_wstring(vireo_strerror(error)) });
                }
                // The open descriptor keeps the data reachable after the name is gone. The system
                // frees the space when the last descriptor closes, even if the process dies
                // without cleaning up.
                if (0 != unlink(path))
                {
                    // The text is fetched before the trace and close(), either of which may change
                    // errno.
                    const std::string text = vireo_strerror(errno);
                    ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__,
                                         "Failed to delete swap file \"%s\": %s", path,
                                         text.c_str());
                    close(fd);
                    ThrowSwapFileError(L"CannotOpenFile",
                                       { vireo_wstring(path, VIREO_NTS, encoding),
                                         vireo_wstring("Failed to delete swap file after "
                                                       "creation.") });
                }
                // On success the stream owns the descriptor, and fclose() closes both. On failure
                // the descriptor is still ours to close.
                FILE* stream = fdopen(fd, "w+b");
                if (nullptr == stream)
                {
                    const int fdopenError = errno;
                    close(fd);
                    ThrowSwapFileError(L"CannotGenerateTempFileName",
                                       { in_directory, vireo_wstring(vireo_strerror(fdopenError)) });
                }
                try
                {
                    // Building the path string can throw. The stream has no owner yet at that
                    // point, so the handler below has to close it.
                    return std::make_pair(vireo_wstring(path, VIREO_NTS, encoding), stream);
                }
                catch (...)
                {
                    fclose(stream);
                    throw;
                }
            }
            // Reached only when all 100 names were taken, so there is no system error to report.
            ThrowSwapFileError(L"CannotGenerateTempFileNoError", { in_directory });
        }
    } // namespace

    // Without a directory, the file goes into the process's current one.
    SwapFile::SwapFile(ILogger* in_log) : SwapFile(vireo_wstring(L"."), in_log)
    {
    }

    SwapFile::SwapFile(const vireo_wstring& in_directory, ILogger* in_log) :
        BinaryFile(OpenSwapFile(in_directory), in_log),
        m_fileSize(0),
        m_currentPosition(0)
    {
    }

    // Returns what is still charged. After Close() m_fileSize is 0, so nothing is given back
    // twice.
    SwapFile::~SwapFile()
    {
        FreeSpace();
    }

    // Sets the budget for all swap files; 0 lifts it. A limit below the present use is refused:
    // with 500 bytes in use, 400 throws and 500 is accepted, leaving nothing to reserve. This
    // keeps the use within the limit, which ReserveSpace() asserts.
    void SwapFile::SetSwapFileLimit(vireo_uint64 in_limit)
    {
        CriticalSectionLock lock(BudgetLock());
        if ((0 != in_limit) && (in_limit < s_usedSwapDiskSize))
        {
            VIREO_THROW(InvalidArgumentException(
                SupportError(VE_ERR_INVALID_ARG),
                std::vector<vireo_wstring>{ vireo_wstring(__FILE__), SwapSizeText(__LINE__) }));
        }
        s_maximumSwapDiskSize = in_limit;
    }

    vireo_uint64 SwapFile::GetSwapFileLimit()
    {
        CriticalSectionLock lock(BudgetLock());
        return s_maximumSwapDiskSize;
    }

    vireo_uint64 SwapFile::GetUsedSwapDiskSize()
    {
        CriticalSectionLock lock(BudgetLock());
        return s_usedSwapDiskSize;
    }

    // Charges in_size bytes to this file and to the process, or throws with both counters
    // unchanged. With a limit of 1000 and 700 in use, 300 bytes are available: a request for 300
    // passes, one for 301 throws. The check and the additions share one lock, so two files can't
    // both claim the same remainder.
    void SwapFile::ReserveSpace(vireo_int64 in_size)
    {
        CriticalSectionLock lock(BudgetLock());
        try
        {
            const vireo_uint64 limit = (0 == s_maximumSwapDiskSize) ? NO_LIMIT : s_maximumSwapDiskSize;
            VIREO_ASSERT((0 == s_maximumSwapDiskSize) || (s_usedSwapDiskSize <= limit));
            // Can't wrap, since the use is at most the limit. Comparing against the remainder also
            // avoids adding the size to the use, a sum that could overflow.
            const vireo_uint64 available = limit - s_usedSwapDiskSize;
            // Callers pass growth only; a negative amount is a broken caller.
            const vireo_uint64 size = VIREO_NUMBER_CAST_ABORT(vireo_uint64, in_size);
            if (available < size)
            {
                ERROR_LOG(GetLogger(), SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS, "ReserveSpace",
                          "availableToReserve = (limit [= %llu] - s_usedSwapDiskSize [= %llu]) = "
                          "%llu < in_size = %llu",
                          static_cast<unsigned long long>(limit),
                          static_cast<unsigned long long>(s_usedSwapDiskSize),
                          static_cast<unsigned long long>(available),
                          static_cast<unsigned long long>(size));
                VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                           vireo_wstring(L"SwapLimitErr"), -1, -1));
            }
            s_usedSwapDiskSize += size;
            m_fileSize += size;
            DEBUG_LOG(GetLogger(), SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS, "ReserveSpace",
                      "in_size=%lld m_fileSize=%llu s_usedSwapDiskSize=%llu",
                      static_cast<long long>(in_size), static_cast<unsigned long long>(m_fileSize),
                      static_cast<unsigned long long>(s_usedSwapDiskSize));
        }
        catch (...)
        {
            // Still under the lock, so the logged counters are the ones that led to the failure.
            ERROR_LOG(GetLogger(), SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS, "ReserveSpace",
                      "Failed to reserve %lld on \"%s\" (m_fileSize=%lld, s_usedSwapDiskSize=%lld, "
                      "s_maximumSwapDiskSize=%lld)",
                      static_cast<long long>(in_size), GetName().GetAsUTF8().c_str(),
                      static_cast<long long>(m_fileSize),
                      static_cast<long long>(s_usedSwapDiskSize),
                      static_cast<long long>(s_maximumSwapDiskSize));
            throw;
        }
    }

    // Takes in_size bytes off both counters. The amount may not exceed this file's charge, nor
    // that charge the process total; otherwise the unsigned subtractions would wrap to huge
    // values. An amount of 0 changes nothing, which lets callers pass an empty reservation without
    // testing for it.
    void SwapFile::FreeSpace(vireo_int64 in_size)
    {
        CriticalSectionLock lock(BudgetLock());
        DEBUG_LOG(GetLogger(), SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS, "FreeSpace",
                  "in_size=%lld m_fileSize=%llu s_usedSwapDiskSize=%llu",
                  static_cast<long long>(in_size), static_cast<unsigned long long>(m_fileSize),
                  static_cast<unsigned long long>(s_usedSwapDiskSize));
        VIREO_ASSERT_MSG(0 <= in_size, "in_size(%lld) < 0", static_cast<long long>(in_size));
        const vireo_uint64 size = static_cast<vireo_uint64>(in_size);
        VIREO_ASSERT_MSG(size <= m_fileSize, "in_size(%lld) > m_fileSize(%llu)",
                         static_cast<long long>(in_size),
                         static_cast<unsigned long long>(m_fileSize));
        VIREO_ASSERT_MSG(m_fileSize <= s_usedSwapDiskSize,
                         "s_usedSwapDiskSize(%llu) < m_fileSize(%llu)",
                         static_cast<unsigned long long>(s_usedSwapDiskSize),
                         static_cast<unsigned long long>(m_fileSize));
        m_fileSize -= size;
        s_usedSwapDiskSize -= size;
    }

    void SwapFile::FreeSpace()
    {
        // Held over the nested call, which locks again, so the lock must be re-enterable by the
        // thread that owns it. Thus m_fileSize can't change between being read here and being
        // subtracted there.
        CriticalSectionLock lock(BudgetLock());
        FreeSpace(static_cast<vireo_int64>(m_fileSize));
    }

    // Reserves and adapts the failure to the file's error mode: in exception mode the exception
    // goes on to the caller, otherwise it is logged under the calling function's name and becomes
    // false.
    bool SwapFile::ReserveForTransfer(vireo_int64 in_size, const char* in_function)
    {
        try
        {
            ReserveSpace(in_size);
            return true;
        }
        catch (...)
        {
            if (ERRORMODE_EXCEPTIONS == GetErrorMode())
            {
                throw;
            }
            ErrorException::LogCurrentException(GetLogger(), __FILE__, SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS,
                                                in_function, __LINE__);
            return false;
        }
    }

    // Runs a transfer whose growth is already reserved. If it throws or returns a negative value,
    // the whole reservation goes back. Any result from 0 up keeps it, so a short transfer is for
    // the caller to settle.
    template <typename Transfer>
    vireo_int64 SwapFile::GivingBackOnFailure(vireo_int64 in_reserved, Transfer in_transfer)
    {
        vireo_int64 result = -1;
        try
        {
            result = in_transfer();
        }
        catch (...)
        {
            FreeSpace(in_reserved);
            throw;
        }
        if (result < 0)
        {
            FreeSpace(in_reserved);
        }
        return result;
    }

    // Requires 0 <= m_currentPosition <= m_fileSize. Write() and Read() subtract the position from
    // the size as unsigned numbers, which would wrap if the position were beyond the end. The -1
    // left by Close() fails the first check.
    void SwapFile::CheckPosition() const
    {
        VIREO_ASSERT_MSG(0 <= m_currentPosition, "Invalid current position %lld!",
                         static_cast<long long>(m_currentPosition));
        VIREO_ASSERT_MSG(static_cast<vireo_uint64>(m_currentPosition) <= m_fileSize,
                         "m_currentPosition = %lld > %llu = m_fileSize",
                         static_cast<long long>(m_currentPosition),
                         static_cast<unsigned long long>(m_fileSize));
    }

    // Reserves only the part that reaches past the end, as overwriting needs no new space. With
    // m_fileSize 100 and position 80, writing 50 bytes has 20 remaining and reserves 30, so
    // m_fileSize becomes 130 before the data is written.
    vireo_int64 SwapFile::Write(Span<const unsigned char> in_writeBuffer)
    {
        const vireo_int64 size = static_cast<vireo_int64>(in_writeBuffer.size());
        if (!DoRWParamChecks(in_writeBuffer.data(), size, false, SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS))
        {
            return -1;
        }
        CheckPosition();
        // Computed before the reservation raises m_fileSize; the short-write correction below
        // needs the old distance to the end.
        const vireo_int64 remaining =
            static_cast<vireo_int64>(m_fileSize - static_cast<vireo_uint64>(m_currentPosition));
        const vireo_int64 reserve = (size > remaining) ? (size - remaining) : 0;
        if ((0 < reserve) && !ReserveForTransfer(reserve, "Write"))
        {
            return -1;
        }
        const vireo_int64 written =
            GivingBackOnFailure(reserve, [&] { return BinaryFile::Write(in_writeBuffer); });
        if (written < 0)
        {
            return written;
        }
        VIREO_ASSERT(static_cast<vireo_uint64>(written) <= in_writeBuffer.size());
        // Compared by subtraction, because adding first could already overflow the signed
        // position.
        VIREO_ASSERT_MSG(written <= INT64_MAX - m_currentPosition,
                         "Overflow: m_currentPosition=%lld writtenSize=%lld Sum is >%lld = "
                         "VIREO_INT64_MAX",
                         static_cast<long long>(m_currentPosition), static_cast<long long>(written),
                         static_cast<long long>(INT64_MAX));
        m_currentPosition += written;
        // Continuing with 20 remaining and 30 reserved: if 35 bytes were written, 15 of them grew
        // the file, so 30 - 15 = 15 go back and m_fileSize ends at 115. If only 10 were written,
        // the old end was not reached and all 30 go back.
        if (written < size)
        {
            // What the short write did not use goes back at once.
            FreeSpace((written >= remaining) ? (reserve - (written - remaining)) : reserve);
        }
        return written;
    }

    // Reads at the current position. A request past the known end is logged and still attempted,
    // with the excess charged for the time being. With m_fileSize 100 and position 80, asking for
    // 50 bytes reserves 30, and m_fileSize is 130 until the read is over, then 100 again.
    vireo_int64 SwapFile::Read(Span<unsigned char> in_readBuffer)
    {
        const vireo_int64 size = static_cast<vireo_int64>(in_readBuffer.size());
        if (!DoRWParamChecks(in_readBuffer.data(), size, true, SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS))
        {
            return -1;
        }
        CheckPosition();
        const vireo_int64 remaining =
            static_cast<vireo_int64>(m_fileSize - static_cast<vireo_uint64>(m_currentPosition));
        vireo_int64 excess = 0;
        if (size > remaining)
        {
            WARNING_LOG(GetLogger(), SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS, "Read",
                        "Attempting to read %zu bytes from \"%s\", even though there should only "
                        "be %llu bytes to read (CurrentPos=%lld FileSize=%llu).",
                        in_readBuffer.size(), GetName().GetAsUTF8().c_str(),
                        static_cast<unsigned long long>(remaining),
                        static_cast<long long>(m_currentPosition),
                        static_cast<unsigned long long>(m_fileSize));
            // Only for the read's duration: the read fails where the budget
            // could not have covered that much growth.
            excess = size - remaining;
            if (!ReserveForTransfer(excess, "Read"))
            {
                return -1;
            }
        }
        // A failed read has its excess returned in here, so the early return below must not free
        // it again.
        const vireo_int64 read =
            GivingBackOnFailure(excess, [&] { return BinaryFile::Read(in_readBuffer); });
        if (read < 0)
        {
            return read;
        }
        if (read > INT64_MAX - m_currentPosition)
        {
            // GivingBackOnFailure() saw a successful read and kept the reservation, so it has to
            // go back before the assertion can leave the method.
            FreeSpace(excess);
            VIREO_ASSERT_MSG(false,
                             "Overflow: m_currentPosition=%lld readSize=%lld Sum is >%lld = "
                             "VIREO_INT64_MAX",
                             static_cast<long long>(m_currentPosition),
                             static_cast<long long>(read), static_cast<long long>(INT64_MAX));
        }
        m_currentPosition += read;
        // Goes back however many bytes arrived, since reading doesn't make the file longer. For a
        // read within the file, the excess is 0.
        FreeSpace(excess);
        return read;
    }

    // Moves the stream and mirrors the new position. A negative result leaves the mirror alone, so
    // it still holds the last known position. The position isn't compared with m_fileSize here;
    // CheckPosition() does that at the next transfer.
    vireo_int64 SwapFile::Seek(vireo_int64 in_position, SeekDirection in_direction)
    {
        const vireo_int64 position = BinaryFile::Seek(in_position, in_direction);
        if (0 <= position)
        {
            m_currentPosition = position;
        }
        return position;
    }

    // Asks the stream rather than returning the mirror, and brings the mirror up to date when the
    // answer is valid.
    vireo_int64 SwapFile::GetPosition()
    {
        const vireo_int64 position = BinaryFile::GetPosition();
        if (0 <= position)
        {
            m_currentPosition = position;
        }
        return position;
    }

    // Grows the file to in_size bytes in total, not by in_size. From m_fileSize 100, a request for
    // 250 reserves 150. A negative size or one below the present size is an error, thrown or
    // logged with -1 according to the error mode; the file isn't shrunk.
    vireo_int64 SwapFile::Extend(vireo_int64 in_size)
    {
        const std::string name = GetName().GetAsUTF8();
        // Signed copy for the messages.
        const long long fileSize = static_cast<long long>(m_fileSize);
        if (in_size < 0)
        {
            if (ERRORMODE_EXCEPTIONS == GetErrorMode())
            {
                VIREO_THROW(ProductException(
                    vireo_wstring(L"BinaryFileNegSize"),
                    { vireo_wstring(SWAP_LOG_NAMESPACE), vireo_wstring(SWAP_LOG_CLASS), vireo_wstring("Extend"),
                      GetName(), SwapSizeText(in_size) }));
            }
            ERROR_LOG(GetLogger(), SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS, "Extend", "File=\"%s\" in_size == %lld < 0",
                      name.c_str(), static_cast<long long>(in_size));
            return -1;
        }
        // Nothing to grow, so neither the budget nor the disk is touched.
        if (static_cast<vireo_uint64>(in_size) == m_fileSize)
        {
            DEBUG_LOG(GetLogger(), SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS, "Extend",
                      "File=\"%s\" m_fileSize == in_size == %lld", name.c_str(),
                      static_cast<long long>(in_size));
            return in_size;
        }
        if (static_cast<vireo_uint64>(in_size) < m_fileSize)
        {
            if (ERRORMODE_EXCEPTIONS == GetErrorMode())
            {
                VIREO_THROW(ProductException(vireo_wstring(L"BinaryFileExtendTooSmall"),
                                             { vireo_wstring("Vireo::Support::SwapFile"),
                                               SwapSizeText(in_size), GetName(), SwapSizeText(fileSize) }));
            }
            ERROR_LOG(GetLogger(), SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS, "Extend",
                      "File=\"%s\" in_size == %lld < %lld == m_fileSize", name.c_str(),
                      static_cast<long long>(in_size), fileSize);
            return -1;
        }
        // Positive here, as smaller and equal sizes have returned or thrown above. The cast fits
        // too, since m_fileSize is below in_size.
        const vireo_int64 growth = in_size - static_cast<vireo_int64>(m_fileSize);
        if (!ReserveForTransfer(growth, "Extend"))
        {
            return -1;
        }
        const vireo_int64 extended =
            GivingBackOnFailure(growth, [&] { return BinaryFile::Extend(in_size); });
        // A negative result has already had its growth returned by GivingBackOnFailure(). Only a
        // size that is not negative but differs from the request still holds the reservation, so
        // freeing it in both cases would subtract the growth twice.
        if (extended != in_size)
        {
            if (0 <= extended)
            {
                FreeSpace(growth);
            }
            return -1;
        }
        // Also refreshes m_currentPosition from the stream after the extension.
        return GetPosition();
    }

    // The charge is returned only once the base class has cleared the file. If that throws, the
    // space stays counted.
    void SwapFile::Clear()
    {
        BinaryFile::Clear();
        FreeSpace();
    }

    // The position becomes invalid first, so a later transfer that gets as far as CheckPosition()
    // is stopped there. The charge goes back after the stream is closed, which is when the system
    // can release the unlinked file's blocks. A second call finds m_fileSize at 0 and frees
    // nothing more.
    void SwapFile::Close()
    {
        m_currentPosition = -1;
        BinaryFile::Close();
        FreeSpace();
    }

    void SwapFile::Delete()
    {
        // The name is gone already.
        Close();
    }

    // Refuses whatever mode is asked for: the name was unlinked at creation, so there is nothing
    // left to open by it. The error mode decides between an exception and a logged false.
    bool SwapFile::ReOpen(FileOpenMode)
    {
        if (ERRORMODE_EXCEPTIONS == GetErrorMode())
        {
            VIREO_THROW(ProductException(vireo_wstring(L"CannotReopenSwapFile"), { GetName() }));
        }
        ERROR_LOG(GetLogger(), SWAP_LOG_NAMESPACE, SWAP_LOG_CLASS, "ReOpen",
                  "Can't reopen \"%s\" since this is a swap file.", GetName().GetAsUTF8().c_str());
        return false;
    }
} // namespace Support
} // namespace Vireo
