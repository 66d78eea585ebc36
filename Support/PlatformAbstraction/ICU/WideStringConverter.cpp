/*
 * Converts whole strings between UTF-16LE, the form kept in vireo_wstring, and other encodings.
 * Decode and ConvertFromWString try up to three routes in turn: a plain copy for UTF-16LE, a
 * siconv routine whose output size is bounded beforehand, and an ICU converter. AutoPoolConverter
 * borrows ICU converters from a pool per encoding, guarded by that pool's lock, and puts them back
 * as they are, so code that ends a conversion early has to reset the converter first. The ASCII
 * helpers at the end use no converter and widen or narrow the bytes directly.
 */
#include "Support/PlatformAbstraction/ICU/WideStringConverter.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <unicode/ucnv_err.h>
#include <unicode/unistr.h>

#include "Support/EncodedTextCheck.h"
#include "Support/ErrorException.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_wstring.h"
#include "siconv.h"
#include "tools.h"
#include "vireotrace.h"

using icu::UnicodeString;

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The library's own routines keep maximal-subpart substitution of
        // ill-formed UTF-8, so that they decode exactly as ICU's converters
        // do and the route taken never shows in the text.
        const int FIRST_PARTY_FLAGS = SICONV_FINAL | SICONV_ICU69;

        // The first-party type of an encoding; SICONV_TYPE_COUNT where the
        // library has no routine and no size bound.
        SICONV_TYPE ToSiconvType(EncodingType in_encoding)
        {
            // The cast to SICONV_TYPE depends on both enumerations having the same order in this
            // range.
            if ((ENC_UTF8 <= in_encoding) && (in_encoding <= ENC_CP1252))
            {
                return static_cast<SICONV_TYPE>(in_encoding);
            }
            if (ENC_IBM_5348 == in_encoding)
            {
                return SICONV_CP1252; // ICU's name of Windows code page 1252
            }
            return SICONV_TYPE_COUNT;
        }

        // A first-party size bound as a signed byte count; -1 when there is
        // none or it does not fit.
        vireo_int32 FirstPartyBound(SICONV_TYPE in_source, SICONV_TYPE in_target,
                                    vireo_uint64 in_bytes)
        {
            // The cast below would cut a larger count and give far too small a bound:
            // 4,294,967,300 bytes would be taken for 4.
            if (in_bytes > 0xFFFFFFFFull)
            {
                return -1;
            }
            const vireo_uint32 bound =
                siconv_size(in_source, in_target, static_cast<vireo_uint32>(in_bytes));
            // Callers keep sizes in signed 32-bit integers, so a bound of 2,147,483,648, one above
            // the maximum, is reported as -1.
            return (bound > static_cast<vireo_uint32>(VIREO_INT32_MAX))
                       ? -1
                       : static_cast<vireo_int32>(bound);
        }

        // A BUF over memory that belongs to the caller and never grows.
        BUF MappedBuf(const void* in_data, vireo_uint32 in_size, vireo_uint32 in_put)
        {
            // in_put is the number of bytes ready to be read: a source passes its full length, an
            // empty destination passes 0.
            BUF buf = BUF_INIT;
            buf.data = static_cast<char*>(const_cast<void*>(in_data));
            buf.size = in_size;
            buf.flag = _BUF_MAPPED;
            buf.put = in_put;
            return buf;
        }

        // The code-unit width of the ASCII forms and where the character's
        // byte sits in a unit.
        vireo_int32 AsciiUnitWidth(EncodingType in_encoding)
        {
            return EncodingInfo::GetNumBytesInCodeUnit(in_encoding);
        }

        vireo_int32 AsciiByteOffset(EncodingType in_encoding)
        {
            // Big-endian units carry the character's byte last: 'A' is 00 41 in UTF-16BE, offset
            // 1, and 00 00 00 41 in UTF-32BE, offset 3. In the little-endian and single-byte forms
            // it comes first.
            return ((ENC_UTF16_BE == in_encoding) || (ENC_UTF32_BE == in_encoding))
                       ? AsciiUnitWidth(in_encoding) - 1
                       : 0;
        }

        bool IsUnicodeEncoding(EncodingType in_encoding)
        {
            // Relies on the Unicode encodings standing together in EncodingType, from ENC_UTF8 to
            // ENC_UTF32_BE.
            return (ENC_UTF8 <= in_encoding) && (in_encoding <= ENC_UTF32_BE);
        }

        // ICU's default substitution, noting in the context's flag that it
        // had to replace bytes.
        void U_CALLCONV SubstituteAndNote(const void* in_context, UConverterToUnicodeArgs* io_args,
                                          const char* in_units, int32_t in_length,
                                          UConverterCallbackReason in_reason, UErrorCode* io_status)
        {
            // Reasons up to UCNV_IRREGULAR concern input that could not be converted. The later
            // ones tell of a reset, close or clone of the converter and replace nothing, so they
            // must not set the flag.
            if (in_reason <= UCNV_IRREGULAR)
            {
                *static_cast<bool*>(const_cast<void*>(in_context)) = true;
            }
            // With a null context ICU substitutes for illegal sequences too instead of stopping at
            // them, so noting a replacement does not change the decoded text.
            UCNV_TO_U_CALLBACK_SUBSTITUTE(NULL, io_args, in_units, in_length, in_reason, io_status);
        }

        // For one conversion on a pooled converter: the noting substitution
        // in place of ICU's own when a flag is given, which is put back
        // before the converter returns to its pool.
        class ReplacementNotice
        {
        public:
            ReplacementNotice(UConverter* in_converter, bool* io_isReplaced) :
                m_converter(in_converter),
                m_oldAction(NULL),
                m_oldContext(NULL),
                m_isSet(false)
            {
                // Without a flag the converter keeps its callback, and m_isSet stays false so that
                // the destructor restores nothing.
                if (NULL == io_isReplaced)
                {
                    return;
                }
                UErrorCode status = U_ZERO_ERROR;
                // The address of the flag becomes the callback's context, so the flag has to
                // outlive this object. ICU hands back the previous callback and context for the
                // destructor.
                ucnv_setToUCallBack(m_converter, SubstituteAndNote, io_isReplaced, &m_oldAction,
                                    &m_oldContext, &status);
                if (U_FAILURE(status))
                {
                    ICUUtils::ThrowConversionError(status);
                }
                m_isSet = true;
            }

            ~ReplacementNotice()
            {
                if (m_isSet)
                {
                    UConverterToUCallback action = NULL;
                    const void* context = NULL;
                    UErrorCode status = U_ZERO_ERROR;
                    // If the noting callback stayed in place, the next borrower's conversion would
                    // write through a pointer to a flag that no longer exists. The last two
                    // outputs merely receive the callback being removed.
                    ucnv_setToUCallBack(m_converter, m_oldAction, m_oldContext, &action, &context,
                                        &status);
                }
            }

        private:
            // A copy would restore the callback a second time, possibly after the converter had
            // gone to another borrower.
            ReplacementNotice(const ReplacementNotice&) = delete;
            ReplacementNotice& operator=(const ReplacementNotice&) = delete;

            UConverter* m_converter;
            UConverterToUCallback m_oldAction;
            const void* m_oldContext;
            bool m_isSet;
        };

        // Empties the string, keeping a buffer it already owns.
        void MakeEmpty(vireo_wstring& io_string)
        {
            if (io_string.IsNull())
            {
                UnicodeString* empty = new UnicodeString();
                // ICU's classes allocate through an operator new of their own that can return null
                // instead of throwing.
                vireo_check_alloc(empty);
                io_string.SetImpl(empty);
            }
            else
            {
                io_string.GetWritableBuffer();
                io_string.ReleaseWritableBuffer(0);
            }
        }
    }

    // AutoPoolConverter -----------------------------------------------------

    WideStringConverter::AutoPoolConverter::AutoPoolConverter(EncodingType in_encoding,
                                                              ConverterPool* in_pool) :
        m_converters(in_pool->m_converters),
        m_criticalSection(in_pool->m_criticalSection),
        m_converter(NULL)
    {
        m_criticalSection.Enter();
        // The test and the removal happen under one lock, so two threads cannot take the same
        // converter.
        if (!m_converters.empty())
        {
            // Last in, first out: the converter most likely still in cache.
            m_converter = m_converters.back();
            m_converters.pop_back();
            m_criticalSection.Leave();
            return;
        }
        // Released before opening, so that an exception from OpenConverter finds the lock free and
        // the pool unchanged.
        m_criticalSection.Leave();

        // Opening is slow; other threads keep borrowing meanwhile.
        m_converter = ICUUtils::OpenConverter(in_encoding);
    }

    WideStringConverter::AutoPoolConverter::~AutoPoolConverter()
    {
        m_criticalSection.Enter();
        // push_back may need memory. An exception must not leave the destructor, and the lock
        // still has to be released below.
        try
        {
            m_converters.push_back(m_converter);
            // Null marks the converter as handed over; one that the pool could not take is closed
            // after the lock is released.
            m_converter = NULL;
        }
        catch (const std::bad_alloc&)
        {
            // Dropping a converter only costs a later reopen.
        }
        m_criticalSection.Leave();
        if (NULL != m_converter)
        {
            ucnv_close(m_converter);
        }
    }

    // WideStringConverter ---------------------------------------------------

    WideStringConverter::WideStringConverter() {}

    WideStringConverter::ConverterPool::~ConverterPool()
    {
        // Borrowed converters are not in the vector and would not be closed here, so they have to
        // be back before the pool is destroyed.
        for (UConverter* converter : m_converters)
        {
            ucnv_close(converter);
        }
    }

    WideStringConverter::~WideStringConverter() {}

    WideStringConverter::ConverterPool* WideStringConverter::GetPool(EncodingType in_encoding)
    {
        ICUUtils::GetEncoding(in_encoding); // asserts the catalogue range
        return &m_pools[in_encoding];
    }

    vireo_size_t WideStringConverter::GetIdleConverterCount(EncodingType in_encoding) const
    {
        ICUUtils::GetEncoding(in_encoding);
        const ConverterPool& pool = m_pools[in_encoding];
        pool.m_criticalSection.Enter();
        // Counts idle converters without those on loan. The number can be out of date as soon as
        // the lock is released.
        const vireo_size_t count = pool.m_converters.size();
        pool.m_criticalSection.Leave();
        return count;
    }

    void WideStringConverter::ConvertToWString(const unsigned char* in_buffer,
                                               vireo_int32 in_lengthInBytes,
                                               EncodingType in_encoding,
                                               vireo_wstring& out_string)
    {
        Decode(in_buffer, in_lengthInBytes, in_encoding, out_string, NULL);
    }

    bool WideStringConverter::ConvertToWStringChecked(const unsigned char* in_buffer,
                                                      vireo_int32 in_lengthInBytes,
                                                      EncodingType in_encoding,
                                                      vireo_wstring& out_string)
    {
        bool isReplaced = false;
        // A null buffer skips the check, so isReplaced stays false and the method returns true
        // with a cleared string.
        if ((NULL != in_buffer) && IsUnicodeEncoding(in_encoding))
        {
            // The copy and the first-party routines say nothing of what they
            // replace: the bytes are checked first, without allocating.
            const vireo_int32 length = (VIREO_NTS == in_lengthInBytes)
                                           ? GetNulTerminatedStringLength(in_buffer, in_encoding)
                                           : in_lengthInBytes;
            VIREO_ASSERT(length >= 0);
            // in_buffer may point into out_string, whose contents Decode replaces, so the bytes
            // have to be checked before decoding.
            isReplaced = EncodedTextCheck::FAULT_NONE !=
                         EncodedTextCheck::OfWhole(in_buffer, static_cast<vireo_uint64>(length),
                                                   in_encoding, false)
                             .GetFault();
        }
        // Latin1 and cp1252, the other first-party encodings, give every
        // byte a character; ICU says itself what it replaced.
        Decode(in_buffer, in_lengthInBytes, in_encoding, out_string, &isReplaced);
        // Decode can set the flag but does not clear it, so a fault found by the check above is
        // kept.
        return !isReplaced;
    }

    void WideStringConverter::Decode(const unsigned char* in_buffer, vireo_int32 in_lengthInBytes,
                                     EncodingType in_encoding, vireo_wstring& out_string,
                                     bool* io_isReplaced)
    {
        // Null input and empty input are handled apart: null clears the string, while a length of
        // 0 makes it an empty string that is not null.
        if (NULL == in_buffer)
        {
            out_string.Clear();
            return;
        }
        if (VIREO_NTS == in_lengthInBytes)
        {
            in_lengthInBytes = GetNulTerminatedStringLength(in_buffer, in_encoding);
        }
        VIREO_ASSERT(in_lengthInBytes >= 0);

        if (0 == in_lengthInBytes)
        {
            MakeEmpty(out_string);
            return;
        }

        // Bytes that live in the result's own storage would be overwritten
        // (or freed) while being read: decode them into a fresh string.
        const unsigned char* storage =
            reinterpret_cast<const unsigned char*>(out_string.GetConstBuffer());
        // Two ranges overlap when each begins before the other ends. Storage at 100 to 120 and
        // input at 110 to 130 overlap, as 100 < 130 and 110 < 120; input that begins at 120 only
        // touches the storage and is decoded in place.
        if ((NULL != storage) && (storage < in_buffer + in_lengthInBytes) &&
            (in_buffer < storage + out_string.GetBufferLength()))
        {
            vireo_wstring decoded;
            Decode(in_buffer, in_lengthInBytes, in_encoding, decoded, io_isReplaced);
            // Swapping comes last because the input bytes live in out_string until then. The old
            // storage is released together with the local string.
            out_string.Swap(decoded);
            return;
        }

        if (ENC_UTF16_LE == in_encoding)
        {
            // The buffer may hold only whole units; an odd last byte is
            // dropped as the release would drop it.
            const vireo_int32 copied = in_lengthInBytes & ~1;
            // For 7 input bytes the buffer is requested with 7, but 6 are copied and kept, which
            // makes three units.
            vireo_uint8* units = out_string.GetWritableBuffer(in_lengthInBytes);
            memcpy(units, in_buffer, static_cast<vireo_size_t>(copied));
            out_string.ReleaseWritableBuffer(copied);
            return;
        }

        const SICONV_TYPE type = ToSiconvType(in_encoding);
        const SICONV_PROC proc = siconv_proc(type, SICONV_UTF16LE);
        // A missing routine and an unusable bound both end up as -1, which leads past the siconv
        // route to ICU.
        const vireo_int32 maxLength =
            (NULL == proc) ? -1
                           : FirstPartyBound(type, SICONV_UTF16LE,
                                             static_cast<vireo_uint64>(in_lengthInBytes));
        if (0 <= maxLength)
        {
            BUF source = MappedBuf(in_buffer, static_cast<vireo_uint32>(in_lengthInBytes),
                                   static_cast<vireo_uint32>(in_lengthInBytes));
            // The buffer is taken at its upper bound so that the routine has room for the longest
            // possible result; the release then shortens the string to the bytes written.
            vireo_uint8* units = out_string.GetWritableBuffer(maxLength);
            BUF dest = MappedBuf(units, static_cast<vireo_uint32>(maxLength), 0);
            if (SICONV_OK == proc(&source, &dest, FIRST_PARTY_FLAGS))
            {
                // This count becomes the length of the string, so it must not go beyond the buffer
                // requested.
                VIREO_ABORT_ASSERT(buf_len(&dest) <= static_cast<vireo_uint32>(maxLength));
                out_string.ReleaseWritableBuffer(static_cast<vireo_int32>(buf_len(&dest)));
                return;
            }
            // Input the routine does not take: ICU decides.
            out_string.ReleaseWritableBuffer(0);
        }

        AutoPoolConverter converter(in_encoding, GetPool(in_encoding));
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UnicodeString> decoded;
        {
            // The inner block ends the notice right after the conversion. The previous callback is
            // thus back in place before the converter is reset or returned, on the failure paths
            // too.
            const ReplacementNotice notice(converter.Get(), io_isReplaced);
            decoded.reset(new UnicodeString(reinterpret_cast<const char*>(in_buffer),
                                            in_lengthInBytes, converter.Get(), status));
        }
        vireo_check_alloc(decoded.get());
        // Anything other than plain success counts as a failure here, ICU's warnings included.
        if (U_ZERO_ERROR != status)
        {
            decoded.reset();
            // Unwinding from the throws below returns the converter to the pool, so its state from
            // the broken-off conversion has to be cleared first.
            ucnv_reset(converter.Get());
            if (U_MEMORY_ALLOCATION_ERROR == status)
            {
                VIREO_THROW_BAD_ALLOC();
            }
            ICUUtils::ThrowConversionError(status);
        }
        // ICU marks a string as bogus when it could not get memory for its text, so this is
        // treated as an allocation failure.
        if (decoded->isBogus())
        {
            VIREO_THROW_BAD_ALLOC();
        }
        // Ownership passes from the unique_ptr to out_string.
        out_string.SetImpl(decoded.release());
    }

    vireo_int32 WideStringConverter::GetUpperBoundLengthAsEncoding(const vireo_wstring& in_string,
                                                                   EncodingType in_encoding)
    {
        return GetUpperBoundLengthAsEncoding(in_string.GetConstBuffer(),
                                             static_cast<vireo_uint32>(in_string.GetLength()),
                                             in_encoding);
    }

    vireo_int32 WideStringConverter::GetUpperBoundLengthAsEncoding(
        const void* in_source, vireo_uint32 in_lengthInCodeUnits, EncodingType in_encoding)
    {
        if (NULL == in_source)
        {
            return 0;
        }
        // Calculated in 64 bits: 3,000,000,000 units make 6,000,000,000 bytes, more than 32 bits
        // can hold.
        const vireo_uint64 sourceBytes = 2ull * in_lengthInCodeUnits;
        if (ENC_UTF16_LE == in_encoding)
        {
            return VIREO_NUMBER_CAST(vireo_int32, sourceBytes);
        }
        // The result may exceed the real length. Where a routine exists, a buffer of this size
        // also lets ConvertFromWString use it, as that method compares the same bound with the
        // buffer.
        const vireo_int32 bound =
            FirstPartyBound(SICONV_UTF16LE, ToSiconvType(in_encoding), sourceBytes);
        if (bound < 0)
        {
            // No cheap bound: measure exactly (overridable, hence virtual).
            return GetLengthAsEncoding(in_source, in_lengthInCodeUnits, in_encoding);
        }
        return bound;
    }

    vireo_int32 WideStringConverter::GetLengthAsEncoding(const vireo_wstring& in_string,
                                                         EncodingType in_encoding)
    {
        return GetLengthAsEncoding(in_string.GetConstBuffer(),
                                   static_cast<vireo_uint32>(in_string.GetLength()), in_encoding);
    }

    vireo_int32 WideStringConverter::GetLengthAsEncoding(const void* in_source,
                                                         vireo_uint32 in_lengthInCodeUnits,
                                                         EncodingType in_encoding)
    {
        if (NULL == in_source)
        {
            return 0;
        }
        if (ENC_UTF16_LE == in_encoding)
        {
            return VIREO_NUMBER_CAST_ABORT(vireo_int32, 2ull * in_lengthInCodeUnits);
        }
        const vireo_int32 units = VIREO_NUMBER_CAST(vireo_int32, in_lengthInCodeUnits);

        AutoPoolConverter converter(in_encoding, GetPool(in_encoding));
        UErrorCode status = U_ZERO_ERROR;
        // A null target with capacity 0 makes ICU measure the text without storing it.
        const vireo_int32 length = ucnv_fromUChars(converter.Get(), NULL, 0,
                                                   static_cast<const UChar*>(in_source), units,
                                                   &status);
        if (U_ZERO_ERROR != status)
        {
            ucnv_reset(converter.Get());
            // The overflow error is the normal outcome of measuring, as ICU still returns the full
            // length with it. Text that yields no bytes fits the capacity of 0 exactly and gives a
            // mere warning.
            if (U_FAILURE(status) && (U_BUFFER_OVERFLOW_ERROR != status))
            {
                ICUUtils::ThrowConversionError(status);
            }
        }
        return length;
    }

    vireo_int32 WideStringConverter::ConvertFromWString(const vireo_wstring& in_string,
                                                        unsigned char* in_buffer,
                                                        vireo_int32 in_bufferLength,
                                                        EncodingType in_encoding,
                                                        bool& out_isTruncated)
    {
        return ConvertFromWString(in_string.GetConstBuffer(),
                                  static_cast<vireo_uint32>(in_string.GetLength()), in_buffer,
                                  in_bufferLength, in_encoding, out_isTruncated);
    }

    vireo_int32 WideStringConverter::ConvertFromWString(const void* in_source,
                                                        vireo_uint32 in_lengthInCodeUnits,
                                                        unsigned char* in_buffer,
                                                        vireo_int32 in_bufferLength,
                                                        EncodingType in_encoding,
                                                        bool& out_isTruncated)
    {
        VIREO_ASSERT(in_bufferLength >= 0);
        VIREO_ASSERT(in_buffer);
        const vireo_int32 units = VIREO_NUMBER_CAST(vireo_int32, in_lengthInCodeUnits);
        // The product is formed in 64 bits so that the cast sees its true size: 1,500,000,000
        // units pass the first cast, but their 3,000,000,000 bytes exceed a signed 32-bit integer.
        const vireo_int32 sourceBytes = VIREO_NUMBER_CAST(vireo_int32, 2ll * units);

        if (NULL == in_source)
        {
            // A null source writes nothing to in_buffer, not even a terminator, and does not count
            // as truncated.
            out_isTruncated = false;
            return 0;
        }

        if (ENC_UTF16_LE == in_encoding)
        {
            // Only whole units are copied: 10 source bytes and a buffer of 7 give 7 & ~1 = 6, and
            // since 6 < 10 the result is reported as truncated.
            const vireo_int32 copied =
                ((sourceBytes < in_bufferLength) ? sourceBytes : in_bufferLength) & ~1;
            memcpy(in_buffer, in_source, static_cast<vireo_size_t>(copied));
            out_isTruncated = copied < sourceBytes;
            return copied;
        }

        const SICONV_TYPE type = ToSiconvType(in_encoding);
        const SICONV_PROC proc = siconv_proc(SICONV_UTF16LE, type);
        const vireo_int32 maxSize =
            (NULL == proc) ? -1
                           : FirstPartyBound(SICONV_UTF16LE, type,
                                             static_cast<vireo_uint64>(sourceBytes));
        // Only when the bound fits: this route must never truncate.
        if ((0 <= maxSize) && (maxSize <= in_bufferLength))
        {
            BUF source = MappedBuf(in_source, static_cast<vireo_uint32>(sourceBytes),
                                   static_cast<vireo_uint32>(sourceBytes));
            BUF dest = MappedBuf(in_buffer, static_cast<vireo_uint32>(in_bufferLength), 0);
            // If the routine does not finish, its output does not count: ICU starts again from the
            // first unit and writes from the beginning of in_buffer.
            if (SICONV_OK == proc(&source, &dest, FIRST_PARTY_FLAGS))
            {
                VIREO_ABORT_ASSERT(buf_len(&dest) <= static_cast<vireo_uint32>(maxSize));
                out_isTruncated = false;
                return static_cast<vireo_int32>(buf_len(&dest));
            }
        }

        AutoPoolConverter converter(in_encoding, GetPool(in_encoding));
        UErrorCode status = U_ZERO_ERROR;
        const vireo_int32 length =
            ucnv_fromUChars(converter.Get(), reinterpret_cast<char*>(in_buffer), in_bufferLength,
                            static_cast<const UChar*>(in_source), units, &status);
        switch (status)
        {
            // ICU also had room for a NUL behind the text; it is not included in length.
            case U_ZERO_ERROR:
                out_isTruncated = false;
                break;
            case U_STRING_NOT_TERMINATED_WARNING: // filled exactly
                ucnv_reset(converter.Get());
                // Just the NUL that ICU would add had no room: 5 bytes of text in a buffer of 5
                // are complete.
                out_isTruncated = false;
                break;
            case U_BUFFER_OVERFLOW_ERROR:
                ucnv_reset(converter.Get());
                out_isTruncated = true;
                break;
            default:
                ucnv_reset(converter.Get());
                ICUUtils::ThrowConversionError(status);
        }
        // After an overflow this is the length the whole text needs, so it can exceed
        // in_bufferLength. The UTF-16LE copy above returns the number of bytes copied instead.
        return length;
    }

    vireo_int32 WideStringConverter::GetNulTerminatedStringLength(const void* in_text,
                                                                  EncodingType in_encoding)
    {
        return EncodingInfo::GetNullTerminatedStringLength(in_text, in_encoding);
    }

    bool WideStringConverter::ConvertFromASCIIString(const char* in_text,
                                                     vireo_int32 in_length,
                                                     void* out_buffer,
                                                     vireo_int32 in_bufferLength,
                                                     EncodingType in_encoding,
                                                     bool in_addTerminator)
    {
        // A negative length succeeds without touching out_buffer, even when a terminator was asked
        // for.
        if (in_length < 0)
        {
            return true;
        }
        const vireo_int32 width = AsciiUnitWidth(in_encoding);
        // Three characters in UTF-16 with a terminator need 3 * 2 + 2 = 8 bytes. The sum is 64-bit
        // because 1,000,000,000 characters in UTF-32 already take 4,000,000,000 bytes.
        const vireo_int64 needed =
            static_cast<vireo_int64>(in_length) * width + (in_addTerminator ? width : 0);
        if (in_bufferLength < needed)
        {
            // A buffer that is too small is zeroed and so holds no partial text. The test keeps a
            // negative length from turning into a huge size in the cast.
            if (0 < in_bufferLength)
            {
                memset(out_buffer, 0, static_cast<vireo_size_t>(in_bufferLength));
            }
            return false;
        }
        unsigned char* target = static_cast<unsigned char*>(out_buffer);
        // Zeroing first supplies the other bytes of each unit and the terminator, so the loop has
        // to place just one byte per character.
        memset(target, 0, static_cast<vireo_size_t>(needed));
        const vireo_int32 offset = AsciiByteOffset(in_encoding);
        for (vireo_int32 i = 0; i < in_length; ++i)
        {
            // "AB" in UTF-16BE has width 2 and offset 1, so the characters go to bytes 1 and 3 and
            // give 00 41 00 42.
            target[static_cast<vireo_size_t>(i) * width + offset] =
                static_cast<unsigned char>(in_text[i]);
        }
        return true;
    }

    bool WideStringConverter::ConvertToASCIIString(const void* in_source,
                                                   vireo_int32 in_lengthInBytes,
                                                   EncodingType in_encoding,
                                                   char* out_buffer,
                                                   vireo_int32 in_bufferLength)
    {
        // Here too a negative length returns true and leaves out_buffer as it was, without a
        // terminator.
        if (in_lengthInBytes < 0)
        {
            return true;
        }
        const vireo_int32 width = AsciiUnitWidth(in_encoding);
        const vireo_int32 offset = AsciiByteOffset(in_encoding);
        // Bytes that do not fill a last unit are ignored: 7 bytes of UTF-16 give 7 / 2 = 3 units,
        // which need a buffer of at least 4 with the terminator.
        const vireo_int32 units = in_lengthInBytes / width;
        if (units >= in_bufferLength)
        {
            return false; // no room for the terminator
        }
        const unsigned char* source = static_cast<const unsigned char*>(in_source);
        bool isAscii = true;
        for (vireo_int32 i = 0; i < units; ++i)
        {
            const unsigned char* unit = source + static_cast<vireo_size_t>(i) * width;
            out_buffer[i] = static_cast<char>(unit[offset]);
            for (vireo_int32 b = 0; b < width; ++b)
            {
                // A nonzero byte outside the offset means that the character does not fit into one
                // byte. The euro sign is AC 20 in UTF-16LE: AC is copied, and the 20 clears
                // isAscii.
                if ((b != offset) && (0 != unit[b]))
                {
                    isAscii = false;
                }
            }
        }
        // The loop runs to the end even after isAscii was cleared, so the buffer then holds one
        // byte per unit and a terminator. When false was returned for lack of room, nothing was
        // written.
        out_buffer[units] = '\0';
        return isAscii;
    }
}
}
