/*
 * Hashes strings so that values which are equal under the collation get the same hash. The value
 * is trimmed, turned into an ICU sort key and the bytes of that key are hashed; in a
 * case-insensitive collation "ABC" and "abc" share one key and so one hash. Values that are equal
 * to the empty string give 0. A hasher keeps its last key and status in members, so one object
 * must not serve two threads at once.
 */
#include "RUR/RURUnicodeHasher.h"

#include <cstring>

#include <unicode/unistr.h>

#include "RUR/RURUnicodeCollation.h"
#include "RUR/RURUnicodeCollator.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    RURUnicodeHasher::RURUnicodeHasher(const RURCollatingSequence& in_collatingSequence,
                                       EncodingType in_encoding) :
        m_collator(RURUnicodeCollation::CreateCollator(
            in_collatingSequence, in_encoding,
            RURUnicodeCollation::CreateUnicodeLocaleString(in_collatingSequence).c_str())),
        m_converterName((ENC_UTF16_LE == in_encoding) ? nullptr : EncodingInfo::GetEncodingName(in_encoding)),
        m_status(U_ZERO_ERROR)
    {
        // The collator is a raw handle and the destructor does not run for a half-built object, so
        // a failure in here has to close it.
        try
        {
            m_trimmer.Reset(RightTrimmer::CreateRightTrimmer(in_encoding));
            UErrorCode status = U_ZERO_ERROR;
            // The key of the empty string is kept for Hash, which uses it to spot text made up of
            // characters the collation ignores.
            icu::Collator::fromUCollator(m_collator)->getCollationKey(RURUnicodeCollator::AsUChars(nullptr), 0, m_key, status);
            RURUnicodeCollation::CheckICUStatus("Collator::getCollationKey", status);
            vireo_int32 length = 0;
            const uint8_t* bytes = m_key.getByteArray(length);
            m_emptyKey.assign(bytes, bytes + length);
        }
        catch (...)
        {
            ucol_close(m_collator);
            throw;
        }
    }

    RURUnicodeHasher::~RURUnicodeHasher()
    {
        ucol_close(m_collator);
    }

    vireo_uint64 RURUnicodeHasher::Hash(const void* in_buffer, vireo_uint32 in_length)
    {
        if (0 == in_length)
        {
            return 0;
        }
        VIREO_ASSERT(in_buffer);
        vireo_int32 keyLength = 0;
        const uint8_t* key = GetSortKey(static_cast<const unsigned char*>(in_buffer), in_length, keyLength);
        // Equal to the empty value, so hashed as it is.
        if ((nullptr == key) ||
            ((static_cast<std::size_t>(keyLength) == m_emptyKey.size()) &&
             (0 == std::memcmp(key, m_emptyKey.data(), m_emptyKey.size()))))
        {
            // Null stands for a value that was all padding. This 0 must match the one returned
            // above for length 0, and it does not depend on the seed.
            return 0;
        }
        return m_binaryHasher.Hash(key, static_cast<vireo_uint32>(keyLength));
    }

    void RURUnicodeHasher::Seed(vireo_uint32 in_seed)
    {
        m_binaryHasher.Seed(in_seed);
    }

    // The returned bytes belong to m_key and last until the next call overwrites them.
    const uint8_t* RURUnicodeHasher::GetSortKey(const unsigned char* in_value, vireo_uint32 in_length,
                                                vireo_int32& out_keyLength)
    {
        const RightTrimmer::Result trimmed = m_trimmer->RightTrim(in_value, in_length);
        if (0 == trimmed.second)
        {
            return nullptr;
        }
        // Cleared first, so that one failed value does not fail the next.
        m_status = U_ZERO_ERROR;
        // Merely another view of the same handle; nothing is created here that would need closing.
        const icu::Collator* collator = icu::Collator::fromUCollator(m_collator);
        if (nullptr == m_converterName)
        {
            // No converter name means UTF-16 LE, which is read in place, with the byte length
            // halved to code units.
            collator->getCollationKey(reinterpret_cast<const UChar*>(trimmed.first),
                                      static_cast<int32_t>(trimmed.second / 2), m_key, m_status);
        }
        else
        {
            const icu::UnicodeString text(reinterpret_cast<const char*>(trimmed.first),
                                          static_cast<int32_t>(trimmed.second), m_converterName);
            collator->getCollationKey(text, m_key, m_status);
        }
        RURUnicodeCollation::CheckICUStatus("Collator::getCollationKey", m_status);
        return m_key.getByteArray(out_keyLength);
    }
}
}
