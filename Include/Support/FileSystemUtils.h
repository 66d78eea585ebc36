#ifndef VIREO_SUPPORT_FILESYSTEMUTILS_H
#define VIREO_SUPPORT_FILESYSTEMUTILS_H

#include <vector>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // Paths and directories with '/' as the only separator. Narrow paths are
    // made in the application character encoding. Reentrant; nothing here
    // logs.
    class FileSystemUtils
    {
    public:
        static const vireo_wstring& GetFileSeparator();

        static bool IsFileSeparator(wchar_t in_char);

        // The directory keeps its trailing separator; without a separator the
        // directory is the null string.
        static void SplitPath(const vireo_wstring& in_path, vireo_wstring& out_directory,
                              vireo_wstring& out_fileName);

        // The extension starts at the last '.', unless that dot is the first
        // or second character; then there is none (null). A separator in the
        // name throws std::runtime_error.
        static void SplitFilenameExt(const vireo_wstring& in_basename, vireo_wstring& out_name,
                                     vireo_wstring& out_extension);

        // False when the file did not exist; other failures throw
        // "RemoveFileError".
        static bool RemoveFile(const vireo_wstring& in_fileName);

        // Replaces an existing destination; failures throw "RenameFileError".
        static void RenameFile(const vireo_wstring& in_source, const vireo_wstring& in_dest);

        // Creates the last component with 0755 (less the umask); false when
        // it already existed. Failures throw "CannotOpenFile" with the error
        // number.
        static bool CreateDirectory(const vireo_wstring& in_path);

        // Creates the file's immediate parent directory when it is missing.
        static void CreateFileDirectory(const vireo_wstring& in_path);

        static vireo_wstring GetCurrentWorkingDirectory();

        // Appends the names of in_root's subdirectories (links to directories
        // included); false when in_root is no directory. Failures throw
        // "GetSubdirectoriesErr".
        static bool GetSubdirectories(const vireo_wstring& in_root,
                                      std::vector<vireo_wstring>& io_result);
    };
}
}

#endif
