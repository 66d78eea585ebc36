/*
 * Wraps POSIX calls for paths, files and directories behind wide-string functions. Paths are
 * converted to narrow strings just before each system call, and a failure becomes an exception
 * whose parameters name the path and the error. Outcomes a caller can expect, such as a file
 * already gone or a directory already there, come back as false instead. The two split functions
 * work on the text alone and never touch the disk.
 */
#include "Support/FileSystemUtils.h"

#include <cerrno>
#include <dirent.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Support/ProductException.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const vireo_wstring FILE_SEPARATOR(L"/");
        // The process umask may still take bits away from this when a directory is created.
        const mode_t DIRECTORY_PERMISSIONS = 0755;
        const size_t FIRST_CWD_BUFFER_SIZE = 1024;

        // Directory entries and file status use the 64 forms: with a 32-bit
        // off_t, large inode numbers would otherwise fail with EOVERFLOW.

        std::string ToNarrow(const vireo_wstring& in_path)
        {
            // The system calls take bytes, so the name on disk depends on the application's
            // character encoding.
            return in_path.GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
        }

        vireo_wstring ErrnoText(int in_errno)
        {
            return vireo_wstring(vireo_strerror(in_errno));
        }

        // Appends the error text after the caller's parameters, so it is always the last one of
        // the message. The error number is passed in rather than read from errno here, because
        // building the parameters may already have changed errno.
        [[noreturn]] void ThrowWithErrno(const wchar_t* in_key,
                                         std::vector<vireo_wstring> in_params, int in_errno)
        {
            in_params.push_back(ErrnoText(in_errno));
            VIREO_THROW(ProductException(vireo_wstring(in_key), in_params));
        }

        // Decides from the entry type where possible and asks the file system only when that is
        // not enough.
        bool IsSubdirectory(const std::string& in_root, const dirent64& in_entry)
        {
            if (DT_DIR == in_entry.d_type)
            {
                return true;
            }
            // Some file systems report no type, and a link does not say what it points to; both
            // need the stat64 below, which follows links, so a link to a directory counts as one.
            if ((DT_UNKNOWN != in_entry.d_type) && (DT_LNK != in_entry.d_type))
            {
                return false;
            }
            const std::string fullPath = in_root + "/" + in_entry.d_name;
            struct stat64 status;
            if (0 != stat64(fullPath.c_str(), &status))
            {
                // Saved at once, since creating the string parameter may overwrite errno.
                const int error = errno;
                ThrowWithErrno(L"GetSubdirectoriesErr", { vireo_wstring(fullPath) }, error);
            }
            return S_ISDIR(status.st_mode);
        }
    } // namespace

    const vireo_wstring& FileSystemUtils::GetFileSeparator()
    {
        return FILE_SEPARATOR;
    }

    bool FileSystemUtils::IsFileSeparator(wchar_t in_char)
    {
        return L'/' == in_char;
    }

    // Splits after the last separator, which stays with the directory: "/a/b.txt" gives "/a/" and
    // "b.txt", "/a/" gives "/a/" and an empty name. Without a separator, or for an empty path, the
    // whole input is the file name.
    void FileSystemUtils::SplitPath(const vireo_wstring& in_path, vireo_wstring& out_directory,
                                    vireo_wstring& out_fileName)
    {
        for (vireo_int32 i = in_path.GetLength() - 1; 0 <= i; --i)
        {
            if (IsFileSeparator(in_path.CodeUnitAt(i)))
            {
                // Held in a local until the file name is taken, so that in_path may be the same
                // object as either output.
                vireo_wstring directory = in_path.Substr(0, i + 1);
                out_fileName = in_path.Substr(i + 1);
                out_directory = std::move(directory);
                return;
            }
        }
        out_fileName = in_path;
        out_directory.Clear();
    }

    void FileSystemUtils::SplitFilenameExt(const vireo_wstring& in_basename,
                                           vireo_wstring& out_name, vireo_wstring& out_extension)
    {
        if (0 <= in_basename.Find(FILE_SEPARATOR))
        {
            ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__,
                                 "'%s' contained a directory separator!",
                                 in_basename.GetAsUTF8().c_str());
            VIREO_THROW(std::runtime_error("Vireo::Support::FileSystemUtils::SplitFilenameExt(): "
                                           "in_basename contained a directory separator!"));
        }
        const vireo_int32 dot = in_basename.FindLast(vireo_wstring(L"."), 0);
        if (dot <= 1)
        {
            out_name = in_basename;
            out_extension.Clear();
            return;
        }
        // The extension keeps its dot and starts at the last one: "archive.tar.gz" becomes
        // "archive.tar" and ".gz". The local allows in_basename to be one of the outputs.
        vireo_wstring name = in_basename.Substr(0, dot);
        out_extension = in_basename.Substr(dot);
        out_name = std::move(name);
    }

    bool FileSystemUtils::RemoveFile(const vireo_wstring& in_fileName)
    {
        if (0 == unlink(ToNarrow(in_fileName).c_str()))
        {
            return true;
        }
        const int error = errno;
        // A missing file is the one failure that is reported by false; others throw.
        // ThrowWithErrno does not return, so the function needs no return after it.
        if (ENOENT == error)
        {
            return false;
        }
        ThrowWithErrno(L"RemoveFileError", { in_fileName }, error);
    }

    void FileSystemUtils::RenameFile(const vireo_wstring& in_source, const vireo_wstring& in_dest)
    {
        // An existing destination file is replaced without notice, and a move to another file
        // system fails, as rename does not copy.
        if (0 != rename(ToNarrow(in_source).c_str(), ToNarrow(in_dest).c_str()))
        {
            const int error = errno;
            ThrowWithErrno(L"RenameFileError", { in_source, in_dest }, error);
        }
    }

    bool FileSystemUtils::CreateDirectory(const vireo_wstring& in_path)
    {
        if (0 == mkdir(ToNarrow(in_path).c_str(), DIRECTORY_PERMISSIONS))
        {
            return true;
        }
        const int error = errno;
        // mkdir also reports this when a plain file has the name, so false means the name is
        // taken, not that a directory is there.
        if (EEXIST == error)
        {
            return false;
        }
        // The error number, not its text, is the second parameter.
        std::vector<vireo_wstring> params;
        params.push_back(in_path);
        params.push_back(vireo_wstring(std::to_string(error)));
        VIREO_THROW(ProductException(vireo_wstring(L"CannotOpenFile"), params));
    }

    // Creates just the innermost directory: for "/a/b/c.txt" that is "/a/b/", and "/a" must exist
    // already or CreateDirectory throws.
    void FileSystemUtils::CreateFileDirectory(const vireo_wstring& in_path)
    {
        vireo_wstring directory;
        vireo_wstring fileName;
        SplitPath(in_path, directory, fileName);
        if (!directory.IsEmpty())
        {
            // The result is ignored because a directory that already exists serves as well as a
            // new one.
            CreateDirectory(directory);
        }
    }

    vireo_wstring FileSystemUtils::GetCurrentWorkingDirectory()
    {
        std::vector<char> buffer(FIRST_CWD_BUFFER_SIZE, '\0');
        for (;;)
        {
            if (nullptr != getcwd(buffer.data(), buffer.size()))
            {
                vireo_wstring result;
                result = buffer.data();
                return result;
            }
            const int error = errno;
            // ERANGE means the buffer is too short, so the loop retries with 2048, 4096 and so on;
            // another error would not go away with more room.
            if (ERANGE != error)
            {
                VIREO_THROW(std::runtime_error(
                    "FileSystemUtils::GetCurrentWorkingDirectory(): getcwd failed: " +
                    vireo_strerror(error)));
            }
            buffer.resize(buffer.size() * 2, '\0');
        }
    }

    // Adds the bare names of the direct subdirectories to io_result, without clearing it and
    // without descending. Names found before an exception stay in it.
    bool FileSystemUtils::GetSubdirectories(const vireo_wstring& in_root,
                                            std::vector<vireo_wstring>& io_result)
    {
        const std::string root = ToNarrow(in_root);
        DIR* directory = opendir(root.c_str());
        if (nullptr == directory)
        {
            const int error = errno;
            if ((ENOENT == error) || (ENOTDIR == error))
            {
                ::Vireo::vireo_trace(2, __func__, __FILE__, __LINE__, "\"%s\" is not a directory",
                                     in_root.GetAsUTF8().c_str());
                return false;
            }
            ThrowWithErrno(L"GetSubdirectoriesErr", { in_root }, error);
        }
        try
        {
            for (;;)
            {
                // readdir64 returns null both at the end and on failure and leaves errno alone at
                // the end, so only a cleared errno tells the two apart. It is cleared each round
                // because the loop body may set it.
                errno = 0;
                const dirent64* entry = readdir64(directory);
                if (nullptr == entry)
                {
                    const int error = errno;
                    if (0 != error)
                    {
                        ThrowWithErrno(L"GetSubdirectoriesErr", { in_root }, error);
                    }
                    break;
                }
                const std::string name(entry->d_name);
                // Both are directories too, and a caller that walks the tree with these names
                // would never finish.
                if ((name == ".") || (name == ".."))
                {
                    continue;
                }
                if (IsSubdirectory(root, *entry))
                {
                    io_result.push_back(vireo_wstring(name));
                }
            }
        }
        catch (...)
        {
            // The handle is a raw pointer that nothing else closes, so each way out after opendir
            // has to do it.
            closedir(directory);
            throw;
        }
        closedir(directory);
        return true;
    }
} // namespace Support
} // namespace Vireo
