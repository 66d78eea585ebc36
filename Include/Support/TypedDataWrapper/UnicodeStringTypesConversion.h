#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_UNICODESTRINGTYPESCONVERSION_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_UNICODESTRINGTYPESCONVERSION_H

#include <cstddef>
#include <utility>

#include "Support/ConversionResult.h"
#include "Support/EncodingInfo.h"
#include "Support/IConversionListener.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Narrowing of encoded character data to one byte per code unit, the
    // first step of every reading of wide text as a value. A code unit above
    // 0xFF cannot be narrowed; nothing here throws for bad text.
    class UnicodeStringTypesConversion
    {
    public:
        // The code units of in_byteLength bytes: 2-byte units for UTF-16, 4-byte
        // units for UTF-32, 1-byte units for every other encoding. A negative
        // length counts as 0.
        static vireo_int32 GetCodeUnitCount(vireo_int32 in_byteLength, EncodingType in_encoding);

        // Writes the low-order byte of each of the in_units code units and a
        // terminating zero byte into out_text (in_units + 1 bytes). False, with
        // out_text undefined, when a unit has another non-zero byte.
        static bool NarrowInto(const char* in_source, size_t in_units, EncodingType in_encoding,
                               char* out_text);

        // The narrowed text in a new array of units + 1 bytes, which the caller
        // frees with delete[], and that size; (0, null) when the text cannot
        // be narrowed. One-byte encodings are copied as they are.
        static std::pair<vireo_int32, char*> ConvertToChar(const char* in_source,
                                                           vireo_int32 in_byteLength,
                                                           const EncodingType& in_encoding);

        // The narrowed text of one value: short texts stay on the stack, so a
        // value costs no allocation unless it is long. Any 32-bit byte length
        // is counted without wrapping.
        class NarrowedText
        {
        public:
            NarrowedText(const char* in_source, vireo_uint32 in_byteLength,
                         EncodingType in_encoding);

            ~NarrowedText();

            // False when the text holds a character above U+00FF.
            bool IsValid() const { return nullptr != m_text; }

            const char* GetText() const { return m_text; }

            // Without the terminator.
            vireo_uint32 GetLength() const { return m_length; }

        private:
            NarrowedText(const NarrowedText&) = delete;
            NarrowedText& operator=(const NarrowedText&) = delete;

            static const vireo_int32 INLINE_SIZE = 128;

            char m_inline[INLINE_SIZE];
            char* m_heap;
            const char* m_text;
            vireo_uint32 m_length;
        };

        // Narrows the text and hands it to in_read(text, length); text that
        // cannot be narrowed posts "InvalidCharValForCast" instead.
        template <typename Reader>
        static void ReadNarrowed(const char* in_source, vireo_int32 in_byteLength,
                                 EncodingType in_encoding, IConversionListener& in_listener,
                                 Reader in_read)
        {
            const NarrowedText text(
                in_source, (in_byteLength < 0) ? 0 : static_cast<vireo_uint32>(in_byteLength),
                in_encoding);
            if (!text.IsValid())
            {
                in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
                return;
            }
            in_read(text.GetText(), text.GetLength());
        }
    };
}
}

#endif
