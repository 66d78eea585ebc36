#include "DriverSupport/DSDirectoryUtils.h"

#include "Support/DirectoryUtil.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    // The platform services already ask the loader (dladdr on a function of
    // this library) and cache the answer under their own lock.

    const vireo_wstring& DSDirectoryUtils::GetDirectoryPath()
    {
        return DirectoryUtil::GetDirectoryPath();
    }

    const vireo_wstring& DSDirectoryUtils::GetDirectoryPath(const unsigned int&)
    {
        return DirectoryUtil::GetDirectoryPath();
    }

    const vireo_wstring& DSDirectoryUtils::GetDriverLibFileName()
    {
        return DirectoryUtil::GetDriverLibFileName();
    }

    const vireo_wstring& DSDirectoryUtils::GetBinaryPath()
    {
        return DirectoryUtil::GetBinaryPath();
    }

    const vireo_wstring& DSDirectoryUtils::GetBinaryPath(const unsigned int&)
    {
        return DirectoryUtil::GetBinaryPath();
    }

    bool DSDirectoryUtils::IsValidPath(const std::string& in_path)
    {
        return !DirectoryUtil::IsPathRelative(in_path) &&
               (std::string::npos == in_path.find("../"));
    }
}
}
