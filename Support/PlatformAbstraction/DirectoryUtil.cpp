#include "Support/DirectoryUtil.h"

#include <dlfcn.h>

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/Vireo.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        struct DriverLibLocation
        {
            CriticalSection m_lock;
            vireo_wstring m_binaryPath;
            vireo_wstring m_directoryPath;
            vireo_wstring m_fileName;
        };

        DriverLibLocation& GetDriverLibLocation()
        {
            static DriverLibLocation s_location;
            return s_location;
        }

        // The value under the lock, computed while it is still null.
        const vireo_wstring& GetComputed(vireo_wstring DriverLibLocation::*in_member)
        {
            DriverLibLocation& location = GetDriverLibLocation();
            CriticalSectionLock lock(location.m_lock);
            if ((location.*in_member).IsNull())
            {
                DirectoryUtil::ReadDriverLibDirPathAndLibFileName();
            }
            return location.*in_member;
        }
    }

    const vireo_wstring& DirectoryUtil::GetBinaryPath()
    {
        return GetComputed(&DriverLibLocation::m_binaryPath);
    }

    const vireo_wstring& DirectoryUtil::GetDirectoryPath()
    {
        return GetComputed(&DriverLibLocation::m_directoryPath);
    }

    const vireo_wstring& DirectoryUtil::GetDriverLibFileName()
    {
        return GetComputed(&DriverLibLocation::m_fileName);
    }

    void DirectoryUtil::ReadDriverLibDirPathAndLibFileName()
    {
        Dl_info info;
        if ((0 != dladdr(reinterpret_cast<void*>(&DirectoryUtil::ReadDriverLibDirPathAndLibFileName),
                         &info)) &&
            (nullptr != info.dli_fname))
        {
            ExtractDriverLibDirPathAndLibFileName(vireo_wstring(info.dli_fname));
        }
    }

    void DirectoryUtil::ExtractDriverLibDirPathAndLibFileName(const vireo_wstring& in_path)
    {
        VIREO_TRACE(1, "%s", in_path.GetAsUTF8().c_str());
        const vireo_int32 slash = in_path.FindLast(vireo_wstring(L"/"));
        if (slash < 0)
        {
            return;
        }
        DriverLibLocation& location = GetDriverLibLocation();
        CriticalSectionLock lock(location.m_lock);
        location.m_binaryPath = in_path;
        location.m_directoryPath = in_path.Substr(0, slash + 1);
        location.m_fileName = in_path.Substr(slash + 1);
    }

    bool DirectoryUtil::IsPathRelative(const vireo_wstring& in_path)
    {
        return !in_path.IsEmpty() && (u'/' != in_path.CodeUnitAt(0));
    }

    bool DirectoryUtil::IsPathRelative(const std::string& in_path)
    {
        return !in_path.empty() && ('/' != in_path[0]);
    }

    void CallStack::Generate(std::vector<std::string>& out_callstack)
    {
        VIREO_ASSERT(out_callstack.empty());
    }
} // namespace Support
} // namespace Vireo
