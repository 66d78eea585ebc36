#include "RUR/TemporaryTable/TemporaryTableErrors.h"

#include <cstring>
#include <string>

#include "RUR/RURException.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "vireotrace.h"

namespace Vireo
{
namespace RUR
{
namespace TemporaryTableErrors
{
    namespace
    {
        // The file's name without folders: messages must not name the
        // build's folders.
        Support::vireo_wstring BaseName(const char* in_file)
        {
            const char* slash = strrchr(in_file, '/');
            return Support::vireo_wstring(slash ? slash + 1 : in_file);
        }
    }

    void ThrowRUR(const wchar_t* in_key, const std::vector<Support::vireo_wstring>& in_params)
    {
        VIREO_THROW(RURException(Support::DIAG_GENERAL_ERROR, Support::vireo_wstring(in_key), in_params, -1, -1));
    }

    void ThrowInvalidArgument(const char* in_file, int in_line)
    {
        VIREO_THROW(Support::InvalidArgumentException(
            Support::SupportError(Support::VE_ERR_INVALID_ARG),
            std::vector<Support::vireo_wstring>{ BaseName(in_file),
                                                 Support::vireo_wstring(std::to_string(in_line)) }));
    }

    void ThrowInvalidOperation(const char* in_operation, const char* in_file, int in_line)
    {
        VIREO_THROW(Support::InvalidOperationException(
            Support::SupportError(Support::VE_ERR_INVALID_OPR),
            std::vector<Support::vireo_wstring>{ Support::vireo_wstring(in_operation), BaseName(in_file),
                                                 Support::vireo_wstring(std::to_string(in_line)) }));
    }
}
}
}
