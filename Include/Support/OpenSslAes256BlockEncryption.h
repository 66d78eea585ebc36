#ifndef VIREO_SUPPORT_OPENSSLAES256BLOCKENCRYPTION_H
#define VIREO_SUPPORT_OPENSSLAES256BLOCKENCRYPTION_H

#include "Support/IBlockEncryption.h"
#include "Support/OpenSslWrapper.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // AES-256-CBC without padding under a key drawn at random for each
    // instance and never stored: what one instance encrypts only it can read
    // back. The initialisation vector of block b is b as a 64-bit
    // little-endian integer followed by 8 zero bytes. No mutable state after
    // construction: block operations may run on several threads at once.
    // Every failure is a SupportException VE_ERR_SWAP_ENCRYPT with the failed
    // operation and a reason.
    class OpenSslAes256BlockEncryption : public IBlockEncryption
    {
    public:
        // Loads the crypto library on first use and draws the key.
        explicit OpenSslAes256BlockEncryption(ILogger* in_logger);

        // Wipes the key.
        ~OpenSslAes256BlockEncryption() override;

        // Rounded up to whole 16-byte cipher blocks.
        unsigned long long ComputeEncryptedSize(unsigned long long in_plainLength) override;

        // The input must be whole 16-byte blocks: the library refuses the rest.
        unsigned long long EncryptBlock(long long in_blockIndex, const void* in_input,
                                        unsigned long long in_inputLength, void* out_output,
                                        unsigned long long in_outputLength) override;

        unsigned long long DecryptBlock(long long in_blockIndex, const void* in_input,
                                        unsigned long long in_inputLength, void* out_output,
                                        unsigned long long in_outputLength) override;

    private:
        OpenSslAes256BlockEncryption(const OpenSslAes256BlockEncryption&) = delete;
        OpenSslAes256BlockEncryption& operator=(const OpenSslAes256BlockEncryption&) = delete;

        class Aes256Key
        {
        public:
            static const size_t KEY_SIZE = 32;

            Aes256Key(const OpenSslWrapper& in_wrapper, ILogger* in_logger);

            ~Aes256Key();

            const unsigned char* Get() const
            {
                return m_value;
            }

        private:
            Aes256Key(const Aes256Key&) = delete;
            Aes256Key& operator=(const Aes256Key&) = delete;

            const OpenSslWrapper& m_wrapper;
            unsigned char m_value[KEY_SIZE];
            [[maybe_unused]] ILogger* m_logger;
        };

        OpenSslWrapper::Reference m_wrapper;
        Aes256Key m_key;
        [[maybe_unused]] ILogger* m_logger;
    };
}
}

#endif
