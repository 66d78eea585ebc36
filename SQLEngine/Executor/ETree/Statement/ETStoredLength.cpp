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
        m_unitBytes(1),
        m_widestCharacterBytes(1)
    {
    }

    ETStoredLength::ETStoredLength(const SqlTypeMetadata& in_column) : ETStoredLength()
    {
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
            m_widestCharacterBytes = EncodingInfo::GetMaxBytesInCodePoint(m_encoding);
            m_characters = IsCountable(m_encoding) ? in_column.GetLength() : 0;
        }
    }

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
        return CountCharacters(static_cast<const vireo_uint8*>(in_value.GetBuffer()), bytes) > m_characters;
    }

    bool ETStoredLength::MayExceed(const SqlTypeMetadata& in_value) const
    {
        if (!m_isBounded)
        {
            return false;
        }
        if (IsTextOrBytes(in_value) && (in_value.IsLOBType() || !in_value.HasKnownLength()))
        {
            return true;
        }
        vireo_uint64 characters = 0;
        vireo_uint64 bytes = 0;
        if (m_isCharacter && in_value.IsAnyCharacterType())
        {
            characters = in_value.GetLength();
            if (characters > m_octets)
            {
                // Each character takes a byte at least.
                return true;
            }
            bytes = (in_value.GetEncoding() == m_encoding) ? in_value.GetOctetLength()
                                                           : characters * m_widestCharacterBytes;
        }
        else if (m_isCharacter)
        {
            // Numbers, dates, intervals and the hexadecimal digits of bytes
            // are written in ASCII: one code unit each. An unknown display
            // size (0) may be anything.
            characters = in_value.GetDisplaySize();
            if ((0 == characters) || (characters > m_octets))
            {
                return true;
            }
            bytes = characters * m_unitBytes;
        }
        else
        {
            // Bytes from hexadecimal digits, from bytes, or a value's own
            // image: at most its longest text or its octets.
            const vireo_uint64 text = in_value.IsAnyCharacterType() ? in_value.GetLength() : in_value.GetDisplaySize();
            bytes = in_value.IsBinaryType() ? in_value.GetOctetLength()
                                            : ((text > in_value.GetOctetLength()) ? text : in_value.GetOctetLength());
        }
        return (bytes > m_octets) || ((0 != m_characters) && (characters > m_characters));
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
        return in_size / m_unitBytes;
    }
}
}
