/*
 * Turns a failed swap-encryption step into a SupportException that carries VE_ERR_SWAP_ENCRYPT and
 * two message parameters, the operation first and the reason second.
 */
#include "Support/IBlockEncryption.h"

#include <vector>

#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    void IBlockEncryption::ThrowSwapEncryptError(const char* in_operation, const char* in_reason)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(in_operation));
        params.push_back(vireo_wstring(in_reason));
        VIREO_THROW(SupportException(SupportError(VE_ERR_SWAP_ENCRYPT), params));
    }
} // namespace Support
} // namespace Vireo
