#ifndef VIREO_SQLENGINE_ETSTOREDLENGTH_H
#define VIREO_SQLENGINE_ETSTOREDLENGTH_H

#include "Support/EncodingInfo.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // What a bounded character or binary column (of known length, no LOB)
    // takes of a value stored into it, measured as the column measures: at
    // most its octet length in bytes and, for a character column, at most its
    // length in characters of its encoding. The two differ where the column
    // states an octet length of its own, as a store that counts characters
    // does for its widest characters; where the octet length is derived from
    // the length, the bytes decide alone. Any other column takes every value.
    class ETStoredLength
    {
    public:
        // Takes every value.
        ETStoredLength();

        explicit ETStoredLength(const Support::SqlTypeMetadata& in_column);

        bool IsBounded() const
        {
            return m_isBounded;
        }

        // Whether the column takes less than the value in the column's type:
        // in_offset bytes of it came before the piece in in_value (a whole
        // value has none before), whose characters are counted only when it
        // is the whole value. NULL fits.
        bool Exceeds(Support::SqlData& in_value, vireo_uint64 in_offset) const;

        // Fits a whole value to the column as a store assignment does: a
        // character value whose excess characters are all spaces is cut to
        // what the column takes (its length shortened in place); false when
        // anything else would be lost. NULL fits.
        bool Fit(Support::SqlData& io_value) const;

    private:
        // The characters of the value's bytes in m_encoding.
        vireo_uint64 CountCharacters(const vireo_uint8* in_bytes, vireo_uint64 in_size) const;

        // The bytes of the longest prefix of whole characters the column
        // takes: at most m_octets bytes and, where counted, m_characters
        // characters.
        vireo_uint64 TakenPrefix(const vireo_uint8* in_bytes, vireo_uint64 in_size) const;

        // Whether every character from in_from on is a space.
        bool AllSpaces(const vireo_uint8* in_bytes, vireo_uint64 in_from, vireo_uint64 in_size) const;

        bool m_isBounded;
        bool m_isCharacter;
        vireo_uint64 m_octets;
        // 0 where the characters are not counted: a binary column, or an
        // encoding whose characters the column cannot count.
        vireo_uint64 m_characters;
        Support::EncodingType m_encoding;
        vireo_uint8 m_unitBytes;
    };
}
}

#endif
