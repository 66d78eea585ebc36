/*
 * Computes a four-character phonetic code: the text's first character followed by three digits for
 * the classes of its later consonants. RetrieveData fetches the text and turns it into bytes, and
 * SoundExHelper then rewrites that one string in place through a fixed order of passes before
 * delivering it. Each pass relies on the one before, so they cannot be swapped. "Ashcraft" goes
 * through ASCRAFT, 0226013, 026013, A26013 and A2613 to A261.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSoundExFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"
#include <string>
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorType.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/EncodingInfo.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETStringFnUtils::NarrowText;

    // The class of each ASCII byte ('H' and 'W' stand for themselves; they
    // are removed before classing, except as the first byte).
    const char SOUNDEX_CLASSES[128] = {
        '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
        '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
        '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
        '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
        // @ A    B    C    D    E    F    G    H    I    J    K    L    M    N    O
        '0', '0', '1', '2', '3', '0', '1', '2', 'H', '0', '2', '2', '4', '5', '5', '0',
        // P Q    R    S    T    U    V    W    X    Y    Z
        '1', '2', '6', '2', '3', '0', '1', 'W', '2', '0', '2', '0', '0', '0', '0', '0',
        '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
        '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
    };

    // ASCII letters only, on unsigned bytes: the process locale plays no part.
    void StrToUpper(std::string& io_text)
    {
        // Needed before classing, because the table gives lower-case letters the class '0' as if
        // they were vowels.
        for (char& byte : io_text)
        {
            const unsigned char value = static_cast<unsigned char>(byte);
            if (('a' <= value) && (value <= 'z'))
            {
                byte = static_cast<char>(value - ('a' - 'A'));
            }
        }
    }

    bool IsHOrW(char in_byte)
    {
        return ('H' == in_byte) || ('W' == in_byte);
    }

    void Transform(std::string& io_text)
    {
        for (char& byte : io_text)
        {
            const unsigned char value = static_cast<unsigned char>(byte);
            // The table has only 128 entries, so a byte beyond ASCII must be refused before it is
            // used as an index.
            if (value >= 0x80)
            {
                SETHROW(SESqlErrorException(
                    Vireo::SQLEngine::SESqlError(Vireo::SQLEngine::SE_ERR_INVALID_ARG_FOR_SOUNDEX)));
            }
            byte = SOUNDEX_CLASSES[value];
        }
    }

    bool SoundExHelper(std::string& io_text, Vireo::Support::DataRequest& io_request)
    {
        // The passes below read the first byte, so an empty text has to leave here; its result is
        // empty rather than padded to four characters.
        if (io_text.empty())
        {
            io_request.GetSqlData()->SetLength(0);
            return false;
        }
        StrToUpper(io_text);

        // H and W go before classing so that they do not part equal classes: the S and C in
        // "Ashcraft" become neighbours and count once.
        size_t kept = 1;
        for (size_t index = 1; index < io_text.size(); ++index)
        {
            if (!IsHOrW(io_text[index]))
            {
                io_text[kept++] = io_text[index];
            }
        }
        io_text.resize(kept);
        // Saved because Transform overwrites the first character too, whose class is still needed
        // in the next pass.
        const char first = io_text[0];

        Transform(io_text);

        // Runs of one class shrink to a single digit, the first character's class included:
        // "Pfister" is 1102306, then 102306, so the F adds nothing after the P.
        kept = 1;
        for (size_t index = 1; index < io_text.size(); ++index)
        {
            if (io_text[index] != io_text[kept - 1])
            {
                io_text[kept++] = io_text[index];
            }
        }
        io_text.resize(kept);
        io_text[0] = first;

        // The '0' entries are dropped only now, since until here they kept equal classes on either
        // side of a vowel apart: "Tymczak" gives T522, where dropping them earlier would leave
        // T520.
        kept = 1;
        for (size_t index = 1; index < io_text.size(); ++index)
        {
            if ('0' != io_text[index])
            {
                io_text[kept++] = io_text[index];
            }
        }
        // Cut first and then filled up, so the length is 4 either way: "Lee" leaves only L and
        // becomes L000.
        io_text.resize(4 < kept ? 4 : kept);
        io_text.resize(4, '0');
        return Vireo::SQLEngine::ETStringFnUtils::DeliverBytes(io_request, io_text.data(), io_text.size());
    }

    std::string SoundExBytesOf(const NarrowText& in_text)
    {
        return std::string(in_text.m_bytes, in_text.m_length);
    }

    std::string SoundExBytesOf(const vireo_wstring& in_text)
    {
        // In UTF-8 an ASCII character stays one byte and any other consists of bytes from 0x80 up,
        // which Transform refuses.
        return in_text.GetAsAnsiString(Vireo::Support::ENC_UTF8);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETSoundExFn<StringT>::ETSoundExFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETSoundExFn<StringT>::~ETSoundExFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETSoundExFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETSoundExFn");
    }


    template <typename StringT>
    bool ETSoundExFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        typename ETStringFnUtils::TextOf<StringT>::Type text;
        ETStringFnUtils::ReadText(m_argData, text);
        std::string bytes = SoundExBytesOf(text);
        return SoundExHelper(bytes, io_request);
    }

    template class ETSoundExFn<std::string>;
    template class ETSoundExFn<vireo_wstring>;
}
}
