/*
 * Holds text as UTF-16 in a heap-allocated ICU UnicodeString, with a NULL m_string standing for a
 * null value that stays distinct from empty text. Incoming bytes pass through Decode, or go
 * straight to ICU for SetFromUTF8. Outgoing text is measured first and written second, by the
 * platform's converter while a platform exists and by ICU otherwise. The process-wide encodings
 * decide how narrow and database text is read, so they must be set before non-ASCII narrow text or
 * database wide text arrives. Direct writers open the buffer with GetWritableBuffer and must close
 * it with ReleaseWritableBuffer.
 */
#include "Support/vireo_wstring.h"

#include <atomic>
#include <cstring>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <vector>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include "Support/ErrorException.h"
#include "Support/IWStringConverter.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/Platform.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_string.h"
#include "vireotrace.h"

using icu::UnicodeString;

namespace Vireo
{
namespace Support
{
    // UTF-8 is a starting value here. It is a constant, so it is in place before dynamic
    // initialisers run, and a string built from ASCII text during static start-up already has an
    // encoding to be read with.
    EncodingType vireo_wstring::s_appCharEncoding = ENC_UTF8;
    EncodingType vireo_wstring::s_driverManagerEncoding = ENC_UTF8;
    EncodingType vireo_wstring::s_databaseCharEncoding = ENC_UTF8;
    EncodingType vireo_wstring::s_databaseWCharEncoding = ENC_UTF8;

    namespace
    {
        // These flags tell a deliberately chosen encoding from the starting value. The encoding
        // variables alone cannot do that, because UTF-8 is also a valid choice.
        bool s_appCharEncodingSet = false;
        bool s_databaseWCharEncodingSet = false;

        enum LocaleLanguage
        {
            LOCALE_LANGUAGE_UNDETERMINED = 0,
            // Stands for the languages that IsTurkishLocale treats alike, Azerbaijani as well as
            // Turkish.
            LOCALE_LANGUAGE_TURKEY = 1,
            LOCALE_LANGUAGE_OTHER = 2
        };

        // Decided on the first locale-dependent comparison, then kept for the
        // life of the process. Racing first callers store the same value.
        std::atomic<int> g_localeLanguage(LOCALE_LANGUAGE_UNDETERMINED);

        // Refuses to hand out the starting value. Database bytes read in the wrong encoding could
        // turn into wrong text unnoticed, so an unset encoding is a thrown error instead.
        EncodingType GetDataBaseWCharEncoding()
        {
            if (!s_databaseWCharEncodingSet)
            {
                VIREO_THROW(
                    std::runtime_error("vireo_wstring::SetDatabaseWCharEncoding() not yet called!"));
            }
            return vireo_wstring::GetDatabaseWCharEncoding();
        }

        // Until the application encoding is known, narrow text is read as
        // UTF-8 and only ASCII is safe to read that way.
        bool IsAsciiOrAppCharEncodingSet(const char* in_text, vireo_int32 in_length)
        {
            // Once the flag is set the text is no longer scanned, so later conversions do not pay
            // for this check.
            if (s_appCharEncodingSet)
            {
                return true;
            }
            const vireo_size_t length = (VIREO_NTS == in_length)
                                            ? strlen(in_text)
                                            : static_cast<vireo_size_t>(in_length);
            for (vireo_size_t i = 0; i < length; ++i)
            {
                // The cast matters where char is signed: byte 0xE9 would compare as -23 and pass
                // for ASCII.
                if (0x80 <= static_cast<unsigned char>(in_text[i]))
                {
                    return false;
                }
            }
            return true;
        }

        void CheckOnlyAsciiUsedForAppCharEncodingDataBeforeInitialization(const char* in_text,
                                                                           vireo_int32 in_length)
        {
            if (!IsAsciiOrAppCharEncodingSet(in_text, in_length))
            {
                VIREO_THROW(
                    std::runtime_error("vireo_wstring::InitializeAppCharEncoding() not yet called!"));
            }
        }

        vireo_int32 CheckedNarrowLength(vireo_size_t in_size)
        {
            return VIREO_NUMBER_CAST(vireo_int32, in_size);
        }

        // Narrow text given as SQL_NTS ends at its first zero byte, whatever
        // the application encoding: a scan by the encoding's code units
        // would read past the end of a narrow literal under UTF-16 or UTF-32.
        vireo_int32 NarrowLength(const char* in_text, vireo_int32 in_length)
        {
            return (VIREO_NTS == in_length) ? CheckedNarrowLength(strlen(in_text)) : in_length;
        }

        // The product is formed in 64 bits before it is narrowed. For 0x40000000 characters it is
        // 0x100000000 bytes, which a 32-bit multiplication would wrap to 0, hiding the overflow
        // from the cast.
        vireo_int32 CheckedWideLengthInBytes(vireo_uint64 in_count)
        {
            return VIREO_NUMBER_CAST(vireo_int32, in_count * sizeof(wchar_t));
        }

        // Owns an ICU converter for one scope.
        class ScopedConverter
        {
        public:
            explicit ScopedConverter(const char* in_name) :
                m_converter(ICUUtils::OpenConverter(in_name))
            {
            }

            ~ScopedConverter()
            {
                ucnv_close(m_converter);
            }

            UConverter* Get() const
            {
                return m_converter;
            }

        private:
            // Two owners of the same UConverter would close it twice.
            ScopedConverter(const ScopedConverter&) = delete;
            ScopedConverter& operator=(const ScopedConverter&) = delete;

            UConverter* m_converter;
        };

        // Every new UnicodeString comes from ICU's allocator (UMemory's
        // operator new, which returns null instead of throwing).
        UnicodeString* NewUnicodeString()
        {
            UnicodeString* result = new UnicodeString();
            vireo_check_alloc(result);
            return result;
        }

        // A bogus source gives a bogus copy without an error, since only a bogus copy of a healthy
        // source means that ICU ran out of memory. The failed copy is held by a raw pointer and
        // has to be deleted before the throw.
        UnicodeString* NewUnicodeString(const UnicodeString& in_other)
        {
            UnicodeString* result = new UnicodeString(in_other);
            vireo_check_alloc(result);
            if (result->isBogus() && !in_other.isBogus())
            {
                delete result;
                VIREO_THROW_BAD_ALLOC();
            }
            return result;
        }

        // Bytes to UTF-16 through an ICU converter opened by name, with ICU's
        // default substitution for bytes it cannot convert.
        UnicodeString* DecodeWithICU(const void* in_buffer, vireo_int32 in_lengthInBytes,
                                     const char* in_converterName)
        {
            // Ownership stays with the unique_ptr until release(), so the string is freed if a
            // later step throws.
            std::unique_ptr<UnicodeString> result(NewUnicodeString());
            // No bytes give an empty string, not a null one, and no converter is opened for them.
            if (0 == in_lengthInBytes)
            {
                return result.release();
            }

            ScopedConverter converter(in_converterName);
            UErrorCode status = U_ZERO_ERROR;
            *result = UnicodeString(static_cast<const char*>(in_buffer), in_lengthInBytes,
                                    converter.Get(), status);
            // Stricter than the U_FAILURE tests in the extract helpers: a warning status is
            // refused too. Running out of memory is split off so that it surfaces as the same
            // bad-alloc error as a bogus string.
            if (U_ZERO_ERROR != status)
            {
                if (U_MEMORY_ALLOCATION_ERROR == status)
                {
                    VIREO_THROW_BAD_ALLOC();
                }
                ICUUtils::ThrowConversionError(status);
            }
            if (result->isBogus())
            {
                VIREO_THROW_BAD_ALLOC();
            }
            return result.release();
        }

        // The exact byte count of the text in the converter's encoding.
        vireo_int32 PreflightWithICU(const UnicodeString& in_source, UConverter* in_converter)
        {
            // With a capacity of 0 ICU counts without writing, and it reports
            // U_BUFFER_OVERFLOW_ERROR whenever the count is above 0. That status is therefore the
            // normal outcome: "é" to UTF-8 returns 2 with an overflow. Other failures are real
            // errors.
            UErrorCode status = U_ZERO_ERROR;
            const vireo_int32 length = in_source.extract(NULL, 0, in_converter, status);
            if ((U_BUFFER_OVERFLOW_ERROR != status) && U_FAILURE(status))
            {
                ICUUtils::ThrowConversionError(status);
            }
            return length;
        }

        // Fills out_dest, sized by PreflightWithICU, with the encoded text.
        void ExtractWithICU(const UnicodeString& in_source, UConverter* in_converter,
                            char* out_dest, vireo_int32 in_destByteLength)
        {
            // Callers pass the address of the first element of a string sized to this count, so a
            // count of 0 leaves no room to write into.
            if (0 == in_destByteLength)
            {
                return;
            }
            // The converter has already run once to measure the text. Resetting it makes the
            // second pass start from the same state and so produce the same number of bytes.
            ucnv_reset(in_converter);
            UErrorCode status = U_ZERO_ERROR;
            // The exact size leaves no room for a terminating zero. ICU reports that as a warning,
            // which U_FAILURE does not count, so an exact fit succeeds.
            in_source.extract(out_dest, in_destByteLength, in_converter, status);
            if (U_FAILURE(status))
            {
                ICUUtils::ThrowConversionError(status);
            }
        }

        bool IsTurkishLocale()
        {
            // Relaxed ordering is enough because the integer is the whole result and no other data
            // is published through it.
            if (LOCALE_LANGUAGE_UNDETERMINED == g_localeLanguage.load(std::memory_order_relaxed))
            {
                char language[ULOC_LANG_CAPACITY] = {0};
                UErrorCode status = U_ZERO_ERROR;
                uloc_getLanguage(uloc_getDefault(), language, sizeof(language), &status);
                const bool turkic = U_SUCCESS(status) &&
                                    ((0 == strcmp(language, "tr")) || (0 == strcmp(language, "az")));
                g_localeLanguage.store(turkic ? LOCALE_LANGUAGE_TURKEY : LOCALE_LANGUAGE_OTHER,
                                       std::memory_order_relaxed);
            }
            VIREO_ASSERT((LOCALE_LANGUAGE_TURKEY == g_localeLanguage) ||
                         (LOCALE_LANGUAGE_OTHER == g_localeLanguage));
            return LOCALE_LANGUAGE_TURKEY == g_localeLanguage;
        }

        // Never destroyed: maps with a case-insensitive key order are still
        // torn down by exit handlers that run after function-local statics.
        const vireo_wstring& LowercaseI()
        {
            static const vireo_wstring* const LOWERCASE_I = new vireo_wstring(L"i");
            return *LOWERCASE_I;
        }

        // The encoding is passed explicitly, so the result does not depend on the application
        // encoding or on whether that has been initialised.
        const vireo_wstring& LowercaseIWithDotCombiningCharacter()
        {
            static const vireo_wstring* const LOWERCASE_I_WITH_DOT_COMBINING_CHARACTER =
                new vireo_wstring("\x69\xCC\x87", VIREO_NTS, ENC_UTF8);
            return *LOWERCASE_I_WITH_DOT_COMBINING_CHARACTER;
        }

        // A read-only alias of a non-null string's code units.
        UnicodeString Alias(const vireo_wstring& in_string)
        {
            // The alias copies nothing and is valid only while in_string lives unchanged. The
            // false argument tells ICU that the units need not be followed by a zero.
            return UnicodeString(false, in_string.GetConstBuffer(), in_string.GetLength());
        }

        // Default folding, after which "i" + U+0307 (what U+0130 folds to)
        // reads as plain "i" in every locale.
        UnicodeString CaseFoldForTurkish(const UnicodeString& in_string, vireo_int32 in_length)
        {
            // The cut to in_length comes before folding, because folding can change the length.
            // Tracing "İ": folding gives "i" plus U+0307, the replacement leaves "i", so it equals
            // both "I" and "i". Dotless "ı" has no default folding and stays different.
            UnicodeString folded(in_string, 0, in_length);
            folded.foldCase(U_FOLD_CASE_DEFAULT);
            folded.findAndReplace(Alias(LowercaseIWithDotCombiningCharacter()),
                                  Alias(LowercaseI()));
            return folded;
        }

        // ICU's own state of an open getBuffer(): no readable buffer while
        // the string is not bogus.
        bool IsOpenForWriting(const UnicodeString& in_string)
        {
            // A bogus string has no readable buffer either, so the second test keeps a failed
            // allocation from being taken for an open buffer.
            return (NULL == in_string.getBuffer()) && !in_string.isBogus();
        }
    }

    // The shared empty string embeds its UnicodeString, so the wide string
    // inside must let go of it before it is destroyed.
    struct vireo_wstring::EmptyString
    {
        EmptyString()
        {
            m_wstring.m_string = &m_storage;
        }

        ~EmptyString()
        {
            m_wstring.m_string = NULL;
        }

        // Declared before m_wstring, so it is built first and destroyed last. The pointer inside
        // m_wstring therefore has a live target for as long as it is set.
        UnicodeString m_storage;
        vireo_wstring m_wstring;
    };

    // Construction and assignment ------------------------------------------

    vireo_wstring::vireo_wstring(const vireo_wstring& in_other) : m_string(NULL)
    {
        // A null source gives a null copy, while an empty source gives an empty one.
        if (NULL != in_other.m_string)
        {
            m_string = NewUnicodeString(*in_other.m_string);
        }
    }

    vireo_wstring::vireo_wstring(const void* in_buffer, vireo_int32 in_lengthInBytes,
                                 EncodingType in_encoding)
        : m_string(NULL)
    {
        Assign(in_buffer, in_lengthInBytes, in_encoding);
    }

    vireo_wstring::vireo_wstring(const char* in_text) : m_string(NULL)
    {
        if (NULL != in_text)
        {
            Decode(in_text, NarrowLength(in_text, VIREO_NTS), s_appCharEncoding);
            if (!IsAsciiOrAppCharEncodingSet(in_text, VIREO_NTS))
            {
                // The destructor does not run for a constructor that throws, so the string just
                // decoded must be freed here before the next call throws.
                Clear();
                CheckOnlyAsciiUsedForAppCharEncodingDataBeforeInitialization(in_text, VIREO_NTS);
            }
        }
    }

    vireo_wstring::vireo_wstring(const char* in_text, vireo_int32 in_length) : m_string(NULL)
    {
        if (NULL != in_text)
        {
            VIREO_ASSERT((in_length >= 0) || (VIREO_NTS == in_length));
            Decode(in_text, NarrowLength(in_text, in_length), s_appCharEncoding);
            if (!IsAsciiOrAppCharEncodingSet(in_text, in_length))
            {
                Clear();
                CheckOnlyAsciiUsedForAppCharEncodingDataBeforeInitialization(in_text, in_length);
            }
        }
    }

    // The size is passed along, so the text is not measured by looking for a zero byte, and zeros
    // inside the std::string do not end it.
    vireo_wstring::vireo_wstring(const std::string& in_text)
        : vireo_wstring(in_text.data(), CheckedNarrowLength(in_text.size()))
    {
    }

    vireo_wstring::vireo_wstring(const unsigned char* in_data, vireo_int32 in_lengthInBytes)
        : m_string(NULL)
    {
        // The encoding is looked up before Assign sees the pointer, so this throws while the
        // database wide encoding is unset, even if in_data is NULL.
        Assign(in_data, in_lengthInBytes, GetDataBaseWCharEncoding());
    }

    vireo_wstring::vireo_wstring(const wchar_t* in_text) : m_string(NULL)
    {
        Assign(in_text, VIREO_NTS, ENC_UTF32_LE);
    }

    vireo_wstring::vireo_wstring(const wchar_t* in_text, vireo_int32 in_length) : m_string(NULL)
    {
        if (NULL != in_text)
        {
            // in_length counts wchar_t units while Decode wants bytes, so 3 characters become 12.
            // VIREO_NTS is a marker, not a count, and has to reach Decode unscaled.
            if (VIREO_NTS != in_length)
            {
                VIREO_ASSERT(in_length >= 0);
                in_length = CheckedWideLengthInBytes(static_cast<vireo_uint64>(in_length));
            }
            Decode(in_text, in_length, ENC_UTF32_LE);
        }
    }

    vireo_wstring::vireo_wstring(const std::wstring& in_text) : m_string(NULL)
    {
        Decode(in_text.data(), CheckedWideLengthInBytes(in_text.size()), ENC_UTF32_LE);
    }

    vireo_wstring::vireo_wstring(SqlData& in_data) : m_string(NULL)
    {
        const SqlTypeMetadata* typeMeta = in_data.GetMetadata();
        VIREO_ASSERT(typeMeta && typeMeta->IsAnyCharacterType());
        // SQL NULL leaves m_string NULL. Other values are read in the encoding named by their own
        // metadata, not in one of the process-wide encodings.
        if (!in_data.IsNull())
        {
            Assign(in_data.GetBuffer(), VIREO_NUMBER_CAST(vireo_int32, in_data.GetLength()),
                   typeMeta->GetEncoding());
        }
    }

    vireo_wstring::vireo_wstring(char in_char, vireo_int32 in_count) : m_string(NULL)
    {
        std::unique_ptr<UnicodeString> result(NewUnicodeString());
        // A count of zero or less gives an empty string, not a null one.
        if (0 < in_count)
        {
            // The byte as latin1: a signed widening would turn 0xE9 into U+FFE9.
            const UChar32 codeUnit = static_cast<unsigned char>(in_char);
            *result = UnicodeString(in_count, codeUnit, in_count);
            // ICU does not throw when it cannot allocate, so the bogus state and the resulting
            // length are both checked before the string is accepted.
            if (result->isBogus() || (result->length() != in_count))
            {
                VIREO_THROW_BAD_ALLOC();
            }
        }
        m_string = result.release();
    }

    vireo_wstring::~vireo_wstring()
    {
        delete m_string;
    }

    vireo_wstring& vireo_wstring::operator=(const vireo_wstring& in_other)
    {
        if (this == &in_other)
        {
            return *this;
        }
        if (NULL == in_other.m_string)
        {
            Clear();
        }
        else if (NULL == m_string)
        {
            m_string = NewUnicodeString(*in_other.m_string);
        }
        else
        {
            *m_string = *in_other.m_string;
            // ICU reports a failed allocation through the bogus state of the target, and by then
            // the former text is already gone.
            if (m_string->isBogus())
            {
                VIREO_THROW_BAD_ALLOC();
            }
        }
        return *this;
    }

    vireo_wstring& vireo_wstring::operator=(const char* in_text)
    {
        if (NULL == in_text)
        {
            Clear();
            return *this;
        }
        // Checked before Decode, unlike in the constructors, so text that is refused leaves the
        // current value as it was.
        CheckOnlyAsciiUsedForAppCharEncodingDataBeforeInitialization(in_text, VIREO_NTS);
        Decode(in_text, NarrowLength(in_text, VIREO_NTS), s_appCharEncoding);
        return *this;
    }

    vireo_wstring& vireo_wstring::operator=(const std::string& in_text)
    {
        const vireo_int32 length = CheckedNarrowLength(in_text.size());
        CheckOnlyAsciiUsedForAppCharEncodingDataBeforeInitialization(in_text.data(), length);
        Decode(in_text.data(), length, s_appCharEncoding);
        return *this;
    }

    vireo_wstring& vireo_wstring::operator=(const wchar_t* in_text)
    {
        return Assign(in_text, VIREO_NTS, ENC_UTF32_LE);
    }

    vireo_wstring& vireo_wstring::operator=(const std::wstring& in_text)
    {
        Decode(in_text.data(), CheckedWideLengthInBytes(in_text.size()), ENC_UTF32_LE);
        return *this;
    }

    vireo_wstring& vireo_wstring::Assign(const void* in_buffer, vireo_int32 in_lengthInBytes,
                                         EncodingType in_encoding)
    {
        // A NULL buffer means a null value, whatever the length says. A non-NULL buffer of length
        // 0 goes on to Decode.
        if (NULL == in_buffer)
        {
            Clear();
        }
        else
        {
            Decode(in_buffer, in_lengthInBytes, in_encoding);
        }
        return *this;
    }

    void vireo_wstring::AssignSpan(const void* in_data, vireo_size_t in_size,
                                   EncodingType in_encoding)
    {
        Assign(in_data, CheckedNarrowLength(in_size), in_encoding);
    }

    void vireo_wstring::Decode(const void* in_buffer, vireo_int32 in_lengthInBytes,
                               EncodingType in_encType)
    {
        // The single point where bytes become UTF-16: through the platform's
        // pooled converter while the platform exists, directly through ICU
        // before it starts and after it stops.
        if (NULL != Platform::s_platform)
        {
            Platform::s_platform->GetWStringConverter()->ConvertToWString(
                static_cast<const unsigned char*>(in_buffer), in_lengthInBytes, in_encType, *this);
            return;
        }
        // The platform converter above is handed VIREO_NTS as it came, whereas this path has to
        // resolve it. The encoding is needed for that because the width of a terminator depends on
        // it: one byte in UTF-8, four in UTF-32.
        if (VIREO_NTS == in_lengthInBytes)
        {
            in_lengthInBytes = EncodingInfo::GetNullTerminatedStringLength(in_buffer, in_encType);
        }
        VIREO_ASSERT(in_lengthInBytes >= 0);
        VIREO_ASSERT(ENC_MAX >= in_encType);
        VIREO_ASSERT(0 <= in_encType);
        // The new string is complete before SetImpl frees the old one. A conversion that throws
        // therefore leaves the value unchanged, and in_buffer may even point into this string's
        // own text.
        SetImpl(DecodeWithICU(in_buffer, in_lengthInBytes, ICUUtils::GetEncoding(in_encType)));
    }

    void vireo_wstring::SetFromUTF8(const void* in_buffer, vireo_int32 in_lengthInBytes)
    {
        // Unlike in Assign, a NULL buffer gives an empty string here, not a null one.
        if (NULL == in_buffer)
        {
            SetImpl(NewUnicodeString());
            return;
        }
        if (VIREO_NTS == in_lengthInBytes)
        {
            in_lengthInBytes =
                static_cast<vireo_int32>(strlen(static_cast<const char*>(in_buffer)));
        }
        VIREO_ASSERT(in_lengthInBytes >= 0);
        // Goes straight to ICU even while a platform exists, so this method does not depend on the
        // platform's converter.
        SetImpl(DecodeWithICU(in_buffer, in_lengthInBytes, "UTF-8"));
    }

    void vireo_wstring::SetFromUTF8(const std::string& in_text)
    {
        SetFromUTF8(in_text.data(), CheckedNarrowLength(in_text.size()));
    }

    vireo_wstring vireo_wstring::CreateFromUTF8(const std::string& in_text)
    {
        return vireo_wstring(in_text.data(), CheckedNarrowLength(in_text.size()), ENC_UTF8);
    }

    vireo_wstring vireo_wstring::CreateFromUTF8(const char* in_text)
    {
        // A NULL in_text gives a null string here, whereas SetFromUTF8 turns it into an empty one.
        return vireo_wstring(in_text, VIREO_NTS, ENC_UTF8);
    }

    void vireo_wstring::Clear()
    {
        delete m_string;
        m_string = NULL;
    }

    void vireo_wstring::SetImpl(UnicodeString* in_string)
    {
        // Takes ownership of in_string. The test keeps a string that is already held from being
        // deleted and then stored as a dangling pointer.
        if (in_string != m_string)
        {
            delete m_string;
            m_string = in_string;
        }
    }

    const vireo_wstring& vireo_wstring::Empty()
    {
        // Built on the first call, so static initialisers elsewhere can use it too. It is
        // destroyed at process exit, and the reference must not be used after that.
        static EmptyString s_empty;
        return s_empty.m_wstring;
    }

    // Conversion out --------------------------------------------------------

    std::string vireo_wstring::GetAsAnsiString(EncodingType in_encoding) const
    {
        // The result is a sequence of single bytes, so encodings with wider code units, such as
        // UTF-16 and UTF-32, are not accepted.
        VIREO_ASSERT(EncodingInfo::GetNumBytesInCodeUnit(in_encoding) == 1);
        // The direct path below dereferences m_string, so a null string has to leave here.
        if (IsEmpty())
        {
            return std::string();
        }
        if (NULL != Platform::s_platform)
        {
            // Sized at the converter's bound, so it never truncates. Where the
            // bound is ICU's exact count it can be 0 for text that ICU drops
            // whole (default-ignorable characters), which is an empty result.
            IWStringConverter* converter = Platform::s_platform->GetWStringConverter();
            const vireo_int32 byteLength =
                converter->GetUpperBoundLengthAsEncoding(*this, in_encoding);
            if (0 == byteLength)
            {
                return std::string();
            }
            std::string result(static_cast<vireo_size_t>(byteLength), '\0');
            bool isTruncated = false;
            const vireo_int32 written = converter->ConvertFromWString(
                *this, reinterpret_cast<unsigned char*>(&result[0]), byteLength, in_encoding,
                isTruncated);
            VIREO_ASSERT(!isTruncated);
            // byteLength was an upper bound. The unused zero bytes at the end are cut off, or they
            // would become part of the text.
            result.resize(static_cast<vireo_size_t>(written));
            return result;
        }
        ScopedConverter converter(ICUUtils::GetEncoding(in_encoding));
        // Without a platform the measured size is exact, so nothing has to be trimmed after the
        // extraction.
        const vireo_int32 byteLength = PreflightWithICU(*m_string, converter.Get());
        std::string result(static_cast<vireo_size_t>(byteLength), '\0');
        ExtractWithICU(*m_string, converter.Get(), &result[0], byteLength);
        return result;
    }

    std::string vireo_wstring::GetAsUTF8() const
    {
        return GetAsAnsiString(ENC_UTF8);
    }

    std::wstring vireo_wstring::GetAsPlatformWString() const
    {
        if (IsEmpty())
        {
            return std::wstring();
        }
        static_assert(4 == sizeof(wchar_t), "wchar_t text is UTF-32LE");
        if (NULL != Platform::s_platform)
        {
            IWStringConverter* converter = Platform::s_platform->GetWStringConverter();
            const vireo_int32 byteLength =
                converter->GetUpperBoundLengthAsEncoding(*this, ENC_UTF32_LE);
            VIREO_ASSERT(byteLength);
            VIREO_ASSERT(byteLength % sizeof(wchar_t) == 0);
            // Bytes become characters by dividing by 4. U+1F600 takes two UTF-16 units but 4 bytes
            // in UTF-32, so it ends up as a single wchar_t.
            std::wstring result(static_cast<vireo_size_t>(byteLength) / sizeof(wchar_t), L'\0');
            bool isTruncated = false;
            const vireo_int32 written = converter->ConvertFromWString(
                *this, reinterpret_cast<unsigned char*>(&result[0]), byteLength, ENC_UTF32_LE,
                isTruncated);
            VIREO_ASSERT(!isTruncated);
            result.resize(static_cast<vireo_size_t>(written) / sizeof(wchar_t));
            return result;
        }
        // The explicit byte order matters: ICU's plain UTF-32 converter writes a byte order mark
        // first, which would show up as an extra character.
        ScopedConverter converter("UTF-32LE");
        const vireo_int32 destByteLength = PreflightWithICU(*m_string, converter.Get());
        VIREO_ASSERT(0 == (destByteLength % sizeof(wchar_t)));
        std::wstring result(static_cast<vireo_size_t>(destByteLength) / sizeof(wchar_t), L'\0');
        ExtractWithICU(*m_string, converter.Get(), reinterpret_cast<char*>(&result[0]),
                       destByteLength);
        return result;
    }

    // Length and buffer access ----------------------------------------------

    vireo_int32 vireo_wstring::GetLength() const
    {
        // Counts UTF-16 code units, and gives 0 for null as well as for empty text. An "a"
        // followed by U+1F600 has length 3 here and 2 in GetLengthInCodePoints.
        return (NULL == m_string) ? 0 : m_string->length();
    }

    vireo_int32 vireo_wstring::GetLengthInCodePoints() const
    {
        return (NULL == m_string) ? 0 : m_string->countChar32();
    }

    vireo_int32 vireo_wstring::GetBufferLength() const
    {
        // The capacity in bytes, not the size of the text: ICU may have allocated more units than
        // are in use.
        return (NULL == m_string) ? 0 : 2 * m_string->getCapacity();
    }

    const char16_t* vireo_wstring::GetConstBuffer() const
    {
        // The units are not guaranteed to end with a zero, so readers must go by GetLength(). The
        // result is NULL for a null string and also while the buffer is open for writing.
        return (NULL == m_string) ? NULL : m_string->getBuffer();
    }

    vireo_uint8* vireo_wstring::GetWritableBuffer(vireo_int32 in_capacityInBytes)
    {
        // A null string becomes an empty one with the capacity reserved. It reaches m_string only
        // after the checks, so a failed allocation leaves the object null.
        if (NULL == m_string)
        {
            std::unique_ptr<UnicodeString> created(
                new UnicodeString((in_capacityInBytes + 1) / 2, 0, 0));
            vireo_check_alloc(created.get());
            if (created->isBogus())
            {
                VIREO_THROW_BAD_ALLOC();
            }
            m_string = created.release();
        }
        // ICU returns NULL both for a buffer that is already open and for a failed allocation.
        // Testing for the open state first tells a usage error from a lack of memory.
        if (IsOpenForWriting(*m_string))
        {
            VIREO_THROW(std::logic_error("vireo_wstring already open for writing."));
        }
        // The capacity arrives in bytes and ICU counts 2-byte units, so 10 bytes ask for 5. From
        // here until ReleaseWritableBuffer the string reports length 0, and the release must
        // supply the real length.
        char16_t* buffer = m_string->getBuffer(in_capacityInBytes / 2);
        if (NULL == buffer)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        return reinterpret_cast<vireo_uint8*>(buffer);
    }

    vireo_uint8* vireo_wstring::GetWritableBuffer()
    {
        // No capacity was requested, so there is nothing to create: a null string stays null and
        // is not opened.
        if (NULL == m_string)
        {
            return NULL;
        }
        if (IsOpenForWriting(*m_string))
        {
            VIREO_THROW(std::logic_error("vireo_wstring already open for writing."));
        }
        // Passing -1 asks ICU for the current capacity, which callers can learn from
        // GetBufferLength() before opening.
        char16_t* buffer = m_string->getBuffer(-1);
        if (NULL == buffer)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        return reinterpret_cast<vireo_uint8*>(buffer);
    }

    void vireo_wstring::ReleaseWritableBuffer(vireo_int32 in_lengthInBytes)
    {
        VIREO_ABORT_ASSERT(m_string);
        // An existing string is required, but not an open one. A release without a matching open
        // does nothing, so calling this twice is harmless.
        if (!IsOpenForWriting(*m_string))
        {
            return;
        }
        // The length comes in bytes and is halved to units, so 6 bytes leave 3 units. ICU reduces
        // a length beyond the capacity to the capacity. Negative values other than VIREO_NTS leave
        // the string empty.
        if (VIREO_NTS == in_lengthInBytes)
        {
            // ICU counts up to the first U+0000 within the capacity.
            m_string->releaseBuffer(-1);
        }
        else
        {
            // ICU leaves the buffer open for a length below -1.
            m_string->releaseBuffer((in_lengthInBytes < 0) ? 0 : in_lengthInBytes / 2);
        }
    }

    void vireo_wstring::ShrinkToNullChar(vireo_int32 in_start)
    {
        if (NULL == m_string)
        {
            return;
        }
        const vireo_int32 length = m_string->length();
        const vireo_int32 start = (in_start < 0) ? 0 : ((in_start > length) ? length : in_start);
        const vireo_int32 nul = m_string->indexOf(static_cast<char16_t>(0), start);
        // For the units a, b, 0, c, d a start of 0 finds index 2 and leaves "ab". A start of 3
        // finds nothing and leaves all 5 units in place.
        if (0 <= nul)
        {
            m_string->truncate(nul);
        }
    }

    char16_t vireo_wstring::CodeUnitAt(vireo_int32 in_index) const
    {
        VIREO_ASSERT_MSG(NULL != m_string, "%s", "Object is NULL");
        VIREO_ASSERT_MSG((0 <= in_index) && (in_index < m_string->length()),
                         "Index %d not in valid range [0, %d)", in_index, m_string->length());
        // Yields a single unit, which for a character beyond U+FFFF is one half of a surrogate
        // pair. Char32At gives the whole character from either half.
        return m_string->charAt(in_index);
    }

    vireo_int32 vireo_wstring::Char32At(vireo_int32 in_index) const
    {
        VIREO_ASSERT_MSG(NULL != m_string, "%s", "Object is NULL");
        VIREO_ASSERT_MSG((0 <= in_index) && (in_index < m_string->length()),
                         "Index %d not in valid range [0, %d)", in_index, m_string->length());
        return m_string->char32At(in_index);
    }

    // in_index counts code units while in_delta counts code points. In "a", U+1F600, "b" the
    // characters start at units 0, 1 and 3, so a delta of 1 from index 1 gives 3. ICU stops at 0
    // and at the length. A result equal to the length is not accepted here as a new start.
    vireo_int32 vireo_wstring::MoveIndex32(vireo_int32 in_index, vireo_int32 in_delta) const
    {
        VIREO_ASSERT_MSG(NULL != m_string, "%s", "Object is NULL");
        VIREO_ASSERT_MSG((0 <= in_index) && (in_index < m_string->length()),
                         "Index %d not in valid range [0, %d)", in_index, m_string->length());
        return m_string->moveIndex32(in_index, in_delta);
    }

    bool vireo_wstring::IsAlpha(vireo_int32 in_index) const
    {
        // An index out of range is a plain false here, not an assertion as in Char32At. For a null
        // string GetLength() is 0, so the range test fails before m_string is dereferenced. The
        // three tests below depend on the same order.
        return (0 <= in_index) && (in_index < GetLength()) && u_isalpha(m_string->char32At(in_index));
    }

    bool vireo_wstring::IsAlphaNumeric(vireo_int32 in_index) const
    {
        return (0 <= in_index) && (in_index < GetLength()) && u_isalnum(m_string->char32At(in_index));
    }

    bool vireo_wstring::IsDigit(vireo_int32 in_index) const
    {
        // Decimal digits of other scripts count as well, such as U+0660, so a true result does not
        // promise '0' to '9'.
        return (0 <= in_index) && (in_index < GetLength()) && u_isdigit(m_string->char32At(in_index));
    }

    bool vireo_wstring::IsWhitespace(vireo_int32 in_index) const
    {
        // ICU's u_isWhitespace leaves out the no-break spaces, so U+00A0 gives false.
        return (0 <= in_index) && (in_index < GetLength()) &&
               u_isWhitespace(m_string->char32At(in_index));
    }

    vireo_int32 vireo_wstring::WideCharStringLength(const wchar_t* in_text)
    {
        // Counts wchar_t units without the terminator, not bytes.
        return static_cast<vireo_int32>(wcslen(in_text));
    }

    vireo_int32 vireo_wstring::WideCharStringLength(const wchar_t* in_text, vireo_uint32 in_max)
    {
        // Reads at most in_max units, so the text need not be terminated. Without a zero in that
        // range the result is in_max.
        return static_cast<vireo_int32>(wcsnlen(in_text, in_max));
    }

    // Comparison ------------------------------------------------------------

    vireo_int32 vireo_wstring::Compare(const vireo_wstring& in_other, bool in_caseSensitive) const
    {
        // Null sorts before every existing string, even an empty one, and two nulls are equal. The
        // overloads below keep the same rule, so they agree on where null belongs.
        if (NULL == m_string)
        {
            return (NULL == in_other.m_string) ? 0 : -1;
        }
        if (NULL == in_other.m_string)
        {
            return 1;
        }
        // Both forms order by UTF-16 code unit, not by code point: U+1F600 starts with 0xD83D and
        // so sorts before U+FF21.
        return in_caseSensitive ? m_string->compare(*in_other.m_string)
                                : DoCaseInsensitiveCompare(in_other, CASE_FOLD_BY_LOCALE);
    }

    vireo_int32 vireo_wstring::Compare(const vireo_wstring& in_other,
                                       CaseInsensitiveBehaviour in_behaviour) const
    {
        if (NULL == m_string)
        {
            return (NULL == in_other.m_string) ? 0 : -1;
        }
        if (NULL == in_other.m_string)
        {
            return 1;
        }
        // The null checks have to come first, because DoCaseInsensitiveCompare dereferences both
        // strings.
        return DoCaseInsensitiveCompare(in_other, in_behaviour);
    }

    vireo_int32 vireo_wstring::Compare(const vireo_wstring& in_other, vireo_int32 in_length) const
    {
        return Compare(in_other, 0, in_length);
    }

    vireo_int32 vireo_wstring::Compare(const vireo_wstring& in_other, vireo_int32 in_start,
                                       vireo_int32 in_length) const
    {
        if (NULL == m_string)
        {
            return (NULL == in_other.m_string) ? 0 : -1;
        }
        if (NULL == in_other.m_string)
        {
            return 1;
        }
        // in_start and in_length select units of this string only. "abcdef" cut to 3 units equals
        // "abc", but it is less than "abcdef", because the other side is compared whole.
        return m_string->compare(in_start, in_length, *in_other.m_string);
    }

    vireo_int32 vireo_wstring::Compare(const vireo_wstring& in_other, vireo_int32 in_length,
                                       CaseInsensitiveBehaviour in_behaviour) const
    {
        if (NULL == m_string)
        {
            return (NULL == in_other.m_string) ? 0 : -1;
        }
        if (NULL == in_other.m_string)
        {
            return 1;
        }
        return DoCaseInsensitiveCompare(in_other, in_length, in_behaviour);
    }

    vireo_int32 vireo_wstring::Compare(const vireo_wstring& in_other, vireo_int32 in_length,
                                       bool in_caseSensitive) const
    {
        // Deliberately asymmetric: only the case-insensitive form cuts the
        // other string to in_length as well.
        return in_caseSensitive ? Compare(in_other, in_length)
                                : Compare(in_other, in_length, CASE_FOLD_BY_LOCALE);
    }

    bool vireo_wstring::IsEqual(const vireo_wstring& in_other, bool in_caseSensitive) const
    {
        if ((NULL == m_string) || (NULL == in_other.m_string))
        {
            // At least one pointer is NULL here, so they match only when both are. A null string
            // is therefore not equal to an empty one.
            return m_string == in_other.m_string;
        }
        return in_caseSensitive ? (*m_string == *in_other.m_string)
                                : (0 == DoCaseInsensitiveCompare(in_other, CASE_FOLD_BY_LOCALE));
    }

    bool vireo_wstring::IsEqual(const vireo_wstring& in_other,
                                CaseInsensitiveBehaviour in_behaviour) const
    {
        if ((NULL == m_string) || (NULL == in_other.m_string))
        {
            return m_string == in_other.m_string;
        }
        return 0 == DoCaseInsensitiveCompare(in_other, in_behaviour);
    }

    bool vireo_wstring::StartsWith(const vireo_wstring& in_other) const
    {
        // Null neither has a prefix nor is one, not even of another null. An empty but non-null
        // prefix matches every non-null string.
        if ((NULL == m_string) || (NULL == in_other.m_string))
        {
            return false;
        }
        return m_string->startsWith(*in_other.m_string);
    }

    vireo_int32 vireo_wstring::DoCaseInsensitiveCompare(const vireo_wstring& in_string,
                                                        CaseInsensitiveBehaviour in_behaviour) const
    {
        VIREO_ASSERT(m_string);
        VIREO_ASSERT(in_string.m_string);
        switch (in_behaviour)
        {
            case CASE_FOLD_BY_LOCALE:
                return m_string->caseCompare(*in_string.m_string, IsTurkishLocale()
                                                                      ? U_FOLD_CASE_EXCLUDE_SPECIAL_I
                                                                      : U_FOLD_CASE_DEFAULT);
            case CASE_FOLD_DOTTED_I_AS_I:
                // Folds both sides into temporary copies and compares those, so neither string is
                // changed and the process locale plays no part.
                return CaseFoldForTurkish(*m_string, m_string->length())
                    .compare(CaseFoldForTurkish(*in_string.m_string, in_string.m_string->length()));
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                 static_cast<long long>(in_behaviour));
                return 0;
        }
    }

    vireo_int32 vireo_wstring::DoCaseInsensitiveCompare(const vireo_wstring& in_string,
                                                        vireo_int32 in_length,
                                                        CaseInsensitiveBehaviour in_behaviour) const
    {
        VIREO_ASSERT(m_string);
        VIREO_ASSERT(in_string.m_string);
        switch (in_behaviour)
        {
            case CASE_FOLD_BY_LOCALE:
                // in_length counts units before folding and applies to both sides, so with 3 units
                // "ABCx" and "abcy" are equal. ICU reduces the count to the length of a shorter
                // string.
                return m_string->caseCompare(0, in_length, *in_string.m_string, 0, in_length,
                                             IsTurkishLocale() ? U_FOLD_CASE_EXCLUDE_SPECIAL_I
                                                               : U_FOLD_CASE_DEFAULT);
            case CASE_FOLD_DOTTED_I_AS_I:
                return CaseFoldForTurkish(*m_string, in_length)
                    .compare(CaseFoldForTurkish(*in_string.m_string, in_length));
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                 static_cast<long long>(in_behaviour));
                return 0;
        }
    }

    // Concatenation ---------------------------------------------------------

    vireo_wstring vireo_wstring::operator+(const vireo_wstring& in_other) const
    {
        // Null acts as the neutral element: null plus "x" is "x", "x" plus null is "x", and null
        // plus null stays null.
        if (NULL == m_string)
        {
            return in_other;
        }
        vireo_wstring result(*this);
        result += in_other;
        return result;
    }

    vireo_wstring& vireo_wstring::operator+=(const vireo_wstring& in_other)
    {
        if (NULL == in_other.m_string)
        {
            return *this;
        }
        if (NULL == m_string)
        {
            return *this = in_other;
        }
        m_string->append(*in_other.m_string);
        // A failed append shows only in the bogus state, so it has to be tested at once or the
        // lost text would go unnoticed.
        if (m_string->isBogus())
        {
            VIREO_THROW_BAD_ALLOC();
        }
        return *this;
    }

    // The left operand goes through the narrow constructor, so non-ASCII text is refused until
    // InitializeAppCharEncoding has run.
    vireo_wstring operator+(const std::string& in_left, const vireo_wstring& in_right)
    {
        return vireo_wstring(in_left) + in_right;
    }

    // A NULL in_left becomes a null string, so the result is simply a copy of in_right.
    vireo_wstring operator+(const char* in_left, const vireo_wstring& in_right)
    {
        return vireo_wstring(in_left) + in_right;
    }

    // Wide text has a fixed encoding, so this form accepts non-ASCII characters even before
    // InitializeAppCharEncoding, unlike the two above.
    vireo_wstring operator+(const wchar_t* in_left, const vireo_wstring& in_right)
    {
        return vireo_wstring(in_left) + in_right;
    }

    // Case mapping ----------------------------------------------------------

    vireo_wstring& vireo_wstring::ToUpper(Locale in_locale)
    {
        // The mapping works in place and can change the length, as "ß" becomes "SS", so indexes
        // and buffer pointers taken before the call must not be reused. A null string stays null.
        switch (in_locale)
        {
            // Follows ICU's default locale, so "i" becomes "İ" under Turkish and "I" elsewhere.
            case DEFAULT_LOCALE:
                if (NULL != m_string)
                {
                    m_string->toUpper();
                }
                break;
            // Gives the same result whatever the process locale is, which fixed words such as
            // keywords need.
            case US_LOCALE:
                if (NULL != m_string)
                {
                    m_string->toUpper(icu::Locale::getUS());
                }
                break;
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                 static_cast<long long>(in_locale));
        }
        return *this;
    }

    vireo_wstring& vireo_wstring::ToLower(Locale in_locale)
    {
        // The choice of locale shows on the letter I: Turkish turns "I" into "ı", while US gives
        // "i". Under US rules "İ" grows into two units, "i" plus U+0307.
        switch (in_locale)
        {
            case DEFAULT_LOCALE:
                if (NULL != m_string)
                {
                    m_string->toLower();
                }
                break;
            case US_LOCALE:
                if (NULL != m_string)
                {
                    m_string->toLower(icu::Locale::getUS());
                }
                break;
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                 static_cast<long long>(in_locale));
        }
        return *this;
    }

    // Process-wide encodings ------------------------------------------------

    void vireo_wstring::InitializeAppCharEncoding()
    {
        EncodingType encoding = VireoSettingReader::GetAppCharEncoding();
        // An ENC_INVALID setting is not stored; ICU's default narrow encoding takes its place.
        if (ENC_INVALID == encoding)
        {
            encoding = ICUUtils::GetDefaultAnsiEncoding();
        }
        s_appCharEncoding = encoding;
        Platform::LogToStdErr(FormatString("vireo_wstring::InitializeAppCharEncoding(): %s",
                                           GetEncodingName(encoding)));
        // Set last, because from here on narrow text is no longer limited to ASCII and the
        // encoding must already be in place. Neither variable is atomic, so this call belongs in
        // start-up, before other threads convert narrow text.
        s_appCharEncodingSet = true;
    }

    void vireo_wstring::SetDriverManagerEncoding(EncodingType in_encoding)
    {
        Platform::LogToStdErr(
            FormatString("vireo_wstring::SetDriverManagerEncoding(%s)", GetEncodingName(in_encoding)));
        // There is no companion flag as for the application encoding, so the variable simply holds
        // UTF-8 until this call.
        s_driverManagerEncoding = in_encoding;
    }

    void vireo_wstring::SetDatabaseWCharEncoding(EncodingType in_encoding)
    {
        s_databaseWCharEncoding = in_encoding;
        // Unlocks the constructor that takes unsigned char data, which throws until this flag is
        // set. The encoding is stored first, so the flag does not vouch for the starting value.
        s_databaseWCharEncodingSet = true;
    }

    void vireo_wstring::SetDatabaseCharEncoding(EncodingType in_encoding)
    {
        // Affects later conversions only. Existing strings already hold UTF-16 and do not change.
        s_databaseCharEncoding = in_encoding;
    }

    const char* vireo_wstring::GetEncodingName(EncodingType in_encoding)
    {
        return EncodingInfo::GetEncodingName(in_encoding);
    }
}
}
