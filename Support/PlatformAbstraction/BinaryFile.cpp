/*
 * Reads, writes, seeks and resizes a file through a stdio stream with 64-bit offsets. The stream
 * is either opened by name in OpenFile or handed in as a FILE*, and m_ownsHandle records whether
 * Close may fclose it. A null m_file is the one sign that the object is closed, so each path that
 * loses the stream must reset it. Most failures follow m_errorMode, which selects a
 * ProductException or a log line with false or -1; Flush, GetFD and GetSize throw in both modes.
 * m_writeState lets Flush skip streams that cannot be written.
 */
#include "Support/BinaryFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Support/DirectoryUtil.h"
#include "Support/ErrorException.h"
#include "Support/FileSystemUtils.h"
#include "Support/FileUtils.h"
#include "Support/ILogger.h"
#include "Support/InvalidArgumentException.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/ProductException.h"
#include "Support/SupportError.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const NAMESPACE = "Vireo::Support";
        const char* const CLASS = "BinaryFile";
        // Spelled out for the message in Seek, which reports the one value that has no positive
        // counterpart in 64 bits.
        const vireo_wstring g_int64MinStr(L"-9223372036854775808");
        // The process umask is still applied to this: with a umask of 022 a new file ends up as
        // 0644.
        const mode_t SHARED_PERMISSIONS = 0666;
        const mode_t OWNER_ONLY_PERMISSIONS = 0600;
        const vireo_int64 LARGEST_TRANSFER = VIREO_UINT32_MAX;
        // Must stay the decimal form of LARGEST_TRANSFER, because the exception text shows this
        // string while the check uses the number.
        const char* const LARGEST_TRANSFER_TEXT = "4294967295";

        // Offsets and sizes are 64-bit on both widths, whatever off_t is: the
        // 64 forms of the calls below are used throughout.

        std::string ToNarrow(const vireo_wstring& in_name)
        {
            return in_name.GetAsAnsiString(ICUUtils::GetDefaultAnsiEncoding());
        }

        vireo_wstring ErrnoText(int in_errno)
        {
            return vireo_wstring(vireo_strerror(in_errno));
        }

        vireo_wstring Decimal(long long in_value)
        {
            return vireo_wstring(std::to_string(in_value));
        }

        // The noreturn attribute lets callers end a value-returning function or a switch branch
        // with this call and no dummy return.
        [[noreturn]] void ThrowProduct(const wchar_t* in_key,
                                       const std::vector<vireo_wstring>& in_params)
        {
            VIREO_THROW(ProductException(vireo_wstring(in_key), in_params));
        }

        [[noreturn]] void ThrowNotOpen(const char* in_namespace, const char* in_className,
                                       const char* in_function, const vireo_wstring& in_name)
        {
            ThrowProduct(L"BinaryFileNotOpen",
                         { vireo_wstring(in_namespace), vireo_wstring(in_className),
                           vireo_wstring(in_function), in_name });
        }

        // Swap files never take over an existing name: no truncating a file
        // or following a link someone planted there.
        int GetOpenFlags(FileOpenMode in_mode)
        {
            switch (in_mode)
            {
                case OPENMODE_READONLY:
                    return O_RDONLY;
                case OPENMODE_WRITE_NEW:
                    return O_WRONLY | O_CREAT | O_TRUNC;
                case OPENMODE_APPEND:
                    return O_WRONLY | O_CREAT | O_APPEND;
                case OPENMODE_READWRITE:
                    // Without O_CREAT the file must already exist; a missing one fails with ENOENT
                    // instead of appearing empty.
                    return O_RDWR;
                case OPENMODE_READWRITE_NEW:
                    return O_RDWR | O_CREAT | O_TRUNC;
                case OPENMODE_READAPPEND:
                    // With O_APPEND the system puts each write at the current end of the file,
                    // wherever the stream was positioned before; seeking affects only reads.
                    return O_RDWR | O_CREAT | O_APPEND;
                case OPENMODE_SWAP:
                    return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
                default:
                    ThrowProduct(L"UnrecognizedOpenMode", {});
            }
        }

        // A failed unlink is logged and goes no further, so a swap file whose name could not be
        // removed still opens and its name stays on disk.
        void DoDelete(const vireo_wstring& in_name, ILogger* in_log)
        {
            if (0 != unlink(ToNarrow(in_name).c_str()))
            {
                // Saved at once, because the conversions and logging that follow may overwrite
                // errno. The other failure paths here do the same.
                const int error = errno;
                ERROR_LOG(in_log, "", "", "DoDelete", "unlink(\"%s\") failed: %s",
                          in_name.GetAsUTF8().c_str(), vireo_strerror(error).c_str());
            }
        }

        // Throws whatever the error mode of the calling object, so callers can use the result
        // without checking for -1. A null stream is reported as EBADF, as fileno is not called for
        // it and errno would be stale.
        int GetFD(FILE* in_stream, const vireo_wstring& in_name, ILogger* in_log)
        {
            const int fd = (nullptr == in_stream) ? -1 : fileno(in_stream);
            if (-1 == fd)
            {
                const int error = (nullptr == in_stream) ? EBADF : errno;
                ERROR_LOG(in_log, NAMESPACE, CLASS, "GetFD", "fileno() failed on \"%s\": %s",
                          in_name.GetAsUTF8().c_str(), vireo_strerror(error).c_str());
                ThrowProduct(L"IOErrorWContext",
                             { in_name, vireo_wstring("fileno"), ErrnoText(error) });
            }
            return fd;
        }

        // Needed because open with O_RDONLY succeeds on a directory, and the mistake would
        // otherwise show up only at the first read.
        bool IsDirectory(FILE* in_stream, const vireo_wstring& in_name, ILogger* in_log)
        {
            const int fd = GetFD(in_stream, in_name, in_log);
            struct stat64 status;
            if (0 != fstat64(fd, &status))
            {
                const int error = errno;
                const std::string text = vireo_strerror(error);
                ERROR_LOG(in_log, NAMESPACE, CLASS, "IsDirectory",
                          "fstat failed on fd %d (file \"%s\"): %s", fd,
                          in_name.GetAsUTF8().c_str(), text.c_str());
                ThrowProduct(L"CannotOpenFile", { in_name, vireo_wstring("fstat() failed: " + text) });
            }
            return S_ISDIR(status.st_mode);
        }

        // The working directory helps read a failure on a relative name.
        void LogCWD(ILogger* in_log)
        {
            // The directory is looked up only when somebody will see it: the logger accepts
            // errors, or trace mode is on.
            const bool logs = (nullptr != in_log) && (LOG_ERROR <= in_log->GetLogLevel());
            if (!logs && !::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))
            {
                return;
            }
            try
            {
                const std::string cwd = FileSystemUtils::GetCurrentWorkingDirectory().GetAsUTF8();
                ERROR_LOG(in_log, "", "", "LogCWD", "Current working directory: %s", cwd.c_str());
            }
            catch (...)
            {
                // This runs inside catch blocks that go on to rethrow. An exception escaping from
                // here would replace the one that explains the failed open, so even a failure to
                // log the failure is swallowed.
                try
                {
                    ErrorException::LogCurrentException(in_log, __FILE__, "", "", "LogCWD",
                                                        __LINE__);
                }
                catch (...)
                {
                }
            }
        }

        // Returns true on success; otherwise it throws or logs and returns false, as in_errorMode
        // says. The calling method's name is passed in so that the message points to Seek or
        // Extend and not to this helper.
        bool DoFSeekO(FILE* in_stream, const vireo_wstring& in_name, vireo_int64 in_offset,
                      int in_whence, ILogger* in_log, const char* in_callingMethod,
                      IFile::ErrorMode in_errorMode)
        {
            if (0 == fseeko64(in_stream, static_cast<off64_t>(in_offset), in_whence))
            {
                return true;
            }
            const int error = errno;
            // Clears the stream's error flag so that a later short read is not mistaken for a read
            // error by the ferror test in Read.
            clearerr(in_stream);
            const char* whenceName =
                (SEEK_CUR == in_whence) ? "SEEK_CUR" : ((SEEK_END == in_whence) ? "SEEK_END" : "SEEK_SET");
            if (IFile::ERRORMODE_EXCEPTIONS == in_errorMode)
            {
                ThrowProduct(L"BinaryFileSeekError",
                             { vireo_wstring(in_callingMethod), in_name, Decimal(in_offset),
                               vireo_wstring(whenceName), ErrnoText(error) });
            }
            ERROR_LOG(in_log, NAMESPACE, CLASS, in_callingMethod, "fseeko(%lld, %s) on \"%s\" failed: %s",
                      static_cast<long long>(in_offset), whenceName, in_name.GetAsUTF8().c_str(),
                      vireo_strerror(error).c_str());
            return false;
        }
    } // namespace

    // With in_throwOnFailure false, a file that cannot be opened leaves a constructed object whose
    // IsOpen returns false, so the caller must test it. An empty name throws in either case. The
    // error mode starts as ERRORMODE_NO_EXCEPTIONS; in_throwOnFailure covers the opening only and
    // does not change it.
    BinaryFile::BinaryFile(const vireo_wstring& in_filename, FileOpenMode in_mode, ILogger* in_log,
                           bool in_throwOnFailure, bool in_ownerOnly) :
        m_writeState(IsOpenedForWrite(in_mode)),
        m_fileName(in_filename),
        m_ownsHandle(true),
        m_file(nullptr),
        m_log(in_log),
        m_errorMode(ERRORMODE_NO_EXCEPTIONS),
        m_shouldDeleteOnClose(OPENMODE_SWAP == in_mode),
        m_suppressRoutineLogging(false)
    {
        DEBUG_LOG(m_log, NAMESPACE, CLASS, "BinaryFile", "opening file \"%s\" with openmode=%s",
                  m_fileName.GetAsUTF8().c_str(), ToString(in_mode));
        if (m_fileName.IsEmpty())
        {
            ThrowProduct(L"InvalidFileName", {});
        }
        try
        {
            OpenFile(in_mode, in_throwOnFailure, in_ownerOnly);
        }
        catch (...)
        {
            // Covers the throwing case. When failures are not thrown, OpenFile returns normally
            // and has already logged the directory itself, so it appears once per failed open.
            if (DirectoryUtil::IsPathRelative(m_fileName))
            {
                LogCWD(m_log);
            }
            ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "Rethrowing current exception");
            throw;
        }
    }

    // Borrows the stream: Close and the destructor only forget it, and the caller remains
    // responsible for fclose, also when this constructor throws. How the stream was opened is not
    // known here, so the write state starts as unknown and is settled by the first EBADF from
    // Write or Flush, or by ReOpen.
    BinaryFile::BinaryFile(const vireo_wstring& in_filename, FILE* in_handle, ILogger* in_log) :
        m_writeState(WRITE_STATE_UNKNOWN),
        m_fileName(in_filename),
        m_ownsHandle(false),
        m_file(in_handle),
        m_log(in_log),
        m_errorMode(ERRORMODE_NO_EXCEPTIONS),
        m_shouldDeleteOnClose(false),
        m_suppressRoutineLogging(false)
    {
        DEBUG_LOG(m_log, NAMESPACE, CLASS, "BinaryFile", "Opening file \"%s\" (from handle)",
                  m_fileName.GetAsUTF8().c_str());
        if (nullptr == in_handle)
        {
            ThrowProduct(L"CannotOpenFile", { m_fileName, vireo_wstring("in_handle was NULL.") });
        }
        if (IsDirectory(m_file, m_fileName, m_log))
        {
            ThrowProduct(L"CannotOpenFileIsDir", { m_fileName });
        }
    }

    // Takes ownership of the stream, unlike the constructor for a plain FILE*. Nothing is unlinked
    // here; the delete-on-close flag makes Delete leave the name alone and makes ReOpen refuse, as
    // for a swap file whose name is already gone.
    BinaryFile::BinaryFile(const std::pair<vireo_wstring, FILE*>& in_fileNameAndHandle,
                           ILogger* in_log) :
        m_writeState(WRITE_STATE_UNKNOWN),
        m_fileName(in_fileNameAndHandle.first),
        m_ownsHandle(true),
        m_file(in_fileNameAndHandle.second),
        m_log(in_log),
        m_errorMode(ERRORMODE_NO_EXCEPTIONS),
        m_shouldDeleteOnClose(true),
        m_suppressRoutineLogging(false)
    {
        if (nullptr == m_file)
        {
            ThrowProduct(L"CannotOpenFile",
                         { m_fileName, vireo_wstring("in_fileNameAndHandle.second was NULL.") });
        }
    }

    BinaryFile::~BinaryFile()
    {
        Close();
    }

    // Sets m_file on success and leaves it null on failure. It opens a descriptor first and wraps
    // it with fdopen, since fopen offers no way to pass permissions or O_NOFOLLOW.
    void BinaryFile::OpenFile(FileOpenMode in_mode, bool in_throwOnFailure, bool in_ownerOnly)
    {
        // Any mode other than read-only may have to create the file, and open does not create the
        // directories above it.
        if (OPENMODE_READONLY != in_mode)
        {
            FileSystemUtils::CreateFileDirectory(m_fileName);
        }
        const std::string path = ToNarrow(m_fileName);
        // Room for three mode characters and the terminating null, as in "rb+".
        char modeString[4];
        FileUtils::GetModeString(in_mode, modeString);
        const int flags = GetOpenFlags(in_mode);
        // Used by open only if it creates the file; an existing file keeps the permissions it has,
        // even with in_ownerOnly set. Swap files are private to the owner whatever the caller
        // asked for.
        const mode_t permissions = (in_ownerOnly || (OPENMODE_SWAP == in_mode))
                                       ? OWNER_ONLY_PERMISSIONS
                                       : SHARED_PERMISSIONS;

        int error = 0;
        const int fd = open(path.c_str(), flags | O_LARGEFILE, permissions);
        if (-1 == fd)
        {
            error = errno;
        }
        else
        {
            // On success the stream owns the descriptor, and fclose will close both.
            m_file = fdopen(fd, modeString);
            if (nullptr == m_file)
            {
                error = errno;
                // A failed fdopen leaves the descriptor open, so it has to be closed here or it
                // would leak. The error was saved first because close may change errno.
                close(fd);
            }
        }
        // Both failures, of open and of fdopen, arrive here with m_file null and the cause in
        // error.
        if (nullptr == m_file)
        {
            if (in_throwOnFailure)
            {
                ThrowProduct(L"CannotOpenFile", { m_fileName, ErrnoText(error) });
            }
            ERROR_LOG(m_log, NAMESPACE, CLASS, "BinaryFile", "Failed to open file \"%s\": %s",
                      m_fileName.GetAsUTF8().c_str(), vireo_strerror(error).c_str());
            if (DirectoryUtil::IsPathRelative(m_fileName))
            {
                LogCWD(m_log);
            }
            return;
        }

        try
        {
            // Checked before the unlink below, so that a wrong kind of file is rejected before its
            // name is touched.
            if (IsDirectory(m_file, m_fileName, m_log))
            {
                ThrowProduct(L"CannotOpenFileIsDir", { m_fileName });
            }
            // Keeps the descriptor from being inherited by a program started with exec, which
            // would otherwise hold the file, and the disk space of an unlinked swap file, for as
            // long as it runs.
            fcntl(fileno(m_file), F_SETFD, FD_CLOEXEC);
            if (m_shouldDeleteOnClose)
            {
                // The data now lives only as long as the stream.
                DoDelete(m_fileName, m_log);
            }
        }
        catch (...)
        {
            // When this exception leaves the constructor, the destructor does not run, so the
            // stream must be closed here. Resetting m_file also makes IsOpen return false in the
            // case where the exception is not passed on.
            fclose(m_file);
            m_file = nullptr;
            if (in_throwOnFailure)
            {
                throw;
            }
            ERROR_LOG(m_log, NAMESPACE, CLASS, "BinaryFile", "Failed to open file \"%s\": %s",
                      m_fileName.GetAsUTF8().c_str(),
                      ErrorException::GetCurrentExceptionMessage().GetAsUTF8().c_str());
            if (DirectoryUtil::IsPathRelative(m_fileName))
            {
                LogCWD(m_log);
            }
        }
    }

    // Opens with all the checks of the constructor but hands out the bare stream, which the caller
    // must fclose. The result is null if opening failed and in_throwOnFailure is false.
    FILE* BinaryFile::Open(const vireo_wstring& in_filename, FileOpenMode in_mode, ILogger* in_log,
                           bool in_throwOnFailure, bool in_ownerOnly)
    {
        BinaryFile file(in_filename, in_mode, in_log, in_throwOnFailure, in_ownerOnly);
        FILE* stream = file.m_file;
        // Detaches the stream from the local object; otherwise its destructor would close the
        // stream just before the caller receives it.
        file.m_file = nullptr;
        return stream;
    }

    BinaryFile::WriteState BinaryFile::IsOpenedForWrite(FileOpenMode in_mode)
    {
        if (OPENMODE_READONLY == in_mode)
        {
            return WRITE_STATE_NO;
        }
        // Relies on the enum order: the writable modes must lie between OPENMODE_WRITE_NEW and
        // OPENMODE_SWAP. A new mode outside that range trips this assertion, and a new read-only
        // mode inside it would be taken for writable.
        VIREO_ASSERT_MSG((OPENMODE_WRITE_NEW <= in_mode) && (in_mode <= OPENMODE_SWAP),
                         "Invalid enum value %lld", static_cast<long long>(in_mode));
        return WRITE_STATE_YES;
    }

    bool BinaryFile::IsOpen()
    {
        return nullptr != m_file;
    }

    const vireo_wstring& BinaryFile::GetName() const
    {
        return m_fileName;
    }

    IFile::ErrorMode BinaryFile::GetErrorMode() const
    {
        return m_errorMode;
    }

    void BinaryFile::SetErrorMode(ErrorMode in_mode)
    {
        // A bad value throws even when the object is set not to throw, and the old mode stays in
        // force.
        if ((ERRORMODE_NO_EXCEPTIONS != in_mode) && (ERRORMODE_EXCEPTIONS != in_mode))
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(__FILE__));
            params.push_back(Decimal(__LINE__));
            VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), params));
        }
        m_errorMode = in_mode;
    }

    // Silences the per-call trace lines of Read and Write, including the end-of-file note. Errors
    // are still logged.
    void BinaryFile::SuppressRoutineLogging()
    {
        m_suppressRoutineLogging = true;
    }

    int BinaryFile::GetFD() const
    {
        // The qualifier is needed: inside the class the plain name finds this member, which takes
        // no arguments, and hides the helper of the same name.
        return Support::GetFD(m_file, m_fileName, m_log);
    }

    // Either throws or returns false, never true, so a bool method can return its result directly
    // while methods returning a position follow it with -1.
    bool BinaryFile::ReportNotOpen(const char* in_function)
    {
        if (ERRORMODE_EXCEPTIONS == m_errorMode)
        {
            ThrowNotOpen(NAMESPACE, CLASS, in_function, m_fileName);
        }
        ERROR_LOG(m_log, NAMESPACE, CLASS, in_function, "File \"%s\" is not open!",
                  m_fileName.GetAsUTF8().c_str());
        return false;
    }

    // Opens the same name again in another mode on the same FILE object. Ownership does not
    // change. After a failed freopen the object is closed, whereas a refusal for a swap file
    // leaves the stream usable.
    bool BinaryFile::ReOpen(FileOpenMode in_mode)
    {
        if (nullptr == m_file)
        {
            return ReportNotOpen("ReOpen");
        }
        // freopen works by name, and the name of a swap file has been unlinked. Reopening could
        // only miss the data or reach some other file that has since taken the name.
        if (m_shouldDeleteOnClose)
        {
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                ThrowProduct(L"BinaryFileReOpenSwapFile", { m_fileName });
            }
            ERROR_LOG(m_log, NAMESPACE, CLASS, "ReOpen", "m_shouldDeleteOnClose on \"%s\"",
                      m_fileName.GetAsUTF8().c_str());
            return false;
        }
        char modeString[4];
        FileUtils::GetModeString(in_mode, modeString);
        FILE* newHandle = freopen(ToNarrow(m_fileName).c_str(), modeString, m_file);
        if (nullptr == newHandle)
        {
            const int error = errno;
            // libc has closed the stream: it is neither used nor closed again.
            m_file = nullptr;
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                ThrowProduct(L"FreopenFailed",
                             { m_fileName, vireo_wstring(modeString), ErrnoText(error) });
            }
            ERROR_LOG(m_log, NAMESPACE, CLASS, "ReOpen", "freopen(\"%s\", \"%s\") failed: %s",
                      m_fileName.GetAsUTF8().c_str(), modeString, vireo_strerror(error).c_str());
            return false;
        }
        // On success freopen returns the stream it was given, so m_file needs no update and other
        // holders of the pointer remain valid.
        VIREO_ASSERT(newHandle == m_file);
        // freopen closes the old descriptor and opens a new one, which does not carry over the
        // close-on-exec flag set in OpenFile.
        fcntl(fileno(m_file), F_SETFD, FD_CLOEXEC);
        m_writeState = IsOpenedForWrite(in_mode);
        return true;
    }

    // Passes buffered data to the system, not necessarily to the disk. It has no result to report
    // failure with, so a closed file or a real error throws regardless of m_errorMode; Extend and
    // TruncateAtCurrent inherit that.
    void BinaryFile::Flush()
    {
        if (nullptr == m_file)
        {
            ThrowNotOpen(NAMESPACE, CLASS, "Flush", m_fileName);
        }
        if (WRITE_STATE_NO == m_writeState)
        {
            ::Vireo::vireo_trace(2, __func__, __FILE__, __LINE__, "No need to flush read-only file...");
            return;
        }
        if (0 == fflush(m_file))
        {
            return;
        }
        const int error = errno;
        clearerr(m_file);
        // For a borrowed stream of unknown mode, EBADF is taken to mean that it is read-only,
        // which is no failure for a flush. Recording this makes later calls return early. With a
        // known writable stream the same error is a real one and throws.
        if ((EBADF == error) && (WRITE_STATE_UNKNOWN == m_writeState))
        {
            WARNING_LOG(m_log, NAMESPACE, CLASS, "Flush",
                        "fflush failed with EBADF on \"%s\", but assume error was simply due to "
                        "stream being read-only.",
                        m_fileName.GetAsUTF8().c_str());
            m_writeState = WRITE_STATE_NO;
            return;
        }
        ERROR_LOG(m_log, NAMESPACE, CLASS, "Flush", "fflush failed on \"%s\": %s",
                  m_fileName.GetAsUTF8().c_str(), vireo_strerror(error).c_str());
        ThrowProduct(L"IOErrorWContext", { m_fileName, vireo_wstring("fflush"), ErrnoText(error) });
    }

    // Can be called repeatedly, and on an object that never opened; the destructor depends on
    // this. A borrowed stream is neither flushed nor closed, so its pending data stays with its
    // owner.
    void BinaryFile::Close()
    {
        if (nullptr == m_file)
        {
            return;
        }
        if (m_ownsHandle)
        {
            DEBUG_LOG(ILogger::GetGlobalLogger(), NAMESPACE, CLASS, "Close", "Closing file \"%s\"",
                      m_fileName.GetAsUTF8().c_str());
            fclose(m_file);
        }
        // Marks the object as closed, so the destructor does not fclose a second time and later
        // calls report that the file is not open.
        m_file = nullptr;
    }

    void BinaryFile::Delete()
    {
        // With the flag set, OpenFile has already unlinked a swap file, and a second unlink could
        // remove an unrelated file created under that name since. Otherwise the name goes first
        // and the data follows once the last open handle is closed.
        if (!m_shouldDeleteOnClose)
        {
            DoDelete(m_fileName, m_log);
        }
        Close();
    }

    // Returns the new absolute position, or -1 on failure when not throwing. At position 100,
    // Seek(30, DIRECTION_BACKWARD) becomes an fseeko of -30 from the current position and returns
    // 70.
    vireo_int64 BinaryFile::Seek(vireo_int64 in_position, SeekDirection in_direction)
    {
        if (nullptr == m_file)
        {
            ReportNotOpen("Seek");
            return -1;
        }
        int whence = SEEK_SET;
        vireo_int64 offset = in_position;
        switch (in_direction)
        {
            case DIRECTION_FORWARD:
                whence = SEEK_CUR;
                break;
            case DIRECTION_BACKWARD:
                whence = SEEK_CUR;
                // INT64_MIN is -9223372036854775808 while the largest value is
                // 9223372036854775807, so negating it would overflow, which is undefined
                // behaviour. It must be caught before the minus sign below.
                if (INT64_MIN == in_position)
                {
                    if (ERRORMODE_EXCEPTIONS == m_errorMode)
                    {
                        ThrowProduct(L"BinaryFileSeekCannotNegateINT64MIN",
                                     { vireo_wstring("Vireo::Support::BinaryFile"), g_int64MinStr });
                    }
                    ERROR_LOG(m_log, NAMESPACE, CLASS, "Seek",
                              "BinaryFile::Seek( %lld, DIRECTION_BACKWARD) (called on file \"%s\") is "
                              "not supported, as the negation of %lld is not a valid vireo_int64",
                              static_cast<long long>(in_position), m_fileName.GetAsUTF8().c_str(),
                              static_cast<long long>(in_position));
                    return -1;
                }
                offset = -in_position;
                break;
            case DIRECTION_FROM_START:
                whence = SEEK_SET;
                break;
            case DIRECTION_FROM_END:
                // The offset is passed on with its sign: -10 lands ten bytes before the end, 0 on
                // the end, and a positive value beyond it.
                whence = SEEK_END;
                break;
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                 static_cast<long long>(in_direction));
        }
        if (!DoFSeekO(m_file, m_fileName, offset, whence, m_log, "Seek", m_errorMode))
        {
            return -1;
        }
        return GetPosition();
    }

    // Counts data still in the stream buffer, so no flush is needed first. It fails on streams
    // that cannot seek, such as pipes, and then returns -1 or throws.
    vireo_int64 BinaryFile::GetPosition()
    {
        if (nullptr == m_file)
        {
            ReportNotOpen("GetPosition");
            return -1;
        }
        const off64_t position = ftello64(m_file);
        if (0 <= position)
        {
            return position;
        }
        const int error = errno;
        clearerr(m_file);
        if (ERRORMODE_EXCEPTIONS == m_errorMode)
        {
            ThrowProduct(L"BinaryFileGetPosError", { m_fileName, ErrnoText(error) });
        }
        ERROR_LOG(m_log, NAMESPACE, CLASS, "GetPosition", "ftello() failed on \"%s\": %s",
                  m_fileName.GetAsUTF8().c_str(), vireo_strerror(error).c_str());
        return -1;
    }

    bool BinaryFile::PositionAtEndOfFile()
    {
        // Compares with -1 and not with 0, because 0 is the valid end position of an empty file.
        return -1 != Seek(0, DIRECTION_FROM_END);
    }

    // Shared checks for Read and Write, written against IFile and with the class name passed in,
    // so that another IFile class can use them and have messages carry its own name. Returns true
    // if the transfer may go ahead; a refusal throws or is logged and returns false, following the
    // error mode of in_file.
    bool BinaryFile::DoRWParamChecks(IFile& in_file, ILogger* in_log, const void* in_buffer,
                                     vireo_int64 in_size, bool in_isRead,
                                     bool in_suppressRoutineLogging, const char* in_namespace,
                                     const char* in_className)
    {
        const char* const function = in_isRead ? "Read" : "Write";
        const bool throws = ERRORMODE_EXCEPTIONS == in_file.GetErrorMode();
        if (!in_suppressRoutineLogging)
        {
            ::Vireo::vireo_trace(3, function, __FILE__, __LINE__, "Caller is %s::%s", in_namespace,
                                 in_className);
            // The format character completes the parameter name in the trace: io_buffer for a
            // read, in_buffer for a write.
            TRACE_LOG(in_log, in_namespace, in_className, function,
                      "i%c_buffer=%p in_size=%lld on \"%s\"", in_isRead ? 'o' : 'n', in_buffer,
                      static_cast<long long>(in_size), in_file.GetName().GetAsUTF8().c_str());
        }
        if (nullptr == in_buffer)
        {
            if (throws)
            {
                ThrowProduct(L"BinaryFileRWNullBuffer",
                             { vireo_wstring(in_namespace), vireo_wstring(in_className),
                               vireo_wstring(function), in_file.GetName() });
            }
            ERROR_LOG(in_log, in_namespace, in_className, function, "!in_buffer on \"%s\"",
                      in_file.GetName().GetAsUTF8().c_str());
            return false;
        }
        // Negative and zero sizes share the log line but part ways after it: a negative size is
        // refused, by exception if enabled, while zero never throws and returns true. Callers pass
        // a size_t cast to a signed type, so a size above the signed range also turns up here as
        // negative.
        if (in_size <= 0)
        {
            if ((in_size < 0) && throws)
            {
                ThrowProduct(L"BinaryFileNegSize",
                             { vireo_wstring(in_namespace), vireo_wstring(in_className),
                               vireo_wstring(function), in_file.GetName(), Decimal(in_size) });
            }
            ERROR_LOG(in_log, in_namespace, in_className, function, "in_size(%lld) <= 0 on \"%s\"",
                      static_cast<long long>(in_size), in_file.GetName().GetAsUTF8().c_str());
            return 0 == in_size;
        }
        // The limit itself is allowed: 4294967295 bytes pass, 4294967296 are refused.
        if (LARGEST_TRANSFER < in_size)
        {
            if (throws)
            {
                ThrowProduct(L"BinaryFileRWSizeTooLarge",
                             { vireo_wstring(in_namespace), vireo_wstring(in_className),
                               vireo_wstring(function), in_file.GetName(), Decimal(in_size),
                               vireo_wstring(LARGEST_TRANSFER_TEXT) });
            }
            ERROR_LOG(in_log, in_namespace, in_className, function,
                      "in_size(%lld) > VIREO_SIZE_MAX on \"%s\"", static_cast<long long>(in_size),
                      in_file.GetName().GetAsUTF8().c_str());
            return false;
        }
        if (!in_file.IsOpen())
        {
            if (throws)
            {
                ThrowNotOpen(in_namespace, in_className, function, in_file.GetName());
            }
            ERROR_LOG(in_log, in_namespace, in_className, function, "File \"%s\" is not open!",
                      in_file.GetName().GetAsUTF8().c_str());
            return false;
        }
        return true;
    }

    bool BinaryFile::DoRWParamChecks(const void* in_buffer, vireo_int64 in_size, bool in_isRead,
                                     const char* in_namespace, const char* in_className)
    {
        return DoRWParamChecks(*this, m_log, in_buffer, in_size, in_isRead,
                               m_suppressRoutineLogging, in_namespace, in_className);
    }

    // Returns the number of bytes read, or -1 if the checks refuse the call. With 10 bytes left, a
    // request for 16 returns 10 and the next one returns 0. When exceptions are off, a read error
    // also returns the partial count, so a short result alone does not prove the end of the file.
    vireo_int64 BinaryFile::Read(Span<unsigned char> in_readBuffer)
    {
        const size_t requested = in_readBuffer.size();
        if (!DoRWParamChecks(in_readBuffer.data(), static_cast<vireo_int64>(requested), true,
                             NAMESPACE, CLASS))
        {
            return -1;
        }
        const size_t count = fread(in_readBuffer.data(), 1, requested, m_file);
        if (count < requested)
        {
            // fread reports an error and the end of the file alike by a short count; only the
            // stream flags tell them apart, so they must be tested before clearerr wipes them.
            if (ferror(m_file))
            {
                const int error = errno;
                clearerr(m_file);
                if (ERRORMODE_EXCEPTIONS == m_errorMode)
                {
                    ThrowProduct(L"BinaryFileRWError",
                                 { vireo_wstring("Read"), Decimal(static_cast<long long>(requested)),
                                   m_fileName, ErrnoText(error) });
                }
                ERROR_LOG(m_log, NAMESPACE, CLASS, "Read", "fread(%zu) returned %zu on \"%s\": %s",
                          requested, count, m_fileName.GetAsUTF8().c_str(),
                          vireo_strerror(error).c_str());
            }
            else
            {
                VIREO_ASSERT(feof(m_file));
                // Data appended later is seen by the next read.
                clearerr(m_file);
                if (!m_suppressRoutineLogging)
                {
                    VIREO_TRACE(4, "EOF on \"%s\"", m_fileName.GetAsUTF8().c_str());
                }
            }
        }
        if (!m_suppressRoutineLogging)
        {
            // Every block of a swap file passes here: the name is converted
            // only while the trace is on.
            VIREO_TRACE(3, "ret=%zu on \"%s\"", count, m_fileName.GetAsUTF8().c_str());
        }
        return static_cast<vireo_int64>(count);
    }

    // Returns the bytes accepted by the stream, or -1 if the checks refuse the call. A count below
    // the request means an error, which is logged when exceptions are off. Since the stream
    // buffers, a full count does not mean the data has left the process; some errors appear only
    // in Flush.
    vireo_int64 BinaryFile::Write(Span<const unsigned char> in_writeBuffer)
    {
        const size_t requested = in_writeBuffer.size();
        if (!DoRWParamChecks(in_writeBuffer.data(), static_cast<vireo_int64>(requested), false,
                             NAMESPACE, CLASS))
        {
            return -1;
        }
        const size_t count = fwrite(in_writeBuffer.data(), 1, requested, m_file);
        if (count < requested)
        {
            VIREO_ASSERT(ferror(m_file));
            const int error = errno;
            clearerr(m_file);
            // As in Flush, EBADF on a stream of unknown mode marks it read-only, so later flushes
            // return early. Unlike there, the call still fails, because the caller's data was not
            // written.
            if ((EBADF == error) && (WRITE_STATE_UNKNOWN == m_writeState))
            {
                WARNING_LOG(m_log, NAMESPACE, CLASS, "Write",
                            "Assume error was simply due to stream being read-only.");
                m_writeState = WRITE_STATE_NO;
            }
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                ThrowProduct(L"BinaryFileRWError",
                             { vireo_wstring("Write"), Decimal(static_cast<long long>(requested)),
                               m_fileName, ErrnoText(error) });
            }
            ERROR_LOG(m_log, NAMESPACE, CLASS, "Write", "fwrite(%zu) returned %zu on \"%s\": %s",
                      requested, count, m_fileName.GetAsUTF8().c_str(),
                      vireo_strerror(error).c_str());
        }
        if (!m_suppressRoutineLogging)
        {
            // Every block of a swap file passes here: the name is converted
            // only while the trace is on.
            VIREO_TRACE(3, "ret=%zu on \"%s\"", count, m_fileName.GetAsUTF8().c_str());
        }
        return static_cast<vireo_int64>(count);
    }

    // Sets the file to exactly in_size bytes, cutting it or filling the new part with zeros. The
    // error mode is a parameter because TruncateAtCurrent wants a plain false in order to throw
    // its own exception. ftruncate works on the descriptor and knows nothing of the stream buffer,
    // so callers flush beforehand; the stream position is not moved.
    bool BinaryFile::DoTruncate(vireo_int64 in_size, const char* in_callingMethod,
                                ErrorMode in_errorMode)
    {
        if (0 == ftruncate64(GetFD(), static_cast<off64_t>(in_size)))
        {
            return true;
        }
        const int error = errno;
        if (ERRORMODE_EXCEPTIONS == in_errorMode)
        {
            ThrowProduct(L"BinaryFileFTruncateError",
                         { m_fileName, Decimal(in_size), vireo_wstring(in_callingMethod),
                           ErrnoText(error) });
        }
        ERROR_LOG(m_log, NAMESPACE, CLASS, in_callingMethod,
                  "ftruncate(%lld) (called by %s) failed on \"%s\": %s",
                  static_cast<long long>(in_size), in_callingMethod,
                  m_fileName.GetAsUTF8().c_str(), vireo_strerror(error).c_str());
        return false;
    }

    void BinaryFile::TruncateAtCurrent()
    {
        VIREO_ASSERT(IsOpen());
        // Must come before the cut: bytes still buffered would otherwise be written afterwards and
        // could make the file grow again.
        Flush();
        ExceptionEnabler throwing(*this);
        const vireo_int64 position = GetPosition();
        // Here the position is the new size: at position 40 of a 100-byte file, bytes 0 to 39
        // remain.
        if (!DoTruncate(position, "TruncateAtCurrent", ERRORMODE_NO_EXCEPTIONS))
        {
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                       vireo_wstring(L"CannotClearFile")));
        }
    }

    void BinaryFile::Clear()
    {
        ExceptionEnabler throwing(*this);
        // Moving to the start first makes the current position 0, so the truncation below removes
        // everything and leaves the stream at the start.
        Seek(0, DIRECTION_FROM_START);
        TruncateAtCurrent();
    }

    // in_size is the wanted total size, not the amount to add. For a 100-byte file, Extend(150)
    // appends 50 zero bytes and returns 150, Extend(100) changes nothing and returns 100, and
    // Extend(80) is refused. Success leaves the position at 0, so callers that want to append must
    // seek to the end again.
    vireo_int64 BinaryFile::Extend(vireo_int64 in_size)
    {
        if (in_size < 0)
        {
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                ThrowProduct(L"BinaryFileNegSize",
                             { vireo_wstring(NAMESPACE), vireo_wstring(CLASS),
                               vireo_wstring("Extend"), m_fileName, Decimal(in_size) });
            }
            ERROR_LOG(m_log, NAMESPACE, CLASS, "Extend", "in_size = %lld < 0 on \"%s\"",
                      static_cast<long long>(in_size), m_fileName.GetAsUTF8().c_str());
            return -1;
        }
        if (nullptr == m_file)
        {
            ReportNotOpen("Extend");
            return -1;
        }
        Flush();
        // Measures the current size by moving to the end and asking for the position. A refusal
        // for a too small size therefore leaves the stream at the end and not where the caller had
        // it.
        if (!DoFSeekO(m_file, m_fileName, 0, SEEK_END, m_log, "Extend", m_errorMode))
        {
            return -1;
        }
        const vireo_int64 currentSize = GetPosition();
        if (currentSize < 0)
        {
            return -1;
        }
        if (in_size < currentSize)
        {
            if (ERRORMODE_EXCEPTIONS == m_errorMode)
            {
                ThrowProduct(L"BinaryFileExtendTooSmall",
                             { vireo_wstring("Vireo::Support::BinaryFile"), Decimal(in_size),
                               m_fileName, Decimal(currentSize) });
            }
            ERROR_LOG(m_log, NAMESPACE, CLASS, "Extend",
                      "in_size(%lld) < size(%lld) for file \"%s\"",
                      static_cast<long long>(in_size), static_cast<long long>(currentSize),
                      m_fileName.GetAsUTF8().c_str());
            return -1;
        }
        // Rewinds before the size is changed, so both successful exits below leave the stream at
        // the start.
        if (!DoFSeekO(m_file, m_fileName, 0, SEEK_SET, m_log, "Extend", m_errorMode))
        {
            return -1;
        }
        if (in_size == currentSize)
        {
            return in_size;
        }
        if (!DoTruncate(in_size, "Extend", m_errorMode))
        {
            return -1;
        }
        return in_size;
    }

    // Asks the system through the descriptor, so the stream position is untouched, but bytes still
    // waiting in the stream buffer are not counted until a flush. The unsigned result has no room
    // for an error value, so failure throws in both error modes.
    vireo_uint64 BinaryFile::GetSize()
    {
        struct stat64 status;
        if (0 != fstat64(GetFD(), &status))
        {
            const int error = errno;
            ThrowProduct(L"BinaryFileGetSizeError", { m_fileName, ErrnoText(error) });
        }
        // The full size: a 32-bit count would wrap at 4 GiB.
        return static_cast<vireo_uint64>(status.st_size);
    }
} // namespace Support
} // namespace Vireo
