/*
 * Converts character data between encodings and reports the length of the whole result even when
 * the target holds only part of it. DoOptimizedSqlToCEncodingConversion converts what fits,
 * terminates it and hands the unread rest to GetUntruncatedLength, which converts it into a
 * scratch area just to count bytes. Both rely on DoSiconvConvert, which moves the source span past
 * what it has read. Input it rejects ends in an exception, not in a posted result.
 * CharToFromWCharCvtFunctor goes through StringTypesConversion instead and can also derive a byte
 * count from a target length.
 */
#include <cstring>
#include <string>

#include "Support/ConversionResult.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/LocalizableDiagnosticBuilder.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/TypeConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToFromWCharCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/OptimizedSqlToCEncodingConverter.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/vireo_wstring.h"
#include "siconv.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Counting the untruncated rest of a value uses this much stack, so
        // no value ever costs a heap allocation.
        const size_t WHOLE_LENGTH_AREA_SIZE = 32768;

        const vireo_uint64 MAX_WHOLE_LENGTH = 0x7FFFFFFF;

        // The capacity a BUF can describe.
        const SQLLEN MAX_BUF_SIZE = 0x7FFFFFFF;
    }

    void Impl::ThrowSqlToCBadInput(EncodingType in_sourceEncoding, const unsigned char* in_at,
                                   size_t in_remaining)
    {
        // At most two bytes are quoted in the message. At least one is read whatever in_remaining
        // says, so in_at must point to a readable byte.
        const vireo_uint32 count = (2 <= in_remaining) ? 2 : 1;
        char hex[4];
        TypeConverter::ConvertToHexString(in_at, count, hex, false);
        LocalizableDiagnosticBuilder diagnostic(SUPPORT_ERROR,
                                                vireo_wstring(L"ICUBadInputErr"), 2);
        diagnostic.AddParameter(ICUUtils::GetEncoding(in_sourceEncoding), -3,
                                vireo_wstring::GetAppCharEncoding());
        // The four characters have no terminator, so the string is built with an explicit length.
        diagnostic.AddParameter(std::string(hex, 2 * count));
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, diagnostic.Build(false), -1, -1));
    }

    // Runs the converter once. On return io_target covers only the bytes written and io_source
    // only those not yet read; true means the output filled up first.
    template <int From, int To>
    bool DoSiconvConvert(EncodingType in_sourceEncoding, Span<const unsigned char>& io_source,
                         Span<unsigned char>& io_target)
    {
        // The input starts with its write position at the end, meaning all of it is ready to read,
        // and the output with both positions at 0. The const_cast is needed only because BUF takes
        // a plain char pointer.
        BUF input = {const_cast<char*>(reinterpret_cast<const char*>(io_source.data())),
                     static_cast<vireo_uint32>(io_source.size()), _BUF_MAPPED, 0,
                     static_cast<vireo_uint32>(io_source.size())};
        BUF output = {reinterpret_cast<char*>(io_target.data()),
                      static_cast<vireo_uint32>(io_target.size()), _BUF_MAPPED, 0, 0};
        const int result = siconv_proc_icu69_final<static_cast<SICONV_TYPE>(From),
                                                   static_cast<SICONV_TYPE>(To)>(&input, &output);
        if (SICONV_BAD_INPUT == result)
        {
            // input.get is where the converter stopped, so the message quotes the bytes from there
            // on. The throw comes before either span is changed.
            Impl::ThrowSqlToCBadInput(in_sourceEncoding, io_source.data() + input.get,
                                      input.put - input.get);
        }
        VIREO_ASSERT_MSG((SICONV_OK == result) || (SICONV_OUTPUT_FULL == result),
                         "Vireo::siconv_proc_icu69_final() returned unexpected result %d", result);
        io_target = Span<unsigned char>(io_target.data(), output.put - output.get);
        io_source = Span<const unsigned char>(io_source.data() + input.get, input.put - input.get);
        return SICONV_OUTPUT_FULL == result;
    }

    template <int From, int To>
    vireo_int32 GetUntruncatedLength(EncodingType in_sourceEncoding,
                                     Span<const unsigned char> in_rest,
                                     vireo_uint32 in_alreadyWritten)
    {
        // Counted in 64 bits, so a huge text ends in the no-total code below and not in a wrapped
        // number.
        vireo_uint64 total = in_alreadyWritten;
        unsigned char area[WHOLE_LENGTH_AREA_SIZE];
        do
        {
            const size_t restBefore = in_rest.size();
            Span<unsigned char> piece(area, sizeof(area));
            DoSiconvConvert<From, To>(in_sourceEncoding, in_rest, piece);
            // With 100 bytes already written and a rest that converts to 40000 single-byte
            // characters, the runs add 32768 and 7232, giving 40100.
            total += piece.size();
            // A code point never needs the whole area, so a run always moves.
            VIREO_ASSERT(in_rest.empty() || (in_rest.size() < restBefore));
        } while (!in_rest.empty());
        return (total <= MAX_WHOLE_LENGTH) ? static_cast<vireo_int32>(total)
                                           : static_cast<vireo_int32>(SQL_TO_C_NO_TOTAL_LENGTH);
    }

    template <int From, int To, int W>
    void DoOptimizedSqlToCEncodingConversion(const void* in_source,
                                             EncodingType in_sourceEncoding,
                                             SQLLEN in_sourceLength, void* out_target,
                                             SQLLEN& io_targetLength,
                                             IConversionListener& in_listener)
    {
        Span<const unsigned char> source(static_cast<const unsigned char*>(in_source),
                                         (0 < in_sourceLength) ? static_cast<size_t>(in_sourceLength)
                                                               : 0);
        vireo_uint32 written = 0;
        if (nullptr != out_target)
        {
            const SQLLEN capacity = io_targetLength;
            if (capacity >= W)
            {
                unsigned char* target = static_cast<unsigned char*>(out_target);
                // Room for the terminator is set aside first. With W 2 and a capacity of 10, eight
                // bytes are left for text, and the terminator always fits behind them.
                const SQLLEN room = capacity - W;
                Span<unsigned char> text(target, static_cast<size_t>((room < MAX_BUF_SIZE)
                                                                         ? room
                                                                         : MAX_BUF_SIZE));
                DoSiconvConvert<From, To>(in_sourceEncoding, source, text);
                written = static_cast<vireo_uint32>(text.size());
                std::memset(target + written, 0, W);
                // An empty source means that everything fit. The converter's own answer is not
                // needed for this.
                if (source.empty())
                {
                    io_targetLength = written;
                    return;
                }
            }
            // Reached when text is left over, and also when the target cannot hold even a
            // terminator, in which case nothing is written to it.
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        }
        // Counting resumes where the conversion stopped: six characters in two-byte units with
        // eight bytes written leave two, and 8 + 4 reports 12. Bad input in this unread rest still
        // throws, although the target has already been filled.
        io_targetLength = GetUntruncatedLength<From, To>(in_sourceEncoding, source, written);
    }

#define VIREO_SQLTOC_DEFINE_FAST_PAIR(From, To, W)                                               \
    template bool DoSiconvConvert<From, To>(EncodingType, Span<const unsigned char>&,            \
                                            Span<unsigned char>&);                               \
    template vireo_int32 GetUntruncatedLength<From, To>(EncodingType, Span<const unsigned char>, \
                                                        vireo_uint32);                           \
    template void DoOptimizedSqlToCEncodingConversion<From, To, W>(                              \
        const void*, EncodingType, SQLLEN, void*, SQLLEN&, IConversionListener&);
    // The template bodies stand here, so a pair has code for callers elsewhere only if this list
    // names it.
    VIREO_SQLTOC_FAST_PAIRS(VIREO_SQLTOC_DEFINE_FAST_PAIR)
#undef VIREO_SQLTOC_DEFINE_FAST_PAIR

    void CharToFromWCharCvtFunctor::operator()(const void* in_source, SQLLEN in_sourceLength,
                                               void* out_target, SQLLEN& io_targetLength,
                                               IConversionListener& in_listener)
    {
        // The helper takes 32-bit lengths, so a larger capacity is capped and does not wrap to a
        // wrong or negative one.
        const SQLLEN capacity = io_targetLength;
        vireo_int32 written = 0;
        vireo_int32 total = 0;
        StringTypesConversion::ConvertCharHelper(
            in_source, static_cast<vireo_int32>(in_sourceLength), m_sourceEncoding, out_target,
            static_cast<vireo_int32>((capacity < MAX_BUF_SIZE) ? capacity : MAX_BUF_SIZE),
            m_targetEncoding, &written, &total, true, false, m_streamConverter, in_listener);
        io_targetLength = total;
    }

    vireo_int32 CharToFromWCharCvtFunctor::GetRetrievalLength(vireo_int32 in_targetLength) const
    {
        // -1 stands for no usable limit: it answers a negative target length here and a byte count
        // beyond 32 bits at the end.
        if (in_targetLength < 0)
        {
            return -1;
        }
        const vireo_int64 units = EncodingInfo::GetMaxCodeUnitsInCodePoint(m_targetEncoding);
        if (in_targetLength < units)
        {
            return 0;
        }
        // Room for one longest code point is set aside. With 4 units, a source width of 2 and a
        // target width of 1, a length of 104 gives 100, then 50, and 50 * 4 * 1 = 200 bytes.
        vireo_int64 sourceUnits = in_targetLength - units;
        const int sourceWidth = SqlToCCodeUnitWidth(m_sourceEncoding);
        if (1 < sourceWidth)
        {
            sourceUnits /= sourceWidth;
        }
        const vireo_int64 bytes = sourceUnits * units * SqlToCCodeUnitWidth(m_targetEncoding);
        return (static_cast<vireo_int64>(MAX_WHOLE_LENGTH) < bytes)
                   ? -1
                   : static_cast<vireo_int32>(bytes);
    }
}
}
