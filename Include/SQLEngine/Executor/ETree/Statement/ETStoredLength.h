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

        // Whether a value of type in_value, converted into the column's
        // type, may be more than the column takes: a character value by its
        // length (its code units, at least its characters) in the column's
        // encoding at the widest, any other value by its longest text
        // (display size); a LOB or a value of unknown length may always.
        bool MayExceed(const Support::SqlTypeMetadata& in_value) const;

    private:
        // The characters of the value's bytes in m_encoding.
        vireo_uint64 CountCharacters(const vireo_uint8* in_bytes, vireo_uint64 in_size) const;

        bool m_isBounded;
        bool m_isCharacter;
        vireo_uint64 m_octets;
        // 0 where the characters are not counted: a binary column, or an
        // encoding whose characters the column cannot count.
        vireo_uint64 m_characters;
        Support::EncodingType m_encoding;
        vireo_uint8 m_unitBytes;
        vireo_uint8 m_widestCharacterBytes;
    };
}
}

#endif
