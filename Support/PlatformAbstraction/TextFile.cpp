/*
 * Reads and writes text on top of m_file, which does the underlying file work, and can hold a lock
 * on the whole file against other processes. The write calls end in WriteString or in a printf on
 * the stream, and ReadLine reads from that same stream. The open mode given at construction sets
 * m_isWriting, which decides between an exclusive and a shared lock and whether unlocking flushes
 * first. Close, which the destructor also runs, releases the lock before it closes the file.
 */
#include "Support/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/ProductException.h"
#include "tools.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const TEXTFILE_LOG_NAMESPACE = "Vireo::Support";
        const char* const TEXTFILE_LOG_CLASS = "TextFile";

        // Modes that open the file for writing: their lock is exclusive.
        bool IsWritingMode(FileOpenMode in_mode)
        {
            // This is a range test on the order of the enumerators, so a mode placed between these
            // two bounds counts as writing without a change here.
            return (OPENMODE_WRITE_NEW <= in_mode) && (in_mode <= OPENMODE_READAPPEND);
        }

        [[noreturn]] void ThrowTextFileError(const wchar_t* in_key,
                                             std::vector<vireo_wstring> in_params)
        {
            VIREO_THROW(ProductException(
                LocalizableDiagnostic(SUPPORT_ERROR, in_key, std::move(in_params))));
        }

        // The text fit to sit inside a quoted printf argument of a log line.
        std::string EscapeForPrintF(const std::string& in_text)
        {
            // Escaping keeps a log record on one line and its quotes paired: a name holding a line
            // break shows the two characters \n instead, and a quote gets a backslash before it.
            std::string escaped;
            escaped.reserve(in_text.size());
            for (const char c : in_text)
            {
                switch (c)
                {
                    case '\\': escaped += "\\\\"; break;
                    case '"': escaped += "\\\""; break;
                    case '\n': escaped += "\\n"; break;
                    case '\r': escaped += "\\r"; break;
                    default: escaped += c; break;
                }
            }
            return escaped;
        }

        // One record-lock request over the whole file; errno on failure.
        int RequestWholeFileLock(int in_fd, short in_type)
        {
            // Start 0 with length 0 covers the file to its end, however far it grows later.
            // F_SETLKW waits while another process holds a conflicting lock. Such locks belong to
            // the process, so they do not keep two threads or two TextFile objects of one process
            // apart.
            struct flock request;
            std::memset(&request, 0, sizeof(request));
            request.l_type = in_type;
            request.l_whence = SEEK_SET;
            request.l_start = 0;
            request.l_len = 0;
            request.l_pid = getpid();
            return (0 == fcntl(in_fd, F_SETLKW, &request)) ? 0 : errno;
        }
    }

    TextFile::TextFile(const vireo_wstring& in_filename, FileOpenMode in_mode, ILogger* in_log,
                       bool in_throwOnFailure, bool in_ownerOnly) :
        m_file(in_filename, in_mode, in_log, in_throwOnFailure, in_ownerOnly),
        m_isLocked(false),
        m_isWriting(IsWritingMode(in_mode))
    {
    }

    TextFile::TextFile(const vireo_wstring& in_filename, FILE* in_handle, ILogger* in_log) :
        m_file(in_filename, in_handle, in_log),
        m_isLocked(false),
        m_isWriting(false)
    {
    }

    TextFile::~TextFile()
    {
        Close();
    }

    void TextFile::WriteString(const char* in_text, size_t in_length)
    {
        ExceptionEnabler throwing(*this);
        const vireo_int64 written = Write(
            Span<const unsigned char>(reinterpret_cast<const unsigned char*>(in_text), in_length));
        // A count other than the one asked for is an error, a negative result included, so a
        // normal return means that the whole text was accepted. With 10 bytes asked and 7 written,
        // the exception carries both numbers.
        if (written != static_cast<vireo_int64>(in_length))
        {
            ThrowTextFileError(L"TextFileShortWrite",
                               {vireo_wstring(L"WriteString"), GetName(),
                                vireo_wstring::CreateFromUTF8(std::to_string(in_length)),
                                vireo_wstring::CreateFromUTF8(std::to_string(written))});
        }
    }

    void TextFile::WriteString(const std::string& in_text)
    {
        WriteString(in_text.data(), in_text.size());
    }

    void TextFile::WriteString(const char* in_text)
    {
        VIREO_ASSERT(nullptr != in_text);
        // The length comes from the terminating zero, so this form cannot write text with a zero
        // byte inside; the forms with a length or a std::string can.
        WriteString(in_text, std::strlen(in_text));
    }

    void TextFile::WriteString(const vireo_wstring& in_text)
    {
        // The bytes that reach the file depend on the application's character encoding, so the
        // same wide text can give different files under different settings.
        WriteString(in_text.GetAsAnsiString(vireo_wstring::GetAppCharEncoding()));
    }

    void TextFile::WriteLine()
    {
        WriteString("\n", 1);
    }

    void TextFile::WriteLine(const char* in_text, size_t in_length)
    {
        // The text and its newline are two separate writes. If the first throws, no newline
        // follows, and nothing here keeps another thread's output from landing between them.
        WriteString(in_text, in_length);
        WriteLine();
    }

    void TextFile::WriteLine(const std::string& in_text)
    {
        WriteString(in_text);
        WriteLine();
    }

    void TextFile::WriteLine(const char* in_text)
    {
        WriteString(in_text);
        WriteLine();
    }

    void TextFile::WriteLine(const vireo_wstring& in_text)
    {
        WriteString(in_text);
        WriteLine();
    }

    int TextFile::WriteFormattedString(const char* in_format, va_list in_args)
    {
        VIREO_ASSERT(in_format);
        FILE* stream = m_file.GetStream();
        // These starting values describe a file without a stream: the print is skipped and the
        // error path below reports EBADF.
        int result = -1;
        int error = EBADF;
        if (nullptr != stream)
        {
            va_list args;
            // Printing consumes the argument list it is given, so it works on a copy and the
            // caller's list stays usable.
            va_copy(args, in_args);
            result = vireo_vfprintf(stream, in_format, args);
            va_end(args);
            // Saved at once, because the calls below can change errno. The value matters only when
            // the result is negative.
            error = errno;
        }
        if (0 <= result)
        {
            return result;
        }
        if (nullptr != stream)
        {
            // The stream's error mark would outlast this failure, and ReadLine, which tests
            // ferror, could then report it as its own.
            clearerr(stream);
        }
        const std::string reason = EscapeForPrintF(vireo_strerror(error));
        const std::string name = EscapeForPrintF(GetName().GetAsUTF8());
        // The caller's format is handed over as an argument for %s, so the log shows its
        // directives as they are and does not expand them.
        ERROR_LOG(m_file.GetLogger(), TEXTFILE_LOG_NAMESPACE, TEXTFILE_LOG_CLASS,
                  "WriteFormattedString", "vfprintf(\"%s\", \"%s\", in_varArgs) failed: %s",
                  name.c_str(), in_format, reason.c_str());
        ThrowTextFileError(L"VFPrintFError", {vireo_wstring::CreateFromUTF8(name),
                                              vireo_wstring::CreateFromUTF8(reason)});
    }

    int TextFile::WriteFormattedString(const std::string& in_format, va_list in_args)
    {
        return WriteFormattedString(in_format.c_str(), in_args);
    }

    void TextFile::LockFile()
    {
        const std::string name = GetName().GetAsUTF8();
        // The system would grant this process the same lock again, and a single unlock would then
        // drop it. Locks are therefore not nested: a second call without an unlock between them
        // throws.
        if (m_isLocked)
        {
            ERROR_LOG(m_file.GetLogger(), TEXTFILE_LOG_NAMESPACE, TEXTFILE_LOG_CLASS, "LockFile",
                      "\"%s\" already locked!", name.c_str());
            ThrowTextFileError(L"IOErrorWContext",
                               {GetName(), vireo_wstring(L"Vireo::Support::TextFile::LockFile"),
                                vireo_wstring(L"Already locked!")});
        }
        // Readers share the file with one another, while a writer excludes both readers and other
        // writers. The call blocks until the lock is granted.
        const int error = RequestWholeFileLock(m_file.GetFD(), m_isWriting ? F_WRLCK : F_RDLCK);
        if (0 != error)
        {
            const std::string text = vireo_strerror(error);
            ERROR_LOG(m_file.GetLogger(), TEXTFILE_LOG_NAMESPACE, TEXTFILE_LOG_CLASS, "LockFile",
                      "fcntl(%s) on \"%s\" failed: %s", "F_UNLCK", name.c_str(), text.c_str());
            ThrowTextFileError(L"IOErrorWContext", {GetName(), vireo_wstring(L"fcntl"),
                                                    vireo_wstring::CreateFromUTF8(text)});
        }
        // Set only once the lock is held, so after a failed request Close does not try to release
        // anything.
        m_isLocked = true;
    }

    void TextFile::UnlockFile()
    {
        // This is the strict partner of LockFile, where a missing lock is an error. Close uses
        // EnsureFileUnlocked, which accepts it.
        if (!m_isLocked)
        {
            ERROR_LOG(m_file.GetLogger(), TEXTFILE_LOG_NAMESPACE, TEXTFILE_LOG_CLASS, "UnlockFile",
                      "\"%s\" not locked!", GetName().GetAsUTF8().c_str());
            ThrowTextFileError(L"IOErrorWContext",
                               {GetName(), vireo_wstring(L"Vireo::Support::TextFile::DoUnlockFile"),
                                vireo_wstring(L"Not locked!")});
        }
        DoUnlockFile();
    }

    void TextFile::EnsureFileUnlocked()
    {
        if (!m_isLocked)
        {
            return;
        }
        // Close also runs in the destructor, which must not let an exception out. Anything thrown
        // while unlocking, for example by the flush, therefore ends the process with its reason;
        // the handlers differ in where they find the text.
        try
        {
            DoUnlockFile();
        }
        catch (const ErrorException& e)
        {
            vireo_abort(__func__, __FILE__, __LINE__, "Failed to unlock file \"%s\": %s",
                        GetName().GetAsUTF8().c_str(), e.ToString().GetAsUTF8().c_str());
        }
        catch (const std::exception& e)
        {
            vireo_abort(__func__, __FILE__, __LINE__, "Failed to unlock file \"%s\": %s",
                        GetName().GetAsUTF8().c_str(), e.what());
        }
        catch (...)
        {
            vireo_abort(__func__, __FILE__, __LINE__, "Failed to unlock file \"%s\": %s",
                        GetName().GetAsUTF8().c_str(), "unknown exception");
        }
    }

    void TextFile::DoUnlockFile()
    {
        if (m_isWriting)
        {
            // Buffered text must reach the file before another process may read it.
            Flush();
        }
        // Needs the descriptor to be open still, which is why Close unlocks before it closes.
        const int error = RequestWholeFileLock(m_file.GetFD(), F_UNLCK);
        if (0 != error)
        {
            vireo_abort(__func__, __FILE__, __LINE__, "fcntl(%s) on \"%s\" failed: %s", "F_UNLCK",
                        GetName().GetAsUTF8().c_str(), vireo_strerror(error).c_str());
        }
        // Cleared last: if the flush throws, the flag stays set and still matches the lock that is
        // held.
        m_isLocked = false;
    }

    // Returns one line of any length without its newline, and false once nothing is left. An empty
    // line gives true with empty text, and a last line without a newline still counts. The text
    // "a", newline, newline, "b" gives "a", "", "b" and then false.
    bool TextFile::ReadLine(std::string& out_line)
    {
        static const int CHUNK_SIZE = 4096;
        out_line.clear();
        FILE* stream = m_file.GetStream();
        char chunk[CHUNK_SIZE];
        for (;;)
        {
            chunk[0] = '\0';
            if (nullptr == fgets(chunk, CHUNK_SIZE, stream))
            {
                if (ferror(stream))
                {
                    // Kept before clearerr, the name conversion and the logging get a chance to
                    // change errno.
                    const int error = errno;
                    clearerr(stream);
                    const std::string name = GetName().GetAsUTF8();
                    const std::string text = vireo_strerror(error);
                    ERROR_LOG(m_file.GetLogger(), TEXTFILE_LOG_NAMESPACE, TEXTFILE_LOG_CLASS, "ReadLine",
                              "fgets() failed on \"%s\": %s", name.c_str(), text.c_str());
                    std::vector<vireo_wstring> params;
                    params.push_back(GetName());
                    params.push_back(vireo_wstring(L"fgets"));
                    params.push_back(vireo_wstring::CreateFromUTF8(text));
                    VIREO_THROW(ProductException(
                        LocalizableDiagnostic(SUPPORT_ERROR, L"IOErrorWContext", params)));
                }
                return !out_line.empty();
            }
            out_line.append(chunk);
            // The end of the file stopped this read, not a newline, so there is none to strip.
            if (feof(stream))
            {
                return !out_line.empty();
            }
            // A chunk without a newline at its end means that the buffer was full and the line
            // goes on. A line of 5000 characters arrives as 4095 and then as 905 with the newline.
            if (!out_line.empty() && ('\n' == out_line.back()))
            {
                out_line.pop_back();
                return true;
            }
        }
    }

    vireo_uint64 TextFile::GetSize()
    {
        return m_file.GetSize();
    }

    void TextFile::TruncateAtCurrent()
    {
        m_file.TruncateAtCurrent();
    }

    void TextFile::SuppressRoutineLogging()
    {
        m_file.SuppressRoutineLogging();
    }

    bool TextFile::IsOpen()
    {
        return m_file.IsOpen();
    }

    void TextFile::Flush()
    {
        m_file.Flush();
    }

    IFile::ErrorMode TextFile::GetErrorMode() const
    {
        return m_file.GetErrorMode();
    }

    const vireo_wstring& TextFile::GetName() const
    {
        return m_file.GetName();
    }

    vireo_int64 TextFile::GetPosition()
    {
        return m_file.GetPosition();
    }

    vireo_int64 TextFile::Read(Span<unsigned char> in_readBuffer)
    {
        return m_file.Read(in_readBuffer);
    }

    bool TextFile::ReOpen(FileOpenMode in_mode)
    {
        return m_file.ReOpen(in_mode);
    }

    vireo_int64 TextFile::Seek(vireo_int64 in_position, SeekDirection in_direction)
    {
        return m_file.Seek(in_position, in_direction);
    }

    void TextFile::SetErrorMode(ErrorMode in_mode)
    {
        m_file.SetErrorMode(in_mode);
    }

    vireo_int64 TextFile::Write(Span<const unsigned char> in_writeBuffer)
    {
        return m_file.Write(in_writeBuffer);
    }

    vireo_int64 TextFile::Extend(vireo_int64 /* in_size */)
    {
        // Padding would put characters into the text that nobody wrote.
        ERROR_LOG(m_file.GetLogger(), TEXTFILE_LOG_NAMESPACE, TEXTFILE_LOG_CLASS, "Extend",
                  "Cannot simply extend text file \"%s\" as it expects padding characters.",
                  GetName().GetAsUTF8().c_str());
        // The refusal is a logged error and this result, not an exception, whatever error mode is
        // set.
        return -1;
    }

    void TextFile::Clear()
    {
        m_file.Clear();
    }

    void TextFile::Close()
    {
        if (m_file.IsOpen())
        {
            // Unlocking comes first because it needs the open stream for the flush and the open
            // descriptor for fcntl. After an explicit Close, the destructor's call finds the file
            // closed and skips both steps.
            EnsureFileUnlocked();
            m_file.Close();
        }
        // Also checked when the file was closed already: a flag still set then would claim a lock
        // that this object can no longer release.
        VIREO_ABORT_ASSERT(!m_isLocked);
    }
} // namespace Support
} // namespace Vireo
