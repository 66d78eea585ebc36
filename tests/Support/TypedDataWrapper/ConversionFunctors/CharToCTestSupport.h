#ifndef VIREO_TESTS_CHARTOCTESTSUPPORT_H
#define VIREO_TESTS_CHARTOCTESTSUPPORT_H

// Shared by the tests of character data read as values: the source text in
// the three encodings the readers meet, and a listener that spells every
// post as its key and specifier.

#include <sqltypes.h>

#include <string>
#include <vector>

#include "Support/ConversionResult.h"
#include "Support/EncodingInfo.h"
#include "Support/IConversionListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCharToCFunctor.h"

namespace CharToCTest
{
    using namespace Vireo::Support;

    // Every post as "Key" or "Key/specifier", joined by ", ".
    class SpellingListener : public IConversionListener
    {
    public:
        void Post(const ConversionResult& in_result) override
        {
            std::string text = in_result.GetMessageKey().GetAsUTF8();
            if (("NumericValOutOfRange" == text) || ("IntervalFieldOverflow" == text))
            {
                text += "/" + std::to_string(in_result.GetOverflowSpecifier());
            }
            else if ("FractionalTrunc" == text)
            {
                text += "/" + std::to_string(in_result.GetFractionalTruncationSpecifier());
            }
            m_posted += (m_posted.empty() ? "" : ", ") + text;
        }

        std::string m_posted;
    };

    // The three forms a text reaches the readers in.
    enum SourceForm
    {
        NARROW,
        UTF16LE,
        UTF32LE
    };

    inline const char* FormName(SourceForm in_form)
    {
        return (NARROW == in_form) ? "narrow" : (UTF16LE == in_form) ? "UTF-16LE" : "UTF-32LE";
    }

    inline EncodingType FormEncoding(SourceForm in_form)
    {
        return (NARROW == in_form) ? ENC_UTF8 : (UTF16LE == in_form) ? ENC_UTF16_LE : ENC_UTF32_LE;
    }

    // Code points (each at most 0xFFFF) as the bytes of the form; the narrow
    // form takes one byte per code point.
    inline std::string Encode(const std::u16string& in_text, SourceForm in_form)
    {
        std::string bytes;
        for (char16_t unit : in_text)
        {
            bytes += static_cast<char>(unit & 0xFF);
            if (NARROW != in_form)
            {
                bytes += static_cast<char>(unit >> 8);
            }
            if (UTF32LE == in_form)
            {
                bytes += std::string(2, '\0');
            }
        }
        return bytes;
    }

    inline std::string Encode(const std::string& in_text, SourceForm in_form)
    {
        return Encode(std::u16string(in_text.begin(), in_text.end()), in_form);
    }

    // Runs the pair's functor once, the source encoding set for wide text.
    template <ZUZType S, ZUZType C, typename Setup>
    std::string RunFunctor(const std::string& in_bytes, EncodingType in_encoding, void* out_target,
                           SQLLEN& io_length, Setup in_setup)
    {
        SqlToCFunctor<S, C> functor;
        if constexpr (IsWideSqlCharType(S))
        {
            functor.m_sourceEncoding = in_encoding;
        }
        in_setup(functor);
        SpellingListener listener;
        functor(in_bytes.data(), static_cast<SQLLEN>(in_bytes.size()), out_target, io_length,
                listener);
        return listener.m_posted;
    }

    template <ZUZType S, ZUZType C>
    std::string RunFunctor(const std::string& in_bytes, EncodingType in_encoding, void* out_target,
                           SQLLEN& io_length)
    {
        return RunFunctor<S, C>(in_bytes, in_encoding, out_target, io_length, [](auto&) {});
    }

    // A buffer with guard bytes after the part a conversion may write.
    const unsigned char CANARY = 0xAA;

    struct CanaryBuffer
    {
        CanaryBuffer() : m_bytes(64, CANARY) {}

        bool IsUntouchedFrom(size_t in_from) const
        {
            for (size_t i = in_from; i < m_bytes.size(); ++i)
            {
                if (CANARY != m_bytes[i])
                {
                    return false;
                }
            }
            return true;
        }

        void* Data() { return m_bytes.data(); }

        std::vector<unsigned char> m_bytes;
    };
}

#endif
