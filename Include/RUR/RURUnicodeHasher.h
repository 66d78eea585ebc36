#ifndef VIREO_RUR_RURUNICODEHASHER_H
#define VIREO_RUR_RURUNICODEHASHER_H

#include <vector>

#include <unicode/coll.h>
#include <unicode/sortkey.h>

#include "RUR/RURBinaryHasher.h"
#include "RUR/RURCollatingSequence.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/PlatformAbstraction/ICU/RightTrimmer.h"

namespace Vireo
{
namespace RUR
{
    // Hashes the collation key of a value, so that values the collator finds
    // equal hash alike. A value that is empty after trimming, or whose key
    // is the empty value's key, hashes to 0 whatever the seed, as the empty
    // value does.
    class RURUnicodeHasher : public Support::IHasher
    {
    public:
        RURUnicodeHasher(const RURCollatingSequence& in_collatingSequence,
                         Support::EncodingType in_encoding);

        ~RURUnicodeHasher() override;

        // A zero length gives 0; any other needs a buffer.
        vireo_uint64 Hash(const void* in_buffer, vireo_uint32 in_length) override;

        void Seed(vireo_uint32 in_seed) override;

    private:
        RURUnicodeHasher(const RURUnicodeHasher&) = delete;
        RURUnicodeHasher& operator=(const RURUnicodeHasher&) = delete;

        // The collation key of the trimmed value into m_key; its bytes.
        const uint8_t* GetSortKey(const unsigned char* in_value, vireo_uint32 in_length,
                                  vireo_int32& out_keyLength);

        // Owned; closed with the hasher.
        UCollator* m_collator;

        icu::CollationKey m_key;

        // Null for UTF-16LE, which needs no conversion.
        const char* m_converterName;

        UErrorCode m_status;

        Support::AutoPtr<Support::RightTrimmer> m_trimmer;

        RURBinaryHasher m_binaryHasher;

        // The empty value's key.
        std::vector<uint8_t> m_emptyKey;
    };
}
}

#endif
