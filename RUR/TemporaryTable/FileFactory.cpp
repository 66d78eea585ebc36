/*
 * Chooses the file that temporary data is swapped to. The memory strategy decides between a file
 * held in memory and one on disk, and a driver property decides whether the disk file is wrapped
 * in an encrypting one. Both Create overloads end in the same choice.
 */
#include "RUR/TemporaryTable/FileFactory.h"

#include "RUR/IDriver.h"
#include "RUR/MemoryFile.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURException.h"
#include "Support/AttributeData.h"
#include "Support/EncryptedRandomAccessFile.h"
#include "Support/SwapFile.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint32 MEMORY_FILE_BLOCK_SIZE = 16384;
        const vireo_uint16 STRATEGY_MEMORY_ONLY = 1;
        const vireo_uint16 STRATEGY_LAST = 3;

        // Encryption is on only when the property equals 1; with no driver or no such property the
        // answer is false.
        bool SwapFilesEncrypted()
        {
            IDriver* driver = RURDriverSingleton::GetRURDriver();
            if (!driver)
            {
                return false;
            }
            const Support::AttributeData* encrypt = driver->GetProperty(RUR_DRIVER_ENCRYPT_SWAP_FILE);
            return encrypt && (1 == encrypt->GetUInt32Value());
        }
    }

    Support::AutoPtr<Support::IFile> FileFactory::Create(Support::ILogger* in_logger)
    {
        const bool encrypt = SwapFilesEncrypted();
        const vireo_uint16 strategy = MemoryManager::GetInstance()->GetMemoryStrategy();
        // This strategy returns before the swap folder is looked up, and the encryption setting
        // has no effect on it.
        if (STRATEGY_MEMORY_ONLY == strategy)
        {
            return Support::AutoPtr<Support::IFile>(new MemoryFile(MEMORY_FILE_BLOCK_SIZE));
        }
        // The accepted strategies are 1 to 3; 2 and 3 are treated alike here and lead to a disk
        // file.
        if ((0 == strategy) || (strategy > STRATEGY_LAST))
        {
            VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(strategy));
        }
        const Support::vireo_wstring folder =
            Support::vireo_wstring::CreateFromUTF8(Support::VireoSettingReader::GetSwapFilePath());
        Support::AutoPtr<Support::IFile> file(new Support::SwapFile(folder, in_logger));
        if (encrypt)
        {
            // The plain swap file becomes the storage beneath the encrypting one, so callers use
            // the same IFile interface either way.
            return Support::AutoPtr<Support::IFile>(new Support::EncryptedRandomAccessFile(file, in_logger));
        }
        return file;
    }

    // The name and the open mode are ignored, so this cannot be used to reopen an existing file.
    Support::AutoPtr<Support::IFile> FileFactory::Create(const Support::vireo_wstring&, Support::FileOpenMode,
                                                         Support::ILogger* in_logger)
    {
        return Create(in_logger);
    }
}
}
