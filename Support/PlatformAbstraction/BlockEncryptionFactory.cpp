#include "Support/BlockEncryptionFactory.h"

#include "Support/OpenSslAes256BlockEncryption.h"

namespace Vireo
{
namespace Support
{
    AutoPtr<IBlockEncryption> BlockEncryptionFactory::CreateDefaultBlockEncryption(
        ILogger* in_logger)
    {
        return AutoPtr<IBlockEncryption>(new OpenSslAes256BlockEncryption(in_logger));
    }
} // namespace Support
} // namespace Vireo
