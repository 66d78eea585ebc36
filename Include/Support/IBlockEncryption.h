#ifndef VIREO_SUPPORT_IBLOCKENCRYPTION_H
#define VIREO_SUPPORT_IBLOCKENCRYPTION_H

namespace Vireo
{
namespace Support
{
    // A cipher of numbered blocks, each encrypted independently of the
    // others, so that any block of a file can be rewritten or read alone.
    class IBlockEncryption
    {
    public:
        virtual ~IBlockEncryption()
        {
        }

        // The size of the encrypted form of that many plain bytes.
        virtual unsigned long long ComputeEncryptedSize(unsigned long long in_plainLength) = 0;

        // The bytes written to the output.
        virtual unsigned long long EncryptBlock(long long in_blockIndex, const void* in_input,
                                                unsigned long long in_inputLength,
                                                void* out_output,
                                                unsigned long long in_outputLength) = 0;

        virtual unsigned long long DecryptBlock(long long in_blockIndex, const void* in_input,
                                                unsigned long long in_inputLength,
                                                void* out_output,
                                                unsigned long long in_outputLength) = 0;

        // The one error of block encryption and encrypted files: a
        // SupportException VE_ERR_SWAP_ENCRYPT ("SwapFileEncryptErr") with the
        // operation and the reason.
        [[noreturn]] static void ThrowSwapEncryptError(const char* in_operation,
                                                       const char* in_reason);
    };
}
}

#endif
