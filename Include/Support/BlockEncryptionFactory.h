#ifndef VIREO_SUPPORT_BLOCKENCRYPTIONFACTORY_H
#define VIREO_SUPPORT_BLOCKENCRYPTIONFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/IBlockEncryption.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // Supplies the block cipher of encrypted swap files.
    class BlockEncryptionFactory
    {
    public:
        // Always a new AES-256 cipher with a key of its own.
        static AutoPtr<IBlockEncryption> CreateDefaultBlockEncryption(ILogger* in_logger);
    };
}
}

#endif
