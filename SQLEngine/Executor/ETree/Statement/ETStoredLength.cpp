/*
 * Decides whether character or binary data fits a column's length, in octets and, where the
 * encoding allows counting, also in characters. Exceeds only tests. Fit may also shorten the
 * value: TakenPrefix finds how many bytes can stay without splitting a character, and AllSpaces
 * checks that what follows is only padding. A character limit of 0 means that octets alone decide.
 */
#include "SQLEngine/Executor/ETree/Statement/ETStoredLength.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        bool IsTextOrBytes(const SqlTypeMetadata& in_type)
        {
            return in_type.IsAnyCharacterType() || in_type.IsBinaryType();
        }

        // The encodings whose characters a byte count alone does not give
        // but a walk over the code units does.
        bool IsCountable(EncodingType in_encoding)
        {
            return (ENC_UTF8 == in_encoding) || (ENC_UTF16_LE == in_encoding) || (ENC_UTF16_BE == in_encoding) ||
                   (1 == EncodingInfo::GetMaxCodeUnitsInCodePoint(in_encoding));
        }
    }

    ETStoredLength::ETStoredLength() :
        m_isBounded(false),
        m_isCharacter(false),
        m_octets(0),
        m_characters(0),
        m_encoding(ENC_INVALID),
        m_unitBytes(1)
    {
    }

    ETStoredLength::ETStoredLength(const SqlTypeMetadata& in_column) : ETStoredLength()
    {
        // LOB columns and columns without a known length stay unbounded, and Exceeds then answers
        // false for whatever it is given.
        m_isBounded = IsTextOrBytes(in_column) && !in_column.IsLOBType() && in_column.HasKnownLength();
        if (!m_isBounded)
        {
            return;
        }
        m_octets = in_column.GetOctetLength();
        m_isCharacter = in_column.IsAnyCharacterType();
        if (m_isCharacter)
        {
            m_encoding = in_column.GetEncoding();
            m_unitBytes = EncodingInfo::GetNumBytesInCodeUnit(m_encoding);
            // 0 turns the character limit off in Exceeds and TakenPrefix, leaving the octet limit.
            m_characters = IsCountable(m_encoding) ? in_column.GetLength() : 0;
        }
    }

    // Adds in_offset to the value's own length before comparing octets. With a non-zero offset the
    // characters are not counted, because the total then covers more bytes than the buffer holds.
    bool ETStoredLength::Exceeds(SqlData& in_value, vireo_uint64 in_offset) const
    {
        if (!m_isBounded || in_value.IsNull())
        {
            return false;
        }
        const vireo_uint64 bytes = in_offset + in_value.GetLength();
        if (bytes > m_octets)
        {
            return true;
        }
        // No more code units than characters allowed: nothing to count.
        if ((0 == m_characters) || (0 != in_offset) || (bytes / m_unitBytes <= m_characters) ||
            (nullptr == in_value.GetBuffer()))
        {
            return false;
        }
        // With a limit of 3 characters, a UTF-8 value of 4 bytes has more units than 3 and is
        // counted; if one character takes two bytes the count is 3 and the value fits.
        return CountCharacters(static_cast<const vireo_uint8*>(in_value.GetBuffer()), bytes) > m_characters;
    }

    // Returns true when the value fits, perhaps after losing trailing spaces. On false the value
    // is unchanged. Binary data is not cut, since its bytes are not padding.
    bool ETStoredLength::Fit(SqlData& io_value) const
    {
        if (!Exceeds(io_value, 0))
        {
            return true;
        }
        if (!m_isCharacter || (nullptr == io_value.GetBuffer()))
        {
            return false;
        }
        const vireo_uint8* bytes = static_cast<const vireo_uint8*>(io_value.GetBuffer());
        const vireo_uint64 size = io_value.GetLength();
        const vireo_uint64 kept = TakenPrefix(bytes, size);
        if (!AllSpaces(bytes, kept, size))
        {
            return false;
        }
        // Only the length is lowered; the cut bytes stay in the buffer.
        io_value.SetLength(static_cast<vireo_uint32>(kept));
        return true;
    }

    // Returns how many leading bytes meet both limits and end on a character boundary.
    vireo_uint64 ETStoredLength::TakenPrefix(const vireo_uint8* in_bytes, vireo_uint64 in_size) const
    {
        const vireo_uint64 room = (in_size < m_octets) ? in_size : m_octets;
        if (ENC_UTF8 == m_encoding)
        {
            vireo_uint64 characters = 0;
            // Holds the start of the character met last. For three ASCII letters and a two-byte
            // character with 4 octets of room, byte 4 is a continuation byte, so the cut falls
            // back to 3.
            vireo_uint64 end = 0;
            for (vireo_uint64 i = 0; i < room; ++i)
            {
                // Bytes of the form 10xxxxxx continue a character and do not start one.
                if (0x80 == (in_bytes[i] & 0xC0))
                {
                    continue;
                }
                // A lead byte ends the character before it.
                end = i;
                // The limit is tested at the next lead byte, not when it is reached, so the last
                // allowed character keeps its continuation bytes.
                if ((0 != m_characters) && (characters == m_characters))
                {
                    return end;
                }
                ++characters;
            }
            // The last character counts only when all its bytes are in room.
            return ((room == in_size) || (0x80 != (in_bytes[room] & 0xC0))) ? room : end;
        }
        if ((ENC_UTF16_LE == m_encoding) || (ENC_UTF16_BE == m_encoding))
        {
            // Offset of a unit's high byte. Masked with 0xFC it equals 0xDC exactly for the low
            // surrogates, 0xDC00 to 0xDFFF.
            const vireo_uint64 high = (ENC_UTF16_LE == m_encoding) ? 1 : 0;
            vireo_uint64 characters = 0;
            vireo_uint64 i = 0;
            for (; i + 1 < room; i += 2)
            {
                const bool isLow = (0xDC == (in_bytes[i + high] & 0xFC));
                // A low surrogate neither counts nor stops the walk, so a pair begun as the last
                // allowed character stays whole.
                if (!isLow && (0 != m_characters) && (characters == m_characters))
                {
                    return i;
                }
                characters += isLow ? 0 : 1;
            }
            // Half a pair at the end of room is not kept.
            const bool splitsPair = (2 <= i) && (i + 1 < in_size) && (0xDC == (in_bytes[i + high] & 0xFC));
            // With two plain units, then a pair, and 6 octets of room, i ends at 6 on the low
            // surrogate, and 4 is returned.
            return splitsPair ? i - 2 : i;
        }
        // The division drops a partial unit: 10 bytes of room in units of 4 bytes give 2 units, so
        // 8 bytes.
        const vireo_uint64 units = room / m_unitBytes;
        return ((0 != m_characters) && (units > m_characters) ? m_characters : units) * m_unitBytes;
    }

    // in_from must lie on a unit boundary, since each byte's place in its unit is counted from
    // there. An empty tail gives true.
    bool ETStoredLength::AllSpaces(const vireo_uint8* in_bytes, vireo_uint64 in_from, vireo_uint64 in_size) const
    {
        // Where the one non-zero byte of a space's code unit lies: the
        // encodings whose space is ASCII's, in units of their width; no
        // other encoding has its spaces cut.
        vireo_uint64 spaceAt = 0;
        switch (m_encoding)
        {
            case ENC_UTF16_BE:
                spaceAt = 1;
                break;
            case ENC_UTF32_BE:
                spaceAt = 3;
                break;
            case ENC_UTF8:
            case ENC_UTF16_LE:
            case ENC_UTF32_LE:
            case ENC_LATIN1:
            case ENC_CP1252:
            case ENC_US_ASCII:
                break;
            default:
                return false;
        }
        for (vireo_uint64 i = in_from; i < in_size; ++i)
        {
            const vireo_uint64 place = (i - in_from) % m_unitBytes;
            if (in_bytes[i] != ((place == spaceAt) ? 0x20 : 0x00))
            {
                return false;
            }
        }
        // A tail that ends inside a unit is not padding, even if its bytes matched so far.
        return 0 == ((in_size - in_from) % m_unitBytes);
    }

    vireo_uint64 ETStoredLength::CountCharacters(const vireo_uint8* in_bytes, vireo_uint64 in_size) const
    {
        vireo_uint64 characters = 0;
        if (ENC_UTF8 == m_encoding)
        {
            for (vireo_uint64 i = 0; i < in_size; ++i)
            {
                characters += (0x80 != (in_bytes[i] & 0xC0)) ? 1 : 0;
            }
            return characters;
        }
        if ((ENC_UTF16_LE == m_encoding) || (ENC_UTF16_BE == m_encoding))
        {
            // A low surrogate ends the character its high surrogate began.
            const vireo_uint64 high = (ENC_UTF16_LE == m_encoding) ? 1 : 0;
            for (vireo_uint64 i = 0; i + 1 < in_size; i += 2)
            {
                characters += (0xDC != (in_bytes[i + high] & 0xFC)) ? 1 : 0;
            }
            return characters;
        }
        // Exceeds comes here only for encodings with one unit per character; the others have no
        // character limit and return earlier.
        return in_size / m_unitBytes;
    }
}
}
