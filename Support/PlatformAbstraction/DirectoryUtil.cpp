#include "Support/DirectoryUtil.h"

namespace Vireo
{
namespace Support
{
    bool DirectoryUtil::IsPathRelative(const vireo_wstring& in_path)
    {
        return !in_path.IsEmpty() && (u'/' != in_path.CodeUnitAt(0));
    }
} // namespace Support
} // namespace Vireo
